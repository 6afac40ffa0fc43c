/*
 * Measures a row as the tab position of its last column plus that column's length in base units.
 */
#include "dialogs/text_extent.h"

#include <algorithm>
#include <vector>

#include "dialogs/control.h"
#include "dialogs/dialog.h"

namespace vorn {

int TabbedTextExtent(const Control& control, std::string_view row) {
  const int columns = static_cast<int>(std::count(row.begin(), row.end(), '\t')) + 1;
  const std::size_t last = row.rfind('\t');
  // For "ab\tcde" the tab is at 2, so this is 6 - 2 - 1 = 3.
  const std::size_t last_length = last == std::string_view::npos ? row.size() : row.size() - last - 1;
  const std::vector<int> positions = control.TabPositions(columns);
  return positions.back() + static_cast<int>(last_length) * control.dialog().base_units().x;
}

}  // namespace vorn
