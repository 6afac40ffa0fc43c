/*
 * Edits one version entry through a dialog that writes into the caller's VersionEntry while the
 * user works. OnInit prepares the controls and calls ShowFields; after that OnChanged and
 * OnSelectionChanged store the name, check flags and levels at once, while date, time and size are
 * parsed in Accept. Browse takes attributes from the disk, either into the same entry or, for
 * several files, straight into the document. Because the entry changes before OK, a caller must go
 * by the returned 1 or 0 and not by the entry's contents.
 */
#include "editor/ui/versions/version_file_dialog.h"

#include "dialogs/dialog.h"
#include "editor/core/editor_context.h"
#include "editor/core/entry_lists.h"
#include "editor/core/file_name_check.h"
#include "editor/ui/entries/entry_marks.h"
#include "editor/ui/files/file_selection.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/versions/version_fields.h"
#include "editor/ui/versions/version_item_text.h"
#include "platform/file_services.h"
#include "platform/host.h"

namespace vorn {
namespace {

namespace item {
inline constexpr int kNameLabel = 101;
// The edit fields take their numbers from version_field, so the focus value that ReadVersionFields
// returns is directly a control of this dialog.
inline constexpr int kName = version_field::kName;
inline constexpr int kDateFrame = 103;
inline constexpr int kDateLabel = 104;
inline constexpr int kDate = version_field::kDate;
inline constexpr int kTimeLabel = 106;
inline constexpr int kTime = version_field::kTime;
inline constexpr int kSizeLabel = 108;
inline constexpr int kSize = version_field::kSize;
inline constexpr int kOlderLabel = 110;
inline constexpr int kOlder = 111;
inline constexpr int kSameLabel = 112;
inline constexpr int kSame = 113;
inline constexpr int kNewerLabel = 114;
inline constexpr int kNewer = 115;
inline constexpr int kSizeFrame = 116;
inline constexpr int kSizeLevelLabel = 117;
inline constexpr int kSizeLevel = 118;
inline constexpr int kBrowse = 119;
inline constexpr int kHint = 120;
inline constexpr int kSearchLabel = 121;
}  // namespace item

namespace text {
inline constexpr int kTitleAdd = 199;
inline constexpr int kTitleEdit = 200;
inline constexpr int kFileName = 181;
inline constexpr int kAttribute = 182;
inline constexpr int kDateAndTime = 184;
inline constexpr int kDate = 74;
inline constexpr int kTime = 77;
inline constexpr int kOlder = 189;
inline constexpr int kSame = 190;
inline constexpr int kNewer = 191;
inline constexpr int kSizeFrame = 192;
inline constexpr int kSize = 76;
inline constexpr int kUnequal = 194;
inline constexpr int kHintAdd = 221;
inline constexpr int kHintEdit = 222;
}  // namespace text

// Serves as the typing limit and again as the cut when the name is read back.
constexpr int kNameWidth = 255;
// Room for a four-digit year (mm/dd/yyyy), which the date check accepts.
constexpr int kDateWidth = 10;
constexpr int kTimeWidth = 5;
// Eight digits are just enough for the largest size accepted, 16000000.
constexpr int kSizeWidth = 8;
// The low five bits of a DOS time hold the seconds in steps of two. 13:45:30 is packed as 28079;
// with these bits cleared it is 28064, which is 13:45:00.
constexpr std::uint16_t kSecondsMask = 0x1F;

class VersionFileDialog final : public DialogProcedure {
 public:
  VersionFileDialog(EditorFrame& frame, VersionEntry& entry, bool edit, std::function<void()> refill)
      : frame_(frame), entry_(entry), edit_(edit), refill_(std::move(refill)) {}

