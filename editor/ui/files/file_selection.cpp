/*
 * Runs the dialog that picks one or several files and turns its answer into paths with their file
 * names. The dialog keeps a current directory and a pattern; choosing a drive, a directory or a
 * filter changes one of them and fills both lists again. The name field is what counts on OK:
 * clicks in the file list merely write names into it, and accepting splits that text, checks the
 * names and stores them as one blank-separated string. Once the dialog has ended with 1, that
 * string is split again into the files handed to the caller.
 */
#include "editor/ui/files/file_selection.h"

#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "editor/core/editor_context.h"
#include "editor/core/text_format.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/frame/frame_strings.h"
#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace vorn {
namespace {

namespace item {
inline constexpr int kIncludePath = 1039;
inline constexpr int kReadOnly = 1040;
inline constexpr int kDirectory = 1088;
inline constexpr int kHint = 1093;
inline constexpr int kFiles = 1120;
inline constexpr int kDirectories = 1121;
inline constexpr int kFilter = 1136;
inline constexpr int kDrives = 1137;
inline constexpr int kName = 1152;
}  // namespace item

constexpr int kTitleVersionChecking = 143;
constexpr int kTitleMonitoring = 144;
constexpr int kFilterString = 141;

// A root directory already ends in a backslash, so "C:\" and "a.txt" give "C:\a.txt", while
// "C:\DOS" gets the separator added.
std::string JoinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '\\') return directory + name;
  return directory + "\\" + name;
}

