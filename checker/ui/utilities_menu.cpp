#include "checker/ui/utilities_menu.h"

#include "checker/engine/run/running_programs.h"
#include "dialogs/menu.h"

namespace vorn {
namespace {

constexpr int kPosition = 2;

}  // namespace

void InsertUtilitiesMenu(Menu& menu, std::string title, const std::vector<Utility>& utilities) {
  MenuItem popup;
  popup.text = std::move(title);
  popup.is_popup = true;
  for (std::size_t i = 0; i < utilities.size(); ++i) {
    MenuItem item;
    item.text = utilities[i].title;
    item.command = kFirstUtilityCommand + static_cast<int>(i);
    popup.items.push_back(std::move(item));
  }
  menu.InsertMenu(kPosition, std::move(popup));
}

}  // namespace vorn
