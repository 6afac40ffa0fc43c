#pragma once
// The monitoring file dialog (dialog 1300): the name of one monitored file, with Browse.
//
// It works on entry, a copy, and answers 1 for OK and 0 for Cancel. OK is enabled only while
// the name is not empty; it tests the name with the path test (a file required), showing a
// failure in the hint line with the focus on the name and the question sound. Browse while
// adding may choose several files: they go into the lists at once (marked, the document
// modified, the window asked to rebuild through refill) and the dialog closes as with
// Cancel; one chosen file fills the name.
#include <functional>

#include "editor/core/document.h"

namespace vorn {

class Dialog;
class EditorFrame;

int RunMonitorFileDialog(EditorFrame& frame, Dialog* owner, MonitorEntry& entry, bool edit,
                         std::function<void()> refill);

}  // namespace vorn
