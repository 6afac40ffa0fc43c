#pragma once
// How wide a row of a list or table is, for its horizontal extent (GetTextExtent of a tabbed
// row): its last tab-separated column starts at the control's tab position for it and takes
// the dialog font's average character width per character. Hosts that draw with a
// proportional font make a row at least as wide as they measure it.
#include <string_view>

namespace vorn {

class Control;

int TabbedTextExtent(const Control& control, std::string_view row);

}  // namespace vorn
