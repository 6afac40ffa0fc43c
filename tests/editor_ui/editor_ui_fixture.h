#pragma once
// The rules editor without a screen: a small machine (drives C: and D:, the programs and
// VORN.INI in C:\VORN), the editor's real templates and strings, a clock at Wed Jun 15
// 10:30:00 1994 UTC, a headless dialog host and frame on which an unexpected box, dialog or
// fault fails the test. Start runs the start-up and the messages it queued.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "dialogs/headless_dialog_host.h"
#include "dialogs/headless_frame_window.h"
#include "dialogs/resource_templates.h"
#include "dialogs/user_input.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_session.h"
#include "platform/clock.h"
#include "platform/headless_host.h"
#include "platform/profile.h"
#include "platform/scoped_time_zone.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"
#include "support/dos_machine_fixture.h"

namespace vorn::testing {

inline constexpr std::int64_t kJune15th1994 = 771676200;  // Wed Jun 15 10:30:00 1994 UTC

inline const ResourceTemplates& EditorTemplates() {
  static const ResourceTemplates templates = [] {
    std::string error;
    std::optional<ResourceTemplates> loaded = ResourceTemplates::FromScripts(vorn_editor_resources(), error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded ? std::move(*loaded) : ResourceTemplates();
  }();
  return templates;
}

inline const StringTable& EditorStringTable() {
  static const StringTable table = [] {
    std::string error;
    std::optional<StringTable> loaded = StringTable::FromScripts(vorn_editor_resources(), error);
    if (!loaded) ADD_FAILURE() << error;
    return loaded ? std::move(*loaded) : StringTable();
  }();
  return table;
}

// An environment file of format 3.00 with the given [FILES1] and [MONITOR1] entry lines.
inline std::string KorFile(std::string_view version_lines = "", std::string_view monitor_lines = "") {
  return "[GENERAL]\r\nKOR_FORMAT=3.00\r\nKOR_NAME=Demo\r\nFASTPATH=C:\\DOS\r\n"
         "[FILES1]\r\nENABLED=1\r\nFS_BEGIN\r\n" + std::string(version_lines) + "FS_END\r\n"
         "[MONITOR1]\r\nENABLED=1\r\nMN_BEGIN\r\n" + std::string(monitor_lines) + "MN_END\r\n"
         "[VALIDATE1]\r\nENABLED=0\r\nVA_BEGIN\r\nVA_END\r\n";
}

class EditorUiFixture : public ::testing::Test, public DosMachineDirectory {
 protected:
  EditorUiFixture()
      : zone_("UTC"),
        machine_(LoadMachine({})),
        profiles_(machine_),
        clock_(kJune15th1994),
        dialogs_(host_, machine_, EditorTemplates()),
        frame_window_(dialogs_) {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << "fault: " << text; });
  }
  ~EditorUiFixture() override {
    session_.reset();
    EXPECT_EQ(host_.unused_answers(), 0u) << "scripted answers left over";
    EXPECT_EQ(dialogs_.unused_expectations(), 0u) << "expected dialogs did not open";
  }

  EditorPlatform Platform() {
    return EditorPlatform{machine_, profiles_, clock_, EditorStringTable(), dialogs_, frame_window_, attachments_};
  }
  // Starts the editor with that command line and runs what start-up queued; false when the
  // start-up ended the program.
  bool Start(std::string command_line = "") {
    session_ = EditorSession::Open(Platform());
    if (!session_ || !session_->Start(EditorStart{std::move(command_line)})) return false;
    dialogs_.ProcessPending();
    return true;
  }
  // Starts on a file C:\KOR\DEMO.KOR of those entries.
  bool StartOn(std::string_view version_lines, std::string_view monitor_lines = "") {
    Write("C:\\KOR\\DEMO.KOR", KorFile(version_lines, monitor_lines));
    return Start("C:\\KOR\\DEMO.KOR");
  }

  EditorFrame& frame() { return session_->frame(); }
  EditorContext& editor() { return frame().editor(); }
  Document& document() { return editor().document; }
  Dialog* versions() { return dialogs_.FindDialog(editor_dialog::kVersionsWindow); }
  Dialog* monitoring() { return dialogs_.FindDialog(editor_dialog::kMonitoringWindow); }
  // The texts of a list's items.
  static std::vector<std::string> Items(Dialog& window) {
    std::vector<std::string> texts;
    for (const ListItem& item : window.item(102).items()) texts.push_back(item.text);
    return texts;
  }
  // A command from the frame's menu bar, and what it queued.
  bool Choose(int command) {
    const bool chosen = frame_window_.ChooseCommand(command);
    dialogs_.ProcessPending();
    return chosen;
  }
  std::string StatusField(int id) { return frame().status_line().Field(id); }

  ScopedTimeZone zone_;
  Machine machine_;
  Profiles profiles_;
  FixedClock clock_;
  HeadlessHost host_;
  HeadlessDialogHost dialogs_;
  HeadlessFrameWindow frame_window_;
  EditorAttachments attachments_;
  std::unique_ptr<EditorSession> session_;
};

}  // namespace vorn::testing
