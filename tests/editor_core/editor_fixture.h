#pragma once
// An editor on a scratch machine: the editor's context with a headless host that fails the
// test on any box it was not told about, a view that records what the core asked of it, and
// the editor's own string table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/core/editor_context.h"
#include "platform/headless_host.h"
#include "platform/profile.h"
#include "platform/scratch_machine.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace vorn::testing {

class RecordingView : public EditorView {
 public:
  void SetFrameTitle(const std::string& title) override { calls.push_back("title " + title); }
  void SetStatusText(const std::string& text) override { calls.push_back("status " + text); }
  void SetModifiedText(const std::string& text) override { calls.push_back("modified " + text); }
  void CloseChildWindow(ChildWindow window) override { calls.push_back("close " + Name(window)); }
  void ShowChildWindow(ChildWindow window) override { calls.push_back("show " + Name(window)); }

  std::vector<std::string> calls;

 private:
  static std::string Name(ChildWindow window) {
    switch (window) {
      case ChildWindow::kVersions:
        return "versions";
      case ChildWindow::kMonitoring:
        return "monitoring";
      case ChildWindow::kRules:
        return "rules";
    }
    return "?";
  }
};

inline const StringTable& EditorStrings() {
  static const StringTable table = [] {
    std::string error;
    std::optional<StringTable> loaded = StringTable::FromScripts(vorn_editor_resources(), error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded ? std::move(*loaded) : StringTable();
  }();
  return table;
}

// DOS text: every "\n" becomes CR LF.
inline std::string Dos(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

class EditorFixture : public ::testing::Test {
 protected:
  EditorFixture()
      : profiles_(scratch_.machine()),
        strings_(EditorStrings(), host_, "resource failure"),
        editor_{scratch_.machine(), profiles_, host_, view_, strings_, {}, {}, SafeWriteSteps::Real()} {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << text; });
    scratch_.MakeDirectory("C:\\WINDOWS");
    scratch_.MakeDirectory("C:\\VORN");
    editor_.settings.program_path = "C:\\VORN\\VORNEDIT.EXE";
    editor_.settings.work_directory = "C:\\VORN";
  }

  ScratchMachine scratch_;
  Profiles profiles_;
  HeadlessHost host_;
  RecordingView view_;
  StringLoader strings_;
  EditorContext editor_;
};

}  // namespace vorn::testing
