#include "editor/core/console_host.h"

namespace vorn {

namespace {

const char* AnswerName(Answer answer) {
  switch (answer) {
    case Answer::kOk:
      return "OK";
    case Answer::kCancel:
      return "Cancel";
    case Answer::kAbort:
      return "Abort";
    case Answer::kRetry:
      return "Retry";
    case Answer::kIgnore:
      return "Ignore";
    case Answer::kYes:
      return "Yes";
    case Answer::kNo:
      return "No";
  }
  return "?";
}

}  // namespace

Answer ConsoleHost::SafeAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::kOkCancel:
    case MessageButtons::kYesNoCancel:
    case MessageButtons::kRetryCancel:
      return Answer::kCancel;
    case MessageButtons::kYesNo:
      return Answer::kNo;
    case MessageButtons::kAbortRetryIgnore:
      return Answer::kAbort;
    case MessageButtons::kOk:
      return Answer::kOk;
  }
  return Answer::kOk;
}

Answer ConsoleHost::MessageBox(const MessageBoxRequest& request) {
  const Answer answer = SafeAnswer(request.buttons);
  const char* caption = request.caption.empty() ? "Error" : request.caption.c_str();
  std::fprintf(out_, "%s: %s [%s]\n", caption, request.text.c_str(), AnswerName(answer));
  return answer;
}

}  // namespace vorn
