/*
 * Drives the automatic processing settings dialog from a configuration text to the applied
 * settings. Each test adds its keys, starts the program and opens the dialog with a lambda that
 * checks the controls, clicks and closes it. Afterwards it compares the settings and the flag that
 * marks the configuration as changed, which is set only when a value really differs. Control 1
 * applies the choices and 2 drops them.
 */
#include "checker/ui/settings/automatic_processing_dialog.h"

#include <gtest/gtest.h>

#include "checker_ui/settings_dialog_fixture.h"

namespace vorn {
namespace {

using testing::CaseName;

class AutomaticProcessingTest : public testing::SettingsDialogFixture {
 protected:
  // Appends to the configuration text, so it has to be called before Start.
  void Configure(std::string_view keys) { cfg_ += "[automatic_processing]\n" + std::string(keys); }
};

struct StartupCase {
  const char* name;
  // -1 means no start with Windows, 1 a normal start and 0 a minimized one.
  int value;                 // run_at_windows_startup in VORN.CFG
  std::vector<int> clicks;   // on 105 and 106
  bool minimized_shown;
  int minimized_checked;
  int applied;
};

class StartupTest : public AutomaticProcessingTest, public ::testing::WithParamInterface<StartupCase> {};

// One number feeds two check boxes: 105 is checked for anything but -1, and 106, shown only then,
// is checked for 0.
TEST_P(StartupTest, RunMinimizedShowsOnlyWithRunAtStartup) {
  const StartupCase& c = GetParam();
  Configure("run_at_windows_startup=" + std::to_string(c.value) + "\n");
  ASSERT_TRUE(Start());
  Choose(1008, 1300, [&c](Dialog& dialog) {
    for (const int id : c.clicks) ASSERT_TRUE(Click(dialog, id)) << id;
    EXPECT_EQ(dialog.item(106).visible(), c.minimized_shown);
    EXPECT_EQ(dialog.IsDlgButtonChecked(105), c.minimized_shown ? 1 : 0);
    EXPECT_EQ(dialog.IsDlgButtonChecked(106), c.minimized_checked);
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_EQ(context().settings.run_at_windows_startup, c.applied);
  EXPECT_EQ(context().settings.configuration_changed, c.value != c.applied);
}

// Unchecking 105 also clears 106. Starting from 0, two clicks on 105 therefore end at 1 and not
// back at 0.
INSTANTIATE_TEST_SUITE_P(
    Values, StartupTest,
    ::testing::Values(StartupCase{"NoStaysNo", -1, {}, false, 0, -1},
                      StartupCase{"NormalShowsMinimizedUnchecked", 1, {}, true, 0, 1},
                      StartupCase{"MinimizedShowsMinimizedChecked", 0, {}, true, 1, 0},
                      StartupCase{"CheckingRunAtStartupGivesNormal", -1, {105}, true, 0, 1},
                      StartupCase{"UncheckingItHidesMinimized", 0, {105}, false, 0, -1},
                      StartupCase{"CheckedAgainMinimizedIsUnchecked", 0, {105, 105}, true, 0, 1},
                      StartupCase{"MinimizedFromNormal", 1, {106}, true, 1, 0},
                      StartupCase{"NormalFromMinimized", 0, {106}, true, 0, 1}),
    CaseName{});

struct ScheduleCase {
  const char* name;
  const char* configured;
  int selected;  // the row selected at first; -1 for none
  int pick;      // the row the user picks; -1 for none
  const char* applied;
};

class ScheduleTest : public AutomaticProcessingTest, public ::testing::WithParamInterface<ScheduleCase> {};

// "hourly" is not among the five rows, so no row is selected, and OK must keep the word instead of
// replacing it with a row. Picking row 1 replaces it with "daily".
TEST_P(ScheduleTest, AScheduleNotInTheListSelectsNothingAndIsKept) {
  const ScheduleCase& c = GetParam();
  Configure(std::string("changes=") + c.configured + "\n");
  ASSERT_TRUE(Start());
  Choose(1008, 1300, [this, &c](Dialog& dialog) {
    EXPECT_EQ(Rows(dialog, 110), (std::vector<std::string>{"always", "daily", "weekly", "monthly", "never"}));
    EXPECT_EQ(dialog.item(110).GetCurSel(), c.selected);
    EXPECT_EQ(dialog.item(108).GetCurSel(), 0);  // versions: "always" by default
    if (c.pick >= 0) {
      ASSERT_TRUE(SelectItem(dialog, 110, c.pick));
    }
    ASSERT_TRUE(Click(dialog, 1));
  });
  // Index 1 holds the schedule for changes and index 0 the one for versions, which has to stay
  // untouched.
  EXPECT_EQ(context().settings.schedules[1], c.applied);
  EXPECT_EQ(context().settings.schedules[0], "always");
  EXPECT_EQ(context().settings.configuration_changed, std::string(c.configured) != c.applied);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduleTest,
    ::testing::Values(ScheduleCase{"ListedKept", "weekly", 2, -1, "weekly"},
                      ScheduleCase{"ListedChanged", "weekly", 2, 4, "never"},
                      ScheduleCase{"UnlistedKept", "hourly", -1, -1, "hourly"},
                      ScheduleCase{"UnlistedReplacedByAPick", "hourly", -1, 1, "daily"}),
    CaseName{});

TEST_F(AutomaticProcessingTest, FlagsAndMaximizeApplyOnOkOnly) {
  Configure("enable_auto_processing=0\nterminate_upon_completion=1\nmaximize=on_warnings\n");
  ASSERT_TRUE(Start());
  // Cancel comes first, so the second pass also proves that the dropped clicks did not stay: it
  // finds the same starting values before it applies them with OK.
  for (const int close : {2, 1}) {
    Choose(1008, 1300, [this, close](Dialog& dialog) {
      EXPECT_EQ(dialog.IsDlgButtonChecked(103), 0);
      EXPECT_EQ(dialog.IsDlgButtonChecked(104), 1);
      EXPECT_EQ(dialog.IsDlgButtonChecked(114), 1);
      const std::pair<int, int> helps[] = {{103, 531}, {106, 544}, {112, 536}, {115, 539}, {2, 543}};
      // Control 106 is hidden until this click and could not take the focus in the loop below. The
      // click also accounts for the startup value 1 saved at the end.
      ASSERT_TRUE(Click(dialog, 105));  // shows 106
      for (const auto& [id, text] : helps) {
        ASSERT_TRUE(FocusControl(dialog, id)) << id;
        EXPECT_EQ(dialog.status_line()->text(), String(text)) << id;
      }
      ASSERT_TRUE(Click(dialog, 103));
      ASSERT_TRUE(Click(dialog, 104));
      ASSERT_TRUE(Click(dialog, 116));
      ASSERT_TRUE(Click(dialog, close));
    });
    const Settings& settings = context().settings;
    EXPECT_EQ(settings.enable_auto_processing, close == 1 ? 1 : 0);
    EXPECT_EQ(settings.terminate_upon_completion, close == 1 ? 0 : 1);
    EXPECT_EQ(settings.maximize, close == 1 ? "on_request" : "on_warnings");
    EXPECT_EQ(settings.configuration_changed, close == 1);
  }
  // The changes accepted with OK reach VORN.CFG only after this question is answered with Yes.
  host_.ExpectMessageBox(Answer::kYes, "Save Configuration Changes");
  ASSERT_TRUE(ChooseCommand(main(), 1005));
  EXPECT_EQ(Key("automatic_processing", "maximize", "C:\\VORN\\VORN.CFG"), "on_request");
  EXPECT_EQ(Key("automatic_processing", "run_at_windows_startup", "C:\\VORN\\VORN.CFG"), "1");
}

}  // namespace
}  // namespace vorn
