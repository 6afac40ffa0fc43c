#pragma once
// The lines of a real file (CONFIG.SYS, SYSTEM.INI, ...) as validation reads them: pieces of
// at most 127 characters (a longer line arrives as several lines, each counted), the line end
// removed, every tab turned into a blank, and the text cut at a NUL as a C string is.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace vorn {

// False at the end of the file (or on a read error, which ends it).
bool ReadRealLine(TextReader& file, std::string& line);

// Blanks, tabs and commas stand between the words of a configuration line.
constexpr bool IsGap(char c) { return c == ' ' || c == '\t' || c == ','; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first position at or after at that is not a gap; text.size() when there is none.
std::size_t SkipGaps(std::string_view text, std::size_t at = 0);

}  // namespace vorn
