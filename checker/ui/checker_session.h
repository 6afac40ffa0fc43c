#pragma once
// One run of the checker program, from start-up to the end of its message loop.
//
// Open loads string 9998, the text shown whenever another string is missing; without it the
// user has been told and nullptr ends the program. Start then goes on in this order: string
// 9999 and the settings (a failure, shown, ends the program); the machine's checker lock,
// which refuses a second checker of the machine, vorncheck included (a running checker's
// window is brought forward when raise_running can, else string 23 is shown; a lock that
// cannot be had at all is reported with string 8106); last_run of VORN.INI [history]; the
// main window in the show state asked for; with automatic processing a posted click of
// Process; the user identification while the user name is exactly "Unknown". False from
// Start ends the program (exit code 0).
//
// Run runs the message loop until the main window is gone and answers its exit code.
// Whenever the queue is empty and the run state says running, one processing run is
// performed there, pumping events as it goes; a run is never started inside another one
// (the run's own pumping may find the queue empty again).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/run/single_instance.h"
#include "checker/engine/run/test_checks.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/checker_host.h"
#include "checker/ui/checker_windows.h"
#include "checker/ui/main_window.h"
#include "checker/ui/results/view_results_dialog.h"
#include "dialogs/context_help_hook.h"
#include "dialogs/help_contexts.h"
#include "platform/string_loader.h"

namespace vorn {

class Clock;
class DialogHost;
class FileServices;
class Machine;
class ProgramStarter;
class Profiles;
class ResultViews;
class StringTable;

// What the program hands to the checker.
struct CheckerPlatform {
  Machine& machine;
  Profiles& profiles;
  FileServices& files;
  Clock& clock;
  ProgramStarter& programs;
  const StringTable& strings;
  DialogHost& dialogs;  // its host() is the user's
  // The views Results opens; nullptr: the checker's own (View Results and its views).
  ResultViews* result_views = nullptr;
};

struct CheckerStart {
  ShowState show_state = ShowState::kNormal;
  // Where the checker lock is taken; empty: the default lock directory.
  std::filesystem::path lock_directory;
  // Brings the window of the checker that holds the lock forward; false when it cannot.
  std::function<bool()> raise_running;
};

class CheckerSession {
 public:
  static std::unique_ptr<CheckerSession> Open(const CheckerPlatform& platform);
  CheckerSession(const CheckerPlatform& platform, std::string resource_failure_text);
  ~CheckerSession();
  CheckerSession(const CheckerSession&) = delete;
  CheckerSession& operator=(const CheckerSession&) = delete;

  bool Start(const CheckerStart& start);
  int Run();

  // Another start of the program asked for this one: the main window is restored and made
  // active.
  void RaiseMainWindow() { main_window_.Raise(); }
  // The desktop session is ending: the main window's answer whether it may (its exit routine).
  bool QueryEndSession();

  CheckerContext& context() { return context_; }
  CheckerWindows& windows() { return windows_; }
  HelpContexts& help() { return help_; }
  CheckerDialogs& dialogs() { return dialogs_; }

 private:
  bool TakeLock(const CheckerStart& start);
  bool PerformPendingRun();

  CheckerPlatform platform_;
  StringLoader strings_;
  HelpContexts help_;
  ContextHelpHook help_hook_;
  CheckerDialogs dialogs_;
  CheckerWindows windows_;
  CheckerHost host_;
  CheckerContext context_;
  AllTestChecks checks_;
  ViewResults result_views_;
  MainWindow main_window_;
  std::optional<CheckerLock> lock_;
  bool performing_ = false;
};

}  // namespace vorn
