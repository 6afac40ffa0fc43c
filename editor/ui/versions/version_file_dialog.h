#pragma once
// The version file dialog (dialog 600): the name, date, time and size of one version entry
// with the levels of the date outcomes and of a different size, and Browse, which takes the
// attributes of existing files from the disk.
//
// The dialog works on entry, a copy of the entry being added or edited, and answers 1 for OK
// and 0 for Cancel. OK checks the fields (version_fields.h), then the name with the path test
// (a file required); the first failure shows its message in the hint line, focuses its field,
// plays the question sound and keeps the dialog open. Entries of the text and byte search
// forms cannot be edited: the dialog says so at start and leaves the fields empty.
//
// Browse while adding may choose several files: each becomes a new entry of the lists at
// once (marked, the document modified, the window asked to rebuild through refill) and the
// dialog closes as with Cancel. One chosen file fills the dialog's entry instead.
#include <functional>

#include "editor/core/document.h"

namespace vorn {

class Dialog;
class EditorFrame;

int RunVersionFileDialog(EditorFrame& frame, Dialog* owner, VersionEntry& entry, bool edit,
                         std::function<void()> refill);

// A new entry as Add makes it at that moment (a DOS date and time).
VersionEntry NewVersionEntry(std::uint16_t date, std::uint16_t time);

}  // namespace vorn
