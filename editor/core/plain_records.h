#pragma once
// Whether a document's text reads back as written without reading it back: the save's check
// for the common case, where every record holds what the readers take back unchanged.
//
// The text must be what FormatDocument wrote of the document, prepared for saving, with
// stamp. A record is plain when each of its fields lies within what its reader takes without
// a change or a note (a number within its field's range, a text within its width and free of
// the separators the reader splits at, a date the reader does not correct, no kept fields),
// and the lists are as the reader places them. The header is read back from the text: it is
// short, and the profile rules its keys are read by are not repeated here. Anything else
// (the header reading otherwise, a Ctrl-Z anywhere, a name that a list's search could take
// for a section header or marker) leaves the answer to reading the text back.
#include <string_view>

#include "editor/core/document.h"

namespace vorn {

// Whether the records of one file rule are all plain: the part of the answer that looks at
// the records, best asked while the writer has them at hand.
bool PlainFileRule(const FileRule& file);

// True only when reading the text back as a file is opened, and writing it again, gives the
// same text and no load note. files_plain: whether PlainFileRule answered true for every file
// rule of the document.
bool ReadsBackPlainly(const Document& document, bool files_plain, std::string_view text,
                      std::string_view stamp);

}  // namespace vorn
