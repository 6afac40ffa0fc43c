#pragma once
// The dialog templates, menus and accelerator tables of a program's resource scripts.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/accelerator_table.h"
#include "dialogs/dialog_template.h"
#include "dialogs/menu.h"
#include "platform/embedded_file.h"

namespace vorn {

struct ResourceTemplates {
  std::vector<DialogTemplate> dialogs;
  std::vector<MenuTemplate> menus;
  std::vector<AcceleratorTable> accelerators;

  // nullptr when the scripts hold no resource of that name.
  const DialogTemplate* FindDialog(const ResourceName& name) const;
  const MenuTemplate* FindMenu(const ResourceName& name) const;
  const AcceleratorTable* FindAccelerators(const ResourceName& name) const;

  // Reads every script (*.rc) of the set; the other files are there to be #included. A
  // malformed script, or a dialog, menu or table named twice across the scripts, gives
  // nullopt and an error naming the script and line: a fault of the build, not of the user.
  static std::optional<ResourceTemplates> FromScripts(std::span<const EmbeddedFile> scripts,
                                                      std::string& error);
};

}  // namespace vorn
