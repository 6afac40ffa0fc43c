#pragma once
// Menus: a MENU statement of a script, and the live menu bar of a window made from it.
//
// Items keep their text as written ("&Open...\tCtrl+O": & marks the mnemonic, \t starts the
// shortcut shown at the right). A popup is an item with is_popup set and items of its own.
// The live Menu tells its window about every change made through its methods; after editing
// items directly, call DrawMenuBar, as with a real menu bar.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/resource_name.h"

namespace vorn {

struct MenuItem {
  std::string text{};
  int command = 0;  // 0 for popups and separators
  bool is_popup = false;
  bool separator = false;
  bool grayed = false;
  bool checked = false;
  bool help = false;  // HELP: placed at the right end of the bar
  std::vector<MenuItem> items{};  // of a popup
};

struct MenuTemplate {
  ResourceName name;
  std::vector<MenuItem> items;
  std::string location;
};

class Menu {
 public:
  Menu() = default;
  explicit Menu(std::vector<MenuItem> items) : items_(std::move(items)) {}

  const std::vector<MenuItem>& items() const { return items_; }
  std::vector<MenuItem>& items() { return items_; }

  // The item with that command anywhere in the menu; nullptr when there is none.
  MenuItem* FindCommand(int command);
  const MenuItem* FindCommand(int command) const;
  // Whether a command can be chosen: it exists, and neither it nor a popup above it is grayed.
  bool IsCommandEnabled(int command) const;

  // EnableMenuItem / CheckMenuItem / ModifyMenu by command; false when there is no such item.
  bool EnableMenuItem(int command, bool enabled);
  bool CheckMenuItem(int command, bool checked);
  bool SetItemText(int command, std::string text);
  // InsertMenu by position on the bar (position past the end appends); DeleteMenu by position
  // (false when there is none).
  void InsertMenu(int position, MenuItem item);
  bool DeleteMenu(int position);

  // The window that shows the menu redraws it when told.
  void SetChangeHandler(std::function<void()> handler) { on_change_ = std::move(handler); }
  void DrawMenuBar();

 private:
  std::vector<MenuItem> items_;
  std::function<void()> on_change_;
};

}  // namespace vorn
