/*
 * Tests dialog 600, in which each of the three logs has a check box, a file name and a size limit.
 * A test starts the checker, edits the fields in a handler given to Choose, and reads the result
 * from the settings after the dialog has closed. OK checks the names before it applies anything,
 * so one bad name leaves all three logs as they were. The last test follows a change on through
 * the save question at exit into VORN.CFG.
 */
#include "checker/ui/settings/logging_dialog.h"

#include <gtest/gtest.h>

#include <variant>

#include "checker_ui/settings_dialog_fixture.h"

namespace vorn {
namespace {

using testing::CaseName;

class LoggingTest : public testing::SettingsDialogFixture {};

TEST_F(LoggingTest, ShowsTheThreeLogsAndAppliesWhatWasChanged) {
  // Turns the versions log off and gives the changes log a size of 70. What is left out shows the
  // defaults: switched on, and a size of 32000.
  cfg_.replace(cfg_.find("[logging]\n"), 10, "[logging]\nversions=0\nchanges_size=70\n");
  ASSERT_TRUE(Start());
  Choose(1007, 600, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Configure Logging");
    EXPECT_EQ(dialog.IsDlgButtonChecked(103), 0);
    EXPECT_EQ(dialog.IsDlgButtonChecked(107), 1);
    EXPECT_EQ(dialog.GetDlgItemText(108), "C:\\LOGS\\CHANGES.LOG");
    EXPECT_EQ(dialog.GetDlgItemText(106), "32000");
    EXPECT_EQ(dialog.GetDlgItemText(110), "70");
    // Each control with the string that the status line must show while it has the focus.
    const std::pair<int, int> helps[] = {{103, 649}, {108, 654}, {113, 659}, {114, 663}, {1, 665}};
    for (const auto& [id, text] : helps) {
      ASSERT_TRUE(FocusControl(dialog, id)) << id;
      EXPECT_EQ(dialog.status_line()->text(), String(text)) << id;
    }
    EXPECT_FALSE(TypeText(dialog, 110, "1k"));  // a number field takes digits only
    // A click reverses the box: the versions log goes from off to on, and the validations log
    // (111) from on to off.
    ASSERT_TRUE(Click(dialog, 103));
    ASSERT_TRUE(Click(dialog, 111));
    ASSERT_TRUE(TypeText(dialog, 112, "D:\\Data\\Valid.Log"));
    FileDialogResult picked{FileDialogResult::Status::kPicked, "C:\\LOGS\\NEW.LOG"};
    // The chosen path is put into the field in lower case at once, not only when OK applies it.
    host_.ExpectOpenFile(picked);
    ASSERT_TRUE(Click(dialog, 105));
    EXPECT_EQ(dialog.GetDlgItemText(104), "c:\\logs\\new.log");
    ASSERT_TRUE(Click(dialog, 1));
  });
  const Settings& settings = context().settings;
  EXPECT_EQ(settings.logs[0].enabled, 1);
  EXPECT_EQ(settings.logs[0].path, "c:\\logs\\new.log");
  EXPECT_EQ(settings.logs[1].enabled, 1);
  EXPECT_EQ(settings.logs[1].path, "C:\\LOGS\\CHANGES.LOG");  // not edited: as read
  EXPECT_EQ(settings.logs[2].enabled, 0);
  EXPECT_EQ(settings.logs[2].path, "d:\\data\\valid.log");
  EXPECT_TRUE(settings.configuration_changed);
  // Log settings belong to VORN.CFG, so the mark for VORN.INI stays clear.
  EXPECT_FALSE(settings.initialization_changed);

  const auto* picker = std::get_if<FilePickerEvent>(&host_.events().back());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->request.title, "Specify Log File");
  // The old path of the field is split into the directory and the name at which the chooser opens.
  // The directory must exist but the file need not, so a new log can be named.
  EXPECT_EQ(picker->request.initial_directory, "C:\\LOGS");
  EXPECT_EQ(picker->request.initial_name, "VERSIONS.LOG");
  EXPECT_EQ(picker->request.default_extension, "log");
  EXPECT_EQ(picker->request.filters.size(), 3u);
  EXPECT_TRUE(picker->request.options.path_must_exist);
  EXPECT_FALSE(picker->request.options.file_must_exist);
}

struct RefusalCase {
  const char* name;
  const char* typed;
  const char* message;
};

// Puts the typed name in place of "%s", as in "Relative path not allowed: C:CHANGES.LOG". The
// message must contain "%s": otherwise find gives npos and replace throws.
std::string FormatMessageOf(const char* message, const char* typed) {
  std::string text(message);
  return text.replace(text.find("%s"), 2, typed);
}

