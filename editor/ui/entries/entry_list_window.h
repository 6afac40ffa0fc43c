#pragma once
// What the versions and the monitoring window have in common: an MDI child over one kind of
// entry lists with a caption strip (101) and a list (102) with an item per entry, those with
// a path first; the marked entries are the selected items.
//
// Opening: the title, the first entry (with a path, else without) marked, the list built,
// the focus on it, the window's icon, the keyboard table, F1, Enter in the list to edit, and
// a layout once the window has its size. Add or edit: the window's dialog on a copy of the
// entry; on OK every mark is cleared, the entry marked and placed in the list its name
// calls for (an edited entry whose name did not change keeps its place among equal names),
// and the list rebuilt. Delete asks (string 100 for one item, 101 for several) and takes the
// selected entries out. Activation installs the window's menu and sets the toolbar and the
// menu items (Edit and Delete only while there are entries), the status line and the help
// context. Closing the window (its close box, Ctrl+F4) asks the frame to close it; Esc does
// nothing; Ctrl+F6 and Ctrl+Tab go to the next window.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "editor/core/editor_context.h"
#include "editor/core/editor_strings.h"
#include "editor/core/entry_lists.h"
#include "editor/ui/entries/entry_marks.h"
#include "editor/ui/frame/caption_list_layout.h"
#include "editor/ui/frame/editor_child_window.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "platform/host.h"

namespace vorn {

namespace entry_list_item {
inline constexpr int kCaption = 101;
inline constexpr int kList = 102;
}  // namespace entry_list_item

struct EntryListStyle {
  int title = 0;  // string
  const char* icon = "";
  int help_context = 0;
  int add = 0;  // the menu's commands
  int edit = 0;
  int remove = 0;
  int error_messages = 0;
  int delete_caption = 0;  // string
};

template <typename Entry>
class EntryListWindow : public EditorChildWindow, public DialogProcedure {
 public:
  EntryListWindow(EditorFrame& frame, ChildWindow kind, EntryLists<Entry>& lists)
      : frame_(frame), kind_(kind), lists_(lists), enter_([this] { PostEdit(); }) {}

  Dialog& dialog() override { return *dialog_; }
  EditorFrame& frame() const { return frame_; }

  void AddOrEdit(bool edit) override {
    Control& list = dialog_->item(entry_list_item::kList);
    Entry entry;
    EntryRef ref;
    if (edit) {
      const std::vector<EntryRef> selected = SelectedEntries(list);
      if (selected.empty()) return;
      ref = selected.front();
      const Entry* chosen = EntryAt(lists_, ref);
      if (chosen == nullptr) return;
      entry = *chosen;
    } else {
      entry = NewEntry();
    }
    const std::string before = edit ? entry.name : std::string();
    if (!RunEntryDialog(entry, edit)) return;
    ClearMarks(lists_);
    entry.marked = true;
    if (edit && CompareEntryNames(before, entry.name) == 0 && NameHasPath(before) == NameHasPath(entry.name)) {
      entry.name = ToLowerAscii(entry.name);
      *EntryAt(lists_, ref) = std::move(entry);
    } else {
      if (edit) EraseEntries(lists_, {ref});
      InsertEntry(lists_, std::move(entry));
    }
    Refill();
  }

  void DeleteSelected() override {
    const std::vector<EntryRef> selected = SelectedEntries(dialog_->item(entry_list_item::kList));
    if (selected.empty()) return;
    MessageBoxRequest question;
    question.text = frame_.strings().Text(selected.size() > 1 ? frame_string::kDeleteMany : frame_string::kDeleteOne);
    question.caption = frame_.strings().Text(style().delete_caption);
    question.icon = MessageIcon::kQuestion;
    question.buttons = MessageButtons::kOkCancel;
    question.owned = true;
    if (frame_.host().MessageBox(question) != Answer::kOk) return;
    EraseEntries(lists_, selected);
    Refill();
    SetModified(frame_.editor(), true);
  }

  void Relayout() override {
    if (dialog_ == nullptr) return;
    LayOutCaptionAndList(*dialog_, entry_list_item::kCaption, entry_list_item::kList, frame_.StatusLineTop(*dialog_));
  }

  // WMU_REFILL: the list built again from the entries.
  void Refill() {
    Control& list = dialog_->item(entry_list_item::kList);
    const int top = list.GetTopIndex();
    list.ResetContent();
    list.SetTabStops(TabStops());
    int widest = 0;
    for (bool with_path : {true, false}) {
      std::vector<Entry>& entries = with_path ? lists_.with_path : lists_.without_path;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string text = ItemText(entries[i]);
        const int row = list.AddString(text);
        if (row < 0) break;
        list.SetItemData(row, EncodeEntryRef(EntryRef{with_path, i}));
        if (entries[i].marked) list.SetSel(true, row);
        widest = std::max(widest, TextWidth(list, text));
      }
    }
    list.SetHorizontalExtent(widest + dialog_->base_units().x);
    const std::vector<int> selected = list.GetSelItems();
    const int first = selected.empty() ? -1 : selected.front();
    list.SetTopIndex(first >= 0 && (first < top || first > top + 22) ? first : top);
    UpdateCommands();
  }

