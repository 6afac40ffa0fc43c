#pragma once
// The procedure of the main window (dialog 700, modeless, the checker's one top-level
// window) with its menu, its commands and its field procedures.
//
// Opening: the Utilities menu goes in as the third menu; Archive Now, Results and the three
// outcome labels are grayed, the labels take strings 3, 2 and 21; the status line sits along
// the bottom showing string 101, and each button and check box shows its help text there when
// it gets the focus; the tests that can be chosen are enabled (test_availability.h); the work
// directory is checked (the window opens whatever the answer).
//
// Process opens the processing window, which starts a run (nothing while one is going on);
// Enter on Process or Results presses it; a test's check box flips its selection, and
// Process is enabled exactly while a test is selected. Whenever the window is activated the
// focus goes to the processing window during a run, else to the first enabled of Results,
// Process and the check boxes. A resize during a run brings back the title "VORN PRO" and,
// unless the window is being minimised, the processing window.
//
// Closing runs the exit routine once: the close box and Exit only close when it agrees,
// Windows ending the session gets its answer, and a close the program itself sends (the end
// of an automatic run) closes whatever it answered. None of them takes effect while a run is
// going on. When the window is gone the message loop ends with 0.
#include "checker/ui/press_on_enter.h"
#include "checker/ui/processing_window.h"
#include "dialogs/dialog_procedure.h"

namespace vorn {

struct CheckerContext;
struct CheckerDialogs;
class CheckerWindows;
class ResultViews;

class MainWindow final : public DialogProcedure {
 public:
  MainWindow(CheckerContext& context, CheckerDialogs& dialogs, CheckerWindows& windows,
             ResultViews& result_views);

  // Creates the window and shows it in the show state; false when it could not be shown
  // (reported).
  bool Open(ShowState show_state);
  // A click of Process that the program posts, as automatic processing does at start.
  void PostProcessClick();
  // Restores the window and makes it the active one.
  void Raise();

  void OnInit(Dialog& dialog) override;
  void OnClicked(Dialog& dialog, int id) override;
  void OnCommand(Dialog& dialog, int command) override;
  void OnActivate(Dialog& dialog) override;
  void OnResize(Dialog& dialog, ShowState state) override;
  bool OnSystemClose(Dialog& dialog) override;
  bool OnClose(Dialog& dialog) override;
  bool OnQueryEnd(Dialog& dialog) override;
  void OnDestroy(Dialog& dialog) override;

 private:
  void ApplyTestAvailability(Dialog& dialog);
  void OpenProcessingWindow(Dialog& dialog);
  void FlipSelection(Dialog& dialog, int id);
  bool Running() const;
  // Runs the exit routine unless it already agreed; its answer.
  bool AgreeToExit();

  CheckerContext& context_;
  CheckerDialogs& dialogs_;
  CheckerWindows& windows_;
  ResultViews& result_views_;
  ProcessingWindow processing_;
  PressOnEnter press_on_enter_;
  ShowState initial_state_ = ShowState::kNormal;
  bool exit_agreed_ = false;
};

}  // namespace vorn
