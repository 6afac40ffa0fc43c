#pragma once
// The validation rules window and the error messages dialog as the editor's frame opens them
// (editor_attachments.h): the window as the frame's MDI child of kind ChildWindow::kRules,
// the dialog in view mode from the menu.
#include "editor/ui/frame/editor_attachments.h"

namespace vorn {

EditorAttachments RulesAttachments();

}  // namespace vorn
