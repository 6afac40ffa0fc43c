/*
 * Looks an id up in script order: the first of duplicates wins, and the pointer aims into the
 * controls vector.
 */
#include "dialogs/dialog_template.h"

#include <algorithm>

namespace vorn {

const ControlTemplate* DialogTemplate::FindControl(int id) const {
  const auto found = std::find_if(controls.begin(), controls.end(),
                                  [&](const ControlTemplate& control) { return control.id == id; });
  return found == controls.end() ? nullptr : &*found;
}

}  // namespace vorn
