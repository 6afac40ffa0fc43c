#pragma once
// Validates one section rule (the current record, of kind 20) over the open real file.
//
// A section record with no name validates the whole file and has no heading. A named section
// is searched from the start of the file: it is the first line whose text (after blanks,
// tabs and commas) begins with the name, without regard to case over the name's length, so
// [boot] also finds "[boot] ; comment". Then:
//   Required: found, its line rules are validated; missing, "Required section not found."
//   Optional: found, validated; missing, nothing.
//   Forbidden: found, "Line not allowed." at its heading line; missing, nothing.
//   any other requirement: nothing.
// Each finding, and a section of unknown requirement, decrements the record id counter; a
// finding raises the entry's level to the section's level. A section that is not validated
// is passed over with its line and parameter records. The record left in the reader is the
// first one after the section's own (and their line and parameter records).
#include "checker/engine/core/lists.h"
#include "checker/engine/validation/validation_state.h"

namespace vorn {

void ValidateSection(ValidationState& state, ValidationEntry& entry);

}  // namespace vorn