  void OnInit(Dialog& dialog) override {
    StringLoader& strings = frame_.strings();
    dialog.SetMessageHook(&frame_.help_hook());
    dialog.SetCaption(strings.Text(edit_ ? text::kTitleEdit : text::kTitleAdd));
    const std::pair<int, int> texts[] = {
        {item::kNameLabel, text::kFileName},  {item::kDateFrame, text::kDateAndTime},
        {item::kDateLabel, text::kDate},      {item::kTimeLabel, text::kTime},
        {item::kOlderLabel, text::kOlder},    {item::kSameLabel, text::kSame},
        {item::kNewerLabel, text::kNewer},    {item::kSizeFrame, text::kSizeFrame},
        {item::kSizeLabel, text::kSize},      {item::kSizeLevelLabel, text::kUnequal},
        {item::kBrowse, frame_string::kBrowse}, {kIdOk, edit_ ? frame_string::kOk : frame_string::kAdd},
        {kIdCancel, frame_string::kCancel},   {item::kSearchLabel, text::kAttribute},
    };
    for (const auto& [id, string] : texts) dialog.SetDlgItemText(id, strings.Text(string));
    dialog.SetStatusLine(item::kHint, 1);
    dialog.SetStatusText(strings.Text(edit_ ? text::kHintEdit : text::kHintAdd));
    for (int combo : {item::kOlder, item::kSame, item::kNewer, item::kSizeLevel}) {
      Control& control = dialog.item(combo);
      control.ResetContent();
      // The order fixes the meaning of the stored levels: the list index is the level, so 0 is OK,
      // 1 warning and 2 error. Reordering the strings would change what existing entries mean.
      for (int level : {frame_string::kLevelOk, frame_string::kLevelWarning, frame_string::kLevelError}) {
        control.AddString(strings.Text(level));
      }
    }
    dialog.item(item::kName).LimitText(kNameWidth);
    dialog.item(item::kDate).LimitText(kDateWidth);
    dialog.item(item::kTime).LimitText(kTimeWidth);
    dialog.item(item::kSize).LimitText(kSizeWidth);
    // Has to follow the filling of the combo boxes, since it selects levels by index in them.
    ShowFields(dialog);
    dialog.Center();
  }

  // Follows the typing just far enough to keep the check flags, the name and the enabled controls
  // current. Half-typed dates, times and sizes are not parsed here, so no error appears before OK.
  void OnChanged(Dialog& dialog, int id) override {
    const std::string text = dialog.GetDlgItemText(id);
    switch (id) {
      case item::kName:
        entry_.name = text.substr(0, kNameWidth);
        dialog.item(kIdOk).Enable(!text.empty());
        return;
      case item::kDate:
      case item::kTime:
        (id == item::kDate ? entry_.date_check : entry_.time_check) = !text.empty();
        EnableDateLevels(dialog);
        if (!text.empty()) {
          ShowLevel(dialog, item::kSizeLevel, entry_.size_level);
          ShowLevel(dialog, item::kOlder, entry_.older_level);
          ShowLevel(dialog, item::kSame, entry_.same_level);
        }
        return;
      case item::kSize:
        entry_.size_check = !text.empty();
        // ShowFields selects no size level for an entry without a size check, so the stored level
        // is brought up once a size is typed.
        if (!text.empty()) ShowLevel(dialog, item::kSizeLevel, entry_.size_level);
        return;
      default:
        return;
    }
  }

  void OnSelectionChanged(Dialog& dialog, int id) override {
    const int chosen = dialog.item(id).GetCurSel();
    // A negative index means that nothing is selected; the stored level then stays.
    if (chosen < 0) return;
    switch (id) {
      case item::kOlder:
        entry_.older_level = chosen;
        return;
      case item::kSame:
        entry_.same_level = chosen;
        return;
      case item::kNewer:
        entry_.newer_level = chosen;
        return;
      case item::kSizeLevel:
        entry_.size_level = chosen;
        return;
      default:
        return;
    }
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdOk) Accept(dialog);
    if (id == kIdCancel) dialog.End(0);
    if (id == item::kBrowse) Browse(dialog);
  }

 private:
  void ShowLevel(Dialog& dialog, int combo, int level) { dialog.item(combo).SetCurSel(level); }