// "C:\" (or "C:"): a drive's root directory, which has no parent.
bool IsRoot(std::string_view directory) { return directory.size() <= 3; }

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// Runs of blanks count as one separator and blanks at the ends yield nothing, so text of blanks
// alone gives an empty list. Other white space stays part of a word.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Cuts the blanks at both ends and keeps those inside: "  a b " has its first character at 2 and
// its last at 4, so three characters, "a b", remain.
std::string TrimmedName(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class FileSelectionDialog final : public DialogProcedure {
 public:
  FileSelectionDialog(EditorFrame& frame, FilePurpose purpose, bool multiple, std::string directory,
                      std::string preset)
      : frame_(frame),
        purpose_(purpose),
        multiple_(multiple),
        directory_(std::move(directory)),
        preset_(std::move(preset)) {}

  const std::string& result() const { return result_; }
  bool include_path() const { return include_path_; }

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(&frame_.help_hook());
    dialog.SetCaption(frame_.strings().Text(purpose_ == FilePurpose::kMonitoring ? kTitleMonitoring
                                                                                 : kTitleVersionChecking));
    dialog.SetDlgItemText(item::kIncludePath, frame_.strings().Text(frame_string::kIncludePath));
    dialog.SetDlgItemText(item::kReadOnly, frame_.strings().Text(frame_string::kReadOnly));
    dialog.CheckDlgButton(item::kIncludePath, 1);
    dialog.item(item::kReadOnly).Show(false);
    dialog.SetStatusLine(item::kHint, 1);
    filters_ = ParseFileFilter(frame_.strings().Text(kFilterString));
    Control& filter = dialog.item(item::kFilter);
    for (const auto& [description, pattern] : filters_) filter.AddString(description);
    filter.SetCurSel(0);
    // Matches the filter row selected just above, so the first listing agrees with what the filter
    // shows. Without filters all files are listed.
    pattern_ = filters_.empty() ? std::string("*.*") : filters_.front().second;
    Machine& machine = frame_.machine();
    // Must come before FillDrives and Fill, which both read directory_.
    if (directory_.empty()) directory_ = machine.CurrentDirectory(machine.current_drive());
    dialog.SetDlgItemText(item::kName, preset_);
    FillDrives(dialog);
    Fill(dialog);
    dialog.SetFocus(item::kName);
  }

  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdCancel) dialog.End(0);
    if (id == kIdOk) Accept(dialog);
  }

  // A double-clicked file goes through Accept, which reads the name field and not the row; the
  // selection change has to have written the name there first.
  void OnDoubleClicked(Dialog& dialog, int id) override {
    if (id == item::kDirectories) EnterDirectory(dialog, dialog.item(id).GetCurSel());
    if (id == item::kFiles) Accept(dialog);
  }

  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id == item::kFiles) {
      Control& files = dialog.item(id);
      // One file asked for: the row the user chose last is the only one kept selected.
      if (!multiple_ && files.GetSelCount() > 1) {
        const int chosen = files.GetCaretIndex();
        // Row -1 stands for all rows. The caret row is read beforehand and then selected again
        // alone.
        files.SetSel(false, -1);
        files.SetSel(true, chosen);
      }
      // The names are joined with blanks because Accept splits the field at blanks.
      std::string names;
      for (int row : files.GetSelItems()) {
        if (!names.empty()) names += ' ';
        names += dialog.item(id).GetText(row);
      }
      dialog.SetDlgItemText(item::kName, names);
    } else if (id == item::kFilter) {
      const int chosen = dialog.item(id).GetCurSel();
      // The row serves as an index into filters_, so the filter control has to keep the order in
      // which OnInit added the descriptions.
      if (chosen >= 0 && chosen < static_cast<int>(filters_.size())) pattern_ = filters_[chosen].second;
      Fill(dialog);
    } else if (id == item::kDrives) {
      const std::string drive = dialog.item(id).GetText(dialog.item(id).GetCurSel());
      if (drive.size() >= 2) {
        const int number = DosDriveNumber(drive);
        const std::string current = frame_.machine().CurrentDirectory(number);
        // Each drive has its own current directory, and the dialog moves there. If none is
        // reported, the drive's root is taken, as "c:\" for "c:".
        directory_ = current.empty() ? drive.substr(0, 2) + "\\" : current;
        Fill(dialog);
      }
    }
  }

 private:
  void FillDrives(Dialog& dialog) {
    Control& drives = dialog.item(item::kDrives);
    const int current = DosDriveNumber(directory_);
    // Drives are numbered from 0 for a:, the same numbering DosDriveNumber has to give for the
    // comparison with current.
    for (int drive = 0; drive < 26; ++drive) {
      if (!frame_.machine().IsDriveMapped(drive)) continue;
      const int row = drives.AddString(std::string(1, static_cast<char>('a' + drive)) + ":");
      if (drive == current) drives.SetCurSel(row);
    }
  }

  // Rebuilds both lists from directory_ and pattern_, so callers set those first. Directories are
  // searched with *.* and not with the pattern; otherwise a filter such as *.ini would hide the
  // directories one needs to move on.
  void Fill(Dialog& dialog) {
    dialog.SetDlgItemText(item::kDirectory, ToLowerAscii(directory_));
    Control& files = dialog.item(item::kFiles);
    Control& directories = dialog.item(item::kDirectories);
    files.ResetContent();
    directories.ResetContent();
    DirectorySearch search(frame_.machine());
    FindData found;
    if (!IsRoot(directory_)) directories.AddString("[..]");
    for (bool more = search.FindFirst(JoinPath(directory_, "*.*"), file_attribute::kDirectory, found); more;
         more = search.FindNext(found)) {
      if ((found.attributes & file_attribute::kDirectory) != 0) {
        // The parent entry was added above, except in a root, so the search's own dot entries are
        // dropped to avoid a second one.
        if (found.name != "." && found.name != "..") directories.AddString("[" + ToLowerAscii(found.name) + "]");
      }
    }
    for (bool more = search.FindFirst(JoinPath(directory_, pattern_), file_attribute::kNormal, found); more;
         more = search.FindNext(found)) {
      files.AddString(ToLowerAscii(found.name));
    }
  }

  void EnterDirectory(Dialog& dialog, int row) {
    if (row < 0) return;
    std::string name = dialog.item(item::kDirectories).GetText(row);
    // A row is a name in brackets, so anything shorter than three characters holds no name.
    // "[dos]" has five characters, and the three from position 1 give "dos".
    if (name.size() < 3) return;
    name = name.substr(1, name.size() - 2);
    ChangeTo(dialog, name);
  }

  // The parent is found by cutting the last part off the path; another name is joined to the
  // current directory and resolved to a full path.
  void ChangeTo(Dialog& dialog, const std::string& name) {
    if (name == "..") {
      directory_ = DirectoryOfPath(directory_);
    } else {
      directory_ = frame_.machine().FullDosPath(JoinPath(directory_, name));
    }
    Fill(dialog);
  }

  // The order of the tests matters: a focused directory list, then a wildcard, then a directory
  // name each keep the dialog open and change the listing. What is left is taken as file names.
  void Accept(Dialog& dialog) {
    if (dialog.focus_id() == item::kDirectories) {
      EnterDirectory(dialog, dialog.item(item::kDirectories).GetCurSel());
      return;
    }
    std::vector<std::string> names = Words(dialog.GetDlgItemText(item::kName));
    if (names.empty()) return;
    // Asked for one file, the field names one file, blanks and all: such a name is found nowhere.
    if (!multiple_ && names.size() > 1) names = {TrimmedName(dialog.GetDlgItemText(item::kName))};
    // A single name with a wildcard, such as *.txt, becomes the pattern for the file list until a
    // filter or another wildcard replaces it.
    if (names.size() == 1 && HasWildcard(names.front())) {
      pattern_ = names.front();
      Fill(dialog);
      return;
    }
    // Has to precede the file check below, which rejects directories. The name is cleared after
    // the move so that the next OK does not try to enter it again.
    if (names.size() == 1 && frame_.machine().DirectoryExists(JoinPath(directory_, names.front()))) {
      ChangeTo(dialog, names.front());
      dialog.SetDlgItemText(item::kName, "");
      return;
    }
    FileServices services(frame_.machine());
    std::vector<std::string> paths;
    // All names must exist as files before a result is stored. The first that fails is reported
    // with its full path, and the whole name field is selected for retyping.
    for (const std::string& name : names) {
      const bool absolute = name.find_first_of("\\:") != std::string::npos;
      const std::string path = frame_.machine().FullDosPath(absolute ? name : JoinPath(directory_, name));
      const FileStatus status = services.Stat(path);
      if (status.error != 0 || status.directory) {
        dialog.SetStatusText(FormatText(frame_.strings().Text(frame_string::kFileNotFound), path.c_str()));
        frame_.host().MessageBeep(Beep::kExclamation);
        dialog.SetFocus(item::kName);
        dialog.item(item::kName).SetEditSelection(0, -1);
        return;
      }
      paths.push_back(path);
    }
    // One file is stored as its full path, several as the directory followed by the names, for
    // example "C:\DOS a.txt b.txt". ChosenFiles tells the two forms apart by the number of words.
    if (paths.size() == 1) {
      result_ = paths.front();
    } else {
      result_ = directory_;
      for (const std::string& name : names) result_ += " " + name;
    }
    include_path_ = dialog.IsDlgButtonChecked(item::kIncludePath) != 0;
    // A result of kSelectionRoom characters or more ends the dialog with 0, which SelectFiles
    // treats the same as Cancel.
    dialog.End(result_.size() < kSelectionRoom ? 1 : 0);
  }

  EditorFrame& frame_;
  FilePurpose purpose_;
  bool multiple_;
  // The directory being listed; names without a backslash or colon are looked up in it.
  std::string directory_;
  std::string preset_;
  std::string pattern_;
  std::vector<std::pair<std::string, std::string>> filters_;
  std::string result_;
  bool include_path_ = true;
};

}  // namespace

