/*
 * Keeps the rule tree in order while records are placed, taken out, moved and deleted. The Place
 * functions find an index by comparing names, texts or positions and insert there; TakeParameter
 * and PlaceParameter also renumber the later positional parameters, so parameters should enter and
 * leave a line through them. The marked flag drives the bulk work of moving, counting and
 * deleting. Counting and deleting both ask IsListedRule, which leaves unnamed sections out.
 */
#include "editor/core/validation_tree.h"

#include "editor/core/entry_lists.h"
#include "platform/dos_path.h"

namespace vorn {

int RulePath::kind() const {
  if (parameter >= 0) return 40;
  if (line >= 0) return 30;
  if (section >= 0) return 20;
  if (file >= 0) return 10;
  return 0;
}

int CompareRuleTexts(std::string_view a, std::string_view b) { return CompareEntryNames(a, b); }

namespace {

// index may equal the size of the list, which appends the rule.
template <typename Rule>
std::size_t InsertAt(std::vector<Rule>& rules, std::size_t index, Rule rule) {
  rules.insert(rules.begin() + static_cast<std::ptrdiff_t>(index), std::move(rule));
  return index;
}

// Positional parameters after index whose position is at least position move by delta.
void ShiftPositions(LineRule& line, std::size_t after, int position, int delta) {
  // The entry at after is itself included: pass the index behind a parameter just inserted, or the
  // index a removed one stood at.
  for (std::size_t i = after; i < line.parameters.size(); ++i) {
    ParameterRule& other = line.parameters[i];
    if (other.style == 'p' && other.position >= position) other.position += delta;
  }
}

// Positional parameters are stepped over. With keywords A and C, a new B goes before C; with
// keyword A followed by a positional parameter, B goes between the two. An equal name is not
// greater, so the new parameter goes behind it.
std::size_t KeywordPlacement(const LineRule& line, const ParameterRule& parameter) {
  std::size_t after_last_keyword = line.parameters.size();
  bool any_keyword = false;
  for (std::size_t i = 0; i < line.parameters.size(); ++i) {
    const ParameterRule& other = line.parameters[i];
    if (other.style == 'p') continue;
    if (CompareRuleTexts(other.name, parameter.name) > 0) return i;
    any_keyword = true;
    after_last_keyword = i + 1;
  }
  return any_keyword ? after_last_keyword : line.parameters.size();
}

// For positions 1, 2 and a new 2, the parameter of position 1 is found at index 0 and the result
// is 1; PlaceParameter then turns the old 2 into 3.
std::size_t PositionalPlacement(const LineRule& line, int position) {
  if (position == 1 || line.parameters.empty()) return 0;
  for (std::size_t i = 0; i < line.parameters.size(); ++i) {
    const ParameterRule& other = line.parameters[i];
    if (other.style == 'p' && other.position == position - 1) return i + 1;
  }
  return line.parameters.size();
}

}  // namespace

std::size_t PlaceFile(std::vector<FileRule>& files, FileRule file) {
  file.name = ToLowerAscii(file.name);
  std::size_t index = 0;
  while (index < files.size() && CompareRuleTexts(files[index].name, file.name) <= 0) ++index;
  return InsertAt(files, index, std::move(file));
}

std::size_t PlaceSection(FileRule& file, SectionRule section) {
  std::size_t index = 0;
  // Runs through the whole list instead of stopping at the first greater name, as sections may
  // stand unsorted: among B, D, A a new C goes behind A, at index 3.
  for (std::size_t i = 0; i < file.sections.size(); ++i) {
    const SectionRule& other = file.sections[i];
    if (other.name.empty() || CompareRuleTexts(other.name, section.name) <= 0) index = i + 1;
  }
  return InsertAt(file.sections, index, std::move(section));
}

std::size_t PlaceLine(SectionRule& section, LineRule line) {
  std::size_t index = 0;
  // Stops at an equal text, so lines of equal text placed one after another end up in reverse
  // order.
  while (index < section.lines.size() &&
         CompareRuleTexts(section.lines[index].text, line.text) < 0) {
    ++index;
  }
  return InsertAt(section.lines, index, std::move(line));
}

std::size_t PlaceParameter(LineRule& line, ParameterRule parameter) {
  if (parameter.style != 'p') {
    const std::size_t index = KeywordPlacement(line, parameter);
    return InsertAt(line.parameters, index, std::move(parameter));
  }
  // Copied now, because parameter is moved from before the later positions are shifted.
  const int position = parameter.position;
  const std::size_t index = PositionalPlacement(line, position);
  InsertAt(line.parameters, index, std::move(parameter));
  // Starting behind the new parameter keeps its own position from being moved up.
  ShiftPositions(line, index + 1, position, 1);
  return index;
}

std::size_t AddFile(std::vector<FileRule>& files, FileRule file) {
  // A file that already brings sections keeps them as they are.
  if (file.sections.empty()) file.sections.push_back(SectionRule{});
  return PlaceFile(files, std::move(file));
}

ParameterRule TakeParameter(LineRule& line, std::size_t index) {
  ParameterRule parameter = TakeRule(line.parameters, index);
  // After the removal, index holds the parameter that followed. Taking position 2 out of 1, 2, 3
  // leaves the old 3 at index 1, and it becomes 2.
  if (parameter.style == 'p') ShiftPositions(line, index, parameter.position, -1);
  return parameter;
}

void MoveMarkedLines(FileRule& file, std::size_t from_section, std::size_t from_line,
                     std::size_t to_section) {
  // All marked lines are taken out before the first is placed, so placing cannot disturb the
  // indexes of this loop, even when both sections are the same. The lines keep their marks.
  std::vector<LineRule> moving;
  std::vector<LineRule>& lines = file.sections[from_section].lines;
  for (std::size_t i = from_line; i < lines.size();) {
    if (!lines[i].marked) {
      ++i;
      continue;
    }
    moving.push_back(TakeRule(lines, i));
  }
  for (LineRule& line : moving) PlaceLine(file.sections[to_section], std::move(line));
}

MarkedRuleCounts CountMarkedRules(const std::vector<FileRule>& files) {
  MarkedRuleCounts counts;
  VisitRules(files, [&counts](const auto& rule) {
    using Rule = std::decay_t<decltype(rule)>;
    if (!rule.marked || !IsListedRule(rule)) return;
    if constexpr (std::is_same_v<Rule, FileRule>) ++counts.files;
    if constexpr (std::is_same_v<Rule, SectionRule>) ++counts.sections;
    if constexpr (std::is_same_v<Rule, LineRule>) ++counts.lines;
    if constexpr (std::is_same_v<Rule, ParameterRule>) ++counts.parameters;
  });
  return counts;
}

// Unnamed sections lose their marks too, although counting and deleting pass over them.
void ClearRuleMarks(std::vector<FileRule>& files) {
  VisitRules(files, [](auto& rule) { rule.marked = false; });
}

namespace {

// Deletes the marked entries of one level; returns how many.
template <typename Rule>
int EraseMarked(std::vector<Rule>& rules) {
  const auto before = rules.size();
  std::erase_if(rules, [](const Rule& rule) { return rule.marked && IsListedRule(rule); });
  return static_cast<int>(before - rules.size());
}

// Goes through TakeParameter rather than EraseMarked so that the remaining positions close up;
// after a removal the next parameter stands at i, which therefore does not advance.
int DeleteMarkedParameters(LineRule& line) {
  int deleted = 0;
  for (std::size_t i = 0; i < line.parameters.size();) {
    if (!line.parameters[i].marked) {
      ++i;
      continue;
    }
    TakeParameter(line, i);
    ++deleted;
  }
  return deleted;
}

}  // namespace

int DeleteMarkedRules(std::vector<FileRule>& files) {
  // Works from the top down, so what lies under an erased record is gone before its level is
  // searched. A marked file with two marked lines adds 1, not 3.
  int deleted = EraseMarked(files);
  for (FileRule& file : files) {
    deleted += EraseMarked(file.sections);
    for (SectionRule& section : file.sections) {
      deleted += EraseMarked(section.lines);
      for (LineRule& line : section.lines) deleted += DeleteMarkedParameters(line);
    }
  }
  return deleted;
}

}  // namespace vorn
