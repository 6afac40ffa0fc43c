#pragma once
// Which document the editor starts with: the file of a command line of at most 80
// characters; none at all for a longer one (the frame stays empty); else the file named by
// WORK_DIR and WORK_FILE when both are set (joined with one backslash); else a new document.
#include <string>
#include <string_view>

#include "editor/core/editor_context.h"

namespace vorn {

struct FirstDocument {
  enum class Kind { kOpen, kNothing, kNew };
  Kind kind = Kind::kNew;
  std::string path;  // kOpen
};

inline constexpr std::size_t kMaxCommandLine = 80;

FirstDocument ChooseFirstDocument(std::string_view command_line, const EditorSettings& settings);

}  // namespace vorn
