#pragma once
// Validates one line rule (the current record, of kind 30) within the current section of the
// real file: every real line of the section that matches it is one occurrence.
//
//   Required, Optional: each occurrence has the parameter rules tested against the rest of
//     its line (they are read on the first) and its findings written; a Required line with no
//     occurrence is "Required line not found." at the line's level.
//   Forbidden: each occurrence is "Line not allowed." at the line's level; the rule's
//     parameter records are passed over.
//   any other requirement: the rule is passed over with its parameters, nothing searched.
// A line record lacking any of its fields, or one whose parameter work area cannot be had
// (the user cancelled the memory question), is passed over with its parameters.
//
// The line search starts at the section's first line after its heading and runs up to the end
// of the file or, in a named section, up to the first line whose first character (after
// blanks, tabs and commas) is the section name's first one. Each search that ends without a
// match decrements the record id counter. The entry's level is raised to the highest level of
// the rule's findings. The record left in the reader is the first one after the rule's own.
#include "checker/engine/core/lists.h"
#include "checker/engine/validation/validation_state.h"

namespace vorn {

void ValidateLineRule(ValidationState& state, ValidationEntry& entry);

}  // namespace vorn
