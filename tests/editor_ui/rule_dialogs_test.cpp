/*
 * Checks the dialogs that edit one file, section or line rule, run on a headless host without the
 * rules window. Each dialog test scripts the user's steps with ExpectDialog and only then calls
 * the edit function, which plays the script while the dialog is open; afterwards the test reads
 * the RuleFields it passed in. The edit functions return 1 when the dialog ends with OK and 0 when
 * it is cancelled. The flag rules behind the line dialog's boxes are tested apart, on a free
 * function that needs no dialog.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/rules/file_rule_dialog.h"
#include "editor/ui/rules/line_rule_dialog.h"
#include "editor/ui/rules/section_rule_dialog.h"
#include "editor_ui/rules_fixture.h"

namespace vorn {
namespace {

class RuleDialogsTest : public testing::RulesFixture {};

TEST_F(RuleDialogsTest, TheFileDialogRefusesANameThePathCheckRefuses) {
  RuleFields fields;
  dialogs_.ExpectDialog(1500, [this](Dialog& d) {
    EXPECT_EQ(d.caption(), "Add File");
    EXPECT_FALSE(d.item(kIdOk).enabled());
    ASSERT_TRUE(TypeText(d, file_item::kName, "C:CONFIG.SYS"));
    // Focus leaves the name first, so finding it on the name again after OK proves that the
    // refusal moved it there.
    ASSERT_TRUE(FocusControl(d, file_item::kRequired));
    ASSERT_TRUE(Click(d, kIdOk));
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(d.GetDlgItemText(file_item::kHint), "ERROR: Begin the directory name with a backslash.");
    EXPECT_EQ(d.focus_id(), file_item::kName);
    EXPECT_EQ(host_.beeps(), std::vector<Beep>{Beep::kQuestion});
    // The refused OK left the dialog open, so the same script can correct the name and press OK
    // again. The accepted name comes back in lower case.
    ASSERT_TRUE(EditText(d, file_item::kName, "C:\\CONFIG.SYS"));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ASSERT_EQ(EditFileRule(services_, nullptr, fields, true), 1);
  EXPECT_EQ(fields.name, "c:\\config.sys");
}

struct BrowseCase {
  const char* name;
  // The second member tells whether the path is wanted: with false, C:\WINDOWS\WIN.INI is shown as
  // WIN.INI.
  SelectedFile chosen;
  std::string shown;
};

class FileBrowseTest : public RuleDialogsTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(FileBrowseTest, BrowseFillsTheNameFromTheChosenFile) {
  RuleFields fields;
  fields.name = "c:\\dos\\old.sys";
  // Queued before the dialog opens, because the recording frame fails the test when it is asked
  // for a file and has none left.
  frame_.chosen_files.push_back(GetParam().chosen);
  // GetParam is static, so the lambda can read the case without capturing the test object.
  dialogs_.ExpectDialog(1500, [](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(kIdOk), "&OK");  // editing a file
    ASSERT_TRUE(Click(d, file_item::kBrowse));
    EXPECT_EQ(d.GetDlgItemText(file_item::kName), GetParam().shown);
    // OK follows the name field: the path with a blank in it leaves the field empty, and OK must
    // then be disabled.
    EXPECT_EQ(d.item(kIdOk).enabled(), !GetParam().shown.empty());
    ASSERT_TRUE(Click(d, kIdCancel));
  });
  EXPECT_EQ(EditFileRule(services_, nullptr, fields, false), 0);
  // The old name is split at its last backslash into a start directory and a preset file name,
  // which the recording frame joins with a bar.
  EXPECT_EQ(frame_.selections, std::vector<std::string>{"c:\\dos|old.sys"});
  EXPECT_EQ(fields.name, "c:\\dos\\old.sys");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileBrowseTest,
    ::testing::Values(BrowseCase{"WithItsPath", {"C:\\WINDOWS\\WIN.INI", true}, "C:\\WINDOWS\\WIN.INI"},
                      BrowseCase{"NameAndExtensionOnly", {"C:\\WINDOWS\\WIN.INI", false}, "WIN.INI"},
                      BrowseCase{"ABlankLeavesItEmpty", {"C:\\MY FILES\\A.INI", true}, ""}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.name); });

TEST_F(RuleDialogsTest, OptionalDisablesAndClearsTheNotificationPart) {
  RuleFields fields;
  fields.name = "[boot]";
  fields.level = 1;
  dialogs_.ExpectDialog(1600, [](Dialog& d) {
    EXPECT_EQ(d.caption(), "Edit Section Name");
    EXPECT_EQ(d.GetDlgItemText(section_item::kHint), "Enter the name of the section (e.g. [BOOT])");
    EXPECT_EQ(d.GetDlgItemText(section_item::kNotificationFrame), "Section Not Found");
    EXPECT_EQ(d.IsDlgButtonChecked(section_item::kWarning), 1);
    ASSERT_TRUE(Click(d, section_item::kOptional));
    EXPECT_EQ(d.GetDlgItemText(section_item::kNotificationFrame), "Notification");
    for (const int id : {section_item::kError, section_item::kWarning, section_item::kOk, section_item::kMessage}) {
      EXPECT_FALSE(d.item(id).enabled()) << id;
    }
    EXPECT_EQ(d.IsDlgButtonChecked(section_item::kWarning), 0);
    // Forbidden brings the notification part back with Warning checked, so the level was
    // remembered while Optional had the buttons cleared and disabled.
    ASSERT_TRUE(Click(d, section_item::kForbidden));
    EXPECT_EQ(d.GetDlgItemText(section_item::kNotificationFrame), "Section Found");
    EXPECT_EQ(d.IsDlgButtonChecked(section_item::kWarning), 1);
    ASSERT_TRUE(Click(d, section_item::kError));
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ASSERT_EQ(EditSectionRule(services_, nullptr, fields, false), 1);
  EXPECT_EQ(fields.requirement, 'f');
  // The rule came in with level 1, Warning; the click on Error made it 2.
  EXPECT_EQ(fields.level, 2);
  EXPECT_TRUE(editor_.settings.modified);
}

struct FlagCase {
  const char* name;
  std::uint32_t before;
  int box;
  bool checked;
  std::uint32_t after;
};

class LineFlagTest : public ::testing::TestWithParam<FlagCase> {};

TEST_P(LineFlagTest, TheBoxesKeepTheFlagsConsistent) {
  const FlagCase& c = GetParam();
  EXPECT_EQ(ToggleLineFlag(c.before, c.box, c.checked), c.after);
}

// The cases show the bits: Device is the pair 0x06, Call 0x08, Loadhigh 0x10, the path name 0x20
// and Equal 0x80. Checking Device on 0x58 drops 0x08 and 0x10, keeps 0x40 and adds 0x06, which
// gives 0x46. Equal drops Device and Call but leaves Loadhigh, so 0x1E becomes 0x90.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineFlagTest,
    ::testing::Values(FlagCase{"DeviceSetsBothBitsAndClearsCallAndLoadhigh", 0x58, line_item::kDevice, true, 0x46},
                      FlagCase{"DeviceClearedClearsBoth", 0x26, line_item::kDevice, false, 0x20},
                      FlagCase{"CallClearsDeviceAndLoadhigh", 0x36, line_item::kCall, true, 0x28},
                      FlagCase{"LoadhighClearsDeviceAndCall", 0x8E, line_item::kLoadHigh, true, 0x90},
                      FlagCase{"EqualClearsDeviceAndCall", 0x1E, line_item::kEqual, true, 0x90},
                      FlagCase{"PathnameStandsAlone", 0x12, line_item::kPathName, true, 0x32},
                      FlagCase{"UpperBitsStayAsRead", 0x10000, line_item::kEqual, true, 0x10080}),
    [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

TEST_F(RuleDialogsTest, TheLineDialogShowsItsPlaceAndEnablesTheBoxesByTheFlags) {
  RuleFields fields;
  dialogs_.ExpectDialog(1400, [](Dialog& d) {
    EXPECT_EQ(d.GetDlgItemText(line_item::kFile), "config.sys");
    // The empty section name passed to EditLineRule is shown as a single blank.
    EXPECT_EQ(d.GetDlgItemText(line_item::kSectionLabel), " ");
    EXPECT_FALSE(d.item(line_item::kBrowse).enabled());
    ASSERT_TRUE(TypeText(d, line_item::kText, "HIMEM.SYS"));
    ASSERT_TRUE(Click(d, line_item::kDevice));
    EXPECT_FALSE(d.item(line_item::kCall).enabled());
    EXPECT_FALSE(d.item(line_item::kLoadHigh).enabled());
    EXPECT_FALSE(d.item(line_item::kEqual).enabled());
    EXPECT_TRUE(d.item(line_item::kPathName).enabled());
    ASSERT_TRUE(Click(d, line_item::kPathName));
    ASSERT_TRUE(Click(d, line_item::kOptional));
    EXPECT_TRUE(d.item(line_item::kMessage).enabled());  // the line's stays usable
    ASSERT_TRUE(Click(d, kIdOk));
  });
  ASSERT_EQ(EditLineRule(services_, nullptr, fields, true, "config.sys", ""), 1);
  // 0x06 for the Device pair plus 0x20 for the path name box.
  EXPECT_EQ(fields.flags, 0x26u);
  EXPECT_EQ(fields.requirement, 'o');
  EXPECT_EQ(frame_.help_contexts, std::vector<int>{84});
}

}  // namespace
}  // namespace vorn
