#pragma once
// The message hook that gives a dialog context help: F1 opens the help file at the current
// help context and Esc ends the dialog with 0 (cancel); both keys are consumed on their
// key-down, every other key passes. One hook serves every dialog of a program.
#include <string>

#include "dialogs/dialog_procedure.h"
#include "dialogs/help_contexts.h"

namespace vorn {

class Host;

class ContextHelpHook : public MessageHook {
 public:
  ContextHelpHook(Host& host, const HelpContexts& contexts, std::string help_file)
      : host_(host), contexts_(contexts), help_file_(std::move(help_file)) {}

  bool OnKey(Dialog& dialog, const KeyStroke& stroke) override;

 private:
  Host& host_;
  const HelpContexts& contexts_;
  std::string help_file_;
};

}  // namespace vorn
