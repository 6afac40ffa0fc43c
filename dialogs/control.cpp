/*
 * Holds what a dialog control shows and keeps it consistent under program calls and typing.
 * Setters that notify update their fields first and then call Changed, which hands the control and
 * the altered aspect to the owning dialog. Row operations go through RowsChanged, so that a window
 * can also learn which single row is affected. Typing builds the would-be text, tests it and
 * stores it with SetEditText, so text and caret change together. Inserting and deleting rows
 * adjusts the remembered indices along with the items.
 */
#include "dialogs/control.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "dialogs/display_string.h"
#include "platform/dos_path.h"

namespace vorn {

namespace {

// The default spacing of list tab stops, in dialog units.
constexpr int kDefaultTabSpacing = 32;
// Icons are 32 by 32 pixels.
constexpr int kIconSize = 32;

// Folds ASCII letters to lower case before comparing. Going through unsigned char puts bytes from
// 0x80 up after ASCII instead of before it. When one text is a prefix of the other the shorter
// comes first, so "ab" precedes "ABC".
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto left = static_cast<unsigned char>(ToLowerAscii(a[i]));
    const auto right = static_cast<unsigned char>(ToLowerAscii(b[i]));
    if (left != right) return left < right ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace

// The initialisers already use HasStyle, so style_ has to stay declared ahead of enabled_ and
// visible_. Nothing here notifies: the dialog lists the control only once it is built.
Control::Control(Dialog& dialog, const ControlTemplate& source, ControlKind kind, Rect pixels)
    : dialog_(dialog),
      id_(source.id),
      kind_(kind),
      class_name_(source.class_name),
      style_(source.style),
      text_(source.text),
      enabled_(!HasStyle(style::kDisabled)),
      visible_(HasStyle(style::kVisible)),
      rect_(pixels) {
  read_only_ = (kind == ControlKind::kEdit || kind == ControlKind::kNumber) &&
               HasStyle(style::kEditReadOnly);
  default_ = kind == ControlKind::kPushButton &&
             (style_ & style::kButtonTypeMask) == style::kDefPushButton;
  if (kind == ControlKind::kBitmap || kind == ControlKind::kIcon) {
    // The template names the image, plainly or as a display string ("@BITMAP(blklite)").
    std::string malformed;
    const std::optional<DisplayString> shown = ParseDisplayString(text_, malformed);
    image_ = shown && shown->bitmap ? *shown->bitmap : text_;
    text_.clear();
  }
  // An icon placed without a size takes the icon's, as the static control sizes itself.
  if (kind == ControlKind::kIcon && (rect_.width == 0 || rect_.height == 0)) {
    rect_.width = kIconSize;
    rect_.height = kIconSize;
  }
}

void Control::Changed(ControlAspect aspect) { dialog_.ControlChanged(*this, aspect); }

void Control::RowsChanged(ControlAspect aspect, RowChange change) {
  // Stored first, so that a window asking last_row_change() during the notification gets this
  // change and not the previous one.
  row_change_ = change;
  Changed(aspect);
}

// Resetting the selection keeps it from pointing past the end of a shorter new text. Neither
// AcceptsText nor the limit is applied here; they govern typing.
void Control::SetText(std::string text) {
  if (kind_ == ControlKind::kEdit || kind_ == ControlKind::kNumber) {
    modified_ = false;
    SetEditText(std::move(text), EditSelection{});
    return;
  }
  text_ = std::move(text);
  Changed(ControlAspect::kText);
}

// Expects a caret already inside the new text, as it is not clamped. Leaves modified_ alone, so
// callers set that flag first.
void Control::SetEditText(std::string text, EditSelection caret) {
  text_ = std::move(text);
  selection_ = caret;
  Changed(ControlAspect::kText);
}

void Control::Enable(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed(ControlAspect::kState);
}

void Control::Show(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  Changed(ControlAspect::kState);
}

void Control::SetRect(Rect rect) {
  rect_ = rect;
  Changed(ControlAspect::kGeometry);
}

// Other kinds are ignored, which lets Dialog::CheckRadioButton run over an id range that holds
// other controls. A check of 2 stays 2 on a three-state box but becomes 1 on a two-state box or
// radio button.
void Control::SetCheck(int check) {
  if (kind_ != ControlKind::kCheckBox && kind_ != ControlKind::kRadioButton) return;
  check_ = std::clamp(check, 0, IsThreeState() ? 2 : 1);
  Changed(ControlAspect::kCheck);
}

bool Control::IsAutomatic() const {
  if (kind_ != ControlKind::kCheckBox && kind_ != ControlKind::kRadioButton) return false;
  const style::Bits type = style_ & style::kButtonTypeMask;
  return type == style::kAutoCheckBox || type == style::kAuto3State ||
         type == style::kAutoRadioButton;
}

bool Control::IsThreeState() const {
  if (kind_ != ControlKind::kCheckBox) return false;
  const style::Bits type = style_ & style::kButtonTypeMask;
  return type == style::k3State || type == style::kAuto3State;
}

void Control::SetDefault(bool is_default) {
  if (kind_ != ControlKind::kPushButton || default_ == is_default) return;
  default_ = is_default;
  Changed(ControlAspect::kDefault);
}

// Text already longer than the new limit stays; the limit is tested only when InsertTyped makes
// the text grow.
void Control::LimitText(int limit) {
  limit_ = limit > 0 ? limit : kDefaultEditLimit;
  Changed(ControlAspect::kEditState);
}

void Control::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  Changed(ControlAspect::kEditState);
}

bool Control::IsMultiLine() const {
  return kind_ == ControlKind::kEdit && HasStyle(style::kEditMultiLine);
}

// A reversed pair is put in order, since InsertTyped and DeleteTyped compute lengths as end minus
// start. In a text of 10 characters, (8, 3) gives 3 to 8 and (4, -1) gives 4 to 10.
void Control::SetEditSelection(int start, int end) {
  const int length = static_cast<int>(text_.size());
  if (end < 0) end = length;
  selection_.start = std::clamp(start, 0, length);
  selection_.end = std::clamp(end, 0, length);
  if (selection_.start > selection_.end) std::swap(selection_.start, selection_.end);
  Changed(ControlAspect::kEditState);
}

// Judges the whole resulting text, not the typed piece. For pvReal, unfinished entries such as "-"
// or "." pass so that a number can be typed step by step; "-1.5" passes, "1.2.3" fails on its
// second point and "1-2" on the inner sign.
bool Control::AcceptsText(std::string_view text) const {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (kind_ == ControlKind::kNumber && EqualsIgnoreCase(class_name_, "pvReal")) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    if (std::count(text.begin(), text.end(), '.') > 1) return false;
    return std::all_of(text.begin(), text.end(), [&](char c) { return is_digit(c) || c == '.'; });
  }
  if (kind_ == ControlKind::kNumber || HasStyle(style::kEditNumber)) {
    return std::all_of(text.begin(), text.end(), is_digit);
  }
  return std::all_of(text.begin(), text.end(), [&](char c) {
    return static_cast<unsigned char>(c) >= 0x20 || c == '\t' ||
           (IsMultiLine() && (c == '\r' || c == '\n'));
  });
}

