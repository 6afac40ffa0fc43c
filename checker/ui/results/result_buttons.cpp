/*
 * Gives each button of a view its status line help and one shared Enter handler, which must
 * outlive the dialog's use of it.
 */
#include "checker/ui/results/result_buttons.h"

#include "checker/ui/press_on_enter.h"
#include "dialogs/dialog.h"
#include "platform/string_loader.h"

namespace vorn {

void AttachButtons(Dialog& dialog, StringLoader& strings, std::span<const ButtonHelp> buttons,
                   PressOnEnter& press_on_enter) {
  for (const ButtonHelp& button : buttons) {
    dialog.SetFieldHelp(button.id, strings.Text(button.text));
    dialog.SetFieldProcedure(button.id, &press_on_enter);
  }
}

}  // namespace vorn
