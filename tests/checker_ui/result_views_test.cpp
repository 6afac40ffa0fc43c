// The result views after a real run on the fixture machine: View Results, Validation Results
// in both modes, Changes, their viewers and what they do when something is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "checker_ui/result_views_fixture.h"
#include "support/case_name.h"

namespace vorn {
namespace {

using testing::ResultViewsFixture;

constexpr const char kConfigPath[] = "c:\\config.sys";

const std::vector<std::string>& kConfigTable = testing::ConfigSysValidationTable();

// --- View Results ----------------------------------------------------------------------------

struct LightsCase {
  const char* selected;  // versions, changes, validations
  std::vector<std::string> lights;
  std::vector<bool> enabled;
  int focus;
};

class ViewResultsLights : public ResultViewsFixture, public ::testing::WithParamInterface<LightsCase> {};

TEST_P(ViewResultsLights, ShowOneLightPerTestAndOnlyTheButtonsOfTestsThatRan) {
  const LightsCase& expected = GetParam();
  Run(expected.selected);
  OpenResults([&](Dialog& results) {
    EXPECT_EQ(results.caption(), "View Results");
    std::vector<std::string> lights;
    std::vector<bool> enabled;
    for (int test = 0; test < 3; ++test) {
      lights.push_back(results.item(106 + test).image());
      enabled.push_back(results.item(101 + test).enabled());
    }
    EXPECT_EQ(lights, expected.lights);
    EXPECT_EQ(enabled, expected.enabled);
    EXPECT_EQ(results.focus_id(), expected.focus);
    EXPECT_EQ(results.status_line()->text(), String(201));
    EXPECT_EQ(results.status_line()->rect().bottom(), results.client_size().height);
    ASSERT_TRUE(Click(results, 104));
  });
  EXPECT_EQ(main().status_line()->text(), String(103));
}

INSTANTIATE_TEST_SUITE_P(
    Selections, ViewResultsLights,
    ::testing::Values(
        LightsCase{"111", {"redlite", "yellite", "redlite"}, {true, true, true}, 101},
        LightsCase{"011", {"blklite", "yellite", "redlite"}, {false, true, true}, 102},
        LightsCase{"001", {"blklite", "blklite", "redlite"}, {false, false, true}, 103},
        LightsCase{"110", {"redlite", "yellite", "blklite"}, {true, true, false}, 101}),
    [](const auto& info) { return test::CaseName(info, info.param.selected); });

class ResultViewsTest : public ResultViewsFixture {
 protected:
  // The validation result file on the host.
  std::filesystem::path ValidationResults() {
    return *machine_.ToHost(context().results.validation_path);
  }
};

// Each button shows its help text when it has the focus and takes Enter as a press; Exit, Esc
// and the close box end the dialog; Help and F1 open context 25.
TEST_F(ResultViewsTest, ViewResultsButtonsShowTheirHelpAndTakeEnter) {
  Run();
  OpenResults([&](Dialog& results) {
    // The focus starts on Versions; each move shows the next button's text.
    const std::pair<int, int> help[] = {{102, 547}, {103, 549}, {104, 545}, {101, 548}, {105, 546}};
    for (const auto& [button, text] : help) {
      ASSERT_TRUE(FocusControl(results, button));
      EXPECT_EQ(results.status_line()->text(), String(text)) << button;
    }
    ASSERT_TRUE(PressKey(results, vk::kReturn));  // on Help
    ASSERT_TRUE(PressKey(results, vk::kF1));
    ASSERT_TRUE(FocusControl(results, 102));
    dialogs_.ExpectDialog(400, [](Dialog& changes) { ASSERT_TRUE(PressKey(changes, vk::kEscape)); });
    ASSERT_TRUE(PressKey(results, vk::kReturn));
    EXPECT_FALSE(results.ended());
    ASSERT_TRUE(PressKey(results, vk::kEscape));
  });
  EXPECT_EQ(HelpContexts(), (std::vector<int>{25, 25}));
  EXPECT_EQ(main().status_line()->text(), String(103));
}

// The file list has one row per file, the table merges both environment files' findings in
// line order, and the row of the first finding of the highest level is selected.
TEST_F(ResultViewsTest, ValidationResultsMergeTheFindingsOfAFileNamedTwice) {
  Run();
  OpenResults([&](Dialog& results) {
    OpenView(results, 103, 1000, [&](Dialog& view) {
      EXPECT_EQ(view.caption(), "Validation Results");
      EXPECT_EQ(view.GetDlgItemText(103), "&Validation information");
      EXPECT_EQ(Rows(view.item(102)), (std::vector<std::string>{" Critical\tc:\\config.sys"}));
      EXPECT_EQ(view.item(102).GetCurSel(), 0);
      EXPECT_EQ(Rows(view.item(104)), kConfigTable);
      EXPECT_EQ(view.item(104).GetCurSel(), 8);
      EXPECT_EQ(view.item(104).GetCaretIndex(), 8);
      EXPECT_EQ(view.item(104).tab_stops(), (std::vector<int>{45, 85}));
      EXPECT_GT(view.item(104).GetHorizontalExtent(), view.item(104).rect().width / 2);
      EXPECT_GT(view.item(102).GetHorizontalExtent(), 0);
      EXPECT_TRUE(view.item(107).IsUsable());
      EXPECT_EQ(view.status_line()->text(), String(501));
      EXPECT_EQ(view.status_line()->rect().height, 3 * view.base_units().y + 4);
      // Focus on the table shows the selected row's extended message.
      ASSERT_TRUE(FocusControl(view, 104));
      EXPECT_EQ(view.status_line()->text(), "ONE: One forbids BREAK.");
      ASSERT_TRUE(FocusControl(view, 102));
      EXPECT_EQ(view.status_line()->text(), String(501));
      const std::pair<int, int> help[] = {{105, 551}, {106, 552}, {107, 553}};
      for (const auto& [button, text] : help) {
        ASSERT_TRUE(FocusControl(view, button));
        EXPECT_EQ(view.status_line()->text(), String(text)) << button;
      }
      ASSERT_TRUE(Click(view, 106));
      ASSERT_TRUE(Click(view, 105));
    });
    ASSERT_TRUE(Click(results, 104));
  });
  EXPECT_EQ(HelpContexts(), (std::vector<int>{32}));
}

// The versions view is the same dialog with its own title and label and no Details; a row
// shows only the name of its environment file.
TEST_F(ResultViewsTest, VersionModeShowsTheVersionEntriesWithoutDetails) {
  Run();
  OpenResults([&](Dialog& results) {
    OpenView(results, 101, 1000, [&](Dialog& view) {
      EXPECT_EQ(view.caption(), "Versions");
      EXPECT_EQ(view.GetDlgItemText(103), "&Version information");
      EXPECT_FALSE(view.item(107).visible());
      EXPECT_EQ(view.status_line()->text(), String(301));
      EXPECT_EQ(Rows(view.item(102)), (std::vector<std::string>{" Error\tc:\\dos\\command.com"}));
      EXPECT_EQ(Rows(view.item(104)), (std::vector<std::string>{
                                          "c:\\dos\\command.com",
                                          " ",
                                          "Size: 5",
                                          " \tError:\tExpected: 99, Actual size is different.",
                                          "Datestamp: 06-01-94 08:00",
                                      }));
      EXPECT_EQ(view.item(104).GetCurSel(), 3);
      ASSERT_TRUE(SelectItem(view, 104, 2));
      EXPECT_EQ(view.status_line()->text(), "ONE");
      ASSERT_TRUE(SelectItem(view, 104, 1));
      EXPECT_EQ(view.status_line()->text(), String(503));
      // Enter on the list still opens the file viewer.
      ASSERT_TRUE(FocusControl(view, 102));
      ASSERT_TRUE(PressKey(view, vk::kReturn));
      EXPECT_EQ(OpenViewers(), (std::vector<std::string>{
                                   "KOR c:\\dos\\command.com \"c:\\dos\\command.com\" 80,160 400x400"}));
      ASSERT_TRUE(PressKey(view, vk::kF1));
      ASSERT_TRUE(PressKey(view, vk::kEscape));
    });
    EXPECT_TRUE(OpenViewers().empty());
    ASSERT_TRUE(PressKey(results, vk::kEscape));
  });
  EXPECT_EQ(HelpContexts(), (std::vector<int>{26}));
}

// Selecting a row of the validation table shows its extended message in the status line.
struct SelectionCase {
  int row;
  const char* status;  // nullptr: string 503
};

class ValidationRowSelection : public ResultViewsTest,
                               public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(ValidationRowSelection, ShowsTheRowsExtendedMessage) {
  Run("001");
  OpenResults([&](Dialog& results) {
    OpenView(results, 103, 1000, [&](Dialog& view) {
      ASSERT_TRUE(SelectItem(view, 104, GetParam().row));
      const char* status = GetParam().status;
      EXPECT_EQ(view.status_line()->text(), status == nullptr ? String(503) : std::string(status));
      ASSERT_TRUE(PressKey(view, vk::kEscape));
    });
    ASSERT_TRUE(PressKey(results, vk::kEscape));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ValidationRowSelection,
    ::testing::Values(SelectionCase{0, nullptr}, SelectionCase{1, nullptr},
                      SelectionCase{2, "ONE: No further information available."},
                      SelectionCase{3, "ONE: One needs the 386 section."},
                      SelectionCase{4, "ONE: No further information available."},
                      SelectionCase{5, "TWO: Two only asks for FILES."},
                      SelectionCase{6, "ONE: One wants more files."},
                      SelectionCase{8, "ONE: One forbids BREAK."}),
    [](const auto& info) {
      return test::CaseName(info, "row", info.param.row, info.param.status == nullptr ? "503" : "message");
    });

// One file viewer at a time: each Details, double-click or Enter replaces it, and the view
// closes it when it ends.
TEST_F(ResultViewsTest, TheFileViewerIsReplacedAndClosedWithTheView) {
  Run("001");
  const std::string viewer = std::string("KOR ") + kConfigPath + " \"" + kConfigPath + "\" 80,160 400x400";
  OpenResults([&](Dialog& results) {
    OpenView(results, 103, 1000, [&](Dialog& view) {
      ASSERT_TRUE(Click(view, 107));
      EXPECT_EQ(OpenViewers(), (std::vector<std::string>{viewer}));
      ASSERT_TRUE(DoubleClickItem(view, 104, 4));
      ASSERT_TRUE(DoubleClickItem(view, 102, 0));
      EXPECT_EQ(OpenViewers(), (std::vector<std::string>{viewer}));
      EXPECT_EQ(dialogs_.viewers().open().front()->number, 3);
      ASSERT_TRUE(Click(view, 105));
    });
    EXPECT_TRUE(OpenViewers().empty());
    ASSERT_TRUE(Click(results, 104));
  });
}

// Changes: the monitored file, its change result file as the table, the environment files
// that monitor it, and the three viewers at their places on the screen.
TEST_F(ResultViewsTest, ChangesShowTheResultFileAndOpenTheThreeViewers) {
  Run("010");
  OpenResults([&](Dialog& results) {
    OpenView(results, 102, 400, [&](Dialog& view) {
      EXPECT_EQ(view.caption(), "Changes");
      EXPECT_EQ(Rows(view.item(102)), (std::vector<std::string>{" Warning:\tc:\\autoexec.bat"}));
      EXPECT_EQ(Rows(view.item(104)),
                (std::vector<std::string>{"c:\\autoexec.bat", "", "Del line 1:\t\"@ECHO OFF\""}));
      EXPECT_EQ(view.item(104).tab_stops(), (std::vector<int>{45, 85}));
      EXPECT_EQ(view.item(104).GetHorizontalExtent(), 128 * view.base_units().x);
      EXPECT_TRUE(view.item(107).enabled());
      EXPECT_EQ(view.status_line()->text(), String(401));
      EXPECT_EQ(view.status_line()->rect().height, view.base_units().y + 4);
      ASSERT_TRUE(FocusControl(view, 104));
      EXPECT_EQ(view.status_line()->text(),
                "This file was monitored as the result of the following KOR files: ONE.KOR;TWO.KOR;");
      const std::pair<int, int> help[] = {{105, 402}, {106, 403}, {107, 404}};
      for (const auto& [button, text] : help) {
        ASSERT_TRUE(FocusControl(view, button));
        EXPECT_EQ(view.status_line()->text(), String(text)) << button;
      }
      const std::string result_file = context().settings.work_directory +
                                      context().lists.monitors.head().entries[0].result_file_name;
      const std::vector<std::string> viewers = {
          "VORN " + result_file + " \"Changes found\" 80,60 320x240",
          "VORN c:\\vorn\\work\\autoexec.bat \"Archived version\" 160,120 320x240",
          "VORN c:\\autoexec.bat \"c:\\autoexec.bat\" 240,180 320x240",
      };
      ASSERT_TRUE(Click(view, 107));
      EXPECT_EQ(OpenViewers(), viewers);
      ASSERT_TRUE(DoubleClickItem(view, 104, 2));
      ASSERT_TRUE(FocusControl(view, 102));
      ASSERT_TRUE(PressKey(view, vk::kReturn));
      EXPECT_EQ(OpenViewers(), viewers);
      EXPECT_EQ(dialogs_.viewers().open().front()->number, 7);
      EXPECT_EQ(dialogs_.viewers().open().front()->document.lines,
                (std::vector<std::string>{"c:\\autoexec.bat", "", "Del line 1:\t\"@ECHO OFF\""}));
      ASSERT_TRUE(Click(view, 106));
      ASSERT_TRUE(Click(view, 105));
    });
    EXPECT_TRUE(OpenViewers().empty());
    ASSERT_TRUE(Click(results, 104));
  });
  EXPECT_EQ(HelpContexts(), (std::vector<int>{29}));
}

// A result file that cannot be read leaves its view closed; the others still open.
TEST_F(ResultViewsTest, AResultFileThatCannotBeReadLeavesTheViewClosed) {
  Run();
  std::filesystem::remove(ValidationResults());
  OpenResults([&](Dialog& results) {
    ASSERT_TRUE(Click(results, 103));  // no dialog: an unexpected one fails the test
    OpenView(results, 101, 1000, [](Dialog& view) { ASSERT_TRUE(PressKey(view, vk::kEscape)); });
    ASSERT_TRUE(Click(results, 104));
  });
}

// A view that cannot be shown is reported and changes nothing; the run's results stay.
TEST_F(ResultViewsTest, AViewThatCannotBeShownIsReported) {
  std::erase_if(templates_.dialogs, [](const DialogTemplate& source) { return source.name.number() == 1000; });
  Run();
  host_.ExpectMessageBox(Answer::kOk, String(8101), String(8100));
  OpenResults([&](Dialog& results) {
    ASSERT_TRUE(Click(results, 103));
    OpenView(results, 102, 400, [](Dialog& view) { ASSERT_TRUE(PressKey(view, vk::kEscape)); });
    ASSERT_TRUE(Click(results, 104));
  });
  EXPECT_EQ(context().run.outcomes[2], 3);
}

// A record that cannot be parsed ends the reading of its entry's block; the blocks of the
// other entries on the chain are still read.
TEST_F(ResultViewsTest, AnUnparsableRecordEndsThatEntrysReading) {
  Run("001");
  std::string bytes;
  {
    std::ifstream in(ValidationResults(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t heading = bytes.find("2,-1,0,0,FILES=30");
  ASSERT_NE(heading, std::string::npos);
  bytes.replace(heading, 9, "2;-1;0;0;");  // the same length, so every offset stays right
  std::ofstream(ValidationResults(), std::ios::binary | std::ios::trunc) << bytes;
  OpenResults([&](Dialog& results) {
    OpenView(results, 103, 1000, [](Dialog& view) {
      EXPECT_EQ(Rows(view.item(104)), (std::vector<std::string>{
                                          "c:\\config.sys",
                                          " ",
                                          "Line ?????:\t[386Enh]",
                                          " \tError:\tRequired section not found.",
                                          "Line 00002:\tFILES=30",
                                          " \tError:\t'files' should  be less than '20'.",
                                      }));
      EXPECT_EQ(view.item(104).GetCurSel(), 3);
      ASSERT_TRUE(PressKey(view, vk::kEscape));
    });
    ASSERT_TRUE(PressKey(results, vk::kEscape));
  });
}

}  // namespace
}  // namespace vorn
