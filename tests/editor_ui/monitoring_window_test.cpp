/*
 * Exercises the list of monitored files: adding by typed name or by browsing, editing by double
 * click, and the enabling of menu and toolbar commands. A test starts the editor with some monitor
 * lines, activates the monitoring child, and then opens dialogs over it whose scripts were queued
 * beforehand. Results are read back from the window's list, the document's monitors and the
 * modified flag. Where browsing is tested, a second dialog is opened from within the first one's
 * script.
 */
#include <gtest/gtest.h>

#include "editor/ui/frame/toolbar.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn {
namespace {

using testing::EditorUiFixture;

class MonitoringWindowTest : public EditorUiFixture {
 protected:
  // Call this before window() or Add: window() dereferences the monitoring child, and Add sends
  // its command to the running frame. Files a test needs for browsing are written before it.
  void StartWith(std::string_view monitor_lines) {
    ASSERT_TRUE(StartOn("", monitor_lines));
    frame_window_.ActivateChild(*monitoring());
  }
  Dialog& window() { return *monitoring(); }
  // Queues the script first, then sends the Add command and processes pending work, so the list
  // can be checked as soon as it returns.
  void Add(std::function<void(Dialog&)> script) {
    dialogs_.ExpectDialog(editor_dialog::kMonitorFile, std::move(script));
    frame().Command(monitor_command::kAdd);
    dialogs_.ProcessPending();
  }
};

struct NameCase {
  const char* name;
  std::string typed;
  std::string hint;  // empty: accepted
};

class MonitorNameTest : public MonitoringWindowTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(MonitorNameTest, TheNameIsTestedAsAPathToAFile) {
  const NameCase& c = GetParam();
  StartWith("WIN.INI\r\n");
  Add([&](Dialog& dialog) {
    EXPECT_TRUE(TypeText(dialog, 102, c.typed));
    EXPECT_TRUE(Click(dialog, kIdOk));
    if (c.hint.empty()) {
      EXPECT_TRUE(dialog.ended());
      return;
    }
    // After a refusal the name field has the focus again and the dialog stays open, so the script
    // has to cancel it.
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(dialog.status_line()->text(), c.hint);
    EXPECT_EQ(dialog.focus_id(), 102);
    EXPECT_TRUE(Click(dialog, kIdCancel));
  });
  // The document starts with WIN.INI alone, so an accepted name makes two monitors and a refused
  // one leaves one.
  EXPECT_EQ(editor().settings.modified, c.hint.empty());
  EXPECT_EQ(document().monitors.size(), c.hint.empty() ? 2u : 1u);
}

// A name may come with or without a path. AUTOEXECS has nine characters before the dot, one over
// the limit of eight, and A:AUTOEXEC.BAT is refused because no backslash follows the drive.
INSTANTIATE_TEST_SUITE_P(
    Names, MonitorNameTest,
    ::testing::Values(NameCase{"PathGiven", "C:\\AUTOEXEC.BAT", ""}, NameCase{"BareName", "SYSTEM.INI", ""},
                      NameCase{"Wildcard", "*.INI", "ERROR: VORN PRO does not support wildcard characters \"*  ?\""},
                      NameCase{"DriveWithoutBackslash", "A:AUTOEXEC.BAT",
                               "ERROR: Begin the directory name with a backslash."},
                      NameCase{"NameTooLong", "AUTOEXECS.BAT",
                               "ERROR: File name too long. Maximum length is eight characters."}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(MonitoringWindowTest, APathGoesToTheFirstListInLowerCaseAndIsSelected) {
  StartWith("WIN.INI\r\n");
  Add([](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Monitor Files - Add");
    // OK is disabled while the name field is still empty and becomes available once text is typed.
    EXPECT_FALSE(dialog.item(kIdOk).enabled());
    EXPECT_TRUE(TypeText(dialog, 102, "C:\\AUTOEXEC.BAT"));
    EXPECT_TRUE(dialog.item(kIdOk).enabled());
    EXPECT_TRUE(PressKey(dialog, vk::kReturn));
  });
  // The new entry has a path, so it comes before the bare win.ini although it was added later.
  // That makes it row 0, the row checked as selected next.
  EXPECT_EQ(Items(window()), (std::vector<std::string>{"c:\\autoexec.bat", "win.ini"}));
  EXPECT_EQ(window().item(102).GetSelItems(), (std::vector<int>{0}));
  EXPECT_EQ(window().item(102).tab_stops(), (std::vector<int>{2}));
}

TEST_F(MonitoringWindowTest, AnEditWithoutAChangeStillMarksTheDocumentModified) {
  StartWith("WIN.INI\r\n");
  dialogs_.ExpectDialog(editor_dialog::kMonitorFile, [](Dialog& dialog) {
    EXPECT_EQ(dialog.caption(), "Monitor Files - Edit");
    EXPECT_EQ(dialog.GetDlgItemText(102), "win.ini");
    EXPECT_TRUE(Click(dialog, kIdOk));
  });
  // Double-clicking an entry opens the same dialog template as Add, this time with the Edit
  // caption and the entry's name filled in.
  ASSERT_TRUE(DoubleClickItem(window(), 102, 0));
  dialogs_.ProcessPending();
  EXPECT_TRUE(editor().settings.modified);
  EXPECT_EQ(StatusField(102), "Modified");
}

TEST_F(MonitoringWindowTest, WithoutEntriesEditAndDeleteAreGrayedAndTheirButtonsDisabled) {
  StartWith("");
  // Menu and toolbar have to agree: with an empty list there is nothing to edit or delete, while
  // Add stays available in both.
  const Menu& menu = frame().ChildMenu(ChildWindow::kMonitoring);
  EXPECT_TRUE(menu.IsCommandEnabled(monitor_command::kAdd));
  EXPECT_FALSE(menu.IsCommandEnabled(monitor_command::kEdit));
  EXPECT_FALSE(menu.IsCommandEnabled(monitor_command::kDelete));
  EXPECT_FALSE(menu.IsCommandEnabled(monitor_command::kErrorMessages));
  EXPECT_TRUE(frame().toolbar().IsEnabled(toolbar_button::kAdd));
  EXPECT_FALSE(frame().toolbar().IsEnabled(toolbar_button::kEdit));
  EXPECT_FALSE(frame().toolbar().IsEnabled(toolbar_button::kDelete));
  // Del is a key of the grayed Delete: it does nothing.
  ASSERT_TRUE(FocusControl(window(), 102));
  EXPECT_TRUE(PressKey(window(), vk::kDelete));
  dialogs_.ProcessPending();
}

TEST_F(MonitoringWindowTest, BrowsingSeveralFilesAddsThemAllWithTheirPaths) {
  Write("C:\\WINDOWS\\WIN.INI", "[windows]\r\n");
  Write("C:\\WINDOWS\\SYSTEM.INI", "[boot]\r\n");
  StartWith("");
  Add([this](Dialog& dialog) {
    // The file dialog opens on top of the Add dialog, so its script is queued here, before the
    // click on 103 that brings it up.
    dialogs_.ExpectDialog(editor_dialog::kFileSelection, [](Dialog& files) {
      EXPECT_EQ(files.caption(), "File Selection - Monitoring");
      // Typing a directory name and pressing Return moves into that directory instead of choosing
      // anything; field 1088 then shows the new place.
      EXPECT_TRUE(TypeText(files, 1152, "WINDOWS"));
      EXPECT_TRUE(PressKey(files, vk::kReturn));
      EXPECT_EQ(files.GetDlgItemText(1088), "c:\\windows");
      // One missing name refuses the whole line, even though SYSTEM.INI exists, and the message
      // gives the missing file with its full path.
      EXPECT_TRUE(TypeText(files, 1152, "SYSTEM.INI NOFILE.INI"));
      EXPECT_TRUE(PressKey(files, vk::kReturn));
      EXPECT_FALSE(files.ended());
      EXPECT_EQ(files.status_line()->text(), "C:\\WINDOWS\\NOFILE.INI: file not found");
      EXPECT_TRUE(TypeText(files, 1152, "SYSTEM.INI WIN.INI"));
      EXPECT_TRUE(PressKey(files, vk::kReturn));
    });
    EXPECT_TRUE(Click(dialog, 103));
    // Choosing several files finishes the Add dialog without a click on its OK.
    EXPECT_TRUE(dialog.ended());
  });
  EXPECT_EQ(Items(window()), (std::vector<std::string>{"c:\\windows\\system.ini", "c:\\windows\\win.ini"}));
  // Both added entries are selected, not just the last.
  EXPECT_EQ(window().item(102).GetSelItems(), (std::vector<int>{0, 1}));
  EXPECT_TRUE(editor().settings.modified);
}

TEST_F(MonitoringWindowTest, BrowsingOneFileWithoutIncludePathFillsTheNameOnly) {
  Write("C:\\CONFIG.SYS", "FILES=30\r\n");
  StartWith("");
  Add([this](Dialog& dialog) {
    dialogs_.ExpectDialog(editor_dialog::kFileSelection, [](Dialog& files) {
      // After this click the chosen file comes back as config.sys, without its directory.
      EXPECT_TRUE(Click(files, 1039));
      // The row is looked up by its text, so the test does not depend on the file's place in the
      // list.
      EXPECT_TRUE(SelectItem(files, 1120, files.item(1120).FindStringExact(-1, "config.sys")));
      EXPECT_TRUE(Click(files, kIdOk));
    });
    EXPECT_TRUE(Click(dialog, 103));
    // A single file just fills the name field and the Add dialog stays open, so OK is still needed
    // to add the entry.
    EXPECT_FALSE(dialog.ended());
    EXPECT_EQ(dialog.GetDlgItemText(102), "config.sys");
    EXPECT_TRUE(Click(dialog, kIdOk));
  });
  EXPECT_EQ(Items(window()), (std::vector<std::string>{"config.sys"}));
}

}  // namespace
}  // namespace vorn
