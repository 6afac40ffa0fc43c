#pragma once
// The versions window (dialog 300), an MDI child of the frame listing the version entries of
// the document: those with a path first, then the others, each in its sorted order, one item
// per entry (version_item_text.h); the marked entries are the selected items.
//
// Add, Edit (also Enter and a double click) and Delete run the version file dialog or the
// delete question; each change is placed in its list, marks the document modified and
// rebuilds the list with the changed entry selected. An edit that changes nothing leaves the
// document unmodified. On activation the window installs its menu VERSIONS (Error Messages
// grayed), sets the toolbar (Edit and Delete only with entries), shows the fast path in the
// status line and takes help context 174. When it goes, the version group's title is emptied
// and its enabled flag set (the next save sets it from the contents).
#include <memory>
#include <string>

#include "editor/ui/frame/editor_child_window.h"

namespace vorn {

class EditorFrame;

// The window shown; nullptr when it could not be shown (reported).
std::unique_ptr<EditorChildWindow> OpenVersionsWindow(EditorFrame& frame);

// The fast path as the status line shows it: "Fastpath= " and the path, cut to 64
// characters and "..." when longer.
std::string FastPathStatus(EditorFrame& frame);

}  // namespace vorn
