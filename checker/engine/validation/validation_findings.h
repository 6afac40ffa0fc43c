#pragma once
// How validation findings are written: readable text to the validation log (through the log
// writer, which writes only while that log is enabled and lets the user interface handle what
// is pending) and records to the validation result file.
//
// A record is "<id>,<level>,<message>,<environment index>,<text>\n". The id is the real line
// number for a finding on a real line, else the record id counter; the level -1 marks a
// heading record whose text (section name, real line or rule text) the following findings
// belong to. Message numbers are shown in the log with four digits, line numbers with five.
//
// Headings: the file heading ("\n\t<path>\n", log only) goes before the first finding of a
// file entry; the heading of a named section (log and record) before the first finding on a
// real line of it or on a line missing from it. Both are written once, as the pending flags of
// the state say. The file-level findings carry their path themselves and end without a
// newline in the log; the next log text begins with one.
#include <cstdint>
#include <string>
#include <string_view>

#include "checker/engine/validation/validation_state.h"

namespace vorn {

void WriteValidationLog(ValidationState& state, std::string_view text);
void WriteValidationRecord(ValidationState& state, long id, int level, unsigned message,
                           std::string_view text);

// printf's "%.<digits>li": at least that many digits, zero-filled.
std::string ZeroPadded(long value, int digits);

// "\t<LEVEL> <message>:\t<text>\n", the log line of every finding.
std::string FindingLogLine(ValidationState& state, int level, unsigned message, std::string_view text);

// The file heading and the named section's heading, each if still pending.
void WritePendingHeadings(ValidationState& state);

// "\n<Line> <number>:\t'<text>'\n" to the log and the heading record (number, -1, 0, ...).
void WriteLineHeading(ValidationState& state, long number, std::string_view text);

// File not found (string 601) or open error (string 19), at the file rule's level, with the
// record id counter as it stands.
void WriteFileFinding(ValidationState& state, std::int16_t level, std::uint16_t message,
                      int text_id, std::string_view path);
// The current section: Required but missing (the counter already decremented), or Forbidden
// but present (at its heading line).
void WriteSectionNotFound(ValidationState& state);
void WriteForbiddenSection(ValidationState& state);
// The current line rule: Required but missing (the counter already decremented), or Forbidden
// and present on the real line of the current line number.
void WriteLineNotFound(ValidationState& state);
void WriteForbiddenLine(ValidationState& state, std::string_view real_line);

}  // namespace vorn
