/*
 * Replaces the editor's document, either with an empty untitled one or with one read from an
 * environment file. Both ways begin with QuerySaveModified and return at once when it answers no.
 * They close the three child windows before editor.document is replaced and show them again after
 * the frame title is set, so none of them stays open across the change. Opening a file first
 * settles the path and the format, then reads into a local Document that is moved into the editor
 * only once reading is over.
 */
#include "editor/core/open_document.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "editor/core/document_reader.h"
#include "editor/core/editor_strings.h"
#include "editor/core/load_notes.h"
#include "editor/core/save_document.h"
#include "editor/core/text_format.h"
#include "platform/directory_search.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {

namespace {

// The highest number that fits the four digits of an untitled name; reaching it ends the search.
constexpr int kLastUntitledNumber = 9999;
constexpr std::size_t kNotesShown = 10;
constexpr int kOpenPathWidth = 81;

// Closes the windows in the reverse of the order in which ShowChildWindows shows them.
void CloseChildWindows(EditorContext& editor) {
  for (ChildWindow window : {ChildWindow::kVersions, ChildWindow::kMonitoring, ChildWindow::kRules}) {
    editor.view.CloseChildWindow(window);
  }
}

// The versions window ends on top.
void ShowChildWindows(EditorContext& editor) {
  for (ChildWindow window : {ChildWindow::kRules, ChildWindow::kMonitoring, ChildWindow::kVersions}) {
    editor.view.ShowChildWindow(window);
  }
}

// Probes by opening the file and closing it at once. With neither O_CREAT nor O_TRUNC, a missing
// file makes the open fail instead of being created, and an existing one keeps its contents. A
// path that ToHost cannot map counts as not writable.
bool CanOpenForWriting(Machine& machine, std::string_view path) {
  const std::optional<std::filesystem::path> host = machine.ToHost(path);
  if (!host) return false;
  const int fd = ::open(host->c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

Answer AskEditor(EditorContext& editor, int text, MessageButtons buttons, MessageIcon icon) {
  MessageBoxRequest request;
  request.text = editor.strings.Text(text);
  request.caption = editor.strings.Text(editor_string::kEditorError);
  request.buttons = buttons;
  request.icon = icon;
  request.owned = true;
  return editor.host.MessageBox(request);
}

// The Open dialog; nullopt with result set when it gives no file.
std::optional<std::string> PickEnvironmentFile(EditorContext& editor, int& result) {
  EditorSettings& settings = editor.settings;
  const Document& document = editor.document;
  // The dialog starts from a directory and a name that belong together, so the current file's name
  // is taken over only when it lies in the work directory. The keys are written here, before the
  // dialog, and so even if the user then cancels.
  if (!document.path.empty() && DirectoryOfPath(document.path) == settings.work_directory) {
    settings.work_file = DosFileName(document.path);
    WriteEditorKeys(editor);
  }
  FileDialogRequest request;
  request.title = editor.strings.Text(editor_string::kOpenTitle);
  request.filters = ParseFileFilter(editor.strings.Text(editor_string::kFileFilter));
  request.filter_index = 1;
  request.initial_directory = settings.work_directory;
  request.initial_name = settings.work_file;
  request.max_length = kOpenPathWidth;
  request.options.file_must_exist = true;
  request.options.path_must_exist = true;
  request.options.hide_read_only = true;
  const FileDialogResult picked = editor.host.GetOpenFileName(request);
  if (picked.status == FileDialogResult::Status::kCancelled) {
    result = open_result::kCancelled;
    return std::nullopt;
  }
  // Any other outcome than a pick or a cancel ends as kStopped, so that it is not taken for the
  // user's own cancel.
  if (picked.status != FileDialogResult::Status::kPicked) {
    result = open_result::kStopped;
    return std::nullopt;
  }
  SetWorkPath(settings, picked.path);
  return picked.path;
}

// Lists the first ten notes that lose data and counts the others. With 13 such notes, shown ends
// at 10 and losses at 13, and the closing line speaks of 3 more. Notes that lose nothing are
// neither listed nor counted, and without a loss no box appears.
void ReportLosses(EditorContext& editor, const std::vector<LoadNote>& notes) {
  std::string list;
  std::size_t shown = 0;
  std::size_t losses = 0;
  for (const LoadNote& note : notes) {
    if (!NoteLosesData(note.kind)) continue;
    ++losses;
    // Skips the line but not the loop: losses must go on counting for the remainder given below.
    if (shown == kNotesShown) continue;
    ++shown;
    list += FormatText(editor.strings.Text(editor_string::kNoteLine), note.line,
                       DescribeLoadNote(note, editor.strings).c_str());
    list += '\n';
  }
  if (losses == 0) return;
  if (losses > shown) {
    list += FormatText(editor.strings.Text(editor_string::kMoreNotes),
                       static_cast<int>(losses - shown));
  }
  MessageBoxRequest request;
  // The file is named from editor.document, so the loaded document must already be in place when
  // this runs.
  request.text = FormatText(editor.strings.Text(editor_string::kLoadLosses),
                            editor.document.path.c_str(), list.c_str());
  request.caption = editor.strings.Text(editor_string::kEditorError);
  request.icon = MessageIcon::kExclamation;
  request.owned = true;
  editor.host.MessageBox(request);
}

}  // namespace

// Tries the numbers in turn with a directory search for each name. The last number is returned
// without a search, which keeps the loop finite.
std::string ChooseUntitledName(Machine& machine, std::string_view directory) {
  // Other programs may have made files there since the directory was last listed.
  if (const std::optional<std::filesystem::path> host = machine.ToHost(directory)) {
    machine.InvalidateListing(*host);
  }
  DirectorySearch search(machine);
  char name[16];
  for (int n = 1;; ++n) {
    // The precision pads with zeros, so 7 gives VORN0007.KOR. As n stops at 9999, the name is 12
    // characters and a NUL, which fits the buffer.
    std::snprintf(name, sizeof name, "VORN%4.4i.KOR", n);
    FindData found;
    if (n == kLastUntitledNumber || !search.FindFirst(JoinDosPath(directory, name), 0, found)) {
      return name;
    }
  }
}

int NewDocument(EditorContext& editor) {
  if (!QuerySaveModified(editor)) return 0;
  CloseChildWindows(editor);
  Document& document = editor.document;
  // The reset below clears every field, so the previous path is carried across it;
  // PickEnvironmentFile still compares its directory with the work directory.
  std::string path = std::move(document.path);
  document = Document{};
  document.path = std::move(path);
  DocumentHeader& header = document.header;
  header.general.format_version = "3.00";
  header.search.windows = 1;
  header.search.dos_path = 1;
  header.search.local_drives = 1;
  header.version_group.enabled = 1;
  header.monitoring_enabled = 1;
  header.validation_enabled = 1;

  document.untitled_directory = DirectoryOfPath(editor.settings.program_path);
  document.untitled_name = ChooseUntitledName(editor.machine, document.untitled_directory);
  document.untitled = true;
  editor.view.SetFrameTitle(FormatText(editor.strings.Text(editor_string::kTitleWithPath),
                                       document.untitled_name.c_str()));
  // The defaults and the name set above are the starting state of the document, not an edit to be
  // saved.
  SetModified(editor, false);
  ShowChildWindows(editor);
  return 1;
}

// Each return before the document is replaced gives its own reason, and only the end of the
// function gives kLoaded.
int OpenDocument(EditorContext& editor, std::optional<std::string> path) {
  if (!QuerySaveModified(editor)) return open_result::kStopped;
  const bool given = path.has_value() && !path->empty();
  if (given && !CanOpenForWriting(editor.machine, *path)) {
    AskEditor(editor, editor_string::kCouldNotOpen, MessageButtons::kOk, MessageIcon::kNone);
    // Dropping the path leads into the dialog below, the same way as a call with no path or an
    // empty one.
    path.reset();
  }
  if (!path || path->empty()) {
    int result = open_result::kStopped;
    path = PickEnvironmentFile(editor, result);
    if (!path) return result;
  }

  std::string format;
  const KorFormat kind = ReadKorFormat(editor.profiles, *path, format);
  // Only a clear yes goes on; any other answer leaves before the file is read.
  if (kind == KorFormat::kOlder &&
      AskEditor(editor, editor_string::kConvertQuestion, MessageButtons::kYesNo,
                MessageIcon::kExclamation) != Answer::kYes) {
    return open_result::kNotConverted;
  }
  if (kind == KorFormat::kUnsupported) {
    AskEditor(editor, editor_string::kUnsupportedFormat, MessageButtons::kOk, MessageIcon::kStop);
    return open_result::kUnsupported;
  }

  Document loaded;
  std::vector<LoadNote> notes;
  ReadDocument(editor.machine, editor.profiles, *path, loaded, notes);
  loaded.path = *path;
  // A fresh Document would lose the untitled name and directory, so they are taken from the old
  // one before it is overwritten.
  loaded.untitled_name = editor.document.untitled_name;
  loaded.untitled_directory = editor.document.untitled_directory;
  loaded.untitled = false;
  CloseChildWindows(editor);
  editor.document = std::move(loaded);
  editor.view.SetFrameTitle(
      FormatText(editor.strings.Text(editor_string::kTitleWithPath), path->c_str()));
  ShowChildWindows(editor);
  WriteEditorKeys(editor);
  // The document now differs in format from its file, so it counts as changed although the user
  // has edited nothing.
  if (kind == KorFormat::kOlder) SetModified(editor, true);
  ReportLosses(editor, notes);
  return open_result::kLoaded;
}

}  // namespace vorn
