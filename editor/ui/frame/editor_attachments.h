#pragma once
// The windows the frame opens but does not build itself: the validation rules window (an MDI
// child, dialog 800) and the error messages dialog (opened in view mode by command 3015 and
// the commands re-issued as it). The program hands them to the frame when it starts; while
// one is missing its commands do nothing.
#include <functional>
#include <memory>

#include "editor/ui/frame/editor_child_window.h"

namespace vorn {

class EditorFrame;

struct EditorAttachments {
  // Creates and shows the validation rules window as an MDI child of the frame (placement
  // kMdiChild) over frame.editor().document. Answers nullptr when it could not be shown,
  // after telling the user (frame.ReportUnableToDisplay()). The window reports its
  // activation with frame.ChildActivated(ChildWindow::kRules, *this) and its own closing
  // with frame.CloseChildWindow(ChildWindow::kRules).
  std::function<std::unique_ptr<EditorChildWindow>(EditorFrame& frame)> open_rules_window;
  // Runs the error messages dialog in view mode, modally over the frame.
  std::function<void(EditorFrame& frame)> show_error_messages;
};

}  // namespace vorn
