#pragma once
// The procedure of the processing window (dialog 900), modeless and owned by the main
// window. Opening it starts a run: the run state becomes running (the idle loop performs the
// run) and the focus goes to Cancel. While the main window is minimised it opens minimised
// too, so that nothing but the main window's title shows the progress. Cancel, Esc and the
// window's close box cancel a run in progress; the window itself stays until the run, at its
// end, closes it.
#include "dialogs/dialog_procedure.h"

namespace vorn {

struct RunData;
class CheckerWindows;

class ProcessingWindow final : public DialogProcedure {
 public:
  ProcessingWindow(RunData& run, const CheckerWindows& windows) : run_(run), windows_(windows) {}

  void OnInit(Dialog& dialog) override;
  void OnClicked(Dialog& dialog, int id) override;
  bool OnSystemClose(Dialog& dialog) override;

 private:
  RunData& run_;
  const CheckerWindows& windows_;
};

}  // namespace vorn
