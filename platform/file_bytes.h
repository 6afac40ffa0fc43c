#pragma once
// A whole file read into memory at once, as the profile functions and the readers that must
// answer as they do take it.
#include <cstddef>
#include <string>

namespace vorn {

// Reads the open file from its start to its end into text, however long it has become since
// expected_size was taken; 0, or the host errno of a failed read.
int ReadToEnd(int fd, std::size_t expected_size, std::string& text);

}  // namespace vorn