  void EnableDateLevels(Dialog& dialog) {
    // A time alone enables the levels too, although Accept will refuse it until a date is typed.
    const bool dated = entry_.date_check || entry_.time_check;
    for (int combo : {item::kOlder, item::kSame, item::kNewer}) dialog.item(combo).Enable(dated);
  }

  // Called at start and again after Browse has replaced the entry's attributes, so it must also
  // remove what an earlier call showed.
  void ShowFields(Dialog& dialog) {
    dialog.SetDlgItemText(item::kName, entry_.name);
    dialog.item(kIdOk).Enable(!entry_.name.empty());
    dialog.item(item::kSizeLevel).Enable(true);
    // Blanked before anything is filled in: a field whose check is off then stays empty, and
    // Accept reads an empty field back as unchecked.
    for (int field : {item::kDate, item::kTime, item::kSize}) dialog.SetDlgItemText(field, "");
    if (entry_.form != VersionEntryForm::kAttributes) {
      MessageBoxRequest report;
      report.text = frame_.strings().Text(frame_string::kUnsupportedSearch);
      report.caption = frame_.strings().Text(frame_string::kSystemError);
      report.icon = MessageIcon::kStop;
      report.modality = MessageModality::kSystem;
      frame_.host().MessageBox(report);
      return;
    }
    if (entry_.date_check) dialog.SetDlgItemText(item::kDate, VersionDateText(entry_.date));
    if (entry_.time_check) dialog.SetDlgItemText(item::kTime, VersionTimeText(entry_.time));
    if (entry_.date_check || entry_.time_check) {
      ShowLevel(dialog, item::kOlder, entry_.older_level);
      ShowLevel(dialog, item::kSame, entry_.same_level);
      ShowLevel(dialog, item::kNewer, entry_.newer_level);
    }
    if (entry_.size_check) {
      dialog.SetDlgItemText(item::kSize, std::to_string(entry_.size));
      ShowLevel(dialog, item::kSizeLevel, entry_.size_level);
    }
    EnableDateLevels(dialog);
  }

  // Both checks in Accept end here, as each reports a string number. The whole text of the field
  // is selected so that typing replaces it, and without a call to End the dialog stays open.
  void Refuse(Dialog& dialog, int message, int focus) {
    dialog.SetStatusText(frame_.strings().Text(message));
    dialog.SetFocus(focus);
    dialog.item(focus).SetEditSelection(0, -1);
    frame_.host().MessageBeep(Beep::kQuestion);
  }

  // Reads the controls afresh, whatever OnChanged stored before. The name is tested last, so when
  // it is refused the attributes and levels are already in entry_; the next OK reads them again.
  void Accept(Dialog& dialog) {
    entry_.name = dialog.GetDlgItemText(item::kName).substr(0, kNameWidth);
    VersionFieldTexts texts{dialog.GetDlgItemText(item::kDate), dialog.GetDlgItemText(item::kTime),
                            dialog.GetDlgItemText(item::kSize)};
    if (const FieldError error = ReadVersionFields(texts, entry_); error.message != 0) {
      Refuse(dialog, error.message, error.focus);
      return;
    }
    // GetCurSel gives -1 when nothing is selected, which becomes 0, the OK level. Levels of a
    // check that is off are left untouched.
    if (entry_.size_check) entry_.size_level = std::max(0, dialog.item(item::kSizeLevel).GetCurSel());
    if (entry_.date_check || entry_.time_check) {
      entry_.older_level = std::max(0, dialog.item(item::kOlder).GetCurSel());
      entry_.same_level = std::max(0, dialog.item(item::kSame).GetCurSel());
      entry_.newer_level = std::max(0, dialog.item(item::kNewer).GetCurSel());
    }
    if (const int error = CheckPathName(entry_.name, true); error != 0) {
      Refuse(dialog, error, item::kName);
      return;
    }
    // Reached when every check has passed; a refused OK leaves the kept value in place.
    entry_.kept_value.reset();
    dialog.End(1);
  }

