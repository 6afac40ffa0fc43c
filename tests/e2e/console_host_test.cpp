// vorncheck's console host: interrupts taken during a run, though pumps look for them only now
// and then.
#include "checker/console_host.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace vorn {
namespace {

// Runs a test with the process's signal mask as it was, whatever WatchInterrupts blocked.
class ConsoleInterruptTest : public ::testing::Test {
 protected:
  ConsoleInterruptTest() { ::sigprocmask(SIG_SETMASK, nullptr, &mask_); }
  ~ConsoleInterruptTest() override {
    const struct timespec no_wait {};
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    while (::sigtimedwait(&interrupt, nullptr, &no_wait) > 0) {
    }
    ::sigprocmask(SIG_SETMASK, &mask_, nullptr);
    std::fclose(err_);
  }

  std::FILE* err_ = std::tmpfile();
  RunData run_;
  sigset_t mask_{};
};

TEST_F(ConsoleInterruptTest, AnInterruptRightAfterAPumpIsTakenByALaterOne) {
  ConsoleHost console(err_, {.quiet = true});
  run_.state = RunState::kRunning;
  console.WatchInterrupts(run_);
  console.PumpEvents();  // has just looked: nothing pending
  ASSERT_EQ(::raise(SIGINT), 0);
  // A run pumps with every step; the interrupt is taken well within this.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (run_.state == RunState::kRunning && std::chrono::steady_clock::now() < give_up) {
    console.PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(run_.state, RunState::kCancelled);
}

TEST_F(ConsoleInterruptTest, AQuestionTakesAPendingInterruptAtOnce) {
  ConsoleHost console(err_, {.yes_to_all = true, .quiet = true});
  run_.state = RunState::kRunning;
  console.WatchInterrupts(run_);
  console.PumpEvents();
  ASSERT_EQ(::raise(SIGINT), 0);
  MessageBoxRequest question;
  question.text = "Create it?";
  question.caption = "VORN PRO";
  question.buttons = MessageButtons::kYesNoCancel;
  EXPECT_EQ(console.MessageBox(question), Answer::kCancel);
  EXPECT_EQ(run_.state, RunState::kCancelled);
}

}  // namespace
}  // namespace vorn
