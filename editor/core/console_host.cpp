/*
 * Prints each message box with its neutral answer and returns at once; an empty caption is printed
 * as "Error".
 */
#include "editor/core/console_host.h"

namespace vorn {

Answer ConsoleHost::MessageBox(const MessageBoxRequest& request) {
  const Answer answer = NeutralAnswer(request.buttons);
  const char* caption = request.caption.empty() ? "Error" : request.caption.c_str();
  std::fprintf(out_, "%s: %s [%s]\n", caption, request.text.c_str(), AnswerText(answer));
  return answer;
}

}  // namespace vorn
