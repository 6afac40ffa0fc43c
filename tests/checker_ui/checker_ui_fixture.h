#pragma once
// The checker program without a screen, on the machine of checker_machine.h: a headless
// dialog host on which an unexpected box, dialog or fault fails the test, and result views
// that count their openings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checker_ui/checker_machine.h"
#include "dialogs/headless_dialog_host.h"
#include "dialogs/user_input.h"
#include "platform/headless_host.h"

namespace vorn::testing {

class CheckerUiFixture : public ::testing::Test, public CheckerMachine {
 protected:
  CheckerUiFixture() : dialogs_(host_, machine_, templates_) {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << "fault: " << text; });
  }
  ~CheckerUiFixture() override {
    session_.reset();
    EXPECT_EQ(host_.unused_answers(), 0u) << "scripted answers left over";
    EXPECT_EQ(dialogs_.unused_expectations(), 0u) << "expected dialogs did not open";
  }

  // Writes the settings files and starts the program; false when the start-up ended it.
  bool Start(ShowState show_state = ShowState::kNormal) {
    WriteSettingsFiles();
    session_ = CheckerSession::Open(Platform());
    return session_ != nullptr && session_->Start(StartOptions(show_state));
  }
  CheckerPlatform Platform() { return CheckerMachine::Platform(dialogs_, &views_); }

  CheckerSession& session() { return *session_; }
  CheckerContext& context() { return session_->context(); }
  // The open main window (a test that closed it must not ask for it).
  Dialog& main() { return *session_->windows().main_window(); }
  Dialog* processing() { return dialogs_.FindDialog(900); }
  // Presses Process and lets the idle loop perform the run.
  void RunTests() {
    ASSERT_TRUE(Click(main(), 1));
    session_->Run();
  }

  HeadlessHost host_;
  HeadlessDialogHost dialogs_;
  CountingResultViews views_;
  std::unique_ptr<CheckerSession> session_;
};

}  // namespace vorn::testing
