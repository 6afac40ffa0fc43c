/*
 * Checks the Preferences dialog: what it shows, when OK is allowed, and which changes reach the
 * settings. Each test prepares cfg_ or ini_ before starting the checker, then passes Choose() a
 * script that works inside dialog 1200 when command 1006 opens it. The settings are compared after
 * the dialog has closed. The names and the work directory belong to the initialization file and
 * the archive rule to the configuration file, and each has its own changed flag. Another work
 * directory also discards the results of an earlier run.
 */
#include "checker/ui/settings/preferences_dialog.h"

#include <gtest/gtest.h>

#include "checker_ui/settings_dialog_fixture.h"

namespace vorn {
namespace {

using testing::CaseName;

class PreferencesTest : public testing::SettingsDialogFixture {};

TEST_F(PreferencesTest, ShowsTheSettingsWithTheFocusOnCancel) {
  // Ten characters is the length of "[general]\n", so this puts the archive key right under the
  // section header and keeps the rest. It works only while cfg_ begins with exactly that header.
  cfg_.replace(0, 10, "[general]\narchive=weekly\n");
  ini_ = "[general]\nuser_name=Ada\nmachine_name=PC7\nwork_directory=c:\\vorn\\work\\\n";
  ASSERT_TRUE(Start());
  Choose(1006, 1200, [this](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Preferences");
    EXPECT_EQ(dialog.GetDlgItemText(104), "Ada");
    EXPECT_EQ(dialog.GetDlgItemText(106), "PC7");
    EXPECT_EQ(dialog.GetDlgItemText(108), "c:\\vorn\\vorn.ini");
    EXPECT_EQ(dialog.GetDlgItemText(110), "c:\\vorn\\vorn.cfg");
    // The setting ends in a backslash, but the field shows the directory without it.
    EXPECT_EQ(dialog.GetDlgItemText(112), "c:\\vorn\\work");
    EXPECT_TRUE(dialog.item(112).read_only());
    EXPECT_EQ(dialog.IsDlgButtonChecked(116), 1);
    EXPECT_EQ(dialog.focus_id(), 2);
    EXPECT_EQ(dialog.status_line()->text(), String(623));
    ASSERT_TRUE(FocusControl(dialog, 106));
    EXPECT_EQ(dialog.status_line()->text(), String(625));
    ASSERT_TRUE(FocusControl(dialog, 113));
    EXPECT_EQ(dialog.status_line()->text(), String(641));
    ASSERT_TRUE(PressKey(dialog, vk::kF1));
    ASSERT_TRUE(Click(dialog, 2));
  });
  EXPECT_FALSE(context().settings.initialization_changed);
  EXPECT_FALSE(context().settings.configuration_changed);
  ASSERT_FALSE(host_.events().empty());
  // F1 pressed inside the dialog must be the last event recorded, so closing with Cancel adds
  // none.
  EXPECT_EQ(host_.Transcript().back(), "help VORNPRO.HLP context 43");
}

// The machine name is a std::string because two cases build it from a run of blanks; the other
// texts are literals.
struct NamesCase {
  const char* name;
  const char* user;
  std::string machine;
  bool ok_enabled;
};

class OkEnablingTest : public PreferencesTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(OkEnablingTest, OkWaitsForBothNames) {
  const NamesCase& c = GetParam();
  ASSERT_TRUE(Start());
  Choose(1006, 1200, [&c](Dialog& dialog) {
    ASSERT_TRUE(EditText(dialog, 104, c.user));
    ASSERT_TRUE(EditText(dialog, 106, c.machine));
    EXPECT_EQ(dialog.item(1).enabled(), c.ok_enabled);
    // The dialog opens with the focus on Cancel, so the focus is moved to an edit field before
    // Enter is tried as OK.
    ASSERT_TRUE(FocusControl(dialog, 106));
    PressKey(dialog, vk::kReturn);  // Enter stands for OK, and is no way round it
    EXPECT_EQ(dialog.ended(), c.ok_enabled);
    // Where OK is disabled the dialog is still open after Enter and is left through Cancel, so the
    // machine name stays PC7.
    if (!dialog.ended()) {
      ASSERT_TRUE(Click(dialog, 2));
    }
  });
  // An accepted name is stored as typed, leading blanks included.
  EXPECT_EQ(context().settings.machine_name, c.ok_enabled ? c.machine : "PC7");
}

// Blanks and tabs alone do not count as a name, and only the first 40 characters are considered.
// After 39 blanks the x is the 40th character and enables OK; after 40 blanks it is the 41st and
// does not.
INSTANTIATE_TEST_SUITE_P(
    Names, OkEnablingTest,
    ::testing::Values(NamesCase{"Both", "Ada", "PC8", true},
                      NamesCase{"BlankPcName", "Ada", "", false},
                      NamesCase{"PcNameOfBlanks", "Ada", "  \t ", false},
                      NamesCase{"BlankUserName", " ", "PC8", false},
                      NamesCase{"CharacterAfter40Blanks", "Ada", std::string(40, ' ') + "x", false},
                      NamesCase{"CharacterAfter39Blanks", "Ada", std::string(39, ' ') + "x", true}),
    CaseName{});

struct ArchiveCase {
  const char* name;
  const char* archive;  // the cfg's value
  int checked;          // the button checked at first; 0 for none
  int click;            // 0 for none
  const char* applied;
};

class ArchiveButtonTest : public PreferencesTest, public ::testing::WithParamInterface<ArchiveCase> {};

TEST_P(ArchiveButtonTest, TheButtonOfTheSettingIsCheckedAndTheOneClickedApplies) {
  const ArchiveCase& c = GetParam();
  cfg_.replace(0, 10, std::string("[general]\narchive=") + c.archive + "\n");
  ASSERT_TRUE(Start());
  Choose(1006, 1200, [&c](Dialog& dialog) {
    // Buttons 114 to 118 stand for always, daily, weekly, monthly and on_request. The loop checks
    // all five, so a second checked button would fail the test as well.
    for (int id = 114; id <= 118; ++id) EXPECT_EQ(dialog.IsDlgButtonChecked(id), id == c.checked ? 1 : 0) << id;
    if (c.click != 0) {
      ASSERT_TRUE(Click(dialog, c.click));
    }
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_EQ(context().settings.archive, c.applied);
  // Picking a button marks the configuration as changed only if the value differs. AlwaysKept
  // presses OK on an unchanged "always" and must leave the flag clear.
  EXPECT_EQ(context().settings.configuration_changed, std::string(c.archive) != c.applied);
  EXPECT_FALSE(context().settings.initialization_changed);
}

// "never" has no button of its own: nothing is checked at first, and OK without a click must keep
// "never" instead of falling back to one of the five.
INSTANTIATE_TEST_SUITE_P(Archive, ArchiveButtonTest,
                         ::testing::Values(ArchiveCase{"AlwaysKept", "always", 114, 0, "always"},
                                           ArchiveCase{"MonthlyToDaily", "monthly", 117, 115, "daily"},
                                           ArchiveCase{"OnRequestToWeekly", "on_request", 118, 116, "weekly"},
                                           ArchiveCase{"NeverHasNoButton", "never", 0, 0, "never"},
                                           ArchiveCase{"NeverToAlways", "never", 0, 114, "always"}),
                         CaseName{});

struct DirectoryCase {
  const char* name;
  const char* user;             // typed, or nullptr
  const char* up_to;            // the directory picked through Browse, or nullptr
  const char* work_directory;   // afterwards
  bool discarded;
};

class WorkDirectoryTest : public PreferencesTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(WorkDirectoryTest, OnlyAnotherWorkDirectoryDiscardsTheResults) {
  const DirectoryCase& c = GetParam();
  // Starts with the results of a run present, so that keeping and discarding them can be told
  // apart at the end.
  StartWithResults();
  Choose(1006, 1200, [this, &c](Dialog& dialog) {
    if (c.user != nullptr) {
      ASSERT_TRUE(TypeText(dialog, 104, c.user));
    }
    if (c.up_to != nullptr) {
      // Has to be queued before the click on Browse (113), which opens dialog 500 and runs this
      // script.
      dialogs_.ExpectDialog(500, [&c](Dialog& directories) {
        EXPECT_EQ(directories.GetDlgItemText(107), "c:\\vorn\\work");
        // Converted to std::string because comparing two char pointers would compare addresses.
        // Double-clicking the first entry moves from c:\vorn\work up to c:\vorn; the other case
        // presses OK where the dialog opened.
        if (std::string(c.up_to) == "c:\\vorn") {
          ASSERT_TRUE(DoubleClickItem(directories, 104, 0));
        }
        ASSERT_TRUE(Click(directories, 1));
      });
      ASSERT_TRUE(Click(dialog, 113));
      EXPECT_EQ(dialog.GetDlgItemText(112), c.up_to);
    }
    ASSERT_TRUE(Click(dialog, 1));
  });
  EXPECT_EQ(context().settings.work_directory, c.work_directory);
  EXPECT_EQ(context().settings.user_name, c.user != nullptr ? c.user : "Ada");
  // Either a new user name or another directory sets the flag, but the name alone must not cost
  // the user the results.
  EXPECT_EQ(context().settings.initialization_changed, c.user != nullptr || c.discarded);
  if (c.discarded) {
    EXPECT_TRUE(ResultsDiscarded());
  } else {
    EXPECT_TRUE(ResultsKept());
  }
}

// Picking c:\vorn\work again gives the same setting once the trailing backslash is added, so it
// counts as no change.
INSTANTIATE_TEST_SUITE_P(
    Changes, WorkDirectoryTest,
    ::testing::Values(DirectoryCase{"UserNameOnly", "Grace", nullptr, "c:\\vorn\\work\\", false},
                      DirectoryCase{"AnotherDirectory", nullptr, "c:\\vorn", "c:\\vorn\\", true},
                      DirectoryCase{"TheSameDirectoryPicked", nullptr, "c:\\vorn\\work", "c:\\vorn\\work\\", false}),
    CaseName{});

TEST_F(PreferencesTest, CancelAndEscLeaveEverything) {
  StartWithResults();
  for (const bool escape : {false, true}) {
    Choose(1006, 1200, [escape](Dialog& dialog) {
      // One edit concerns the initialization file and the other the configuration file, so both
      // changed flags are put to the test in each round.
      ASSERT_TRUE(TypeText(dialog, 104, "Grace"));
      ASSERT_TRUE(Click(dialog, 114));
      if (escape) {
        ASSERT_TRUE(PressKey(dialog, vk::kEscape));
      } else {
        ASSERT_TRUE(Click(dialog, 2));
      }
    });
  }
  EXPECT_EQ(context().settings.user_name, "Ada");
  EXPECT_EQ(context().settings.archive, "on_request");
  EXPECT_FALSE(context().settings.initialization_changed);
  EXPECT_FALSE(context().settings.configuration_changed);
  EXPECT_TRUE(ResultsKept());
}

}  // namespace
}  // namespace vorn
