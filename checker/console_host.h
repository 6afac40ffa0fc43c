#pragma once
// vorncheck's user: the host and the run view of the checker's engine on a console, where
// nobody answers.
//
// Every message box is printed to the error stream as "<caption>: <text> [<answer>]" (an
// empty caption is the platform's "Error") and answered at once: with the answer that changes
// nothing (No, else Cancel, OK where it is the only button; Abort of Abort/Retry/Ignore), or,
// when yes_to_all is set, with Yes, else OK. Retry/Cancel questions (a string or memory that
// cannot be had) are always answered Cancel. File and directory pickers are cancelled, help
// is not available; beeps, the cursor and flashing do nothing.
//
// The processing window's texts (items 102 and 103) are shown on the error stream as one
// line, each item's lines joined by blanks: on a terminal as one line that is rewritten in
// place and cleared when the window closes or a message box is printed, elsewhere as plain
// lines whenever the text changes; quiet shows nothing. The main window is never minimised.
//
// Nobody can answer a question (a box with more than an OK button) differently on a console,
// so a question that comes again, the same, right after it was answered with an answer that
// does something (Yes, OK, Retry: not the neutral one; nothing shown or pumped in between)
// would come for ever: the second time it is not printed; one line says that the console
// gives up ("vorncheck: the same question came again after it was answered [Yes]; ...") and
// it gets the neutral answer (Cancel where offered), as does every later question, silently.
// gave_up() then tells the program to end as a failed start-up.
//
// Interrupts (SIGINT, SIGTERM, SIGHUP) are held back once WatchInterrupts was called; the
// pumps of events then look for a pending one (at most every 20 ms, so that the thousands of
// pumps of a run cost no system call each) and take it, cancelling the run in progress, so a
// run stopped from the keyboard ends as a cancelled run and the program still cleans up after
// itself. A question asked while an interrupt is pending takes it too: it is answered Cancel
// (the neutral answer where there is no Cancel) and the run is cancelled, so no loop of
// questions outlives an interrupt. An interrupt outside a run is taken and ignored.
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "checker/engine/core/run_state.h"
#include "checker/engine/core/run_view.h"
#include "platform/host.h"

namespace vorn {

struct ConsoleOptions {
  bool yes_to_all = false;
  bool quiet = false;
};

class ConsoleHost final : public Host, public RunView {
 public:
  ConsoleHost(std::FILE* err, ConsoleOptions options);
  ConsoleHost(const ConsoleHost&) = delete;
  ConsoleHost& operator=(const ConsoleHost&) = delete;

  // The answer a question gets; see above.
  static Answer ChooseAnswer(MessageButtons buttons, bool yes_to_all);

  // Blocks the interrupt signals for this process and cancels runs through run from now on.
  void WatchInterrupts(RunData& run);

  // Host
  Answer MessageBox(const MessageBoxRequest& request) override;
  void MessageBeep(Beep) override {}
  void SetWaitCursor(bool) override {}
  void PumpEvents() override;
  FileDialogResult GetOpenFileName(const FileDialogRequest&) override { return {}; }
  FileDialogResult GetSaveFileName(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> PickDirectory(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool WinHelp(const std::string&, HelpCommand, int) override { return false; }
  void FlashWindow() override {}

  // RunView
  void SetItemText(int item, const std::string& text) override;
  void SetTitle(const std::string&) override {}
  bool IsMinimised() const override { return false; }
  void ShowProcessingWindow() override { processing_opened_ = true; }
  void CloseProcessingWindow() override;
  void SetArchiveNowEnabled(bool enabled) override { archive_now_enabled_ = enabled; }
  void ShowOutcome(const OutcomeDisplay& display) override { outcome_ = display; }
  void RefreshMainWindow() override {}

  // What the run left: the processing window was opened (the work directory passed), and
  // the outcome was shown (the run was not cancelled).
  bool processing_opened() const { return processing_opened_; }
  const std::optional<OutcomeDisplay>& outcome() const { return outcome_; }
  bool archive_now_enabled() const { return archive_now_enabled_; }
  // A question came again right after its answer (see above).
  bool gave_up() const { return gave_up_; }

 private:
  void ShowProgress();
  void ClearProgressLine();
  // Takes the pending interrupts; true when there was one. A run in progress is cancelled.
  bool TakeInterrupts();
  // TakeInterrupts, unless the last look was very recent (the clock read costs no system call).
  bool PollInterrupts();

  std::FILE* err_;
  ConsoleOptions options_;
  bool terminal_ = false;
  int columns_ = 80;
  RunData* run_ = nullptr;  // set by WatchInterrupts
  std::int64_t next_poll_ns_ = 0;  // monotonic time before which a pump does not look again
  std::map<int, std::string> items_;
  std::string shown_;          // the progress line as last shown
  bool line_on_screen_ = false;  // a terminal line that is still to be cleared
  bool processing_opened_ = false;
  bool archive_now_enabled_ = false;
  std::optional<OutcomeDisplay> outcome_;
  std::string last_question_;  // the question last answered; cleared by anything in between
  Answer last_answer_ = Answer::kOk;
  bool gave_up_ = false;
};

}  // namespace vorn
