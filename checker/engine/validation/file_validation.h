#pragma once
// The validation test for one configured environment file: its validation rules, read forward
// once from [VALIDATE1]/VA_BEGIN, applied to the real files of its validation group, entry by
// entry in the order of the file records. The validation pass of the processing run calls it
// once per group, after setting the validation outcome to -1 and the record id counter to 0
// and opening the validation result file.
//
// Per entry: the progress display shows its path (Cancel: RunCancelled is thrown to the pass,
// the findings written so far stay, the environment file is closed); the result offset is the
// result file's length; the file record must name the entry's file. Then by the file rule's
// requirement letter: a Required file (or one of any other letter) that was not found or
// cannot be opened is one finding at the rule's level ("File not found.", "Open error on
// file"), else its section rules are validated; an Optional or Forbidden file that was not
// found gives no finding; a Forbidden file that was found is one finding "File not allowed."
// (string 8060) at the rule's level and its sections are not validated; an Optional file that
// was found is validated as a Required one. Each entry's records are followed by an empty line
// in the result file; the validation outcome, and the level of the entry's primary entry, are
// raised to the entry's.
//
// A file record without a file name (which gives no entry in the group either) is passed over
// with its sections. Entries beyond the last file record get level 2 without a finding.
//
// A file record naming another file than its entry means the rules file changed between
// loading and validation (the group is read by the same record reader, so input alone cannot
// do it): the system-modal stop box of string 8061, naming the environment file and the line
// of the record, is shown; this entry and the rest get level 2 without a finding and the
// other environment files are validated as usual.
//
// Returns false, writing nothing, when the environment file cannot be opened or holds no
// [VALIDATE1] section with a VA_BEGIN line and a file record; the outcome is then at least 0.
#include "checker/engine/core/lists.h"

namespace vorn {

struct CheckerContext;

bool ValidateEnvironmentFile(CheckerContext& context, Group<ValidationEntry>& group);

}  // namespace vorn
