/*
 * Formats validation findings and writes them twice, as text to the validations log and as records
 * to the result file. The public writers first put out the headings their finding needs, using
 * pending flags in the shared state so that a file or section heading appears once and only when
 * there is something below it. Findings tied to a real line are recorded under its number; those
 * without one use the record id counter, which the caller must have moved on beforehand. Heading
 * records carry level -1 and message 0.
 */
#include "checker/engine/validation/validation_findings.h"

#include <cstdio>

#include "checker/engine/core/validation_strings.h"
#include "checker/engine/logs/log_files.h"

namespace vorn {
namespace {

// Shows the name from the rule, not the text of the real heading line, and clears the flag so that
// later findings in the section do not repeat it.
void WriteSectionHeading(ValidationState& state) {
  WriteLineHeading(state, state.section_line, state.section.name);
  state.section_heading_pending = false;
}

// Goes to the log alone; no record is written for a file heading.
void WriteFileHeadingIfPending(ValidationState& state) {
  if (!state.file_heading_pending) return;
  WriteValidationLog(state, "\n\t" + state.current_file + "\n");
  state.file_heading_pending = false;
}

// A finding that has no real line: its heading with question marks in the log, and the
// heading and finding records under the record id counter.
void WriteMissingFinding(ValidationState& state, std::string_view marks, std::string_view heading,
                         std::int16_t level, std::uint16_t message, int text_id) {
  const std::string& text = state.texts.Text(text_id);
  WriteValidationLog(state, "\n" + state.texts.Text(validation_string::kLine) + " " +
                                std::string(marks) + ": \t'" + std::string(heading) + "'\n" +
                                FindingLogLine(state, level, message, text));
  // Heading and finding share one id, so the counter must not change between the two calls.
  WriteValidationRecord(state, state.record_id, -1, 0, heading);
  WriteValidationRecord(state, state.record_id, level, message, text);
}

}  // namespace

void WriteValidationLog(ValidationState& state, std::string_view text) {
  WriteToLog(state.context, TestKind::kValidations, text);
}

void WriteValidationRecord(ValidationState& state, long id, int level, unsigned message,
                           std::string_view text) {
  state.context.results.validations.WriteRecord(id, level, message,
                                                static_cast<unsigned>(state.environment_index), text);
}

// The precision sets a minimum of digits and never cuts a number: 42 with 4 digits gives 0042, and
// 123456 with 5 stays 123456. The buffer has ample room for the 4 and 5 digits asked for here.
std::string ZeroPadded(long value, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*ld", digits, value);
  return buffer;
}

std::string FindingLogLine(ValidationState& state, int level, unsigned message, std::string_view text) {
  return "\t" + state.texts.Level(level) + " " + ZeroPadded(static_cast<long>(message), 4) + ":\t" +
         std::string(text) + "\n";
}

// The file heading comes first, as the section belongs under it. A section without a name covers
// the whole file and gets no heading.
void WritePendingHeadings(ValidationState& state) {
  WriteFileHeadingIfPending(state);
  if (state.section_heading_pending && !state.section.name.empty()) WriteSectionHeading(state);
}

void WriteLineHeading(ValidationState& state, long number, std::string_view text) {
  WriteValidationLog(state, "\n" + state.texts.Text(validation_string::kLine) + " " +
                                ZeroPadded(number, 5) + ":\t'" + std::string(text) + "'\n");
  WriteValidationRecord(state, number, -1, 0, text);
}

// Concerns the file as a whole, so no headings are written. The path appears in the log line but
// not in the record's text.
void WriteFileFinding(ValidationState& state, std::int16_t level, std::uint16_t message,
                      int text_id, std::string_view path) {
  const std::string& text = state.texts.Text(text_id);
  WriteValidationLog(state, "\n\t" + state.texts.Level(level) + " " + ZeroPadded(message, 4) +
                                ":\t" + text + " '" + std::string(path) + "'");
  WriteValidationRecord(state, state.record_id, level, 0, text);
}

// Leaves out WriteSectionHeading because there is no line number to show; the missing-finding
// heading names the section after question marks instead. DecideSection has decremented the
// counter before calling this.
void WriteSectionNotFound(ValidationState& state) {
  WriteFileHeadingIfPending(state);
  const SectionRule& section = state.section;
  WriteMissingFinding(state, "????", section.name, section.level, section.message,
                      validation_string::kRequiredSectionNotFound);
}

void WriteForbiddenSection(ValidationState& state) {
  WriteFileHeadingIfPending(state);
  // Written without asking the pending flag, since the heading is itself the forbidden line.
  // FindSection has set section_line by now, and the finding is recorded under that number.
  WriteSectionHeading(state);
  const SectionRule& section = state.section;
  const std::string& text = state.texts.Text(validation_string::kLineNotAllowed);
  WriteValidationLog(state, FindingLogLine(state, section.level, section.message, text));
  WriteValidationRecord(state, state.section_line, section.level, section.message, text);
}

void WriteLineNotFound(ValidationState& state) {
  // The section exists here, so its heading is written too if still pending, before the
  // question-mark heading with the rule's text.
  WritePendingHeadings(state);
  const LineRule& line = state.line;
  WriteMissingFinding(state, "?????", line.text, line.level, line.message,
                      validation_string::kRequiredLineNotFound);
}

void WriteForbiddenLine(ValidationState& state, std::string_view real_line) {
  WritePendingHeadings(state);
  // Needs state.line_number to be that of real_line already, because heading and finding are both
  // filed under it.
  WriteLineHeading(state, state.line_number, real_line);
  const LineRule& line = state.line;
  const std::string& text = state.texts.Text(validation_string::kLineNotAllowed);
  WriteValidationLog(state, FindingLogLine(state, line.level, line.message, text));
  WriteValidationRecord(state, state.line_number, line.level, line.message, text);
}

}  // namespace vorn
