/*
 * Takes the checker from bare string resources to a session in three steps, where the emergency
 * texts come first so that later failures can be reported, and a nullopt or false from the first
 * two has to stop the sequence.
 */
#include "checker/engine/run/checker_startup.h"

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checker_strings.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/run/leftover_cleanup.h"
#include "checker/engine/settings/history_stamp.h"
#include "checker/engine/settings/settings_reader.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"

namespace vorn {
namespace {

// The two emergency texts are longer than their old 128-character buffers; they are kept
// whole so the user reads all of them.
constexpr int kFailureTextWidth = 256;

}  // namespace

// Works on the table itself and needs no CheckerContext, so it can run before one exists.
std::optional<std::string> LoadResourceFailureText(const StringTable& table, Host& host) {
  std::optional<std::string> text = table.LoadString(checker_string::kResourceFailure, kFailureTextWidth);
  if (text) return text;
  MessageBoxRequest report;
  // A literal, because no string resource can be relied on at this point.
  report.text = "Unable to load any resources.  VORN PRO will terminate.";
  report.icon = MessageIcon::kExclamation;
  BeepAndShow(host, Beep::kExclamation, report);
  return std::nullopt;
}

bool ReadStartupSettings(CheckerContext& context) {
  Settings& settings = context.settings;
  settings.resource_failure_text = context.strings.failure_text();
  if (context.strings.Load(checker_string::kMemoryFailure, kFailureTextWidth,
                           settings.memory_failure_text) == 0) {
    return false;
  }
  // Handed over before ReadSettings, so the allocator already has its text if memory runs out
  // while the settings are read.
  context.allocator.set_memory_failure_text(settings.memory_failure_text);
  return ReadSettings(context);
}

// Needs the settings in place: the folders to clean and enable_auto_processing come from them.
bool BeginSession(CheckerContext& context) {
  RemoveLeftoversOfEarlierRuns(context);
  WriteHistoryStamp(context, "last_run", context.clock.Now());
  context.run.automatic = context.settings.enable_auto_processing != 0;
  return context.run.automatic;
}

}  // namespace vorn
