/*
 * Starts and cancels a run only by setting the shared run state.
 */
#include "checker/ui/processing_window.h"

#include "checker/engine/core/run_state.h"
#include "checker/ui/checker_windows.h"
#include "dialogs/dialog.h"

namespace vorn {

void ProcessingWindow::OnInit(Dialog& dialog) {
  run_.state = RunState::kRunning;
  if (windows_.IsMinimised()) dialog.ShowWindow(ShowState::kMinimized);
  dialog.SetFocus(kIdCancel);
}

void ProcessingWindow::OnClicked(Dialog&, int id) {
  // The running() test keeps a late click from putting cancelled over a state that is no longer
  // running.
  if (id == kIdCancel && run_.running()) run_.state = RunState::kCancelled;
}

bool ProcessingWindow::OnSystemClose(Dialog& dialog) {
  OnClicked(dialog, kIdCancel);
  return false;
}

}  // namespace vorn
