/*
 * Writes the document to its file and asks the user whatever that needs. SaveDocument gets a path,
 * through RunSaveAsDialog when needed, then loops over WriteDocumentFile, which formats the text
 * in memory, checks through ReadsBackAsWritten that it reads back the same, and only then replaces
 * the file. The DocumentWrite it returns decides what follows: failures at the file may be
 * retried, refused contents are reported, and SaveDocument clears the modified flag only after a
 * successful write. QuerySaveModified asks first and relies on SaveDocument's result.
 */
#include "editor/core/save_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "common/vorncomm.h"
#include "editor/core/document_writer.h"
#include "editor/core/editor_strings.h"
#include "editor/core/plain_records.h"
#include "editor/core/read_back.h"
#include "editor/core/text_format.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_loader.h"

namespace vorn {

namespace {

constexpr int kSavePathWidth = 81;

// Failures of getting at the file at all, as opposed to failures while writing it.
bool IsOpenError(int error) {
  // This only picks the outcome and with it the message: ENOSPC, for one, falls to the default and
  // is reported as a write error with its strerror text.
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case ETXTBSY:
      return true;
    default:
      return false;
  }
}

bool RunSaveAsDialog(EditorContext& editor) {
  Document& document = editor.document;
  FileDialogRequest request;
  request.filters = ParseFileFilter(editor.strings.Text(editor_string::kFileFilter));
  request.filter_index = 1;
  if (document.untitled) {
    request.initial_directory = document.untitled_directory;
    request.initial_name = document.untitled_name;
  } else {
    request.initial_directory = DirectoryOfPath(document.path);
  }
  request.max_length = kSavePathWidth;
  request.options.hide_read_only = true;
  request.options.overwrite_prompt = true;
  const FileDialogResult picked = editor.host.GetSaveFileName(request);
  if (picked.status != FileDialogResult::Status::kPicked) return false;
  editor.view.SetFrameTitle(
      FormatText(editor.strings.Text(editor_string::kTitleWithPath), picked.path.c_str()));
  // Taken over before anything is written, because SaveDocument writes to document.path; a
  // cancelled dialog has returned above with nothing changed.
  document.path = picked.path;
  SetWorkPath(editor.settings, picked.path);
  WriteEditorKeys(editor);
  return true;
}

// Asks Abort, Retry or Ignore about a failed write; true for Retry.
bool AskRetry(EditorContext& editor, const DocumentWrite& write) {
  const std::string& path = editor.document.path;
  MessageBoxRequest request;
  if (write.outcome == DocumentWrite::Outcome::kCannotOpen) {
    request.text = FormatText(editor.strings.Text(editor_string::kOpenError), path.c_str());
  } else {
    request.text = FormatText(editor.strings.Text(editor_string::kWriteError), path.c_str(),
                              std::strerror(write.error));
  }
  request.buttons = MessageButtons::kAbortRetryIgnore;
  request.owned = true;
  return editor.host.MessageBox(request) == Answer::kRetry;
}

void ReportUnwritable(EditorContext& editor, const DocumentWrite& write) {
  const std::string& path = editor.document.path;
  MessageBoxRequest request;
  if (write.outcome == DocumentWrite::Outcome::kLineTooLong) {
    request.text = FormatText(editor.strings.Text(editor_string::kLineTooLong), path.c_str(),
                              static_cast<int>(write.line.size()), write.line.c_str());
  } else if (write.outcome == DocumentWrite::Outcome::kNotReadBack) {
    request.text = FormatText(editor.strings.Text(editor_string::kNotReadBack), path.c_str(),
                              write.line_number, write.line.c_str());
  } else {
    request.text = FormatText(editor.strings.Text(editor_string::kRecordUnwritable), path.c_str(),
                              write.line.c_str());
  }
  request.caption = editor.strings.Text(editor_string::kEditorError);
  request.icon = MessageIcon::kStop;
  request.owned = true;
  editor.host.MessageBox(request);
}

// Whether text reads back as the document it was written from: read as a file is opened and
// written again, it gives the same text. Otherwise write names the first line that differs.
bool ReadsBackAsWritten(const Document& document, bool files_plain, const std::string& text,
                        std::string_view stamp, DocumentWrite& write) {
  std::vector<LoadNote> notes;
  const std::size_t differs = ReadBackDifference(document, files_plain, text, stamp, notes);
  const bool same = differs == kReadsBackTheSame;
  // A text that reads back the same only by passing over some of its lines would be refused
  // the next time it is saved in place.
  const auto losing = std::find_if(notes.begin(), notes.end(),
                                   [](const LoadNote& note) { return NoteLosesData(note.kind); });
  if (same && losing == notes.end()) return true;
  // From here one line is picked to name: the one with the first difference or, when the text is
  // the same, that of the first note that loses data.
  std::size_t begin = 0;
  if (!same) {
    const std::size_t line_begin = text.rfind('\n', differs == 0 ? 0 : differs - 1);
    begin = line_begin == std::string::npos || differs == 0 ? 0 : line_begin + 1;
  } else {
    for (int line = 1; line < losing->line && begin != std::string::npos; ++line) {
      begin = text.find('\n', begin);
      if (begin != std::string::npos) ++begin;
    }
    if (begin == std::string::npos) begin = 0;
  }
  write.outcome = DocumentWrite::Outcome::kNotReadBack;
  write.line_number =
      static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(begin), '\n')) + 1;
  write.line = text.substr(begin, text.find_first_of("\r\n", begin) - begin);
  return false;
}

}  // namespace