class LogNameRefusalTest : public LoggingTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LogNameRefusalTest, AnInvalidNameKeepsTheDialogOpenWithNothingApplied) {
  const RefusalCase& c = GetParam();
  ASSERT_TRUE(Start());
  Choose(1007, 600, [this, &c](Dialog& dialog) {
    // These three edits of the versions log are valid and are there to be lost. The bad name
    // belongs to the changes log, and if OK applied the logs one by one, the first would already
    // be altered when the second is refused.
    ASSERT_TRUE(Click(dialog, 103));
    ASSERT_TRUE(TypeText(dialog, 106, "100"));
    ASSERT_TRUE(TypeText(dialog, 104, "c:\\logs\\fine.log"));
    ASSERT_TRUE(TypeText(dialog, 108, c.typed));
    host_.ExpectMessageBox(Answer::kOk, "Error - Log File Name",
                           FormatMessageOf(c.message, c.typed));
    ASSERT_TRUE(Click(dialog, 1));
    EXPECT_FALSE(dialog.ended());
    // The focus goes to the field with the bad name, so that it can be corrected.
    EXPECT_EQ(dialog.focus_id(), 108);
    ASSERT_TRUE(Click(dialog, 2));
  });
  EXPECT_EQ(host_.boxes().back().request.icon, MessageIcon::kExclamation);
  EXPECT_EQ(host_.beeps().back(), Beep::kExclamation);
  const Settings& settings = context().settings;
  EXPECT_EQ(settings.logs[0].enabled, 1);
  EXPECT_EQ(settings.logs[0].path, "C:\\LOGS\\VERSIONS.LOG");
  EXPECT_EQ(settings.logs[0].max_size, 32000);
  EXPECT_FALSE(settings.configuration_changed);
}

// C:\LOGS\..\CHANGES.LOG has a drive and starts at the root, but its full form is C:\CHANGES.LOG,
// which is not what was typed. The machine has drives C: and D:, so a name on Q: gets the same
// message.
INSTANTIATE_TEST_SUITE_P(
    Names, LogNameRefusalTest,
    ::testing::Values(
        RefusalCase{"WithoutDrive", "LOGS\\CHANGES.LOG", "Name must include drive designation: %s"},
        RefusalCase{"RelativeToTheDrive", "C:CHANGES.LOG", "Relative path not allowed: %s"},
        RefusalCase{"NotInItsFullForm", "C:\\LOGS\\..\\CHANGES.LOG", "Invalid format: %s"},
        RefusalCase{"OnADriveThatIsNotThere", "Q:\\CHANGES.LOG", "Invalid format: %s"}),
    CaseName{});

// The text typed and the size then stored, which is the number modulo 65536.
struct SizeCase {
  const char* name;
  const char* typed;
  std::uint16_t stored;
};

class LogSizeTest : public LoggingTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(LogSizeTest, ASizeIsStoredAsItsSixteenBits) {
  ASSERT_TRUE(Start());
  Choose(1007, 600, [](Dialog& dialog) {
    ASSERT_TRUE(EditText(dialog, 114, GetParam().typed));
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_EQ(context().settings.logs[2].max_size, GetParam().stored);
  EXPECT_EQ(context().settings.logs[1].max_size, 32000);  // not edited
  // The mark follows the stored value, not the typing: entering 32000 again is no change.
  EXPECT_EQ(context().settings.configuration_changed, GetParam().stored != 32000);
}

// 70000 - 65536 leaves 4464, 65536 leaves 0, and 123456789012 leaves 6676 after 1883801 times
// 65536. An empty field counts as 0.
INSTANTIATE_TEST_SUITE_P(Sizes, LogSizeTest,
                         ::testing::Values(SizeCase{"Largest", "65535", 65535},
                                           SizeCase{"SeventyThousand", "70000", 4464},
                                           SizeCase{"OneAboveTheLargest", "65536", 0},
                                           SizeCase{"ManyDigits", "123456789012", 6676},
                                           SizeCase{"Unchanged", "32000", 32000},
                                           SizeCase{"Empty", "", 0}),
                         CaseName{});

TEST_F(LoggingTest, ALogChangeConfirmedAtExitReachesTheConfigurationFile) {
  ASSERT_TRUE(Start());
  Choose(1007, 600, [](Dialog& dialog) {
    // The file must receive the stored value 4464, not the 70000 typed. The click on 107 switches
    // the changes log off, which is written as 0.
    ASSERT_TRUE(TypeText(dialog, 110, "70000"));
    ASSERT_TRUE(Click(dialog, 107));
    ASSERT_TRUE(Click(dialog, 1));
  });
  host_.ExpectMessageBox(Answer::kYes, "Save Configuration Changes");
  ASSERT_TRUE(ChooseCommand(main(), 1005));
  EXPECT_EQ(Key("logging", "changes_size", "C:\\VORN\\VORN.CFG"), "4464");
  EXPECT_EQ(Key("logging", "changes", "C:\\VORN\\VORN.CFG"), "0");
}

}  // namespace
}  // namespace vorn
