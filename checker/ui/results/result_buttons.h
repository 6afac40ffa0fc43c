#pragma once
// The buttons of a result view: each shows its help text in the status line when it has the
// focus, and takes Enter typed on it as a press.
#include <span>

namespace vorn {

class Dialog;
class PressOnEnter;
class StringLoader;

struct ButtonHelp {
  int id;
  int text;  // string number
};

void AttachButtons(Dialog& dialog, StringLoader& strings, std::span<const ButtonHelp> buttons,
                   PressOnEnter& press_on_enter);

}  // namespace vorn
