/*
 * Tests what happens when the checker is left: by the Exit command, the main window's close box,
 * Windows ending its session, or a close the program posts itself. Most tests first perform a run,
 * so that result files and lists exist, and then leave with or without changed settings. Leaving
 * may ask whether to save; a Cancel or a failed save must keep the window, the result files and
 * the lists as they are, except for the program's own close.
 */
#include "checker/ui/exit_routine.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/safe_write.h"

#include "checker_ui/checker_ui_fixture.h"
#include "support/case_name.h"

namespace vorn {
namespace {

class ExitRoutineTest : public testing::CheckerUiFixture {
 protected:
  // After a run, so that there are result files to delete and lists to drop.
  void StartAndRun() {
    // A failed ASSERT here ends this helper but not the test that called it.
    ASSERT_TRUE(Start());
    RunTests();
    ASSERT_FALSE(context().results.version_path.empty());
    ASSERT_FALSE(Names("C:\\VORN\\WORK").empty());
  }
  // The flag is what makes leaving ask about saving. The archive value is the trace to look for in
  // VORN.CFG, which has no such key at the start.
  void ChangeSettings() {
    context().settings.archive = "daily";
    context().settings.configuration_changed = true;
  }
  bool Closed() { return session().windows().main_window() == nullptr; }
};

TEST_F(ExitRoutineTest, ExitWritesTheSelectionsEndsTheSessionAndTheLoop) {
  StartAndRun();
  ASSERT_TRUE(Click(main(), 103));  // versions off
  ASSERT_TRUE(ChooseCommand(main(), 1005));
  EXPECT_TRUE(Closed());
  // Exit has already ended the session, so Run returns at once with the loop's exit code 0.
  EXPECT_EQ(session().Run(), 0);
  EXPECT_EQ(Key("general", "versions", "C:\\VORN\\VORN.INI"), "0");
  EXPECT_EQ(Key("general", "changes", "C:\\VORN\\VORN.INI"), "0");
  EXPECT_EQ(Key("general", "validations", "C:\\VORN\\VORN.INI"), "0");
  EXPECT_TRUE(Names("C:\\VORN\\WORK").empty());
  EXPECT_TRUE(context().lists.versions.empty());
  EXPECT_TRUE(host_.boxes().empty());  // nothing changed: nothing asked
}

TEST_F(ExitRoutineTest, ACancelledChangesPassArchivesNothingAtExit) {
  std::string rules = testing::EnvironmentFile("C:\\DOS\\COMMAND.COM=1, 0, 0, 5, 2", true);
  // Puts C:\CONFIG.SYS before the end mark, 6 being the length of MN_END. The changes pass then
  // has a second file after AUTOEXEC.BAT, during which it can be cancelled.
  rules.replace(rules.find("MN_END"), 6, "C:\\CONFIG.SYS\nMN_END");
  Write("C:\\KOR\\DEMO.KOR", rules);
  Write("C:\\CONFIG.SYS", "FILES=30\r\n");
  cfg_.replace(cfg_.find("[general]\n"), 10, "[general]\narchive=always\n");
  Write("C:\\VORN\\WORK\\autoexec.bat", "PATH C:\\\r\n");  // the archived copy differs
  ASSERT_TRUE(Start());
  // Cancel is pressed once AUTOEXEC.BAT was found changed, as CONFIG.SYS comes up.
  host_.SetPumpHook([&] {
    if (context().run.running() && context().run.shown_path.find("config.sys") != std::string::npos) {
      context().run.state = RunState::kCancelled;
    }
  });
  RunTests();
  host_.SetPumpHook({});
  // The setting still asks for archiving, so the unchanged copy below is due to the cancelled pass
  // and not to the setting.
  ASSERT_EQ(context().settings.archive, "always");
  ASSERT_EQ(Read("C:\\LOGS\\CHANGES.LOG").find("PATH C:\\DOS"), std::string::npos);  // discarded
  ASSERT_TRUE(ChooseCommand(main(), 1005));
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Read("C:\\VORN\\WORK\\autoexec.bat"), "PATH C:\\\r\n");
  EXPECT_EQ(Read("C:\\LOGS\\CHANGES.LOG").find("archived"), std::string::npos);
}

struct SaveCase {
  Answer answer;
  bool closed;
  const char* archive;  // in VORN.CFG afterwards
};

class SaveQuestionTest : public ExitRoutineTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveQuestionTest, ChangedSettingsAreOfferedForSaving) {
  const SaveCase& c = GetParam();
  StartAndRun();
  ChangeSettings();
  host_.ExpectMessageBox(c.answer, "Save Configuration Changes",
                         "You have made changes to your VORN PRO configuration.  Do you wish to save these changes?");
  // Result files and lists go exactly when the window does. No closes without writing, and Cancel
  // leaves everything for further work.
  EXPECT_EQ(CloseWindow(main()), c.closed);
  EXPECT_EQ(Closed(), c.closed);
  EXPECT_EQ(Key("general", "archive", "C:\\VORN\\VORN.CFG"), c.archive);
  EXPECT_EQ(Names("C:\\VORN\\WORK").empty(), c.closed);
  EXPECT_EQ(context().lists.versions.empty(), c.closed);
  EXPECT_EQ(host_.beeps().back(), Beep::kQuestion);
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestionTest,
                         ::testing::Values(SaveCase{Answer::kYes, true, "daily"},
                                           SaveCase{Answer::kNo, true, "<none>"},
                                           SaveCase{Answer::kCancel, false, "<none>"}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.answer == Answer::kYes  ? "yes"
                                 : p.answer == Answer::kNo ? "no"
                                                           : "cancel");
    });

