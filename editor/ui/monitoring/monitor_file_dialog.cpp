/*
 * Lets the user type or browse for the name of one monitored file. Typed text and a single browsed
 * file go straight into the caller's entry, and OK checks the name and returns 1, leaving it to
 * the caller to insert the entry and mark the document modified. Browsing several files takes
 * another path: they are inserted into the document at once and the dialog closes with 0.
 */
#include "editor/ui/monitoring/monitor_file_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/core/entry_lists.h"
#include "editor/core/file_name_check.h"
#include "editor/ui/entries/entry_marks.h"
#include "editor/ui/files/file_selection.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "platform/host.h"

namespace vorn {
namespace {

namespace item {
inline constexpr int kNameLabel = 101;
inline constexpr int kName = 102;
inline constexpr int kBrowse = 103;
inline constexpr int kHint = 104;
}  // namespace item

namespace text {
inline constexpr int kTitleAdd = 161;
inline constexpr int kTitleEdit = 162;
inline constexpr int kHintAdd = 171;
inline constexpr int kHintEdit = 172;
inline constexpr int kFileName = 181;
}  // namespace text

// The most characters kept when the field is read, while kFieldWidth is the lower limit set on the
// field itself.
constexpr int kNameWidth = 255;
constexpr int kFieldWidth = 79;

class MonitorFileDialog final : public DialogProcedure {
 public:
  // Keeps a reference to the entry, which must stay valid for the whole run, and takes over the
  // refill callback for use in Browse.
  MonitorFileDialog(EditorFrame& frame, MonitorEntry& entry, bool edit, std::function<void()> refill)
      : frame_(frame), entry_(entry), edit_(edit), refill_(std::move(refill)) {}

  void OnInit(Dialog& dialog) override {
    StringLoader& strings = frame_.strings();
    dialog.SetMessageHook(&frame_.help_hook());
    dialog.SetCaption(strings.Text(edit_ ? text::kTitleEdit : text::kTitleAdd));
    dialog.SetDlgItemText(item::kNameLabel, strings.Text(text::kFileName));
    dialog.SetDlgItemText(item::kBrowse, strings.Text(frame_string::kBrowse));
    dialog.SetDlgItemText(kIdOk, strings.Text(edit_ ? frame_string::kOk : frame_string::kAdd));
    dialog.SetDlgItemText(kIdCancel, strings.Text(frame_string::kCancel));
    dialog.SetStatusLine(item::kHint, 1);
    dialog.SetStatusText(strings.Text(edit_ ? text::kHintEdit : text::kHintAdd));
    dialog.item(item::kName).LimitText(kFieldWidth);
    ShowName(dialog);
    dialog.Center();
  }

  void OnChanged(Dialog& dialog, int id) override {
    if (id != item::kName) return;
    // Writes to the caller's entry while the user is still typing, so Cancel does not restore the
    // earlier name.
    entry_.name = dialog.GetDlgItemText(id).substr(0, kNameWidth);
    dialog.item(kIdOk).Enable(!entry_.name.empty());
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdCancel) dialog.End(0);
    if (id == kIdOk) Accept(dialog);
    if (id == item::kBrowse) Browse(dialog);
  }

 private:
  // Sets the OK button itself, so the button is right at the start and after Browse, without
  // relying on a change notice.
  void ShowName(Dialog& dialog) {
    dialog.SetDlgItemText(item::kName, entry_.name);
    dialog.item(kIdOk).Enable(!entry_.name.empty());
  }

  // Reads the field once more before the check. The check returns 0 for an acceptable name and
  // otherwise the number of the string that explains the error.
  void Accept(Dialog& dialog) {
    entry_.name = dialog.GetDlgItemText(item::kName).substr(0, kNameWidth);
    if (const int error = CheckPathName(entry_.name, true); error != 0) {
      dialog.SetStatusText(frame_.strings().Text(error));
      dialog.SetFocus(item::kName);
      // Selects the whole name, so that typing replaces it.
      dialog.item(item::kName).SetEditSelection(0, -1);
      frame_.host().MessageBeep(Beep::kQuestion);
      return;
    }
    dialog.End(1);
  }

  // Leaves everything as it was when the selection is cancelled or empty. Otherwise the marks move
  // to the chosen files, one or many.
  void Browse(Dialog& dialog) {
    const std::optional<FileSelection> selection =
        SelectFilesForEntry(frame_, dialog, FilePurpose::kMonitoring, edit_, entry_.name);
    if (!selection || selection->files.empty()) return;
    EditorContext& editor = frame_.editor();
    ClearMarks(editor.document.monitors);
    const auto chosen_name = [&](const ChosenFile& file) {
      // Names are stored in lower case, with or without the path as chosen: LOG.TXT becomes
      // log.txt.
      return ToLowerAscii(selection->include_path ? file.path : file.name);
    };
    if (selection->files.size() == 1) {
      entry_.name = chosen_name(selection->files.front());
      // Set after ClearMarks, which would remove the mark again if this entry is in the document's
      // list.
      entry_.marked = true;
      ShowName(dialog);
      return;
    }
    for (const ChosenFile& file : selection->files) {
      MonitorEntry entry;
      entry.name = chosen_name(file);
      entry.marked = true;
      InsertEntry(editor.document.monitors, std::move(entry));
    }
    // The result 0 is the same as for Cancel, so the caller cannot tell that entries were added;
    // marking the document and refilling the list must be arranged here.
    SetModified(editor, true);
    frame_.Post(refill_);
    dialog.End(0);
  }

  EditorFrame& frame_;
  MonitorEntry& entry_;
  bool edit_;
  std::function<void()> refill_;
};

}  // namespace

int RunMonitorFileDialog(EditorFrame& frame, Dialog* owner, MonitorEntry& entry, bool edit,
                         std::function<void()> refill) {
  MonitorFileDialog dialog(frame, entry, edit, std::move(refill));
  return frame.RunDialog(editor_dialog::kMonitorFile, edit ? editor_help::kMonitorEdit : editor_help::kMonitorAdd,
                         dialog, owner);
}

}  // namespace vorn
