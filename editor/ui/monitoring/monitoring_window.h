#pragma once
// The monitoring window (dialog 500), an MDI child of the frame listing the monitored files
// of the document by name, those with a path first (entry_list_window.h gives what it shares
// with the versions window). Every OK of the monitoring file dialog marks the document
// modified, even when nothing changed. On activation it installs its menu MONITOR (Error
// Messages grayed), shows the fast path in the status line and takes help context 175.
#include <memory>

#include "editor/ui/frame/editor_child_window.h"

namespace vorn {

class EditorFrame;

// The window shown; nullptr when it could not be shown (reported).
std::unique_ptr<EditorChildWindow> OpenMonitoringWindow(EditorFrame& frame);

}  // namespace vorn
