#pragma once
// The Utilities menu of the main window: a popup inserted as the third item of the menu bar,
// holding one item per configured utility with its title and the command 2000 + i (the
// first utility is 2000). Without utilities the popup is there and empty.
#include <string>
#include <vector>

#include "checker/engine/core/settings.h"

namespace vorn {

class Menu;

void InsertUtilitiesMenu(Menu& menu, std::string title, const std::vector<Utility>& utilities);

}  // namespace vorn
