/*
 * Takes the editor from nothing to a running message loop in steps that must come in order. Open
 * obtains the fallback text without which the frame cannot be constructed, Start fills the
 * settings and then creates and shows the frame, and Run hands control to the loop. Start only
 * queues the work on the first document, so a visible frame exists before any file is touched.
 */
#include "editor/ui/frame/editor_session.h"

#include "dialogs/dialog_host.h"
#include "dialogs/frame_window.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/first_document.h"
#include "editor/ui/frame/frame_strings.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/string_table.h"

namespace vorn {
namespace {

constexpr int kResourceTextWidth = 256;
// Shown when not even the text about missing strings can be had, so it cannot be one of them.
constexpr char kNoResources[] = "Unable to load any resources.  VORNEDIT will terminate.";

}  // namespace

std::unique_ptr<EditorSession> EditorSession::Open(const EditorPlatform& platform) {
  std::optional<std::string> failure_text =
      platform.strings.LoadString(frame_string::kResourceFailure, kResourceTextWidth);
  if (!failure_text) {
    MessageBoxRequest report;
    report.text = kNoResources;
    report.icon = MessageIcon::kExclamation;
    platform.dialogs.host().MessageBox(report);
    return nullptr;
  }
  return std::make_unique<EditorSession>(platform, std::move(*failure_text));
}

EditorSession::EditorSession(const EditorPlatform& platform, std::string resource_failure_text)
    : platform_(platform), frame_(platform, std::move(resource_failure_text)) {}

bool EditorSession::Start(const EditorStart& start) {
  std::string out_of_memory;
  // The loaded text is discarded; the call matters for its result, as a length of 0 ends the start
  // before the frame is created.
  if (frame_.strings().Load(frame_string::kOutOfMemory, kResourceTextWidth, out_of_memory) == 0) {
    return false;
  }
  EditorContext& editor = frame_.editor();
  editor.settings.program_path = platform_.machine.GetModuleFileName("vornedit");
  ReadEditorKeys(editor);
  if (!frame_.Create()) return false;
  platform_.frame.Show(start.show_state);
  // Needs the work directory and work file in the settings, so it has to come after
  // ReadEditorKeys.
  const FirstDocument first = ChooseFirstDocument(start.command_line, editor.settings);
  switch (first.kind) {
    case FirstDocument::Kind::kOpen:
      // The path is copied into the task because first no longer exists when the task runs; the
      // captured this requires the session to outlive the queue.
      frame_.Post([this, path = first.path] { frame_.OpenNamedFile(path); });
      break;
    case FirstDocument::Kind::kNew:
      frame_.Post([this] { frame_.Command(versions_command::kNew); });
      break;
    case FirstDocument::Kind::kNothing:
      break;
  }
  return true;
}

int EditorSession::Run() { return platform_.dialogs.RunMessageLoop(); }

}  // namespace vorn
