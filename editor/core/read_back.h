#pragma once
// The save's read-back check: the text about to be written is read as the editor opens a file
// and written again, and must give the same text. The validation records, most of a large
// file, are read one file rule at a time and each written again and compared as it comes, so
// that the check never holds a second tree of them.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/load_notes.h"

namespace vorn {

inline constexpr std::size_t kReadsBackTheSame = static_cast<std::size_t>(-1);

// The offset of the first character where text, read back and written again stamped with
// stamp, differs from that writing (where the shorter of the two ends, when one is the start
// of the other; 0 when the read-back cannot be written at all); kReadsBackTheSame when it
// gives text again. notes receives the notes of reading it.
std::size_t ReadBackDifference(std::string_view text, std::string_view stamp,
                               std::vector<LoadNote>& notes);

// The same of text that FormatDocument wrote of document, prepared for saving, with stamp.
// A document whose records are all plain (plain_records.h; files_plain as ReadsBackPlainly
// takes it) gives kReadsBackTheSame without the text being read back, and no notes, as
// reading it back would give.
std::size_t ReadBackDifference(const Document& document, bool files_plain, std::string_view text,
                               std::string_view stamp, std::vector<LoadNote>& notes);

}  // namespace vorn
