#pragma once
// The editor's layout of an environment file: every section and key in a fixed order, the
// record lists, the messages numbered 1, 2, 3 ... Lines end with CR LF, the last one included.
//
// A line that would pass 298 characters, or a record that would not read back as it stands
// (an empty field, a name or field holding a separator, an entry name that begins with its
// list's end marker), is never written: FormatDocument then answers false and names the
// line, and nothing is to be written, so the file on disk keeps everything.
#include <string>
#include <string_view>

#include "editor/core/document.h"

namespace vorn {

inline constexpr std::size_t kLongestWrittenLine = 298;

// What a save does to the document before writing it: the messages are numbered 1, 2, 3 ...
// in list order and the three enabled flags follow the contents.
void PrepareForSaving(Document& document);

struct WriteProblem {
  enum class Kind { kNone, kLineTooLong, kUnwritable };
  Kind kind = Kind::kNone;
  std::string line;  // the line as it would have been written
};

// The whole text, with stamp as CHECKSUM and "3.00" as KOR_FORMAT. Records refer to their
// messages by the numbers the messages hold.
bool FormatDocument(const Document& document, std::string_view stamp, std::string& text,
                    WriteProblem& problem);

}  // namespace vorn
