#pragma once
// The validation rules of a document as a tree (files, sections, lines, parameters), and the
// placement of new and edited records in it.
//
// Placement (names and texts compared without regard to case):
// - a file goes before the first file whose name is greater (after files of an equal name);
//   its name is lower-cased;
// - a section goes after the unnamed sections and after every section whose name is less
//   than or equal to its own;
// - a line goes before the first line whose text is greater than or equal to its own;
// - a keyword parameter goes before the first keyword parameter whose name is greater, else
//   after the last keyword parameter, else at the end;
// - a positional parameter of position n goes first when n is 1 or the line has no
//   parameters, else after the positional parameter of position n - 1, else at the end; every
//   later positional parameter of position n or more moves up by one. Taking a positional
//   parameter of position n out moves every later one of position n or more down by one.
#include <cstddef>
#include <type_traits>
#include <vector>

#include "editor/core/document.h"

namespace vorn {

// Where a record stands; the indexes below its kind are -1.
struct RulePath {
  int file = -1;
  int section = -1;
  int line = -1;
  int parameter = -1;

  int kind() const;  // 10, 20, 30, 40; 0 for no record
  bool operator==(const RulePath&) const = default;
};

// Calls visit with every record of the tree, parents before their children.
template <typename Rules, typename Visitor>
void VisitRules(Rules& files, Visitor&& visit) {
  for (auto& file : files) {
    visit(file);
    for (auto& section : file.sections) {
      visit(section);
      for (auto& line : section.lines) {
        visit(line);
        for (auto& parameter : line.parameters) visit(parameter);
      }
    }
  }
}

// Is the record one the rules window lists (every one but an unnamed section)?
template <typename Rule>
bool IsListedRule(const Rule& rule) {
  if constexpr (std::is_same_v<Rule, SectionRule>) {
    return !rule.name.empty();
  } else {
    return true;
  }
}

int CompareRuleTexts(std::string_view a, std::string_view b);

// Each returns the index the record was placed at.
std::size_t PlaceFile(std::vector<FileRule>& files, FileRule file);
std::size_t PlaceSection(FileRule& file, SectionRule section);
std::size_t PlaceLine(SectionRule& section, LineRule line);
std::size_t PlaceParameter(LineRule& line, ParameterRule parameter);
// Places a new file and gives it its unnamed section (Required, Error, no message).
std::size_t AddFile(std::vector<FileRule>& files, FileRule file);

ParameterRule TakeParameter(LineRule& line, std::size_t index);
template <typename Rule>
Rule TakeRule(std::vector<Rule>& rules, std::size_t index) {
  Rule rule = std::move(rules[index]);
  rules.erase(rules.begin() + static_cast<std::ptrdiff_t>(index));
  return rule;
}

// Moves the marked lines that follow from_line in from_section (from_line included) into
// to_section of the same file, each by line placement. Indexes are taken as they stand when
// it is called.
void MoveMarkedLines(FileRule& file, std::size_t from_section, std::size_t from_line,
                     std::size_t to_section);

struct MarkedRuleCounts {
  int files = 0;
  int sections = 0;  // named sections only
  int lines = 0;
  int parameters = 0;
  int total() const { return files + sections + lines + parameters; }
};
MarkedRuleCounts CountMarkedRules(const std::vector<FileRule>& files);
void ClearRuleMarks(std::vector<FileRule>& files);

// Deletes every marked record with everything under it; a marked parameter alone, with the
// positional renumbering. An unnamed section is part of its file and is never deleted on its
// own. Returns how many marked records were deleted.
int DeleteMarkedRules(std::vector<FileRule>& files);

}  // namespace vorn
