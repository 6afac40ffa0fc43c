/*
 * Beeps first, then returns the answer the message box gave.
 */
#include "checker/engine/core/user_message.h"

namespace vorn {

Answer BeepAndShow(Host& host, Beep beep, const MessageBoxRequest& request) {
  host.MessageBeep(beep);
  return host.MessageBox(request);
}

}  // namespace vorn
