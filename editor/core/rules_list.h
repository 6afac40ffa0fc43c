#pragma once
// The validation rules as the rules window lists them: one item per file, named section,
// line and parameter, tabs between the columns, blank items between groups.
#include <string>
#include <vector>

#include "editor/core/document.h"
#include "editor/core/validation_tree.h"

namespace vorn {

class StringLoader;

// The texts the list shows, loaded from the string table when the frame is created.
struct RulesListTexts {
  std::string level_letters[3];       // "O", "W", "E"
  std::string condition_captions[8];  // in the order of kConditionLetters
};
inline constexpr char kConditionLetters[] = "=!<>rlan";
RulesListTexts LoadRulesListTexts(StringLoader& strings);

struct RulesListItem {
  std::string text;   // empty for a blank item
  RulePath element;   // kind() 0 for a blank item
};

// The list in tree order; stores each record's list index (-1 for unnamed sections).
std::vector<RulesListItem> BuildRulesList(std::vector<FileRule>& files,
                                          const RulesListTexts& texts);

// The line's text with "= " and its parameters, as the list shows it in width characters;
// a part that would reach the width is left out and "..." ends the text.
std::string LineDisplay(const LineRule& line, std::size_t width);
// The condition column of a parameter item: "=  5", "=Anything", "{ 1,6,8 }", "{ 5..22 }".
std::string ConditionText(const ParameterRule& parameter, const RulesListTexts& texts);
// The status line text of a line (at most 60 characters, "..." when cut): "[Call] ",
// "[Loadhigh] " and "Device= " in front as the flags say, then the text, "= " and the
// parameters.
std::string LineStatusText(const LineRule& line);

}  // namespace vorn
