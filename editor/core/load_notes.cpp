/*
 * Tells which load notes mean a loss on saving, and words a note from the string table.
 */
#include "editor/core/load_notes.h"

#include <algorithm>

#include "editor/core/editor_strings.h"
#include "editor/core/text_format.h"
#include "platform/string_loader.h"

namespace vorn {

bool NoteLosesData(LoadNoteKind kind) {
  switch (kind) {
    case LoadNoteKind::kEntryKept:
    case LoadNoteKind::kRecordKept:
    case LoadNoteKind::kMessageMissing:
    case LoadNoteKind::kNumberKept:
      return false;
    // A kind added to the enum counts as a loss until it is listed above.
    default:
      return true;
  }
}

bool AnyNoteLosesData(const std::vector<LoadNote>& notes) {
  return std::any_of(notes.begin(), notes.end(),
                     [](const LoadNote& note) { return NoteLosesData(note.kind); });
}

std::string DescribeLoadNote(const LoadNote& note, StringLoader& strings) {
  // The strings must follow the order of the enum without gaps: kTextCut, the seventh kind, uses
  // the first id plus 6.
  const int id = editor_string::kNoteListNotEnded + static_cast<int>(note.kind);
  return FormatText(strings.Text(id), note.detail.c_str());
}

}  // namespace vorn
