/*
 * Scales dialog units to pixels, multiplying before dividing so that the fraction is dropped only
 * once.
 */
#include "dialogs/geometry.h"

namespace vorn {

Rect MapDialogRect(const Rect& dialog_units, BaseUnits base) {
  return Rect{dialog_units.x * base.x / 4, dialog_units.y * base.y / 8,
              dialog_units.width * base.x / 4, dialog_units.height * base.y / 8};
}

}  // namespace vorn