// Edits a copy and commits only when the result passes, so a refusal leaves the field untouched.
// With 2 to 4 selected in "abcdef", typing "x" gives "abxef" and puts the caret at 3.
bool Control::InsertTyped(std::string_view typed) {
  const bool editable = kind_ == ControlKind::kEdit || kind_ == ControlKind::kNumber ||
                        (kind_ == ControlKind::kComboBox &&
                         (style_ & style::kComboTypeMask) != style::kComboDropDownList);
  if (!editable || read_only_) return false;
  const std::string piece = HasStyle(style::kEditUpperCase)   ? ToUpperAscii(typed)
                            : HasStyle(style::kEditLowerCase) ? ToLowerAscii(typed)
                                                              : std::string(typed);
  std::string text = text_;
  text.replace(static_cast<std::size_t>(selection_.start),
               static_cast<std::size_t>(selection_.end - selection_.start), piece);
  if (!AcceptsText(text)) return false;
  // Past the limit only growth is refused, so a longer text set by the program can still be
  // shortened by typing over a selection. Combo boxes are not limited here.
  if (kind_ != ControlKind::kComboBox && text.size() > static_cast<std::size_t>(limit_) &&
      text.size() > text_.size()) {
    return false;
  }
  const int caret = selection_.start + static_cast<int>(piece.size());
  modified_ = true;
  SetEditText(std::move(text), EditSelection{caret, caret});
  return true;
}