// Reads the string Accept builds. A single word is a full path and keeps its case; with more words
// the first is the directory, put in lower case, so "C:\DOS a.txt b.txt" gives "c:\dos\a.txt" and
// "c:\dos\b.txt". No words give no files.
std::vector<ChosenFile> ChosenFiles(std::string_view result) {
  const std::vector<std::string> words = Words(std::string(result));
  std::vector<ChosenFile> files;
  if (words.size() == 1) {
    files.push_back({words.front(), DosFileName(words.front())});
    return files;
  }
  if (words.empty()) return files;
  const std::string directory = ToLowerAscii(words.front());
  // A root such as "c:\" brings its own backslash, so none is added between it and the name.
  const bool root = directory.size() == 3 && directory.back() == '\\';
  for (std::size_t i = 1; i < words.size(); ++i) {
    files.push_back({directory + (root ? "" : "\\") + words[i], words[i]});
  }
  return files;
}

// Gives nullopt unless the dialog ended with 1. An empty start_directory means the current
// directory of the current drive.
std::optional<FileSelection> SelectFiles(EditorFrame& frame, Dialog* owner, FilePurpose purpose,
                                         bool multiple, const std::string& start_directory,
                                         const std::string& preset_name) {
  FileSelectionDialog dialog(frame, purpose, multiple, start_directory, preset_name);
  if (frame.RunDialog(editor_dialog::kFileSelection, frame.help().current(), dialog, owner) != 1) return std::nullopt;
  return FileSelection{dialog.include_path(), ChosenFiles(dialog.result())};
}

// A new entry may take several files and starts without a preset name. Editing concerns one entry,
// so a single file is asked for, starting from the directory and file name in entry_name.
std::optional<FileSelection> SelectFilesForEntry(EditorFrame& frame, Dialog& owner, FilePurpose purpose,
                                                 bool editing, std::string_view entry_name) {
  if (!editing) return SelectFiles(frame, &owner, purpose, true, {}, {});
  return SelectFiles(frame, &owner, purpose, false, DirectoryOfPath(entry_name), DosFileName(entry_name));
}

}  // namespace vorn
