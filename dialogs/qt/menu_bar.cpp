/*
 * Builds Qt menus from the menu model, one action for each command and one QMenu for each popup,
 * nested as deep as the model goes. The command is stored twice: in the lambda that calls
 * on_command, and in the action's data, where MdiFrame reads it for prompts.
 */
#include "dialogs/qt/menu_bar.h"

#include <QAction>
#include <QMenu>

#include "dialogs/qt/qt_text.h"

namespace vorn {

namespace {

void AddItems(QMenu& menu, const std::vector<MenuItem>& items,
              const std::function<void(int)>& on_command) {
  for (const MenuItem& item : items) {
    if (item.separator) {
      menu.addSeparator();
      continue;
    }
    if (item.is_popup) {
      QMenu* popup = menu.addMenu(ToQString(item.text));
      popup->setEnabled(!item.grayed);
      AddItems(*popup, item.items, on_command);
      continue;
    }
    QAction* action = menu.addAction(ToQString(item.text));
    action->setEnabled(!item.grayed);
    // An unchecked item is not made checkable, so choosing it does not set a mark by itself; the
    // mark comes from the model at the next fill.
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    action->setData(item.command);
    const int command = item.command;
    // The function is copied into the lambda, so the menu does not depend on the caller's object
    // staying alive.
    QObject::connect(action, &QAction::triggered, &menu, [on_command, command] { on_command(command); });
  }
}

}  // namespace

void FillMenuBar(QMenuBar& bar, const Menu& menu, const std::function<void(int)>& on_command) {
  bar.clear();
  for (const MenuItem& item : menu.items()) {
    // Separators get no place on the bar itself, which shifts the positions of the entries after
    // them; an index into the bar's actions must allow for that.
    if (item.separator) continue;
    if (item.is_popup) {
      QMenu* popup = bar.addMenu(ToQString(item.text));
      popup->setEnabled(!item.grayed);
      AddItems(*popup, item.items, on_command);
      continue;
    }
    QAction* action = bar.addAction(ToQString(item.text));
    action->setEnabled(!item.grayed);
    action->setData(item.command);
    const int command = item.command;
    QObject::connect(action, &QAction::triggered, &bar, [on_command, command] { on_command(command); });
  }
}

}  // namespace vorn