  // --- the window ---
  void OnInit(Dialog& dialog) override {
    dialog_ = &dialog;
    const EntryListStyle look = style();
    dialog.SetCaption(frame_.strings().Text(look.title));
    dialog.SetDlgItemText(entry_list_item::kCaption, frame_.strings().Text(editor_string::kBlank));
    dialog.SetMessageHook(&frame_.help_hook());
    dialog.SetAccelerators(frame_.keys());
    dialog.SetFieldProcedure(entry_list_item::kList, &enter_);
    MarkFirst(lists_);
    Refill();
    dialog.SetFocus(entry_list_item::kList);
    dialog.SetIcon(look.icon);
    frame_.Post([this, kind = kind_] {
      if (frame_.Child(kind) == this) Relayout();
    });
  }
  void OnActivate(Dialog&) override {
    Menu& menu = frame_.InstallChildMenu(kind_);
    menu.EnableMenuItem(style().error_messages, false);
    UpdateCommands();
    ShowStatus();
    frame_.help().Set(style().help_context);
  }
  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id == entry_list_item::kList) MarkSelected(lists_, dialog.item(id));
  }
  void OnDoubleClicked(Dialog&, int id) override {
    if (id == entry_list_item::kList) PostEdit();
  }
  void OnCommand(Dialog&, int command) override { frame_.KeyCommand(command); }
  bool OnKey(Dialog&, int, const KeyStroke& stroke) override { return frame_.MdiSystemKey(kind_, stroke); }
  bool OnClose(Dialog&) override {
    frame_.CloseChildWindow(kind_);
    return false;
  }
  void OnResize(Dialog&, ShowState state) override {
    if (state != ShowState::kMinimized) Relayout();
  }
  void OnDestroy(Dialog&) override { OnGone(); }

 protected:
  virtual EntryListStyle style() const = 0;
  virtual std::string ItemText(const Entry& entry) const = 0;
  virtual std::vector<int> TabStops() const = 0;
  // The status line's text while the window is active.
  virtual void ShowStatus() = 0;
  // The window's dialog on entry; true for OK, after marking the document modified as the
  // window's rule says.
  virtual bool RunEntryDialog(Entry& entry, bool edit) = 0;
  virtual Entry NewEntry() const = 0;
  virtual void OnGone() {}

  EntryLists<Entry>& lists() const { return lists_; }

 private:
  void PostEdit() {
    frame_.Post([this, kind = kind_] {
      if (frame_.Child(kind) == this) AddOrEdit(true);
    });
  }

  // Toolbar and menu items, while the window is the active one.
  void UpdateCommands() {
    if (frame_.ActiveChildKind() != kind_) return;
    const bool any = !lists_.empty();
    frame_.SetToolbarButtons(true, any, any);
    Menu& menu = frame_.ChildMenu(kind_);
    menu.EnableMenuItem(style().add, true);
    menu.EnableMenuItem(style().edit, any);
    menu.EnableMenuItem(style().remove, any);
    menu.DrawMenuBar();
  }

  static int TextWidth(const Control& list, const std::string& text) {
    const int columns = static_cast<int>(std::count(text.begin(), text.end(), '\t')) + 1;
    const std::vector<int> positions = list.TabPositions(columns);
    const std::size_t last = text.rfind('\t');
    const std::size_t tail = last == std::string::npos ? text.size() : text.size() - last - 1;
    const int left = positions.empty() ? 0 : positions.back();
    return left + static_cast<int>(tail) * list.dialog().base_units().x;
  }

  EditorFrame& frame_;
  ChildWindow kind_;
  EntryLists<Entry>& lists_;
  ListEnterKey enter_;
  Dialog* dialog_ = nullptr;
};

// Shows the window as an MDI child of the frame from its template; nullptr when it cannot be
// shown (reported).
template <typename Window>
std::unique_ptr<EditorChildWindow> OpenEntryListWindow(std::unique_ptr<Window> window, int template_id) {
  EditorFrame& frame = window->frame();
  if (frame.dialogs().ShowModeless(template_id, *window, nullptr, Placement::kMdiChild) == nullptr) {
    frame.ReportUnableToDisplay();
    return nullptr;
  }
  return window;
}

}  // namespace vorn
