#pragma once
// Reading an environment file into the editor's document, as the editor opens it.
//
// The keys are read by the profile functions' rules from the file the profile functions would
// read (missing keys give the editor's defaults, long values are cut to their widths), only
// the keys looked up being indexed; the record lists are read from the lines of the same read
// of the file: the version entries (FS_BEGIN to FS_END of
// [FILES1]), the monitor entries (MN_BEGIN to MN_END of [MONITOR1]), the messages of
// [MESSAGES], then the validation records (from VA_BEGIN of [VALIDATE1]) with their message
// numbers resolved. A list that reaches the end of the file before its end marker is not
// read. Everything the editor cannot hold as written is noted.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/load_notes.h"

namespace vorn {

class IniDocument;
class Machine;
class Profiles;

enum class KorFormat { kCurrent, kOlder, kUnsupported };  // "3.00", "2.00", anything else

// KOR_FORMAT of the file as GetPrivateProfileString reads it (at most 5 characters; a
// missing key or file reads as "1", which is not supported). value receives the text read.
KorFormat ReadKorFormat(Profiles& profiles, std::string_view dos_path, std::string& value);

// Reads the file at dos_path into document; the document's path and untitled state are left
// alone, the format version becomes "3.00". Returns 0, or the host errno when the file's lines
// cannot be read (the keys are read all the same; the lists stay empty). A Ctrl-Z ends the
// file as DOS text mode reads it; when text follows it, a note says the rest is not read.
int ReadDocument(Machine& machine, Profiles& profiles, std::string_view dos_path,
                 Document& document, std::vector<LoadNote>& notes);

// The same from lines already read (lines[n - 1] is line n of the file): the lists only.
void ReadDocumentLists(const std::vector<std::string>& lines, Document& document,
                       std::vector<LoadNote>& notes);

// The same from a file's whole text, whose keys are read from keys (the same text parsed).
void ReadDocumentText(std::string_view text, const IniDocument& keys, Document& document,
                      std::vector<LoadNote>& notes);

// The same, each file rule handed to each_file as it is read, with its sections, lines and
// parameters, in place of being added to the document's files (which stay empty).
using FileRuleSink = std::function<void(FileRule& file)>;
void ReadDocumentText(std::string_view text, const IniDocument& keys, Document& document,
                      std::vector<LoadNote>& notes, const FileRuleSink& each_file);

}  // namespace vorn
