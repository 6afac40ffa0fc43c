/*
 * Builds rules by hand and checks the tab-separated rows BuildRulesList makes of them, along with
 * the index it writes back into each record. The smaller tests take single pieces of text: a line
 * with its parameters, a condition with its values, and the status text of a line. Parameters are
 * built by a helper that runs their value through CheckParameterValue, so the slots hold the same
 * form as in the editor.
 */
#include "editor/core/rules_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/core/parameter_value.h"
#include "editor_core/editor_fixture.h"

namespace vorn {
namespace {

// The host and the loader end with this call, so the returned texts have to stand on their own.
RulesListTexts Texts() {
  HeadlessHost host;
  StringLoader strings(testing::EditorStrings(), host, "failure");
  return LoadRulesListTexts(strings);
}

ParameterRule Parameter(char style, std::string name, char condition, std::string value,
                        char requirement = 'r', int position = 0) {
  ParameterRule parameter;
  parameter.style = style;
  parameter.name = std::move(name);
  parameter.condition = condition;
  parameter.requirement = requirement;
  parameter.position = position;
  // A refused value marks the calling test as failed, but the record is still returned and the
  // test runs on.
  EXPECT_EQ(CheckParameterValue(parameter, condition, value, false), 0);
  return parameter;
}

TEST(BuildRulesList, ListsEveryRecordWithItsColumnsAndBlankDividers) {
  std::vector<FileRule> files(2);
  files[0].name = "config.sys";
  files[0].sections.resize(1);
  LineRule device;
  device.text = "DEVICE=HIMEM.SYS";
  device.parameters.push_back(Parameter('k', "/TESTMEM:", '=', "OFF"));
  // An optional positional parameter shows in the line as [size], a required one in braces, as {1}
  // below. Its position becomes the (1) column of its own row.
  device.parameters.push_back(Parameter('p', "size", 'r', "5..22", 'o', 1));
  LineRule files_line;
  files_line.text = "FILES";
  files_line.flags = line_flag::kEqual;
  files_line.requirement = 'o';
  files_line.parameters.push_back(Parameter('p', "1", 'l', "20,0x1E", 'r', 1));
  files[0].sections[0].lines = {device, files_line};
  files[1].name = "system.ini";
  files[1].requirement = 'o';
  files[1].sections.resize(2);
  files[1].sections[1].name = "[boot]";
  // Level 1 shows as W in the second column and level 0, used for the shell line, as O. Records
  // whose level is left alone show E, but the optional file and the optional line leave that
  // column blank.
  files[1].sections[1].level = 1;
  LineRule shell;
  shell.text = "shell";
  shell.requirement = 'f';
  shell.level = 0;
  shell.parameters.push_back(Parameter('k', "/N", 'a', ""));
  files[1].sections[1].lines = {shell};

  // Rows count from 0. Blank dividers take up rows 4 and 7, after the parameters of each
  // config.sys line, and none closes the list.
  const std::vector<RulesListItem> items = BuildRulesList(files, Texts());
  std::vector<std::string> texts;
  for (const RulesListItem& item : items) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "R\tE\tconfig.sys",
                       "R\tE\t\t\tDEVICE=HIMEM.SYS  /TESTMEM:  [size]",
                       "R\tE\t\t\t\t\t/TESTMEM:\t=  OFF",
                       "O\tE\t\t\t\t(1)\tsize\t{ 5..22 }",
                       "",
                       "O\t\t\t\tFILES= {1}",
                       "R\tE\t\t\t\t(1)\t1\t{ 20,0x1E }",
                       "",
                       "O\t\tsystem.ini",
                       "R\tW\t\t[boot]",
                       "F\tO\t\t\tshell  /N",
                       "R\tE\t\t\t\t\t/N\t=Anything",
                   }));
  EXPECT_EQ(items[3].element, (RulePath{0, 0, 0, 1}));
  // A divider stands for no record, so its path has kind 0.
  EXPECT_EQ(items[4].element.kind(), 0);
  // The first section has no name and gets no row, which -1 records.
  EXPECT_EQ(files[0].sections[0].list_index, -1);
  EXPECT_EQ(files[1].sections[1].list_index, 9);
  EXPECT_EQ(files[1].sections[1].lines[0].parameters[0].list_index, 11);
}

TEST(LineDisplay, LeavesOutRepeatsAndEndsWithDotsWhenFull) {
  LineRule line;
  line.text = "DEVICE=X";
  line.parameters.push_back(Parameter('k', "/A", '=', "1"));
  line.parameters.push_back(Parameter('k', "/a", '=', "2"));
  line.parameters.push_back(Parameter('k', "/B", '=', "3"));
  // /a is dropped as a repeat of /A, so case does not count.
  EXPECT_EQ(LineDisplay(line, 100), "DEVICE=X  /A  /B");
  // The full text has 8 + 4 + 4 = 16 characters, which a limit of 16 no longer takes. /B gives way
  // to dots, leaving 15.
  EXPECT_EQ(LineDisplay(line, 16), "DEVICE=X  /A...");
}

TEST(ConditionText, ShowsEachCondition) {
  const RulesListTexts texts = Texts();
  EXPECT_EQ(ConditionText(Parameter('k', "/S:", '!', "3"), texts), "!= 3");
  // A one-character sign is followed by two blanks, so that its value lines up with those after
  // !=.
  EXPECT_EQ(ConditionText(Parameter('k', "/S:", '<', "0x10"), texts), "<  0x10");
  EXPECT_EQ(ConditionText(Parameter('k', "/S:", 'n', ""), texts), "=Nothing");
}

TEST(LineStatusText, PutsTheFlagsInFrontAndCutsAtSixty) {
  LineRule line;
  line.text = "HIMEM.SYS";
  // The prefixes come out in a fixed order, Call, Loadhigh, Device, whatever the order of the
  // flags here.
  line.flags = line_flag::kDevice | line_flag::kLoadHigh | line_flag::kCall | line_flag::kEqual;
  line.parameters.push_back(Parameter('p', "size", '=', "5", 'r', 1));
  EXPECT_EQ(LineStatusText(line), "[Call] [Loadhigh] Device= HIMEM.SYS= {size}");

  line.flags = line_flag::kEqual;
  line.text = std::string(58, 'x');
  line.parameters = {Parameter('p', "p", '=', "1", 'r', 1)};
  // 58 characters, the equal sign and a blank make 60, and the dots are added after them. A text
  // that is too long by itself, as below, is cut to 57 so that the dots end at 60.
  EXPECT_EQ(LineStatusText(line), std::string(58, 'x') + "= ...");
  line.text = std::string(70, 'y');
  EXPECT_EQ(LineStatusText(line), std::string(57, 'y') + "...");
}

}  // namespace
}  // namespace vorn
