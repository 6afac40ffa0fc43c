#pragma once
// What a load found in an environment file that the editor cannot hold as it stands.
//
// Every note names the file's line. Some notes mean that a save will not write the line back
// (the editor drops it); the others name lines the editor keeps as they were written, or
// texts it has to change, so that a provider can see them (vornkor lint lists them all).
#include <string>
#include <vector>

namespace vorn {

class StringLoader;

enum class LoadNoteKind {
  kListNotEnded,        // a record list without its end marker: the list is not read
  kEntryKept,           // a version entry value that lacks fields: kept as written
  kRecordKept,          // a validation record that lacks fields: kept as written
  kRecordSkipped,       // a record that belongs to no record read before it
  kLineNotRecord,       // a line among the validation records that is none: passed over
  kExtraFields,         // fields beyond those of the record's kind
  kTextCut,             // a text longer than its field
  kMessageTextTooLong,  // a message text longer than 256 characters: the message is empty
  kMessageTextCut,      // a message text holding '|': only the text before it is read
  kMessageLineSkipped,  // a message line without a number
  kMessageMissing,      // a record names a message number that no message has
  kTextAfterCtrlZ,      // a Ctrl-Z byte before the end: DOS text mode reads no further
  kEntryNameMissing,    // a version entry line without a name: not read
  kNumberKept,          // a number beyond its field's range: the value is kept as written
};

struct LoadNote {
  int line = 0;
  LoadNoteKind kind = LoadNoteKind::kRecordSkipped;
  std::string detail;  // the marker, field or number the note is about
};

// Does a save lose what the note is about?
bool NoteLosesData(LoadNoteKind kind);
bool AnyNoteLosesData(const std::vector<LoadNote>& notes);

// The note's text from the editor's string table, without the line number.
std::string DescribeLoadNote(const LoadNote& note, StringLoader& strings);

}  // namespace vorn
