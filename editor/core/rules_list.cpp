/*
 * Turns the tree of validation rules into tabbed list items, and single lines into display or
 * status text. BuildRulesList walks files, sections, lines and parameters in order; AddItem stores
 * each element's item index in its rule and picks the ItemText overload for its type. Line texts
 * grow piece by piece through Display, which stops at a length limit. Captions come from
 * RulesListTexts, so LoadRulesListTexts has to run first.
 */
#include "editor/core/rules_list.h"

#include "editor/core/editor_strings.h"
#include "platform/dos_path.h"
#include "platform/string_loader.h"

namespace vorn {

namespace {

// The room for a line's text is 256 less its prefix and 4: the prefix "R\tE\t\t\t" of 6 characters
// leaves 246, so added pieces may bring the text to 245, and "..." to 248.
constexpr std::size_t kItemWidth = 256;
constexpr std::size_t kWidthReserve = 4;
constexpr std::size_t kStatusWidth = 60;
constexpr std::string_view kMore = "...";
// String ids in the order of kConditionLetters, "=!<>rlan": index 0 is the caption of '=', index 4
// that of 'r'. ConditionText uses a letter's place there as the index, so the two must change
// together.
constexpr int kConditionStrings[8] = {105, 106, 104, 108, 107, 109, 102, 103};

std::string Letter(char requirement) { return std::string(1, ToUpperAscii(requirement)); }

std::string LevelLetter(int level, const RulesListTexts& texts) {
  if (level >= 0 && level < 3) return texts.level_letters[level];
  return std::to_string(level);
}

// "R\tE" and tabs, or for Optional "O" and one tab more (an Optional record shows no level).
std::string Prefix(const RuleCommon& rule, const RulesListTexts& texts, int tabs) {
  if (rule.requirement == 'o') return "O" + std::string(static_cast<std::size_t>(tabs) + 1, '\t');
  return Letter(rule.requirement) + "\t" + LevelLetter(rule.level, texts) +
         std::string(static_cast<std::size_t>(tabs), '\t');
}

std::string ParameterPiece(const ParameterRule& parameter) {
  // Tested before the style, so an optional parameter of style 'p' shows as [name], not {name}.
  if (parameter.requirement == 'o') return "[" + parameter.name + "]";
  if (parameter.style == 'p') return "{" + parameter.name + "}";
  return parameter.name;
}

bool SameParameter(const ParameterRule& a, const ParameterRule& b) {
  return a.style == b.style && EqualsIgnoreCase(a.name, b.name);
}

// Appends pieces while the text stays below limit (within: at most limit); the first piece
// that does not fit ends the text with "...".
class Display {
 public:
  Display(std::string start, std::size_t limit, bool within)
      : text_(std::move(start)), limit_(limit), within_(within) {}
  void Add(const std::string& piece) {
    // Once cut, the text takes no more pieces: a later, shorter one would otherwise follow the
    // "...".
    if (full_) return;
    const std::size_t length = text_.size() + piece.size();
    // With a limit of 60, a piece that brings the text to exactly 60 is taken when within_ is set
    // and cut when it is not.
    if (within_ ? length > limit_ : length >= limit_) {
      full_ = true;
      text_ += kMore;
      return;
    }
    text_ += piece;
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  std::size_t limit_;
  bool within_;
  bool full_ = false;
};

void AddParameters(const LineRule& line, bool skip_repeats, Display& display) {
  const bool equal = (line.flags & line_flag::kEqual) != 0;
  if (equal) display.Add("= ");
  for (std::size_t i = 0; i < line.parameters.size(); ++i) {
    const ParameterRule& parameter = line.parameters[i];
    // Only the neighbour just before is compared, so A, A, B, A shows as A, B, A.
    if (skip_repeats && i > 0 && SameParameter(parameter, line.parameters[i - 1])) continue;
    // "= " already ends in a blank, so a first parameter of style 'p' follows it directly, as in
    // "= {name}"; others get two more blanks.
    const bool joined = i == 0 && equal && parameter.style == 'p';
    display.Add((joined ? "" : "  ") + ParameterPiece(parameter));
  }
}

std::string ItemText(const FileRule& file, const RulesListTexts& texts) {
  return Prefix(file, texts, 1) + file.name;
}
std::string ItemText(const SectionRule& section, const RulesListTexts& texts) {
  return Prefix(section, texts, 2) + section.name;
}
std::string ItemText(const LineRule& line, const RulesListTexts& texts) {
  const std::string prefix = Prefix(line, texts, 3);
  return prefix + LineDisplay(line, kItemWidth - prefix.size() - kWidthReserve);
}
std::string ItemText(const ParameterRule& parameter, const RulesListTexts& texts) {
  // Unlike Prefix, this shows the level of an optional parameter too. The tab after the position
  // is added even without one, which keeps the names in one column.
  std::string text = Letter(parameter.requirement) + "\t" + LevelLetter(parameter.level, texts) +
                     "\t\t\t\t";
  if (parameter.style == 'p') text += "(" + std::to_string(parameter.position) + ")";
  return text + "\t" + parameter.name + "\t" + ConditionText(parameter, texts);
}

template <typename Rule>
void AddItem(std::vector<RulesListItem>& items, Rule& rule, const RulesListTexts& texts,
             RulePath path) {
  // Taken before the push, so it is the index the new item gets, blank items counted.
  rule.list_index = static_cast<int>(items.size());
  items.push_back({ItemText(rule, texts), path});
}

}  // namespace

RulesListTexts LoadRulesListTexts(StringLoader& strings) {
  RulesListTexts texts;
  for (int i = 0; i < 3; ++i) {
    texts.level_letters[i] = strings.Text(editor_string::kLevelLetterOk + i);
  }
  for (int i = 0; i < 8; ++i) texts.condition_captions[i] = strings.Text(kConditionStrings[i], 24);
  return texts;
}

std::vector<RulesListItem> BuildRulesList(std::vector<FileRule>& files,
                                          const RulesListTexts& texts) {
  std::vector<RulesListItem> items;
  for (std::size_t f = 0; f < files.size(); ++f) {
    if (f > 0) items.push_back({});
    FileRule& file = files[f];
    RulePath path{static_cast<int>(f)};
    AddItem(items, file, texts, path);
    for (std::size_t s = 0; s < file.sections.size(); ++s) {
      SectionRule& section = file.sections[s];
      // path is reused from element to element, so the deeper indexes go back to -1; otherwise
      // this section's item would carry the line and parameter of the section before.
      path.section = static_cast<int>(s);
      path.line = -1;
      path.parameter = -1;
      if (section.name.empty()) {
        section.list_index = -1;
      } else {
        AddItem(items, section, texts, path);
      }
      for (std::size_t l = 0; l < section.lines.size(); ++l) {
        LineRule& line = section.lines[l];
        path.line = static_cast<int>(l);
        path.parameter = -1;
        AddItem(items, line, texts, path);
        for (std::size_t p = 0; p < line.parameters.size(); ++p) {
          path.parameter = static_cast<int>(p);
          AddItem(items, line.parameters[p], texts, path);
        }
        // A blank item closes a line's parameters unless the line is the last of its section;
        // lines without parameters stay together.
        if (!line.parameters.empty() && l + 1 < section.lines.size()) items.push_back({});
      }
    }
  }
  return items;
}

std::string LineDisplay(const LineRule& line, std::size_t width) {
  Display display(line.text, width, false);
  AddParameters(line, true, display);
  return display.Take();
}

std::string ConditionText(const ParameterRule& parameter, const RulesListTexts& texts) {
  auto value = [&parameter](int i) {
    const ValueSlot& slot = parameter.values[i];
    return slot.type == 'h' ? "0x" + slot.text : std::string(slot.text.view());
  };
  const int count = std::min(parameter.value_count, document_limit::kValueSlots);
  const std::string_view letters(kConditionLetters);
  const std::size_t row = letters.find(parameter.condition);
  switch (parameter.condition) {
    case 'a':
    case 'n':
      return "=" + texts.condition_captions[row];
    case 'l': {
      std::string text = "{ ";
      for (int i = 0; i < count; ++i) text += (i > 0 ? "," : "") + value(i);
      return text + " }";
    }
    case 'r':
      // A missing bound stays empty: with only the value 5 this gives "{ 5.. }".
      return "{ " + (count > 0 ? value(0) : "") + ".." + (count > 1 ? value(1) : "") + " }";
    default:
      if (row == std::string_view::npos) return std::string(1, parameter.condition);
      return texts.condition_captions[row] + (count > 0 ? value(0) : "");
  }
}

std::string LineStatusText(const LineRule& line) {
  std::string start;
  if ((line.flags & line_flag::kCall) != 0) start += "[Call] ";
  if ((line.flags & line_flag::kLoadHigh) != 0) start += "[Loadhigh] ";
  if ((line.flags & (line_flag::kDevice | line_flag::kDeviceHigh)) != 0) start += "Device= ";
  start += line.text;
  // A start that is too long is cut to 57 characters, 60 with the "...", and no parameters are
  // tried.
  if (start.size() > kStatusWidth) {
    start.resize(kStatusWidth - kMore.size());
    return start + std::string(kMore);
  }
  Display display(std::move(start), kStatusWidth, true);
  AddParameters(line, false, display);
  return display.Take();
}

}  // namespace vorn
