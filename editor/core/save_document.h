#pragma once
// Saving the editor's document, and the prompt that asks to save a modified one.
//
// The file is replaced as a safe write: the whole text is built in memory and written to a
// temporary file that is flushed and renamed over the old one, so a failure at any step
// (a full disk included) leaves the old file byte for byte. A failed save is reported and
// answers 0; the document stays modified.
#include <string>
#include <string_view>

#include "editor/core/editor_context.h"
#include "platform/safe_write.h"

namespace vorn {

class Machine;

// The name stamp of a file name (its name and extension), from the name stamp library.
std::string NameStamp(std::string_view file_name);

struct DocumentWrite {
  enum class Outcome {
    kWritten,
    kCannotOpen,
    kWriteFailed,
    kLineTooLong,
    kUnwritableRecord,
    kNotReadBack,  // the text would read back as other rules: nothing written
  };
  Outcome outcome = Outcome::kWritten;
  int error = 0;     // host errno of kCannotOpen and kWriteFailed
  std::string line;  // the line of kLineTooLong, kUnwritableRecord and kNotReadBack
  int line_number = 0;  // kNotReadBack: the first line that reads back otherwise
};

// Writes the document to dos_path in the editor's layout, stamped for that file's name:
// messages renumbered, enabled flags set from the contents (also when the write fails).
// Before anything is written, the text is read back as the editor opens a file and written
// again: unless that gives the same text, the file would not read back as this document (a
// record line taken for a section header, say), and nothing is written.
DocumentWrite WriteDocumentFile(Machine& machine, Document& document, std::string_view dos_path,
                                const SafeWriteSteps& steps = SafeWriteSteps::Real());

// Save (save_as false) or Save As (true). Returns 1 when the file was written; 0 when the
// user cancelled the Save As dialog or gave up after a failure, or when a record cannot be
// written (the user is told which).
int SaveDocument(EditorContext& editor, bool save_as);

// Go on (true) or stop (false): asks Yes/No/Cancel when the document is modified. Yes saves
// and goes on only when the save succeeded; No drops the changes.
bool QuerySaveModified(EditorContext& editor);

}  // namespace vorn
