/*
 * Opens the About dialog through the main window's command and checks its texts and images against
 * the loaded configuration, and also the message shown when the dialog cannot be opened. The
 * lambda given to ExpectDialog acts as the user, so it is queued before the command and must close
 * the dialog.
 */
#include "checker/ui/about_dialog.h"

#include <gtest/gtest.h>

#include "checker_ui/checker_ui_fixture.h"

namespace vorn {
namespace {

class AboutDialogTest : public testing::CheckerUiFixture {};

TEST_F(AboutDialogTest, ShowsTheVersionAndTheProviderOfTheConfiguration) {
  ASSERT_TRUE(Start());
  dialogs_.ExpectDialog(100, [](Dialog& about) {
    EXPECT_EQ(about.caption(), "About VORN PRO");
    EXPECT_EQ(about.GetDlgItemText(102), "Version 2.00.06");
    EXPECT_EQ(about.GetDlgItemText(103), "Provided by: ");
    EXPECT_EQ(about.GetDlgItemText(104), "Vorn Ltd\n1 Main Street\nSpringfield\n");
    EXPECT_EQ(about.GetDlgItemText(106), "Call 555-0100");
    EXPECT_EQ(about.item(121).image(), "vornlogo");
    EXPECT_EQ(about.item(122).image(), "vornname");
    ASSERT_TRUE(Click(about, 1));
  });
  ASSERT_TRUE(ChooseCommand(main(), 1017));
  EXPECT_EQ(dialogs_.transcript().back(), "modal 100 \"About VORN PRO\" -> 1");
}

// The configuration is replaced before Start reads it. The three provider lines each keep their
// line break, so empty ones leave three breaks.
TEST_F(AboutDialogTest, AConfigurationWithoutProviderShowsEmptyLines) {
  cfg_ = "[general]\nkor1=C:\\KOR\\DEMO.KOR\n";
  ASSERT_TRUE(Start());
  dialogs_.ExpectDialog(100, [](Dialog& about) {
    EXPECT_EQ(about.GetDlgItemText(104), "\n\n\n");
    EXPECT_EQ(about.GetDlgItemText(106), "");
    ASSERT_TRUE(CloseWindow(about));
  });
  ASSERT_TRUE(ChooseCommand(main(), 1017));
}

TEST_F(AboutDialogTest, ADialogThatCannotBeShownIsReported) {
  ASSERT_TRUE(Start());
  // Only this copy loses template 100; the broken dialogs use it through a host of their own and
  // share the remaining services with the session.
  ResourceTemplates without_about = templates_;
  std::erase_if(without_about.dialogs, [](const DialogTemplate& d) { return d.name.Matches(100); });
  HeadlessDialogHost dialogs(host_, machine_, without_about);
  CheckerDialogs checker_dialogs = session().dialogs();
  CheckerDialogs broken{dialogs, checker_dialogs.strings, checker_dialogs.help, checker_dialogs.help_hook};
  host_.ExpectMessageBox(Answer::kOk, "System Error", "Unable to display view");
  ShowAbout(context(), broken, &main());
  EXPECT_EQ(host_.boxes().back().request.icon, MessageIcon::kStop);
  EXPECT_EQ(host_.boxes().back().request.modality, MessageModality::kSystem);
  EXPECT_EQ(session().help().current(), 21);
}

}  // namespace
}  // namespace vorn