// With no selection the range is first widened by one character: in "abcd" with the caret at 3,
// Backspace leaves "abd" and Delete leaves "abc". With nothing to remove on that side it answers
// false without notifying.
bool Control::DeleteTyped(bool forward) {
  if ((kind_ != ControlKind::kEdit && kind_ != ControlKind::kNumber) || read_only_) return false;
  EditSelection range = selection_;
  if (range.start == range.end) {
    if (forward) {
      if (range.end >= static_cast<int>(text_.size())) return false;
      ++range.end;
    } else {
      if (range.start == 0) return false;
      --range.start;
    }
  }
  std::string text = text_;
  text.erase(static_cast<std::size_t>(range.start), static_cast<std::size_t>(range.end - range.start));
  modified_ = true;
  SetEditText(std::move(text), EditSelection{range.start, range.start});
  return true;
}

// --- lists -------------------------------------------------------------------------------------

bool Control::IsList() const {
  return kind_ == ControlKind::kListBox || kind_ == ControlKind::kTable ||
         kind_ == ControlKind::kComboBox;
}

bool Control::IsMultipleSelection() const {
  return (kind_ == ControlKind::kListBox || kind_ == ControlKind::kTable) &&
         ((style_ & style::kListMultipleSelection) != 0 ||
          (style_ & style::kListExtendedSelection) != 0);
}

bool Control::IsExtendedSelection() const {
  return IsMultipleSelection() && (style_ & style::kListExtendedSelection) != 0;
}

// The caller has checked the list kind, the capacity and that index lies in 0 to GetCount().
// Positions at or after index move up to stay with their items; -1 is unaffected because index is
// at least 0. top_ keeps its row number.
bool Control::Insert(int index, std::string text) {
  items_.insert(items_.begin() + index, ListItem{std::move(text)});
  if (current_ >= index) ++current_;
  if (caret_ >= index) ++caret_;
  RowsChanged(ControlAspect::kItems, {RowChange::Kind::kInserted, index});
  return true;
}

int Control::AddString(std::string text) {
  if (!IsList()) return kListError;
  if (GetCount() >= kMaxListItems) return kListErrorSpace;
  int index = GetCount();
  const bool sorted = kind_ == ControlKind::kComboBox ? HasStyle(style::kComboSort)
                                                       : HasStyle(style::kListSort);
  if (sorted) {
    // upper_bound puts a new text behind equal ones: "PEAR" added to "apple", "Pear" lands at 2.
    // It relies on the items being in order already, which InsertString does not ensure.
    const auto at = std::upper_bound(items_.begin(), items_.end(), text,
                                     [](const std::string& value, const ListItem& item) {
                                       return CompareIgnoringCase(value, item.text) < 0;
                                     });
    index = static_cast<int>(at - items_.begin());
  }
  Insert(index, std::move(text));
  return index;
}

int Control::InsertString(int index, std::string text) {
  if (!IsList() || index < -1 || index > GetCount()) return kListError;
  if (GetCount() >= kMaxListItems) return kListErrorSpace;
  if (index == -1) index = GetCount();
  Insert(index, std::move(text));
  return index;
}

int Control::DeleteString(int index) {
  if (!IsList() || !IsIndex(index)) return kListError;
  items_.erase(items_.begin() + index);
  // After deleting row 2, a position of 5 becomes 4, 2 becomes -1 and 1 stays.
  const auto shift = [&](int& position) {
    if (position == index) {
      position = -1;
    } else if (position > index) {
      --position;
    }
  };
  shift(current_);
  shift(caret_);
  if (top_ > index) --top_;
  // If the top row was also the last and is deleted, the clamp moves the top up: 5 rows with top 4
  // become 4 rows with top 3. An emptied list gets 0.
  top_ = std::clamp(top_, 0, std::max(GetCount() - 1, 0));
  if (kind_ == ControlKind::kComboBox && current_ == -1 &&
      (style_ & style::kComboTypeMask) == style::kComboDropDownList) {
    // The text of a drop-down list mirrors its selection, so it goes with the deleted item; the
    // other combo types keep theirs.
    text_.clear();
  }
  RowsChanged(ControlAspect::kItems, {RowChange::Kind::kDeleted, index});
  return GetCount();
}

void Control::ResetContent() {
  if (!IsList()) return;
  items_.clear();
  current_ = -1;
  caret_ = -1;
  top_ = 0;
  if (kind_ == ControlKind::kComboBox) text_.clear();
  RowsChanged(ControlAspect::kItems, {});
}

std::string Control::GetText(int index) const {
  return IsIndex(index) ? items_[static_cast<std::size_t>(index)].text : std::string();
}

