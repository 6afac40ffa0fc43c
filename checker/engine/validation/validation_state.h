#pragma once
// What the validation of one environment file keeps while it walks the rules: the rules
// reader and its current record, the real file being validated, the rules in force at each
// level, the line numbers, the pending headings, the level of the current finding, and the
// record id counter of the pass (kept in the run data, so it runs on across environment files:
// the pass sets it to 0 and it is only ever decremented).
#include <cstdint>
#include <memory>
#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/environment/rules_record_reader.h"
#include "checker/engine/validation/parameter_rules.h"
#include "checker/engine/validation/real_line_reader.h"
#include "checker/engine/validation/validation_texts.h"
#include "platform/text_file.h"

namespace vorn {

// Width of a section name, NUL included.
inline constexpr int kSectionNameWidth = 128;

struct SectionRule {
  char requirement = 0;
  std::int16_t level = 0;
  std::uint16_t message = 0;
  std::string name;  // empty: the whole file is the section
};

struct LineRule {
  char requirement = 0;
  std::int16_t level = 0;
  std::uint16_t message = 0;
  std::uint32_t flags = 0;  // line_flag bits
  std::string text;
};

struct ValidationState {
  ValidationState(CheckerContext& checker, int index, RulesRecordReader& reader)
      : context(checker),
        texts(checker.strings),
        rules(reader),
        environment_index(index),
        record_id(checker.run.validation_record_id) {}

  CheckerContext& context;
  ValidationTexts texts;
  RulesRecordReader& rules;
  int environment_index;

  RealFileLines real_file;   // open for one file entry
  std::string current_file;  // its path, for the file heading
  SectionRule section;
  long section_position = 0;  // just after the section heading line
  long section_line = 0;      // that line's number; 0 for the whole file
  long line_number = 0;       // running line number of the line search
  LineRule line;
  std::string real_line;  // the line last read from the real file

  bool file_heading_pending = false;
  bool section_heading_pending = false;
  std::int16_t current_level = 0;  // of the current line rule's findings
  long& record_id;
  // The parameter work area of the line rule being validated, obtained through the allocation
  // routine for the first line rule that needs one and handed on to the next: each line rule's
  // reading sets its count and refills every slot below it (ReadParameterRules), and nothing
  // reads a slot above the count, so a line rule never sees the rules of the one before.
  std::unique_ptr<ParameterWorkArea> parameter_area;
};

}  // namespace vorn
