/*
 * Drives the dialog that asks for the user and machine names while the checker starts. Each test
 * sets the ini text before Start, and where the dialog is due it registers a script for dialog
 * 1600 first, because the script runs inside Start. The checks afterwards look at the names in the
 * settings, and at whether they reached VORN.INI or are still marked as unsaved.
 */
#include "checker/ui/user_identification_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/safe_write.h"

#include "checker_ui/checker_ui_fixture.h"

namespace vorn {
namespace {

class UserIdentificationTest : public testing::CheckerUiFixture {};

TEST_F(UserIdentificationTest, AnUnknownUserIsAskedAtStartUntilBothNamesAreGiven) {
  ini_ = "[general]\nwork_directory=c:\\vorn\\work\n";
  dialogs_.ExpectDialog(1600, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.GetDlgItemText(106), "Version 2.00.06");
    EXPECT_EQ(dialog.GetDlgItemText(108), "Vorn Ltd\n1 Main Street\nSpringfield\n");
    EXPECT_EQ(dialog.owner(), session_->windows().main_window());

    host_.ExpectMessageBox(Answer::kOk, "User required title", "User required");
    // Blanks alone count as no name: the box appears, the dialog stays open and the focus goes
    // back to the user field.
    ASSERT_TRUE(TypeText(dialog, 102, "   "));
    ASSERT_TRUE(Click(dialog, 1));
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(dialog.focus_id(), 102);

    ASSERT_TRUE(TypeText(dialog, 102, "Grace"));
    // The user name is now good, so the check gets as far as the machine name, which is still
    // empty.
    host_.ExpectMessageBox(Answer::kOk, "Machine required title", "Machine required");
    EXPECT_FALSE(CloseWindow(dialog));  // the close box checks as OK does
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(dialog.focus_id(), 104);

    ASSERT_TRUE(PressKey(dialog, vk::kEscape));  // there is no leaving without the names
    EXPECT_FALSE(dialog.ended());

    ASSERT_TRUE(TypeText(dialog, 104, "Front desk"));
    ASSERT_TRUE(Click(dialog, 1));
    EXPECT_TRUE(dialog.ended());
  });
  ASSERT_TRUE(Start());
  EXPECT_EQ(context().settings.user_name, "Grace");
  EXPECT_EQ(context().settings.machine_name, "Front desk");
  EXPECT_EQ(Key("general", "user_name", "C:\\VORN\\VORN.INI"), "Grace");
  EXPECT_EQ(Key("general", "machine_name", "C:\\VORN\\VORN.INI"), "Front desk");
  // The names went to the ini file at once, so nothing is left to save.
  EXPECT_FALSE(context().settings.initialization_changed);
  // One beep for each of the two refusals; Esc adds none.
  EXPECT_EQ(host_.beeps(), (std::vector<Beep>{Beep::kExclamation, Beep::kExclamation}));
}

TEST_F(UserIdentificationTest, OnlyTheExactNameUnknownAsks) {
  // The lower-case word is taken as an ordinary user name. The machine name is missing too, yet no
  // dialog is expected.
  ini_ = "[general]\nuser_name=unknown\nwork_directory=c:\\vorn\\work\n";
  ASSERT_TRUE(Start());
  EXPECT_EQ(context().settings.user_name, "unknown");
}

TEST_F(UserIdentificationTest, NamesThatCannotBeWrittenStayToBeSaved) {
  ini_ = "[general]\nwork_directory=c:\\vorn\\work\n";
  dialogs_.ExpectDialog(1600, [this](Dialog& dialog) {
    SafeWriteSteps failing = SafeWriteSteps::Real();
    // Only the rename step fails, as on a read-only file system; the other steps stay real.
    failing.rename = [](const char*, const char*) {
      errno = EROFS;
      return -1;
    };
    profiles_.SetWriteSteps(failing);
    host_.ExpectMessageBox(Answer::kOk, "VORN PRO", "c:\\vorn\\vorn.ini");
    ASSERT_TRUE(TypeText(dialog, 102, "Grace"));
    ASSERT_TRUE(TypeText(dialog, 104, "PC1"));
    ASSERT_TRUE(Click(dialog, 1));
    EXPECT_TRUE(dialog.ended());
    // Put back before Start goes on, so that only the writing of the names fails.
    profiles_.SetWriteSteps(SafeWriteSteps::Real());
  });
  ASSERT_TRUE(Start());
  EXPECT_EQ(context().settings.user_name, "Grace");
  // The names are kept in memory and marked as changed, so they can still be saved later.
  EXPECT_TRUE(context().settings.initialization_changed);
}

}  // namespace
}  // namespace vorn
