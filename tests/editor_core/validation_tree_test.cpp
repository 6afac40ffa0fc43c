/*
 * Builds small trees of files, sections, lines and parameters by hand and checks where new nodes
 * are placed, how positional parameters are renumbered, and what deleting and moving marked rules
 * leaves behind. The vectors are the tree itself, so the expectations are about index order. Nodes
 * with equal names are told apart by their level, which serves as a tag for the order of
 * insertion. Parameter lists are flattened to strings by a helper, so one comparison covers order
 * and numbers together.
 */
#include "editor/core/validation_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

ParameterRule Positional(std::string name, int position) {
  ParameterRule parameter;
  parameter.style = 'p';
  parameter.name = std::move(name);
  parameter.position = position;
  return parameter;
}

// The style keeps its default, which Parameters must not see as 'p'; otherwise the expected text
// would carry a position.
ParameterRule Keyword(std::string name) {
  ParameterRule parameter;
  parameter.name = std::move(name);
  return parameter;
}

// Gives a positional parameter as name@position and any other by its bare name, so "size" at 1
// followed by "/Z" becomes {"size@1", "/Z"}.
std::vector<std::string> Parameters(const LineRule& line) {
  std::vector<std::string> items;
  for (const ParameterRule& p : line.parameters) {
    items.push_back(p.style == 'p' ? p.name + "@" + std::to_string(p.position) : p.name);
  }
  return items;
}

TEST(PlaceFile, LowerCasesAndPlacesAfterEqualNames) {
  std::vector<FileRule> files;
  FileRule config;
  config.name = "Config.sys";
  AddFile(files, config);
  FileRule autoexec;
  autoexec.name = "autoexec.bat";
  autoexec.level = 1;
  AddFile(files, autoexec);
  FileRule again;
  again.name = "CONFIG.SYS";
  again.level = 0;
  PlaceFile(files, again);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].name, "autoexec.bat");
  EXPECT_EQ(files[1].name, "config.sys");
  // Level 2 is what config has without being given one, and again has 0, so these two lines show
  // that the later of two equal names stands second.
  EXPECT_EQ(files[1].level, 2);
  EXPECT_EQ(files[2].level, 0);
  ASSERT_EQ(files[0].sections.size(), 1u);
  EXPECT_TRUE(files[0].sections[0].name.empty());
  EXPECT_EQ(files[0].sections[0].requirement, 'r');
}

TEST(PlaceSection, GoesAfterTheUnnamedSectionAndEqualOrLesserNames) {
  FileRule file;
  file.sections.resize(3);
  file.sections[1].name = "[386Enh]";
  file.sections[2].name = "[Boot]";
  SectionRule boot;
  boot.name = "[boot]";
  // "[boot]" equals "[Boot]" when case is ignored, so it goes behind it, at index 3. "[0]" sorts
  // before "[386Enh]" but still cannot pass the unnamed section at index 0.
  EXPECT_EQ(PlaceSection(file, boot), 3u);
  SectionRule first;
  first.name = "[0]";
  EXPECT_EQ(PlaceSection(file, first), 1u);
}

TEST(PlaceLine, GoesBeforeTheFirstEqualOrGreaterText) {
  SectionRule section;
  for (const char* text : {"FILES", "BUFFERS", "FILES"}) {
    LineRule line;
    line.text = text;
    // The level records the order of placing: the first FILES gets 0, BUFFERS 1 and the second
    // FILES 2.
    line.level = static_cast<int>(section.lines.size());
    PlaceLine(section, line);
  }
  ASSERT_EQ(section.lines.size(), 3u);
  EXPECT_EQ(section.lines[0].text, "BUFFERS");
  EXPECT_EQ(section.lines[1].level, 2);  // the later FILES goes first
  EXPECT_EQ(section.lines[2].level, 0);
}

TEST(PlaceParameter, KeywordsByNameBetweenPositionals) {
  LineRule line;
  PlaceParameter(line, Positional("size", 1));
  PlaceParameter(line, Keyword("/S:"));
  PlaceParameter(line, Keyword("/A:"));
  PlaceParameter(line, Keyword("/Z"));
  EXPECT_EQ(Parameters(line), (std::vector<std::string>{"size@1", "/A:", "/S:", "/Z"}));
}

