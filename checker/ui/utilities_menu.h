#pragma once
// The Utilities menu of the main window: a popup titled "&Utilities" as the third item of the
// menu bar (before Help), holding one item per configured utility with its title and the
// command 2000 + i (the first utility is 2000).
//
// InsertUtilitiesMenu builds it when the window opens; without utilities the popup is there
// and empty. RebuildUtilitiesMenu brings it up to date after the utilities changed: the popup
// is created when the list stops being empty, removed when it becomes empty, and otherwise
// takes the titles in list order; the menu bar is redrawn.
#include <string>
#include <vector>

#include "checker/engine/core/settings.h"

namespace vorn {

class Menu;

void InsertUtilitiesMenu(Menu& menu, std::string title, const std::vector<Utility>& utilities);
void RebuildUtilitiesMenu(Menu& menu, std::string title, const std::vector<Utility>& utilities);

}  // namespace vorn
