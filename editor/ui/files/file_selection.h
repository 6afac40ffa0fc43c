#pragma once
// The file selection of the editor's Browse buttons (dialog 1537): the drives, directories and
// files of the machine, a file name field, the filter, and the "&Include path" choice (ticked
// when the dialog opens); the read-only box stays hidden.
//
// The dialog starts in start_directory (the current drive and directory when empty) with
// preset_name in the name field. A double click on a directory, or Enter while the
// directory list or a name of a directory has the focus, goes into it; a name with a
// wildcard becomes the filter. OK takes the selected files of the file list, else the names
// typed (divided by blanks), each of which must be an existing file: when one is not, the
// hint line says so and the dialog stays open. With multiple false only one file can be
// chosen.
//
// The result is that of the system's dialog: with several files the directory, a blank and
// the names divided by blanks; with one file its full path. A result that does not fit
// kSelectionRoom characters counts as a failure of the dialog: nothing was chosen.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

class Dialog;
class EditorFrame;

enum class FilePurpose { kVersionChecking, kMonitoring };

inline constexpr std::size_t kSelectionRoom = 3456;

struct ChosenFile {
  std::string path;  // full DOS path (the directory lower-cased when several were chosen)
  std::string name;  // name and extension
};

struct FileSelection {
  bool include_path = true;
  std::vector<ChosenFile> files;
};

// nullopt when the user cancelled or the dialog failed.
std::optional<FileSelection> SelectFiles(EditorFrame& frame, Dialog* owner, FilePurpose purpose,
                                         bool multiple, const std::string& start_directory,
                                         const std::string& preset_name);

// The selection of an entry dialog's Browse: a new entry may take several files and starts
// where the selection starts by default; an entry being edited takes one, starting at its file.
std::optional<FileSelection> SelectFilesForEntry(EditorFrame& frame, Dialog& owner, FilePurpose purpose,
                                                 bool editing, std::string_view entry_name);

// The result text taken apart as the callers take it: several files give the lower-cased
// directory joined to each name with a backslash (none after a root such as "c:\").
std::vector<ChosenFile> ChosenFiles(std::string_view result);

}  // namespace vorn
