/*
 * Turns a failed file access into two dialogs: a message box captioned with the DOS error's text,
 * then, after OK, a file picker that starts at the failing path. The path is both input and output
 * and is written only after a successful pick, so callers can try again with it in a loop until
 * false comes back.
 */
#include "checker/engine/logs/file_error_question.h"

#include <string_view>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::string_view kQuestion =
    "VORN PRO encoutered an error trying to access %s.  Select OK to specify another file.  "
    "Select Cancel to return to the VORN PRO main screen.";
constexpr std::string_view kPickerTitle = "Respecify Log File";
constexpr int kPathWidth = 128;

struct CodeRange {
  int first;
  int last;
};
// The codes of the table in the order of their strings.
constexpr CodeRange kTableRanges[] = {{1, 13}, {15, 36}, {50, 72}, {80, 88}};

}  // namespace

// Walks the ranges while id advances by the size of each one passed, because the strings are
// numbered without the gaps between the codes. Code 52 passes 13 and 22 codes, so it gives 9001 +
// 35 + 2 = 9038; code 14 lies in no range and gives the unknown error.
int DosErrorStringId(int code) {
  int id = checker_string::kFirstDosError;
  for (const CodeRange& range : kTableRanges) {
    if (code >= range.first && code <= range.last) return id + code - range.first;
    id += range.last - range.first + 1;
  }
  return checker_string::kUnknownError;
}

bool AskAboutFileError(CheckerContext& context, int code, std::string& path) {
  MessageBoxRequest question;
  question.text = FormatText(kQuestion, {path});
  question.caption = context.strings.Text(DosErrorStringId(code));
  question.buttons = MessageButtons::kOkCancel;
  question.icon = MessageIcon::kExclamation;
  question.owned = true;
  if (BeepAndShow(context.host, Beep::kExclamation, question) != Answer::kOk) return false;

  FileDialogRequest picker;
  picker.title = kPickerTitle;
  picker.filters = ParseFileFilter(context.strings.Text(checker_string::kLogFileFilter));
  picker.filter_index = 1;
  picker.initial_name = path.substr(0, kPathWidth - 1);
  picker.max_length = kPathWidth;
  picker.default_extension = "log";
  picker.options.no_read_only_return = true;
  picker.options.create_prompt = true;
  picker.options.path_must_exist = true;
  picker.options.hide_read_only = true;
  FileDialogResult picked = context.host.GetOpenFileName(picker);
  // The second attempt keeps the other settings; a second refusal counts as giving up.
  if (picked.status == FileDialogResult::Status::kInvalidName) {
    picker.initial_name = "*.log";
    picked = context.host.GetOpenFileName(picker);
  }
  if (picked.status != FileDialogResult::Status::kPicked) return false;
  path = ToLowerAscii(picked.path);
  return true;
}

}  // namespace vorn
