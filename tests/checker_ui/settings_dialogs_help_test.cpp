// What every dialog of the File and Options menus shares: its help context while it is open
// (F1), the main window's again afterwards, and Esc as Cancel that changes nothing.
#include <gtest/gtest.h>

#include "checker_ui/settings_dialog_fixture.h"

namespace vorn {
namespace {

using testing::CaseName;

// One row per menu dialog: the command sent to the main window, the number of the dialog that has
// to open, its caption and the context F1 asks for. The KorFiles row sends 1001, expects dialog
// 300 and context 35 there.
struct MenuDialogCase {
  const char* name;
  int command;
  int dialog;
  const char* caption;
  int help_context;
};

class MenuDialogTest : public testing::SettingsDialogFixture,
                       public ::testing::WithParamInterface<MenuDialogCase> {};

TEST_P(MenuDialogTest, HelpOpensItsContextAndEscCancels) {
  const MenuDialogCase& c = GetParam();
  StartWithResults();
  // The transcript is compared as a whole below, so anything recorded during the start and the run
  // has to be dropped first.
  host_.ClearEvents();
  Choose(c.command, c.dialog, [this, &c](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), c.caption);
    EXPECT_EQ(dialog.owner(), &main());
    ASSERT_TRUE(PressKey(dialog, vk::kF1));
    ASSERT_TRUE(PressKey(dialog, vk::kEscape));
    EXPECT_TRUE(dialog.ended());
    EXPECT_EQ(dialog.result(), 0);
  });
  // With the dialog gone, F1 has to give the main window's context 21 again, not the one the
  // dialog used.
  ASSERT_TRUE(PressKey(main(), vk::kF1));
  EXPECT_EQ(host_.Transcript(), (std::vector<std::string>{"help VORNPRO.HLP context " + std::to_string(c.help_context),
                                                          "help VORNPRO.HLP context 21"}));
  EXPECT_FALSE(context().settings.configuration_changed);
  EXPECT_FALSE(context().settings.initialization_changed);
  // Compares with the result file that StartWithResults noted, so a cancelled dialog that
  // discarded the run would show here.
  EXPECT_TRUE(ResultsKept());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MenuDialogTest,
    ::testing::Values(MenuDialogCase{"KorFiles", 1001, 300, "Configured Environment Files", 35},
                      MenuDialogCase{"Preferences", 1006, 1200, "Preferences", 43},
                      MenuDialogCase{"Logging", 1007, 600, "Configure Logging", 47},
                      MenuDialogCase{"AutomaticProcessing", 1008, 1300, "Configure Automatic Processing", 49},
                      MenuDialogCase{"Utilities", 1009, 1400, "Configure Utilities", 51}),
    CaseName{});

}  // namespace
}  // namespace vorn
