#pragma once
// The checker with its own result views, without a screen, on the machine of
// result_views_machine.h. Run() performs the tests that are selected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "checker_ui/checker_machine.h"
#include "checker_ui/result_views_machine.h"
#include "dialogs/headless_dialog_host.h"
#include "dialogs/user_input.h"
#include "platform/headless_host.h"

namespace vorn::testing {

class ResultViewsFixture : public ::testing::Test, public CheckerMachine {
 protected:
  ResultViewsFixture() : dialogs_(host_, machine_, templates_) {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << "fault: " << text; });
    cfg_ = LayOutResultViewsMachine(*this);
  }
  ~ResultViewsFixture() override {
    session_.reset();
    EXPECT_EQ(host_.unused_answers(), 0u) << "scripted answers left over";
    EXPECT_EQ(dialogs_.unused_expectations(), 0u) << "expected dialogs did not open";
  }

  // Starts the checker with the tests selected (versions, changes, validations) and runs them.
  void Run(std::string_view selected = "111") {
    ini_ += std::string("versions=") + selected[0] + "\nchanges=" + selected[1] +
            "\nvalidations=" + selected[2] + "\n";
    WriteSettingsFiles();
    session_ = CheckerSession::Open(Platform(dialogs_, nullptr));
    ASSERT_NE(session_, nullptr);
    ASSERT_TRUE(session_->Start(StartOptions()));
    ASSERT_TRUE(Click(main(), 1));
    session_->Run();
  }
  Dialog& main() { return *session_->windows().main_window(); }
  CheckerContext& context() { return session_->context(); }

  // Clicks Results; script runs in View Results (800).
  void OpenResults(std::function<void(Dialog&)> script) {
    dialogs_.ExpectDialog(800, std::move(script));
    ASSERT_TRUE(Click(main(), 102));
  }
  // From View Results, opens the view behind button (101-103) as template name.
  void OpenView(Dialog& results, int button, int name, std::function<void(Dialog&)> script) {
    dialogs_.ExpectDialog(name, std::move(script));
    ASSERT_TRUE(Click(results, button));
  }

  static std::vector<std::string> Rows(const Control& list) {
    std::vector<std::string> rows;
    for (const ListItem& item : list.items()) rows.push_back(item.text);
    return rows;
  }
  std::vector<int> HelpContexts() const {
    std::vector<int> contexts;
    for (const HostEvent& event : host_.events()) {
      if (const auto* help = std::get_if<HelpEvent>(&event)) contexts.push_back(help->context);
    }
    return contexts;
  }
  // The viewers open now: title and place.
  std::vector<std::string> OpenViewers() const {
    std::vector<std::string> open;
    for (const TextViewer* viewer : dialogs_.viewers().open()) {
      const Rect& at = viewer->request.rect;
      open.push_back(viewer->request.name + " " + viewer->request.path + " \"" + viewer->request.title + "\" " +
                     std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(at.width) + "x" +
                     std::to_string(at.height));
    }
    return open;
  }

  HeadlessHost host_;
  HeadlessDialogHost dialogs_;
  std::unique_ptr<CheckerSession> session_;
};

}  // namespace vorn::testing
