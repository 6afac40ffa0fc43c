#pragma once
// A file compiled into the program (resource scripts), see cmake/EmbedResources.cmake.
#include <span>
#include <string_view>

namespace vorn {

struct EmbeddedFile {
  std::string_view name;   // base name of the source file, e.g. "vornpro.rc"
  std::string_view bytes;  // its exact content
};

}  // namespace vorn
