#pragma once
// An environment file read as text lines, once, for the readers that scan it line by line.
//
// Lines are whole: a line of any length is one element (the fixed line buffers of the
// original readers split long lines into pieces that then read as records of their own).
// Text mode as the platform reads it: CR LF and LF end a line, Ctrl-Z ends the file.
#include <filesystem>
#include <string>
#include <vector>

namespace vorn {

// Line n of the file is lines[n - 1], without its line end. Returns 0, or the host errno
// when the file cannot be opened or read (lines then holds what was read).
int ReadFileLines(const std::filesystem::path& host_path, std::vector<std::string>& lines);

}  // namespace vorn
