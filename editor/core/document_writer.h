#pragma once
// The editor's layout of an environment file: every section and key in a fixed order, the
// record lists, the messages numbered 1, 2, 3 ... Lines end with CR LF, the last one included.
//
// A line that would pass 298 characters, or a record that would not read back as it stands
// (an empty field, a name or field holding a separator, an entry name that begins with its
// list's end marker), is never written: FormatDocument then answers false and names the
// line, and nothing is to be written, so the file on disk keeps everything.
#include <functional>
#include <string>
#include <string_view>

#include "editor/core/document.h"
#include "editor/core/validation_record_text.h"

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

// Called with each file rule as soon as its records are in the text, while they are at hand:
// in the thread that wrote them (a large document's records are written from the front and,
// in threads of their own, from the back), one file rule at a time, in no fixed order.
using FileRuleWritten = std::function<void(const FileRule& file)>;

// The whole text, with stamp as CHECKSUM and "3.00" as KOR_FORMAT. Records refer to their
// messages by the numbers the messages hold.
bool FormatDocument(const Document& document, std::string_view stamp, std::string& text,
                    WriteProblem& problem, const FileRuleWritten& written = {});

// The same text with the document's files left out (whatever ENABLED of [VALIDATE1] the
// header holds): records_at is where their records would go, after the VA_BEGIN line.
bool FormatDocumentAroundRecords(const Document& document, std::string_view stamp,
                                 std::string& text, std::size_t& records_at,
                                 WriteProblem& problem);

// The records of one file rule as FormatDocument writes them, appended to text; false, with
// the problem, when one of its lines cannot be written (text then holds the lines before it).
bool FormatFileRecords(const FileRule& file, const MessageNumbers& numbers, std::string& text,
                       WriteProblem& problem);

}  // namespace vorn
