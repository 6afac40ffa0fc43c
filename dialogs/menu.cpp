/*
 * Finds menu items by command anywhere in a tree of popups and changes them in place. Each
 * successful change, and each insertion, ends in DrawMenuBar, which calls the change handler if
 * one is set; an unknown command or position returns false without notifying.
 */
#include "dialogs/menu.h"

#include <algorithm>

namespace vorn {

namespace {

// The path from the bar down to the item with a command, innermost last; empty if none.
template <typename Items, typename Pointer>
bool FindPath(Items& items, int command, std::vector<Pointer>& path) {
  // Searches depth first, and the first match wins. Popups and separators never match by command.
  // A failed branch is popped again, so path holds just the ancestors and the item on success.
  for (auto& item : items) {
    path.push_back(&item);
    if (!item.is_popup && !item.separator && item.command == command) return true;
    if (item.is_popup && FindPath(item.items, command, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

MenuItem* Menu::FindCommand(int command) {
  std::vector<MenuItem*> path;
  return FindPath(items_, command, path) ? path.back() : nullptr;
}

const MenuItem* Menu::FindCommand(int command) const {
  std::vector<const MenuItem*> path;
  return FindPath(items_, command, path) ? path.back() : nullptr;
}

bool Menu::IsCommandEnabled(int command) const {
  std::vector<const MenuItem*> path;
  if (!FindPath(items_, command, path)) return false;
  // The path includes the enclosing popups, so an enabled item under a grayed popup counts as
  // disabled.
  return std::none_of(path.begin(), path.end(), [](const MenuItem* item) { return item->grayed; });
}

bool Menu::EnableMenuItem(int command, bool enabled) {
  MenuItem* item = FindCommand(command);
  if (item == nullptr) return false;
  item->grayed = !enabled;
  DrawMenuBar();
  return true;
}

bool Menu::CheckMenuItem(int command, bool checked) {
  MenuItem* item = FindCommand(command);
  if (item == nullptr) return false;
  item->checked = checked;
  DrawMenuBar();
  return true;
}

bool Menu::SetItemText(int command, std::string text) {
  MenuItem* item = FindCommand(command);
  if (item == nullptr) return false;
  item->text = std::move(text);
  DrawMenuBar();
  return true;
}

void Menu::InsertMenu(int position, MenuItem item) {
  // A negative position, or one at or past the end, appends: with three items, -1 and 3 both add a
  // fourth.
  const auto at = position < 0 || static_cast<std::size_t>(position) >= items_.size()
                      ? items_.end()
                      : items_.begin() + position;
  items_.insert(at, std::move(item));
  DrawMenuBar();
}

bool Menu::DeleteMenu(int position) {
  if (position < 0 || static_cast<std::size_t>(position) >= items_.size()) return false;
  items_.erase(items_.begin() + position);
  DrawMenuBar();
  return true;
}

void Menu::DrawMenuBar() {
  if (on_change_) on_change_();
}

}  // namespace vorn
