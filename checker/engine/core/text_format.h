#pragma once
// Fills the conversions of a numbered text ("%s is already configured.", "... %li bytes.")
// with texts given in order. Only plain conversions are known (%s, %d, %i, %u, %li, %lu,
// %ld); "%%" is a percent sign. The arguments are never read as formats themselves, so a path
// holding '%' comes out as written. A conversion without an argument left stays as written;
// arguments beyond the conversions are dropped.
#include <initializer_list>
#include <string>
#include <string_view>

namespace vorn {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> arguments);

}  // namespace vorn