  // Builds an entry from a file on disk with the levels currently set in the dialog, so several
  // files chosen together share them.
  VersionEntry Chosen(const ChosenFile& file, bool include_path) {
    VersionEntry chosen;
    chosen.marked = true;
    chosen.size_level = entry_.size_level;
    chosen.older_level = entry_.older_level;
    chosen.same_level = entry_.same_level;
    chosen.newer_level = entry_.newer_level;
    chosen.name = ToLowerAscii(include_path ? file.path : file.name);
    FileServices files(frame_.machine());
    // Uses the full path even when the entry's name leaves the path out.
    const FileStatus status = files.Stat(file.path);
    const bool found = status.error == 0 && !status.directory;
    // A directory or a failed Stat gives an entry with a name and all three checks off.
    chosen.date_check = chosen.time_check = chosen.size_check = found;
    if (found) {
      chosen.date = status.stamp.date;
      // The time field shows hours and minutes only, so the seconds are dropped here as they would
      // be on reading that field back.
      chosen.time = static_cast<std::uint16_t>(status.stamp.time & ~kSecondsMask);
      chosen.size = status.size;
    }
    return chosen;
  }

  void Browse(Dialog& dialog) {
    const std::optional<FileSelection> selection =
        SelectFilesForEntry(frame_, dialog, FilePurpose::kVersionChecking, edit_, entry_.name);
    if (!selection || selection->files.empty()) return;
    EditorContext& editor = frame_.editor();
    // Clearing the old marks first leaves just the newly chosen entries marked, and so selected in
    // the rebuilt list.
    ClearMarks(editor.document.versions);
    if (selection->files.size() == 1) {
      const VersionEntry chosen = Chosen(selection->files.front(), selection->include_path);
      // Copied member by member so that the rest of entry_ survives. The levels need no copy,
      // since Chosen took them from entry_. The dialog stays open and the user still has to
      // confirm with OK.
      entry_.name = chosen.name;
      entry_.marked = true;
      entry_.date = chosen.date;
      entry_.time = chosen.time;
      entry_.size = chosen.size;
      entry_.date_check = chosen.date_check;
      entry_.time_check = chosen.time_check;
      entry_.size_check = chosen.size_check;
      ShowFields(dialog);
      return;
    }
    for (const ChosenFile& file : selection->files) {
      InsertEntry(editor.document.versions, Chosen(file, selection->include_path));
    }
    SetModified(editor, true);
    frame_.Post(refill_);
    // Ends with 0 because the files are already in the document; the caller must not add entry_ as
    // well.
    dialog.End(0);
  }

  EditorFrame& frame_;
  // A reference to the caller's object, which must outlive the dialog.
  VersionEntry& entry_;
  bool edit_;
  // Needed only when Browse inserts several files, the one case where the dialog itself changes
  // the document.
  std::function<void()> refill_;
};

}  // namespace

// Clears the seconds so that the entry equals what the dialog stores when its hh:mm text is read
// back. For 13:45:30 the entry holds 13:45:00.
VersionEntry NewVersionEntry(std::uint16_t date, std::uint16_t time) {
  VersionEntry entry;
  entry.date_check = true;
  entry.time_check = true;
  entry.date = date;
  entry.time = static_cast<std::uint16_t>(time & ~kSecondsMask);
  return entry;
}

int RunVersionFileDialog(EditorFrame& frame, Dialog* owner, VersionEntry& entry, bool edit,
                         std::function<void()> refill) {
  // The dialog is a local object holding references to frame and entry, so it must not be used
  // after RunDialog returns.
  VersionFileDialog dialog(frame, entry, edit, std::move(refill));
  return frame.RunDialog(editor_dialog::kVersionFile, edit ? editor_help::kVersionEdit : editor_help::kVersionAdd,
                         dialog, owner);
}

}  // namespace vorn
