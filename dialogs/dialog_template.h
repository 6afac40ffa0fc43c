#pragma once
// A dialog as a resource script describes it: the DIALOG (or DIALOGEX) statement with its
// options and its control statements, positions and sizes in dialog units.
#include <string>
#include <vector>

#include "dialogs/geometry.h"
#include "dialogs/resource_name.h"
#include "dialogs/window_styles.h"

namespace vorn {

struct ControlTemplate {
  int id = -1;
  std::string text;        // with its & mnemonic; an ICON's resource name
  std::string class_name;  // "BUTTON", "EDIT", "pvTable", ... as written (case kept)
  style::Bits style = 0;   // WS_CHILD | WS_VISIBLE included unless NOT removed them
  style::Bits extended_style = 0;
  Rect rect;               // dialog units
  std::string location;    // "vornpro.rc:120", for errors about this control
};

struct DialogFont {
  int point_size = 0;  // 0: no FONT statement, the System font
  std::string face;
};

struct DialogTemplate {
  ResourceName name;
  Rect rect;  // dialog units; x and y relative to the owner (or the screen)
  style::Bits style = 0;
  style::Bits extended_style = 0;
  std::string caption;
  DialogFont font;
  ResourceName menu;       // empty: none
  std::string class_name;  // CLASS statement; empty: the dialog class
  std::vector<ControlTemplate> controls;  // in script order, which is the tab order
  std::string location;

  const ControlTemplate* FindControl(int id) const;
};

}  // namespace vorn
