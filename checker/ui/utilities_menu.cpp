/*
 * Keeps one menu bar popup in step with a list of utilities: a rebuild looks for the popup by
 * position and title, then deletes, inserts or refills it.
 */
#include "checker/ui/utilities_menu.h"

#include "checker/engine/run/running_programs.h"
#include "dialogs/menu.h"

namespace vorn {
namespace {

constexpr std::size_t kPosition = 2;

std::vector<MenuItem> UtilityItems(const std::vector<Utility>& utilities) {
  std::vector<MenuItem> items;
  for (std::size_t i = 0; i < utilities.size(); ++i) {
    MenuItem item;
    item.text = utilities[i].title;
    // The command follows the list index, so reordering the utilities also changes which one a
    // command stands for.
    item.command = kFirstUtilityCommand + static_cast<int>(i);
    items.push_back(std::move(item));
  }
  return items;
}

// The popup where the window put it; nullptr when it is not there.
MenuItem* FindUtilitiesPopup(Menu& menu, const std::string& title) {
  std::vector<MenuItem>& bar = menu.items();
  if (bar.size() <= kPosition) return nullptr;
  MenuItem& item = bar[kPosition];
  // While the popup is absent another menu may hold index 2; the title check keeps that one from
  // being refilled or deleted.
  return item.is_popup && item.text == title ? &item : nullptr;
}

}  // namespace

void InsertUtilitiesMenu(Menu& menu, std::string title, const std::vector<Utility>& utilities) {
  MenuItem popup;
  popup.text = std::move(title);
  popup.is_popup = true;
  popup.items = UtilityItems(utilities);
  menu.InsertMenu(static_cast<int>(kPosition), std::move(popup));
}

void RebuildUtilitiesMenu(Menu& menu, std::string title, const std::vector<Utility>& utilities) {
  MenuItem* popup = FindUtilitiesPopup(menu, title);
  if (utilities.empty()) {
    if (popup != nullptr) menu.DeleteMenu(static_cast<int>(kPosition));
    return;
  }
  if (popup == nullptr) {
    InsertUtilitiesMenu(menu, std::move(title), utilities);
    return;
  }
  // The pointer leads into the bar's own vector, so this edits the menu in place.
  popup->items = UtilityItems(utilities);
  menu.DrawMenuBar();
}

}  // namespace vorn
