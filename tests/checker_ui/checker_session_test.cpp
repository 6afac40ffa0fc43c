/*
 * Exercises the ways a checker's start can go: beside a running copy, without usable settings,
 * without a lock, and with automatic processing. Each test opens a session on the fixture's
 * machine and starts it with a lock directory below scratch_, then looks at the answer, the
 * message boxes and the open dialogs. A refused start must return false and leave no window of its
 * own.
 */
#include "checker/ui/checker_session.h"

#include <gtest/gtest.h>

#include "checker_ui/checker_ui_fixture.h"

namespace vorn {
namespace {

class CheckerSessionTest : public testing::CheckerUiFixture {
 protected:
  // A second start of the program on the same machine.
  bool StartAnother(std::function<bool()> raise_running) {
    std::unique_ptr<CheckerSession> another = CheckerSession::Open(Platform());
    CheckerStart start;
    // The same directory that StartOptions gives the first session, so both starts compete for one
    // lock. With another directory the second start would not meet the first.
    start.lock_directory = scratch_ / "locks";
    start.raise_running = std::move(raise_running);
    return another->Start(start);
  }
};

TEST_F(CheckerSessionTest, ASecondCheckerOfTheMachineRaisesTheFirstOrIsRefused) {
  ASSERT_TRUE(Start(ShowState::kMinimized));
  int raised = 0;
  EXPECT_FALSE(StartAnother([&] {
    ++raised;
    session().RaiseMainWindow();
    return true;
  }));
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(host_.boxes().empty());
  EXPECT_EQ(main().show_state(), ShowState::kNormal);

  host_.ExpectMessageBox(Answer::kOk, "VORN PRO", "Cannot start more than one copy of VORN PRO");
  EXPECT_FALSE(StartAnother([] { return false; }));
  EXPECT_EQ(host_.boxes().back().request.icon, MessageIcon::kExclamation);
  // Only the first one opened a window.
  EXPECT_EQ(dialogs_.open_dialogs().size(), 1u);

  session_.reset();
  EXPECT_TRUE(Start());  // the lock went with the first checker
}

TEST_F(CheckerSessionTest, AStartWithoutSettingsEndsBeforeAnyWindow) {
  Write("C:\\VORN\\VORN.CFG", "");
  // Opened by hand, because the fixture's Start would first write ini_ and cfg_ and so undo the
  // empty VORN.CFG.
  session_ = CheckerSession::Open(Platform());
  ASSERT_NE(session_, nullptr);
  host_.ExpectMessageBox(Answer::kOk, "Unable to run VORN PRO", "VORN.INI file not found.");
  CheckerStart start;
  start.lock_directory = scratch_ / "locks";
  EXPECT_FALSE(session_->Start(start));
  EXPECT_TRUE(dialogs_.open_dialogs().empty());
}

TEST_F(CheckerSessionTest, ALockThatCannotBeHadIsReported) {
  std::filesystem::create_directories(scratch_ / "open");
  std::filesystem::permissions(scratch_ / "open", std::filesystem::perms::all);
  Write("C:\\VORN\\VORN.INI", ini_);
  Write("C:\\VORN\\VORN.CFG", cfg_);
  session_ = CheckerSession::Open(Platform());
  host_.ExpectMessageBox(Answer::kOk, "VORN PRO", "only copy running on this machine");
  CheckerStart start;
  start.lock_directory = scratch_ / "open";
  EXPECT_FALSE(session_->Start(start));
  EXPECT_TRUE(dialogs_.open_dialogs().empty());
}

TEST_F(CheckerSessionTest, AutomaticProcessingClicksProcessOnceTheLoopRuns) {
  cfg_ += "[automatic_processing]\nenable_auto_processing=1\n";
  ASSERT_TRUE(Start());
  EXPECT_TRUE(context().run.automatic);
  // Start only marks the run as automatic; the processing dialog must not exist before Run. Run
  // then ends with -1, where a session left through the Exit command ends with 0.
  EXPECT_EQ(processing(), nullptr);
  EXPECT_EQ(session().Run(), -1);
  EXPECT_FALSE(context().run.automatic);
  EXPECT_EQ(main().item(106).image(), "grnlite");
}

}  // namespace
}  // namespace vorn
