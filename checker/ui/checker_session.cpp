/*
 * Carries the checker from start-up through its message loop to its teardown. Open creates the
 * session, Start reads the settings, takes the lock and opens the main window, and Run then hands
 * control to the message loop. Processing runs are not started by a direct call: the idle handler
 * looks at the run state in the shared context and performs the run when it finds one pending.
 */
#include "checker/ui/checker_session.h"

#include <string>

#include "checker/engine/core/text_format.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/run/checker_startup.h"
#include "checker/engine/run/processing_run.h"
#include "checker/ui/ui_strings.h"
#include "checker/ui/user_identification_dialog.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "platform/host.h"

namespace vorn {
namespace {

constexpr const char kUnknownUser[] = "Unknown";

}  // namespace

// Without the failure text no StringLoader can be built, so this is loaded before the session
// exists.
std::unique_ptr<CheckerSession> CheckerSession::Open(const CheckerPlatform& platform) {
  std::optional<std::string> failure_text =
      LoadResourceFailureText(platform.strings, platform.dialogs.host());
  if (!failure_text) return nullptr;
  return std::make_unique<CheckerSession>(platform, std::move(*failure_text));
}

// Members are built in the order the class declares them, and later ones take references to
// earlier ones: dialogs_ to strings_ and help_, host_ to windows_, context_ to host_. Keep that
// order when adding or moving a member.
CheckerSession::CheckerSession(const CheckerPlatform& platform, std::string resource_failure_text)
    : platform_(platform),
      strings_(platform.strings, platform.dialogs.host(), std::move(resource_failure_text)),
      help_(help_context::kMainWindow),
      help_hook_(platform.dialogs.host(), help_, std::string(kCheckerHelpFile)),
      dialogs_{platform.dialogs, strings_, help_, help_hook_},
      windows_(platform.dialogs),
      host_(platform.dialogs.host(), dialogs_, windows_),
      context_(platform.machine, platform.profiles, platform.files, host_, platform.clock,
               platform.programs, strings_, windows_),
      result_views_(context_, dialogs_),
      main_window_(context_, dialogs_, windows_,
                   platform.result_views != nullptr ? *platform.result_views : result_views_) {}

CheckerSession::~CheckerSession() {
  // No window may call back into this session once it is gone.
  windows_.CloseProcessingWindow();
  if (Dialog* main = windows_.main_window()) platform_.dialogs.DestroyDialog(*main);
  platform_.dialogs.SetIdleHandler(nullptr);
}

// The order matters: TakeLock needs the initialization file's path from the settings, and
// BeginSession comes only after the lock is held, so a refused second checker never gets that far.
bool CheckerSession::Start(const CheckerStart& start) {
  if (!ReadStartupSettings(context_)) return false;
  if (!TakeLock(start)) return false;
  const bool automatic = BeginSession(context_);
  if (!main_window_.Open(start.show_state)) return false;
  if (automatic) main_window_.PostProcessClick();
  if (context_.settings.user_name == kUnknownUser) {
    IdentifyUser(context_, dialogs_, windows_.main_window());
  }
  return true;
}

bool CheckerSession::TakeLock(const CheckerStart& start) {
  const std::string& settings = context_.settings.initialization_file;
  CheckerLock lock = start.lock_directory.empty()
                         ? CheckerLock::Take(platform_.machine, settings)
                         : CheckerLock::Take(platform_.machine, settings, start.lock_directory);
  switch (lock.status()) {
    case CheckerLock::Status::kHeld:
      // Moved into the session because the local lock ends with this function.
      lock_.emplace(std::move(lock));
      return true;
    case CheckerLock::Status::kInUse:
      // An empty raise_running must not be called; the refusal is shown only when no window could
      // be brought forward.
      if (!start.raise_running || !start.raise_running()) {
        ShowSecondInstanceRefusal(platform_.dialogs.host(), strings_);
      }
      return false;
    case CheckerLock::Status::kFailed:
      break;
  }
  MessageBoxRequest report;
  report.text = FormatText(strings_.Text(ui_string::kLockFailed), {lock.error()});
  report.caption = "VORN PRO";
  report.icon = MessageIcon::kStop;
  BeepAndShow(platform_.dialogs.host(), Beep::kStop, report);
  return false;
}

bool CheckerSession::QueryEndSession() {
  // With no main window there is nobody to object, so the answer is yes.
  Dialog* main = windows_.main_window();
  return main == nullptr || main->NotifyQueryEnd();
}

int CheckerSession::Run() {
  // The handler captures this, so it is installed only for the duration of the loop.
  platform_.dialogs.SetIdleHandler([this] { return PerformPendingRun(); });
  const int exit_code = platform_.dialogs.RunMessageLoop();
  platform_.dialogs.SetIdleHandler(nullptr);
  return exit_code;
}

bool CheckerSession::PerformPendingRun() {
  // A run cancelled before it began still has its processing window to close.
  const RunState state = context_.run.state;
  // performing_ stops a nested run: PerformRun pumps events, which can bring the idle handler back
  // here while the state still says running.
  if (performing_ || (state != RunState::kRunning && state != RunState::kCancelled)) return false;
  performing_ = true;
  PerformRun(context_, checks_);
  performing_ = false;
  return false;
}

}  // namespace vorn
