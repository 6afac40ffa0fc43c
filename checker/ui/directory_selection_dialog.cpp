/*
 * Lets the user walk drives and directories and returns the one shown when OK is chosen. current_
 * is the directory being looked at: choosing a drive or entering a row changes it, and
 * FillDirectories then rebuilds the list and the path text from it. OK reads that text back, so
 * the two must stay in step.
 */
#include "checker/ui/directory_selection_dialog.h"

#include <vector>

#include "checker/ui/checker_dialogs.h"
#include "checker/ui/ui_strings.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

// Drives are numbered from 0 for A to 25 for Z.
constexpr int kDriveCount = 26;

// "C:\A\B" -> "C:\A", "C:\A" -> "C:\", a root stays itself.
std::string ParentOf(const std::string& directory) {
  const std::size_t cut = directory.rfind('\\');
  // The backslash of a root is at index 2. "C:\A" has its last one there, so three characters,
  // "C:\", are kept; "C:\A\B" has it at 4 and becomes "C:\A".
  if (cut == std::string::npos || cut <= 2) return directory.substr(0, 3);
  return directory.substr(0, cut);
}

// Climbs from the wanted path to the nearest directory that exists: with only the root present,
// "C:\A\B" is tried, then "C:\A", then "C:\". The loop ends because a root is its own parent, so a
// root that does not exist is returned as it is.
std::string StartingDirectory(Machine& machine, std::string_view start) {
  std::string path = machine.FullDosPath(start);
  if (path.empty()) path = machine.CurrentDirectory(machine.current_drive());
  while (!machine.DirectoryExists(path)) {
    const std::string parent = ParentOf(path);
    if (parent == path) break;
    path = parent;
  }
  return path;
}

class DirectorySelection final : public DialogProcedure {
 public:
  DirectorySelection(CheckerDialogs& dialogs, std::string_view start)
      : dialogs_(dialogs), machine_(dialogs.host.machine()), start_(start) {}

  const std::optional<std::string>& chosen() const { return chosen_; }

  void OnInit(Dialog& dialog) override {
    dialog.SetMessageHook(&dialogs_.help_hook);
    dialog.SetStatusLine(directory_item::kStatusLine, 1);
    dialog.SetStatusText(dialogs_.strings.Text(ui_string::kSelectDirectory));
    // Must come before both fills, which read current_ to select the drive and list the
    // directories.
    current_ = StartingDirectory(machine_, start_);
    FillDrives(dialog);
    FillDirectories(dialog);
  }
  void OnSelectionChanged(Dialog& dialog, int id) override {
    if (id != directory_item::kDrives) return;
    Control& drives = dialog.item(directory_item::kDrives);
    const int row = drives.GetCurSel();
    if (row < 0) return;
    // Unmapped drives have no row, so the row is not the drive number: with only A and C mapped, C
    // is in row 1 but carries 2.
    const int drive = static_cast<int>(drives.GetItemData(row));
    const std::string directory = machine_.CurrentDirectory(drive);
    // A drive without a current directory leaves the present listing as it was.
    if (directory.empty()) return;
    current_ = directory;
    FillDirectories(dialog);
  }
  void OnDoubleClicked(Dialog& dialog, int id) override {
    if (id == directory_item::kDirectories) EnterSelected(dialog);
  }
  bool OnKey(Dialog& dialog, int id, const KeyStroke& stroke) override {
    // Enter in the directory list opens the selected row, as a double click does, instead of
    // ending the dialog.
    if (id != directory_item::kDirectories || !stroke.IsCharacter(vk::kReturn)) return false;
    EnterSelected(dialog);
    return true;
  }
  void OnClicked(Dialog& dialog, int id) override {
    if (id == kIdOk) {
      // FillDirectories writes this text in lower case, so the chosen path is in lower case too.
      chosen_ = dialog.GetDlgItemText(directory_item::kCurrent);
      dialog.End(kIdOk);
    } else if (id == kIdCancel) {
      dialog.End(kIdCancel);
    }
  }
  // Closing the window counts as OK: the directory shown is chosen, and only Cancel leaves without
  // one.
  bool OnSystemClose(Dialog& dialog) override {
    OnClicked(dialog, kIdOk);
    return false;
  }

 private:
  void FillDrives(Dialog& dialog) {
    Control& drives = dialog.item(directory_item::kDrives);
    drives.ResetContent();
    const int current = DosDriveNumber(current_);
    for (int drive = 0; drive < kDriveCount; ++drive) {
      if (!machine_.IsDriveMapped(drive)) continue;
      const int row = drives.AddString(std::string("[-") + static_cast<char>('a' + drive) + "-]");
      drives.SetItemData(row, drive);
      if (drive == current) drives.SetCurSel(row);
    }
  }

  void FillDirectories(Dialog& dialog) {
    names_.clear();
    // A root has no parent to go up to, so it gets no such row.
    if (ParentOf(current_) != current_) names_.push_back("..");
    DirectorySearch search(machine_);
    FindData found;
    for (bool more = search.FindFirst(JoinDosPath(current_, "*.*"), file_attribute::kDirectory, found);
         more; more = search.FindNext(found)) {
      // The attribute asks for directories in addition to ordinary files, so the files must be
      // dropped here.
      if ((found.attributes & file_attribute::kDirectory) == 0) continue;
      if (found.name == "." || found.name == "..") continue;
      names_.push_back(found.name);
    }
    Control& list = dialog.item(directory_item::kDirectories);
    list.ResetContent();
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const int row = list.AddString("[" + ToLowerAscii(names_[i]) + "]");
      // Carries the index into names_, which holds the name as found, while the row shows it
      // bracketed and in lower case.
      list.SetItemData(row, static_cast<std::intptr_t>(i));
    }
    list.SetCurSel(names_.empty() ? -1 : 0);
    dialog.SetDlgItemText(directory_item::kCurrent, ToLowerAscii(current_));
  }

  void EnterSelected(Dialog& dialog) {
    Control& list = dialog.item(directory_item::kDirectories);
    const int row = list.GetCurSel();
    if (row < 0) return;
    const std::string& name = names_[static_cast<std::size_t>(list.GetItemData(row))];
    // The new path is built before FillDirectories is called, because that clears names_ and
    // leaves name dangling.
    current_ = name == ".." ? ParentOf(current_) : JoinDosPath(current_, name);
    FillDirectories(dialog);
  }

  CheckerDialogs& dialogs_;
  Machine& machine_;
  std::string start_;
  std::string current_;
  std::vector<std::string> names_;  // of the directory rows, in row order
  std::optional<std::string> chosen_;
};

}  // namespace

// Empty when the user cancelled or the dialog could not be shown; chosen_ is set only by the OK
// branch.
std::optional<std::string> SelectDirectory(CheckerDialogs& dialogs, std::string_view start,
                                           Dialog* owner) {
  DirectorySelection selection(dialogs, start);
  RunCheckerDialog(dialogs, checker_dialog::kSelectDirectory, help_context::kSelectDirectory,
                   selection, owner);
  return selection.chosen();
}

}  // namespace vorn
