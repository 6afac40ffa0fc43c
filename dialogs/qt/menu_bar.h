#pragma once
// A menu model shown as a Qt menu bar: & mnemonics and \t shortcut texts as written, grayed
// items disabled, checked items checked. Choosing an item calls on_command with its command.
#include <QMenuBar>
#include <functional>

#include "dialogs/menu.h"

namespace vorn {

void FillMenuBar(QMenuBar& bar, const Menu& menu, const std::function<void(int)>& on_command);

}  // namespace vorn