// Tries each item once, beginning after start and ending with start itself: among 4 items, start 2
// visits 3, 0, 1, 2. A negative start begins at 0, and an empty list never reaches the modulo by
// count.
int Control::FindStringExact(int start, std::string_view text) const {
  const int count = GetCount();
  for (int step = 1; step <= count; ++step) {
    const int index = ((start < 0 ? -1 : start) + step) % count;
    if (EqualsIgnoreCase(items_[static_cast<std::size_t>(index)].text, text)) return index;
  }
  return kListError;
}

std::intptr_t Control::GetItemData(int index) const {
  return IsIndex(index) ? items_[static_cast<std::size_t>(index)].data : kListError;
}

bool Control::SetItemData(int index, std::intptr_t data) {
  if (!IsIndex(index)) return false;
  items_[static_cast<std::size_t>(index)].data = data;
  return true;
}

int Control::GetCurSel() const {
  if (!IsList()) return kListError;
  return IsMultipleSelection() ? caret_ : current_;
}

// An answer of false does not mean unchanged: -1 and an index out of range both clear the
// selection and answer false. A combo box's text follows the selection and becomes empty with it.
bool Control::SetCurSel(int index) {
  if (!IsList() || IsMultipleSelection()) return false;
  if (index != -1 && !IsIndex(index)) {
    index = -1;  // as the list does: an index out of range clears the selection
  }
  current_ = index;
  caret_ = index;
  if (kind_ == ControlKind::kComboBox) text_ = GetText(index);
  RowsChanged(ControlAspect::kSelection, {});
  return index != -1;
}

bool Control::GetSel(int index) const {
  if (!IsIndex(index)) return false;
  return IsMultipleSelection() ? items_[static_cast<std::size_t>(index)].selected
                               : index == current_;
}

bool Control::SetSel(bool select, int index) {
  if (!IsMultipleSelection()) return false;
  if (index == -1) {
    for (ListItem& item : items_) item.selected = select;
    RowsChanged(ControlAspect::kSelection, {});
    return true;
  }
  if (!IsIndex(index)) return false;
  items_[static_cast<std::size_t>(index)].selected = select;
  RowsChanged(ControlAspect::kSelection, {RowChange::Kind::kSelected, index});
  return true;
}

int Control::GetSelCount() const {
  if (!IsMultipleSelection()) return current_ == -1 ? 0 : 1;
  return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                        [](const ListItem& item) { return item.selected; }));
}

// Goes through GetSel, so a single-selection list answers its current item or nothing.
std::vector<int> Control::GetSelItems() const {
  std::vector<int> selected;
  for (int index = 0; index < GetCount(); ++index) {
    if (GetSel(index)) selected.push_back(index);
  }
  return selected;
}

bool Control::SetCaretIndex(int index) {
  if (!IsList() || !IsIndex(index)) return false;
  caret_ = index;
  RowsChanged(ControlAspect::kSelection, {});
  return true;
}

bool Control::SetTopIndex(int index) {
  if (!IsList() || !IsIndex(index)) return false;
  top_ = index;
  Changed(ControlAspect::kScroll);
  return true;
}

void Control::SetHorizontalExtent(int pixels) {
  horizontal_extent_ = std::max(pixels, 0);
  Changed(ControlAspect::kScroll);
}

void Control::SetTabStops(std::vector<int> stops) {
  tab_stops_ = std::move(stops);
  RowsChanged(ControlAspect::kItems, {});
}

// Columns past the last of several stops continue from it at the default spacing. With stops 40
// and 100, columns 0 to 3 lie at 0, 40, 100 and 132 units, which base.x 8 turns into 0, 80, 200
// and 264 pixels. A single stop of 20 puts column 3 at 60 units.
std::vector<int> Control::TabPositions(int columns) const {
  const BaseUnits base = dialog_.base_units();
  std::vector<int> positions;
  for (int column = 0; column < columns; ++column) {
    int units = 0;
    if (column > 0) {
      const std::size_t stop = static_cast<std::size_t>(column - 1);
      if (tab_stops_.size() > 1 && stop < tab_stops_.size()) {
        units = tab_stops_[stop];
      } else {
        // one stop: every that many units; none (or past the last stop): every 32 units
        const int spacing = tab_stops_.size() == 1 ? tab_stops_[0] : kDefaultTabSpacing;
        const int last = tab_stops_.size() > 1 ? tab_stops_.back() : 0;
        const int past = tab_stops_.size() > 1 ? column - static_cast<int>(tab_stops_.size()) : column;
        units = last + past * spacing;
      }
    }
    positions.push_back(units * base.x / 4);
  }
  return positions;
}

void Control::SetImage(std::string name) {
  image_ = std::move(name);
  Changed(ControlAspect::kImage);
}

}  // namespace vorn
