#pragma once
// The checker with its own result views, without a screen, on one small machine: two
// environment files, ONE.KOR and TWO.KOR, both check C:\DOS\COMMAND.COM (ONE finds its size
// wrong), both monitor C:\AUTOEXEC.BAT, and both validate C:\CONFIG.SYS, whose FILES=30 line
// both match, each with a parameter rule it breaks and an extended message of its own; ONE also wants a
// [386Enh] section the file does not have and forbids BREAK. Run() performs the tests that are
// selected, after an archived AUTOEXEC.BAT with one line more than the current one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "checker_ui/checker_machine.h"
#include "dialogs/headless_dialog_host.h"
#include "dialogs/user_input.h"
#include "platform/headless_host.h"

namespace vorn::testing {

inline std::string ResultViewsKor(std::string_view name, std::string_view version_size,
                                  std::string_view rules, std::string_view messages) {
  return "[GENERAL]\nKOR_FORMAT=3.00\nKOR_NAME=" + std::string(name) +
         "\nKOR_EXTENDED_NAME=Rules\nKOR_VERSION=1.0\n"
         "[FILES1]\nENABLED=1\nFS_BEGIN\nc:\\dos\\command.com=1, 0, 0, " + std::string(version_size) +
         ", 2\nFS_END\n"
         "[MONITOR1]\nENABLED=1\nMN_BEGIN\nc:\\autoexec.bat\nMN_END\n"
         "[VALIDATE1]\nENABLED=1\nVA_BEGIN\n10|r|2|0|0|C:\\CONFIG.SYS|0|0|0|0|\n" + std::string(rules) +
         "VA_END\n[MESSAGES]\n" + std::string(messages);
}

class ResultViewsFixture : public ::testing::Test, public CheckerMachine {
 protected:
  ResultViewsFixture() : dialogs_(host_, machine_, templates_) {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << "fault: " << text; });
    Write("C:\\CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=30\r\nBREAK=ON\r\n");
    Write("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    SetDate("C:\\DOS\\COMMAND.COM", 1994, 6, 1, 8, 0);
    Write("C:\\VORN\\WORK\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
    Write("C:\\KOR\\ONE.KOR",
          ResultViewsKor("One", "99",
                         "20|r|2|5|[386Enh]|\n20\n"
                         "30|r|1|1|80|FILES| |0|0|0|\n40|r|1|1|1|1|p|files|>|1|n|40|0|0|0|\n\n"
                         "30|f|3|2|80|BREAK| |0|0|0|\n\n",
                         "1,One wants more files.\n2,One forbids BREAK.\n5,One needs the 386 section.\n"));
    Write("C:\\KOR\\TWO.KOR",
          ResultViewsKor("Two", "5", "20\n30|r|2|3|80|FILES| |0|0|0|\n40|r|2|3|2|3|p|files|<|1|n|20|0|0|0|\n\n",
                         "3,Two only asks for FILES.\n"));
    cfg_ = "[general]\nkor1=C:\\KOR\\ONE.KOR\nkor2=C:\\KOR\\TWO.KOR\n"
           "[logging]\nversions_log=C:\\LOGS\\VERSIONS.LOG\nchanges_log=C:\\LOGS\\CHANGES.LOG\n"
           "validations_log=C:\\LOGS\\VALID.LOG\n";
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
