#pragma once
// The live state of one dialog control. The state is the truth: hosts draw it and report what
// the user did through the functions of user_input.h; nothing here waits or asks anyone.
//
// Program calls change state and tell the window to redraw, but never notify the dialog
// procedure (a program that sets a text knows it did). Calls that do not fit the control's
// kind (a list operation on an edit) change nothing and answer kListError, -1 or false.
//
// Lists (list boxes, tables, combo boxes) follow the list-box rules: indices from 0, -1 for
// "none"; AddString keeps a sorted list (LBS_SORT, CBS_SORT) in order, comparing without
// regard to case; a list holds at most kMaxListItems, past that AddString and InsertString
// answer kListErrorSpace and add nothing. Deleting items keeps selection, caret and top index
// on the same items. A single-selection list has one current selection; multiple- and
// extended-selection lists keep a mark per item and a caret.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/control_kind.h"
#include "dialogs/dialog_template.h"
#include "dialogs/geometry.h"

namespace vorn {

class Dialog;

inline constexpr int kListError = -1;
inline constexpr int kListErrorSpace = -2;
inline constexpr int kMaxListItems = 32767;
// What an edit holds when no limit was set (the classic default).
inline constexpr int kDefaultEditLimit = 30000;

// What changed, so that a window redraws only that.
enum class ControlAspect { kText, kState, kCheck, kItems, kSelection, kScroll, kGeometry,
                           kEditState, kImage, kDefault, kRepaint };

struct ListItem {
  std::string text{};
  std::intptr_t data = 0;
  bool selected = false;  // multiple- and extended-selection lists
};

struct EditSelection {
  int start = 0;
  int end = 0;  // start == end: the caret
  friend bool operator==(const EditSelection&, const EditSelection&) = default;
};

class Control {
 public:
  Control(Dialog& dialog, const ControlTemplate& source, ControlKind kind, Rect pixels);

  Dialog& dialog() const { return dialog_; }
  int id() const { return id_; }
  ControlKind kind() const { return kind_; }
  const std::string& class_name() const { return class_name_; }
  style::Bits style() const { return style_; }
  bool HasStyle(style::Bits bits) const { return (style_ & bits) == bits; }

  // --- every control ---
  const std::string& text() const { return text_; }
  void SetText(std::string text);  // edits: clears modified, caret to the start
  bool enabled() const { return enabled_; }
  void Enable(bool enabled);
  bool visible() const { return visible_; }
  void Show(bool visible);
  // Whether a user could reach it now: visible and enabled.
  bool IsUsable() const { return visible_ && enabled_; }
  bool IsTabStop() const { return HasStyle(style::kTabStop); }
  Rect rect() const { return rect_; }  // pixels of the dialog's client area
  void SetRect(Rect rect);             // MoveWindow

  // --- buttons ---
  int GetCheck() const { return check_; }  // 0, 1, or 2 (indeterminate)
  void SetCheck(int check);
  // Check boxes and radio buttons that change themselves when clicked.
  bool IsAutomatic() const;
  bool IsThreeState() const;
  bool is_default() const { return default_; }  // drawn as the default push button
  void SetDefault(bool is_default);

  // --- edits and number fields ---
  int limit() const { return limit_; }
  void LimitText(int limit);  // 0 or less: no limit beyond the default
  bool read_only() const { return read_only_; }
  void SetReadOnly(bool read_only);
  bool GetModify() const { return modified_; }
  void SetModify(bool modified) { modified_ = modified; }
  bool IsMultiLine() const;
  EditSelection GetEditSelection() const { return selection_; }
  void SetEditSelection(int start, int end);  // clamped; -1 as end means the end of the text
  // Whether the text may stand in the field: number fields take digits, reals also one point
  // and a leading sign; other edits no control characters but tabs (and line ends when
  // multi-line).
  bool AcceptsText(std::string_view text) const;

  // --- list boxes, tables, combo boxes ---
  bool IsList() const;
  bool IsMultipleSelection() const;  // LBS_MULTIPLESEL or LBS_EXTENDEDSEL
  bool IsExtendedSelection() const;
  int GetCount() const { return static_cast<int>(items_.size()); }
  int AddString(std::string text);
  int InsertString(int index, std::string text);  // -1 appends
  int DeleteString(int index);                    // the remaining count, or kListError
  void ResetContent();
  // The last change of the rows: one item inserted or deleted at index, one item's selection
  // changed, or anything else. A window follows a change of one row without redrawing every
  // row, since a list filled (or marked) row by row would otherwise cost the square of its
  // length.
  struct RowChange {
    enum class Kind { kOther, kInserted, kDeleted, kSelected } kind = Kind::kOther;
    int index = 0;
  };
  const RowChange& last_row_change() const { return row_change_; }
  const std::vector<ListItem>& items() const { return items_; }
  std::string GetText(int index) const;  // empty for an index out of range
  int FindStringExact(int start, std::string_view text) const;  // after start, wrapping
  std::intptr_t GetItemData(int index) const;
  bool SetItemData(int index, std::intptr_t data);
  int GetCurSel() const;       // multiple-selection lists answer the caret
  bool SetCurSel(int index);   // -1 clears; refused by multiple-selection lists
  bool GetSel(int index) const;
  bool SetSel(bool select, int index);  // index -1: every item
  int GetSelCount() const;
  std::vector<int> GetSelItems() const;
  int GetCaretIndex() const { return caret_; }
  bool SetCaretIndex(int index);
  int GetTopIndex() const { return top_; }
  bool SetTopIndex(int index);
  int GetHorizontalExtent() const { return horizontal_extent_; }
  void SetHorizontalExtent(int pixels);
  // Tab stops in dialog units. None: every 32 units; one: every that many units.
  const std::vector<int>& tab_stops() const { return tab_stops_; }
  void SetTabStops(std::vector<int> stops);
  // The left edge in pixels of each tab-separated column of a row, by these tab stops.
  std::vector<int> TabPositions(int columns) const;

  // --- images: bitmaps and icons, by resource name ---
  const std::string& image() const { return image_; }
  void SetImage(std::string name);

  // Typing by a user (user_input.h): replaces the selection, keeps the limit, marks the edit
  // modified. Returns false, changing nothing, when the text cannot take it.
  bool InsertTyped(std::string_view typed);
  bool DeleteTyped(bool forward);  // Backspace (false) or Delete (true)

 private:
  void Changed(ControlAspect aspect);
  void RowsChanged(ControlAspect aspect, RowChange change);
  bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }
  bool Insert(int index, std::string text);  // at a valid position
  void SetEditText(std::string text, EditSelection caret);

  Dialog& dialog_;
  int id_;
  ControlKind kind_;
  std::string class_name_;
  style::Bits style_;
  std::string text_;
  bool enabled_;
  bool visible_;
  Rect rect_;
  int check_ = 0;
  bool default_ = false;
  int limit_ = kDefaultEditLimit;
  bool read_only_ = false;
  bool modified_ = false;
  EditSelection selection_;
  std::vector<ListItem> items_;
  RowChange row_change_;
  int current_ = -1;  // single-selection lists and combo boxes
  int caret_ = -1;
  int top_ = 0;
  int horizontal_extent_ = 0;
  std::vector<int> tab_stops_;
  std::string image_;
};

}  // namespace vorn