std::string NameStamp(std::string_view file_name) {
  const std::string source(file_name);
  // Room for two characters per input character and the closing NUL, at which the returned string
  // ends.
  std::vector<char> stamp(2 * source.size() + 1);
  ENCRYPTSTRING(stamp.data(), source.c_str());
  return stamp.data();
}

DocumentWrite WriteDocumentFile(Machine& machine, Document& document, std::string_view dos_path,
                                const SafeWriteSteps& steps) {
  DocumentWrite write;
  // Changes the document, so it has to come before the formatting, and its changes stay when a
  // later step fails.
  PrepareForSaving(document);
  std::string text;
  WriteProblem problem;
  const std::string stamp = NameStamp(DosFileName(dos_path));
  // Gathered while FormatDocument runs and used after it: one file rule that is not plain leaves
  // it false for good, and the check below then has to read the text back.
  bool files_plain = true;
  const auto plain = [&files_plain](const FileRule& file) {
    files_plain = files_plain && PlainFileRule(file);
  };
  if (!FormatDocument(document, stamp, text, problem, plain)) {
    write.outcome = problem.kind == WriteProblem::Kind::kLineTooLong
                        ? DocumentWrite::Outcome::kLineTooLong
                        : DocumentWrite::Outcome::kUnwritableRecord;
    write.line = std::move(problem.line);
    return write;
  }
  // Nothing on disk has been touched yet, so a refusal here leaves the old file as it was.
  if (!ReadsBackAsWritten(document, files_plain, text, stamp, write)) return write;
  const std::optional<std::filesystem::path> host = machine.ToHost(dos_path);
  if (!host) {
    write.outcome = DocumentWrite::Outcome::kCannotOpen;
    write.error = ENOENT;
    return write;
  }
  write.error = SafeWriteFile(*host, text, steps);
  // Done after a failed write too, before the error is looked at.
  machine.InvalidateListing(host->parent_path());
  if (write.error != 0) {
    write.outcome = IsOpenError(write.error) ? DocumentWrite::Outcome::kCannotOpen
                                             : DocumentWrite::Outcome::kWriteFailed;
  }
  return write;
}

int SaveDocument(EditorContext& editor, bool save_as) {
  Document& document = editor.document;
  if (document.untitled || save_as) {
    if (!RunSaveAsDialog(editor)) return 0;
    document.untitled = false;
  }
  SetWorkPath(editor.settings, document.path);
  ShowStatusString(editor, editor_string::kSaving);
  editor.host.SetWaitCursor(true);
  for (;;) {
    // Each Retry runs the whole write again, formatting and read-back included.
    const DocumentWrite write =
        WriteDocumentFile(editor.machine, document, document.path, editor.write_steps);
    if (write.outcome == DocumentWrite::Outcome::kWritten) break;
    // Only failures at the file are worth a retry; the same contents would be refused again. The
    // && keeps the question from being asked about those.
    const bool retry = (write.outcome == DocumentWrite::Outcome::kCannotOpen ||
                        write.outcome == DocumentWrite::Outcome::kWriteFailed) &&
                       AskRetry(editor, write);
    if (retry) continue;
    // A failure at the file was already shown by AskRetry, so only refused contents are reported
    // here.
    if (write.outcome == DocumentWrite::Outcome::kLineTooLong ||
        write.outcome == DocumentWrite::Outcome::kUnwritableRecord ||
        write.outcome == DocumentWrite::Outcome::kNotReadBack) {
      ReportUnwritable(editor, write);
    }
    editor.host.SetWaitCursor(false);
    ShowStatusString(editor, editor_string::kBlank);
    return 0;
  }
  WriteEditorKeys(editor);
  SetModified(editor, false);
  ShowStatusString(editor, editor_string::kSaved);
  editor.host.SetWaitCursor(false);
  return 1;
}

bool QuerySaveModified(EditorContext& editor) {
  if (!editor.settings.modified) return true;
  const Document& document = editor.document;
  const std::string& name = document.untitled ? document.untitled_name : document.path;
  MessageBoxRequest request;
  request.text = FormatText(editor.strings.Text(editor_string::kSavePrompt), name.c_str());
  request.caption = editor.strings.Text(editor_string::kEditorName);
  request.buttons = MessageButtons::kYesNoCancel;
  request.icon = MessageIcon::kQuestion;
  request.owned = true;
  switch (editor.host.MessageBox(request)) {
    case Answer::kYes:
      // A cancelled Save As counts as a failed save here, so the caller stops.
      return SaveDocument(editor, false) == 1;
    case Answer::kNo:
      // Clears the flag without saving, so the next call does not ask again.
      SetModified(editor, false);
      return true;
    // Cancel, like any other answer, stops and leaves the document modified.
    default:
      return false;
  }
}

}  // namespace vorn
