/*
 * Drives the rules window against a document built in memory and checks both sides: the rules
 * stored in the document and the rows shown in the list. A test fills the document before
 * OpenWindow, selects rows, scripts the dialogs and message boxes to come, and then calls Insert,
 * Edit or Delete, which run those boxes before they return. Selection and document are tied
 * together by the marked flag of each rule, so many tests read the result of an operation from the
 * marks. Levels name the kind of rule: 10 a file, 20 a section, 30 a line, 40 a parameter, and 0
 * leaves the choice to the selection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/menu.h"
#include "editor/ui/rules/file_rule_dialog.h"
#include "editor/ui/rules/line_rule_dialog.h"
#include "editor/ui/rules/parameter_dialog.h"
#include "editor/ui/rules/section_rule_dialog.h"
#include "editor_ui/rules_fixture.h"

namespace vorn {
namespace {

using testing::MakeFile;
using testing::MakeLine;
using testing::MakePositional;

class RulesWindowTest : public testing::RulesFixture {
 protected:
  // The dialog of a new element: its name typed, then OK.
  void ExpectAdd(int dialog, int field, const std::string& name) {
    // Field and name are captured by value because the script runs later, when the dialog opens
    // and this function has already returned. A failed ASSERT in it leaves only the lambda, not
    // the test.
    dialogs_.ExpectDialog(dialog, [field, name](Dialog& d) {
      ASSERT_TRUE(TypeText(d, field, name));
      ASSERT_TRUE(Click(d, kIdOk));
    });
  }
  void ExpectCancel(int dialog) {
    dialogs_.ExpectDialog(dialog, [](Dialog& d) { ASSERT_TRUE(PressKey(d, vk::kEscape)); });
  }
  std::vector<std::string> Names(const std::vector<FileRule>& files) {
    std::vector<std::string> names;
    // A star stands for a marked rule, so one comparison covers both order and selection.
    for (const FileRule& file : files) names.push_back(file.name + (file.marked ? "*" : ""));
    return names;
  }
};

// Ctrl+F6, Ctrl+Tab and Ctrl+F4 in the window are the frame's, as in the other children.
TEST_F(RulesWindowTest, TheMdiSystemKeysGoToTheFrame) {
  OpenWindow();
  const Modifiers control{false, true, false};
  for (const int key : {vk::kF1 + 5, vk::kTab, vk::kF1 + 3}) {
    // Focus is set anew for every key, so that each stroke starts from the same control whatever
    // the one before did.
    ASSERT_TRUE(FocusControl(window(), 102));
    EXPECT_TRUE(PressKey(window(), key, control));
  }
  // The recording frame notes only key-down strokes with Control held, so a release adds no entry
  // here.
  EXPECT_EQ(frame_.mdi_keys, (std::vector<int>{vk::kF1 + 5, vk::kTab, vk::kF1 + 3}));
}

// --- placement among equals ---

struct PlacementCase {
  const char* name;
  int level;                          // what is inserted
  std::function<void(Document&)> setup;
  std::string typed;
  // Reads back the names at the tested level, since files, sections and lines live in different
  // vectors.
  std::function<std::vector<std::string>(const Document&)> order;  // new one marked with *
  std::vector<std::string> expected;
};

// Works for each kind of rule with a marked flag; the caller passes the text because files and
// sections have a name and lines have a text.
template <typename Rule>
std::string Marked(const Rule& rule, const std::string& text) {
  return text + (rule.marked ? "*" : "");
}

class RulesPlacementTest : public RulesWindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RulesPlacementTest, ANewElementGoesToItsPlaceAmongEqualNames) {
  const PlacementCase& c = GetParam();
  c.setup(editor_.document);
  OpenWindow();
  // Sections and lines need a file to go into. Selecting the file also means that a star on the
  // new element can only come from the insertion.
  Select({0});  // the first file
  // Each level has its own dialog and its own name field; the two choices must stay in step, or
  // the script would type into a control the dialog does not have.
  const int dialog = c.level == 10 ? 1500 : c.level == 20 ? 1600 : 1400;
  const int field = c.level == 10 ? file_item::kName : c.level == 20 ? section_item::kName : line_item::kText;
  ExpectAdd(dialog, field, c.typed);
  window_->Insert(c.level);
  EXPECT_EQ(c.order(editor_.document), c.expected);
  EXPECT_TRUE(editor_.settings.modified);
}

// Files and sections go after an equal name, lines before an equal text. Case is ignored in the
// comparison: typed "files" lands between DEVICE and FILES, whereas by character codes it would
// come after STACKS. The unnamed section stays first.
INSTANTIATE_TEST_SUITE_P(
    Cases, RulesPlacementTest,
    ::testing::Values(
        PlacementCase{"FileAfterEqualName", 10,
                      [](Document& d) {
                        d.files.push_back(MakeFile("autoexec.bat"));
                        d.files.push_back(MakeFile("config.sys"));
                        d.files.push_back(MakeFile("win.ini"));
                      },
                      "CONFIG.SYS",
                      [](const Document& d) {
                        std::vector<std::string> names;
                        for (const FileRule& f : d.files) names.push_back(Marked(f, f.name));
                        return names;
                      },
                      {"autoexec.bat", "config.sys", "config.sys*", "win.ini"}},
        PlacementCase{"SectionAfterEqualNameAndTheUnnamedOne", 20,
                      [](Document& d) { d.files.push_back(MakeFile("system.ini", {"[386Enh]", "[Boot]"})); },
                      "[boot]",
                      [](const Document& d) {
                        std::vector<std::string> names;
                        for (const SectionRule& s : d.files[0].sections) names.push_back(Marked(s, s.name));
                        return names;
                      },
                      {"", "[386Enh]", "[Boot]", "[boot]*"}},
        PlacementCase{"LineBeforeEqualText", 30,
                      [](Document& d) {
                        d.files.push_back(MakeFile("config.sys"));
                        d.files[0].sections[0].lines = {MakeLine("DEVICE"), MakeLine("FILES"), MakeLine("STACKS")};
                      },
                      "files",
                      [](const Document& d) {
                        std::vector<std::string> texts;
                        for (const LineRule& l : d.files[0].sections[0].lines) texts.push_back(Marked(l, l.text));
                        return texts;
                      },
                      {"DEVICE", "files*", "FILES", "STACKS"}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// --- positional parameters: placement and renumbering ---

TEST_F(RulesWindowTest, APositionalParameterInsertedAtTwoRenumbersTheOthersAndItsDeleteRenumbersThemBack) {
  editor_.document.files.push_back(MakeFile("config.sys"));
  LineRule line = MakeLine("DEVICE=NETDRV.SYS", line_flag::kDevice | line_flag::kDeviceHigh);
  line.parameters = {MakePositional("A", 1), MakePositional("B", 2), MakePositional("C", 3)};
  editor_.document.files[0].sections[0].lines.push_back(line);
  OpenWindow();
  // Only the line's own row ends with "{C}", because it lists its parameters in braces; the row of
  // parameter C ends with its value.
  Select({Row("{C}")});  // the line
  dialogs_.ExpectDialog(900, [](Dialog& d) {
    ASSERT_TRUE(Click(d, parameter_item::kPositional));
    // The position list counts from 0, so item 1 is position 2.
    ASSERT_TRUE(SelectItem(d, parameter_item::kPosition, 1));  // position 2
    ASSERT_TRUE(TypeText(d, parameter_item::kName, "N"));
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kPreview), "DEVICE=NETDRV.SYS  {A}  {N}  {B}  {C}");
    ASSERT_TRUE(Click(d, kIdOk));
  });
  window_->Insert(40);
  // Looks the parameters up in the document on each call, so the same lambda serves before and
  // after the delete without holding a reference into a vector that changes.
  auto positions = [this] {
    std::vector<std::string> result;
    for (const ParameterRule& p : editor_.document.files[0].sections[0].lines[0].parameters) {
      result.push_back(p.name + std::to_string(p.position));
    }
    return result;
  };
  // N takes position 2, and those from there on move up by one: B from 2 to 3 and C from 3 to 4.
  // Deleting N closes the gap again.
  EXPECT_EQ(positions(), (std::vector<std::string>{"A1", "N2", "B3", "C4"}));
  // The insertion leaves N selected, which is why Delete below needs no new selection.
  EXPECT_EQ(list().GetSelItems(), std::vector<int>{Row("(2)\tN\t=  0")});

  // The answer must be scripted before Delete, which asks during the call. The fixture fails a
  // test that leaves an answer unused.
  host_.ExpectMessageBox(Answer::kOk, "Delete Rule Entries", "Are you sure you want to delete this entry?");
  window_->Delete();
  EXPECT_EQ(positions(), (std::vector<std::string>{"A1", "B2", "C3"}));
  EXPECT_TRUE(list().GetSelItems().empty());
}

// --- delete ---

TEST_F(RulesWindowTest, DeletingAMarkedSectionTakesItsLinesAndParametersWithIt) {
  editor_.document.files.push_back(MakeFile("system.ini", {"[386Enh]", "[boot]"}));
  LineRule line = MakeLine("device=*vpd");
  line.parameters.push_back(MakePositional("X", 1));
  // Index 0 is the unnamed section that MakeFile puts in front, so the named sections start at 1.
  editor_.document.files[0].sections[1].lines.push_back(line);
  editor_.document.files[0].sections[2].lines.push_back(MakeLine("shell=progman.exe"));
  OpenWindow();
  Select({Row("[386Enh]")});
  // The wording is for one entry although a line and a parameter go as well: what counts is the
  // selected rows.
  host_.ExpectMessageBox(Answer::kOk, "Delete Rule Entries", "Are you sure you want to delete this entry?");
  window_->Delete();
  const FileRule& file = editor_.document.files[0];
  // An ASSERT, because the next check indexes the vector and must not run if the size is wrong.
  ASSERT_EQ(file.sections.size(), 2u);
  EXPECT_EQ(file.sections[1].name, "[boot]");
  EXPECT_EQ(ListTexts().size(), 3u);  // the file, [boot] and its line
}

TEST_F(RulesWindowTest, DeleteAsksForSeveralEntriesAndCancelKeepsEverything) {
  editor_.document.files.push_back(MakeFile("a.ini"));
  editor_.document.files.push_back(MakeFile("b.ini"));
  OpenWindow();
  // Rows are a.ini, a blank and b.ini, so the second file is row 2.
  Select({0, 2});  // both files, the blank item between them
  host_.ExpectMessageBox(Answer::kCancel, "Delete Rule Entries", "Are you sure you want to delete these entries?");
  window_->Delete();
  EXPECT_EQ(editor_.document.files.size(), 2u);
  EXPECT_FALSE(editor_.settings.modified);
}

TEST_F(RulesWindowTest, DeleteWithNothingSelectedSaysSo) {
  editor_.document.files.push_back(MakeFile("a.ini"));
  OpenWindow();
  // Needed because the window opens with the first file selected.
  Select({});
  host_.ExpectMessageBox(Answer::kOk, "VORN PRO Editor - Validating",
                         "Error\n\nCannot perform this operation.\nNo items have been selected");
  window_->Delete();
  EXPECT_EQ(editor_.document.files.size(), 1u);
}

// --- the list ---

TEST_F(RulesWindowTest, TheListShowsEveryKindWithItsColumnsAndBlankItemsBetweenGroups) {
  editor_.document.files.push_back(MakeFile("config.sys"));
  editor_.document.files.push_back(MakeFile("system.ini", {"[boot]"}));
  // Taken after both files are added: another push_back could move the vector's elements and leave
  // this reference dangling.
  FileRule& config = editor_.document.files[0];
  config.requirement = 'o';
  LineRule files_line = MakeLine("FILES", line_flag::kEqual);
  files_line.parameters.push_back(MakePositional("1", 1));
  // Condition r with two values is a range, listed as { 20..60 }.
  files_line.parameters[0].condition = 'r';
  files_line.parameters[0].value_count = 2;
  files_line.parameters[0].values[0].text = "20";
  files_line.parameters[0].values[1].text = "60";
  config.sections[0].lines = {files_line, MakeLine("STACKS")};
  editor_.document.files[1].sections[1].level = 1;
  OpenWindow();
  // An optional rule shows O and an empty level column, as config.sys does; level 1 shows W. The
  // blank row after the parameter sets its line's group apart from STACKS, and another one
  // separates the two files. The unnamed section of each file gets no row.
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{
                             "O\t\tconfig.sys",
                             "R\tE\t\t\tFILES= {1}",
                             "R\tE\t\t\t\t(1)\t1\t{ 20..60 }",
                             "",
                             "R\tE\t\t\tSTACKS",
                             "",
                             "R\tE\tsystem.ini",
                             "R\tW\t\t[boot]",
                         }));
  EXPECT_EQ(window_->tab_stops(), (std::vector<int>{12, 29, 37, 45, 61, 73, 93, 196}));
  // The first file is selected when the window opens.
  EXPECT_EQ(list().GetSelItems(), std::vector<int>{0});
  EXPECT_EQ(frame_.toolbar, (std::vector<bool>{true, true, true}));
}

TEST_F(RulesWindowTest, SelectingALineShowsItsStatusTextAndTheMenuFollowsTheLevel) {
  editor_.document.files.push_back(MakeFile("config.sys"));
  LineRule line = MakeLine("HIMEM.SYS", line_flag::kDevice | line_flag::kDeviceHigh | line_flag::kLoadHigh |
                                            line_flag::kCall);
  editor_.document.files[0].sections[0].lines.push_back(line);
  Menu menu({MenuItem{"Va&lidation", 0, true, false, false, false, false,
                      {MenuItem{"&Edit...", 4006}, MenuItem{"&Delete", 4007}, MenuItem{"Insert &File...", 4008},
                       MenuItem{"Insert &Section...", 4009}, MenuItem{"Insert &Line...", 4010},
                       MenuItem{"Insert &Parameter...", 4011}}}});
  // Set before ActivateWindow, because the frame hands this menu over at activation.
  frame_.menu = &menu;
  OpenWindow();
  ActivateWindow(window());
  Select({1});
  EXPECT_EQ(window_->current_level(), 30);
  // The prefixes come in a fixed order, Call, Loadhigh, then Device=, ahead of the line's text.
  EXPECT_EQ(window_->last_status_text(), "[Call] [Loadhigh] Device= HIMEM.SYS");
  EXPECT_EQ(view_.calls.back(), "status [Call] [Loadhigh] Device= HIMEM.SYS");
  EXPECT_TRUE(menu.IsCommandEnabled(4011));
  Select({0});
  EXPECT_EQ(window_->current_level(), 10);
  EXPECT_FALSE(menu.IsCommandEnabled(4011));
  EXPECT_TRUE(menu.IsCommandEnabled(4009));
  Select({});
  // With nothing selected the level is 0: Edit is off, but a file can still be inserted, so the
  // toolbar keeps only its add button.
  EXPECT_EQ(window_->current_level(), 0);
  EXPECT_FALSE(menu.IsCommandEnabled(4006));
  EXPECT_TRUE(menu.IsCommandEnabled(4008));
  EXPECT_EQ(frame_.toolbar, (std::vector<bool>{true, false, false}));
}

// --- insert by the selection ---

struct SelectionInsertCase {
  const char* name;
  const char* selected;  // the end of the selected row's text
  int dialog;            // the dialog that opens
};

class RulesSelectionInsertTest : public RulesWindowTest,
                                 public ::testing::WithParamInterface<SelectionInsertCase> {};

TEST_P(RulesSelectionInsertTest, InsertWithoutALevelAddsOneLevelBelowTheSelection) {
  editor_.document.files.push_back(MakeFile("system.ini", {"[boot]"}));
  LineRule line = MakeLine("shell");
  line.parameters.push_back(MakePositional("P", 1));
  // The second line is there to produce a blank row, which appears between shell's parameter and
  // x.
  editor_.document.files[0].sections[1].lines = {line, MakeLine("x")};
  OpenWindow();
  Select({Row(GetParam().selected)});
  ExpectCancel(GetParam().dialog);
  // Level 0 picks the kind from the selection. The dialog is cancelled, so only the choice of
  // dialog is tested and the document stays unmodified.
  window_->Insert(0);
  EXPECT_FALSE(editor_.settings.modified);
}

// A file leads straight to a line, skipping the section level, and a parameter to another
// parameter. The blank row counts as the parameter row above it, hence 900.
INSTANTIATE_TEST_SUITE_P(
    Cases, RulesSelectionInsertTest,
    ::testing::Values(SelectionInsertCase{"FileAddsALine", "system.ini", 1400},
                      SelectionInsertCase{"SectionAddsALine", "[boot]", 1400},
                      SelectionInsertCase{"LineAddsAParameter", "shell  {P}", 900},
                      SelectionInsertCase{"ParameterAddsAParameter", "=  0", 900},
                      SelectionInsertCase{"BlankItemTakesTheOneAbove", "", 900}),
    [](const ::testing::TestParamInfo<SelectionInsertCase>& info) { return std::string(info.param.name); });

TEST_F(RulesWindowTest, AnEmptyListAddsAFileWithItsUnnamedSection) {
  OpenWindow();
  ExpectAdd(1500, file_item::kName, "C:\\CONFIG.SYS");
  window_->Insert(0);
  ASSERT_EQ(editor_.document.files.size(), 1u);
  EXPECT_EQ(editor_.document.files[0].name, "c:\\config.sys");
  ASSERT_EQ(editor_.document.files[0].sections.size(), 1u);
  // The unnamed section is created with the file, so that lines can be added before any named
  // section exists. It has no row of its own, and the list shows only the file.
  EXPECT_EQ(editor_.document.files[0].sections[0].name, "");
  EXPECT_EQ(ListTexts(), std::vector<std::string>{"R\tE\tc:\\config.sys"});
  EXPECT_EQ(frame_.help_contexts, std::vector<int>{66});
}

// --- a section from selected lines ---

TEST_F(RulesWindowTest, ANewSectionFromASelectedLineTakesTheMarkedLinesThatFollowIt) {
  editor_.document.files.push_back(MakeFile("win.ini"));
  editor_.document.files[0].sections[0].lines = {MakeLine("a"), MakeLine("b"), MakeLine("c"), MakeLine("d")};
  OpenWindow();
  // The leading tab anchors the match to the whole text of the line instead of just its last
  // letter.
  Select({Row("\tb"), Row("\td")});
  ExpectAdd(1600, section_item::kName, "[windows]");
  host_.ExpectMessageBox(Answer::kYes, "VORN PRO Editor - Validating",
                         "Would you like the selected lines to be moved to the new section?");
  window_->Insert(20);
  const FileRule& file = editor_.document.files[0];
  ASSERT_EQ(file.sections.size(), 2u);
  auto texts = [](const SectionRule& section) {
    std::string joined;
    for (const LineRule& line : section.lines) joined += line.text;
    return joined;
  };
  // Only the marked lines b and d move, although c lies between them, and both groups keep their
  // order.
  EXPECT_EQ(texts(file.sections[0]), "ac");
  EXPECT_EQ(texts(file.sections[1]), "bd");
  EXPECT_EQ(list().GetSelItems(), std::vector<int>{Row("[windows]")});
}

// --- edits ---

TEST_F(RulesWindowTest, CancellingAnEditChangesNothingNotEvenTheSelection) {
  editor_.document.files.push_back(MakeFile("b.ini"));
  // If a cancelled edit took the file out and placed it again by name, the order would change to
  // a.ini, b.ini and the test would notice.
  editor_.document.files.push_back(MakeFile("a.ini"));  // as loaded: not in placement order
  OpenWindow();
  Select({0});
  dialogs_.ExpectDialog(1500, [](Dialog& d) {
    ASSERT_TRUE(TypeText(d, file_item::kName, "z.ini"));
    ASSERT_TRUE(Click(d, kIdCancel));
  });
  window_->Edit();
  EXPECT_EQ(Names(editor_.document.files), (std::vector<std::string>{"b.ini*", "a.ini"}));
  EXPECT_EQ(list().GetSelItems(), std::vector<int>{0});
  EXPECT_FALSE(editor_.settings.modified);
}

TEST_F(RulesWindowTest, AnEditedFileIsPlacedAgainByItsNewName) {
  editor_.document.files.push_back(MakeFile("b.ini"));
  editor_.document.files.push_back(MakeFile("c.ini"));
  OpenWindow();
  Select({0});
  dialogs_.ExpectDialog(1500, [](Dialog& d) {
    ASSERT_TRUE(EditText(d, file_item::kName, "D.INI"));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  window_->Edit();
  EXPECT_EQ(Names(editor_.document.files), (std::vector<std::string>{"c.ini", "d.ini*"}));
  // D.INI now sorts after c.ini, and with the blank row between the files it is row 2. The
  // selection follows the file, not its old row.
  EXPECT_EQ(list().GetSelItems(), std::vector<int>{2});
  EXPECT_EQ(frame_.help_contexts, std::vector<int>{69});
  EXPECT_TRUE(editor_.settings.modified);
}

TEST_F(RulesWindowTest, ACancelledParameterEditPutsTheParameterBackAtItsPlace) {
  editor_.document.files.push_back(MakeFile("config.sys"));
  LineRule line = MakeLine("DEVICE");
  line.parameters = {MakePositional("A", 1), MakePositional("B", 2)};
  editor_.document.files[0].sections[0].lines.push_back(line);
  OpenWindow();
  Select({Row("(1)\tA\t=  0")});
  dialogs_.ExpectDialog(900, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Edit Parameter");
    // The preview shows the parameter being edited in its place among the others.
    EXPECT_EQ(d.GetDlgItemText(parameter_item::kPreview), "DEVICE  {A}  {B}");
    ASSERT_TRUE(PressKey(d, vk::kEscape));
  });
  window_->Edit();
  const std::vector<ParameterRule>& parameters = editor_.document.files[0].sections[0].lines[0].parameters;
  ASSERT_EQ(parameters.size(), 2u);
  // Name and position are compared together, so a parameter put back in the wrong place or with a
  // shifted number would both show.
  EXPECT_EQ(parameters[0].name + std::to_string(parameters[0].position), "A1");
  EXPECT_EQ(parameters[1].name + std::to_string(parameters[1].position), "B2");
  EXPECT_FALSE(editor_.settings.modified);
}

}  // namespace
}  // namespace vorn
