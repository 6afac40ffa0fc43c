#pragma once
// The key hook every window and dialog of the editor gets: F1 asks the frame for help at the
// current help context once the key has been handled (WMU_HELP, queued), and the key goes on.
#include <functional>

#include "dialogs/dialog_procedure.h"

namespace vorn {

class HelpKey final : public MessageHook {
 public:
  explicit HelpKey(std::function<void()> request_help) : request_help_(std::move(request_help)) {}

  bool OnKey(Dialog&, const KeyStroke& stroke) override {
    if (stroke.IsDown(vk::kF1)) request_help_();
    return false;
  }

 private:
  std::function<void()> request_help_;
};

}  // namespace vorn