TEST(PlaceParameter, RenumbersPositionalsAroundAnInsertionAndATakingOut) {
  LineRule line;
  PlaceParameter(line, Positional("a", 1));
  PlaceParameter(line, Positional("b", 2));
  PlaceParameter(line, Positional("c", 3));
  const std::size_t index = PlaceParameter(line, Positional("new", 2));
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(Parameters(line), (std::vector<std::string>{"a@1", "new@2", "b@3", "c@4"}));
  TakeParameter(line, index);
  EXPECT_EQ(Parameters(line), (std::vector<std::string>{"a@1", "b@2", "c@3"}));
  PlaceParameter(line, Positional("first", 1));
  EXPECT_EQ(Parameters(line), (std::vector<std::string>{"first@1", "a@2", "b@3", "c@4"}));
  // Four parameters are there already, yet the position 9 is kept as given and not closed up to 5.
  PlaceParameter(line, Positional("far", 9));
  EXPECT_EQ(Parameters(line).back(), "far@9");
}

TEST(DeleteMarkedRules, TakesEverythingBelowAndRenumbersPositionals) {
  std::vector<FileRule> files(2);
  files[0].name = "a";
  files[1].name = "b";
  files[0].sections.resize(2);
  files[0].sections[1].name = "[s]";
  files[0].sections[1].lines.resize(2);
  files[0].sections[0].lines.resize(1);
  // The reference points into nested vectors, so files and the vectors of files[0] must not be
  // resized while it is in use. After the deletion the line is looked up afresh.
  LineRule& line = files[0].sections[0].lines[0];
  PlaceParameter(line, Positional("x", 1));
  PlaceParameter(line, Positional("y", 2));
  PlaceParameter(line, Positional("z", 3));
  files[1].sections.resize(1);
  files[1].sections[0].lines.resize(3);

  files[1].marked = true;
  files[1].sections[0].lines[0].marked = true;  // below a marked file
  files[0].sections[1].marked = true;
  files[0].sections[0].marked = true;           // unnamed: part of its file
  line.parameters[0].marked = true;
  line.parameters[1].marked = true;
  // Six marks are set but five count: file b, the line below it, [s], x and y. The unnamed section
  // has no mark of its own. Deleting returns 4, because the line goes along with file b and is not
  // counted again. Then z moves from position 3 to 1.
  EXPECT_EQ(CountMarkedRules(files).total(), 5);
  EXPECT_EQ(DeleteMarkedRules(files), 4);
  ASSERT_EQ(files.size(), 1u);
  ASSERT_EQ(files[0].sections.size(), 1u);
  EXPECT_EQ(Parameters(files[0].sections[0].lines[0]), (std::vector<std::string>{"z@1"}));
}

TEST(MoveMarkedLines, MovesOnlyTheMarkedLinesFromTheFirstOneOn) {
  FileRule file;
  file.sections.resize(3);
  file.sections[1].name = "[a]";
  file.sections[2].name = "[new]";
  for (const char* text : {"A", "B", "C", "D"}) {
    LineRule line;
    line.text = text;
    line.marked = std::string(text) != "C";
    file.sections[1].lines.push_back(line);
  }
  LineRule other;
  other.text = "E";
  other.marked = true;
  file.sections[0].lines.push_back(other);
  MoveMarkedLines(file, 1, 1, 2);
  ASSERT_EQ(file.sections[1].lines.size(), 2u);
  EXPECT_EQ(file.sections[1].lines[0].text, "A");
  EXPECT_EQ(file.sections[1].lines[1].text, "C");
  ASSERT_EQ(file.sections[2].lines.size(), 2u);
  EXPECT_EQ(file.sections[2].lines[0].text, "B");
  EXPECT_EQ(file.sections[2].lines[1].text, "D");
  EXPECT_EQ(file.sections[0].lines.size(), 1u);
}

}  // namespace
}  // namespace vorn
