#pragma once
// One run of the rules editor, from start-up to the end of its message loop.
//
// Open loads string 22, the text shown whenever another string is missing; without it the
// user is told "Unable to load any resources.  VORNEDIT will terminate." and nullptr ends the
// program. Start then loads string 23 (the user may retry; giving up ends the program), reads
// the editor's keys, creates the frame with its menus, status line and toolbar, shows it and
// decides the first document (first_document.h), which is opened or made once the message
// loop runs. False from Start ends the program (exit code 0).
//
// Run runs the message loop until the frame has closed and answers the exit code (0).
#include <memory>
#include <string>

#include "dialogs/dialog_procedure.h"
#include "editor/ui/frame/editor_frame.h"

namespace vorn {

struct EditorStart {
  // The command line: the environment file to open, as a DOS path, or empty.
  std::string command_line;
  ShowState show_state = ShowState::kNormal;
};

class EditorSession {
 public:
  static std::unique_ptr<EditorSession> Open(const EditorPlatform& platform);
  EditorSession(const EditorPlatform& platform, std::string resource_failure_text);

  bool Start(const EditorStart& start);
  int Run();

  EditorFrame& frame() { return frame_; }

 private:
  EditorPlatform platform_;
  EditorFrame frame_;
};

}  // namespace vorn
