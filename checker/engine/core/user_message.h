#pragma once
// A message box preceded by its MessageBeep, as every question and report of the checker is.
#include "platform/host.h"

namespace vorn {

Answer BeepAndShow(Host& host, Beep beep, const MessageBoxRequest& request);

}  // namespace vorn