TEST_F(ExitRoutineTest, TheQuestionIsAskedOnceForOneClose) {
  StartAndRun();
  ChangeSettings();
  // One answer is queued, so a second question during the same close would fail the test as an
  // unexpected box.
  host_.ExpectMessageBox(Answer::kNo, "Save Configuration Changes");
  ASSERT_TRUE(ChooseCommand(main(), 1005));
  EXPECT_TRUE(Closed());
  EXPECT_EQ(host_.boxes().size(), 1u);
}

TEST_F(ExitRoutineTest, ASaveThatFailsKeepsTheWindowOpen) {
  StartAndRun();
  ChangeSettings();
  // The real write steps with only the rename replaced. It fails with EACCES, so the settings file
  // is not exchanged for the new one and the save reports failure.
  SafeWriteSteps failing = SafeWriteSteps::Real();
  failing.rename = [](const char*, const char*) {
    errno = EACCES;
    return -1;
  };
  profiles_.SetWriteSteps(failing);
  host_.ExpectMessageBox(Answer::kYes, "Save Configuration Changes");
  host_.ExpectMessageBox(Answer::kOk, "VORN PRO", "Your changes have not been saved.");
  ASSERT_TRUE(ChooseCommand(main(), 1005));
  EXPECT_FALSE(Closed());
  // The flag must survive the failed save, or the next close would drop the changes without
  // asking.
  EXPECT_TRUE(context().settings.configuration_changed);
  EXPECT_FALSE(Names("C:\\VORN\\WORK").empty());
}

TEST_F(ExitRoutineTest, WindowsEndingTheSessionGetsTheAnswer) {
  StartAndRun();
  ChangeSettings();
  host_.ExpectMessageBox(Answer::kCancel, "Save Configuration Changes");
  // Cancel refuses the end of the Windows session and leaves the question open, so the next
  // request asks again. No then agrees, and the result files are deleted.
  EXPECT_FALSE(session().QueryEndSession());
  host_.ExpectMessageBox(Answer::kNo, "Save Configuration Changes");
  EXPECT_TRUE(session().QueryEndSession());
  EXPECT_TRUE(Names("C:\\VORN\\WORK").empty());
}

// The close that ends an automatic run closes whatever the user answers, and still leaves no
// result file behind.
TEST_F(ExitRoutineTest, AClosePostedByTheProgramClosesWhateverTheAnswer) {
  StartAndRun();
  ChangeSettings();
  host_.ExpectMessageBox(Answer::kCancel, "Save Configuration Changes");
  // Close differs from CloseWindow in the tests above, where the answer Cancel keeps the window
  // open. The changes are still not saved.
  main().Close();
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(Names("C:\\VORN\\WORK").empty());
  EXPECT_EQ(Key("general", "archive", "C:\\VORN\\VORN.CFG"), "<none>");
}

}  // namespace
}  // namespace vorn
