#pragma once
// An environment file read as text lines, once, for the readers that scan it line by line.
//
// Lines are whole: a line of any length is one element (the fixed line buffers of the
// original readers split long lines into pieces that then read as records of their own).
// Text mode as the platform reads it: LF ends a line and a CR just before it is part of the
// line end (CR LF), any other CR is data; Ctrl-Z ends the file. A last line without a line
// end is a line; the line end of the last line opens no further one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// Line n of the file is lines[n - 1], without its line end. Returns 0, or the host errno
// when the file cannot be opened or read (lines then holds what was read): EISDIR for a
// directory, EINVAL for anything else that is not a regular file (a FIFO, a device), which is
// not read at all.
int ReadFileLines(const std::filesystem::path& host_path, std::vector<std::string>& lines);

// The lines of a file's bytes already read, by the same rule; views into text.
std::vector<std::string_view> SplitFileLines(std::string_view text);

// The line (from 1) of a Ctrl-Z that hides more of the file from the readers than line ends
// and further Ctrl-Z bytes (the end mark DOS editors write loses nothing); 0 when none does.
int LineOfCtrlZHidingText(std::string_view text);

// The whole file; 0 or the host errno, as ReadFileLines.
int ReadFileText(const std::filesystem::path& host_path, std::string& text);

// The file from its start, a block at a time, until enough(the bytes read so far) answers
// true or the file ends; 0 or the host errno, as ReadFileLines.
int ReadFileStart(const std::filesystem::path& host_path, std::string& text,
                  const std::function<bool(std::string_view)>& enough);

}  // namespace vorn
