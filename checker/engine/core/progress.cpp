/*
 * Pumps host events and writes a run's progress to the processing window or the title.
 * ShowEnvironmentFile, ShowFile and ShowDirectory test the run state after the pump and may throw
 * before they touch any text, while ShowTest returns the state and leaves the test to its caller.
 * ShowTest also stores the text that later ShowFile calls put above the path, so it has to come
 * first.
 */
#include "checker/engine/core/progress.h"

#include <cstddef>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/run_view.h"
#include "platform/dos_path.h"
#include "platform/host.h"
#include "platform/profile.h"

namespace vorn {
namespace {

constexpr int kGeneralValueWidth = 128;
constexpr std::size_t kShownTail = 24;

// Pumps and throws when the run is no longer running: the recovery point takes over.
void PumpAndTest(CheckerContext& context) {
  PumpMessages(context);
  // Any state but kRunning throws, kArchiving included, although no events are pumped then.
  if (!context.run.running()) throw RunCancelled{};
}

// The progress line in item 103, or the title while the main window is minimised.
void ShowProgressLine(CheckerContext& context, const std::string& text) {
  if (context.view.IsMinimised()) {
    context.view.SetTitle(text);
  } else {
    context.view.SetItemText(processing_item::kProgressText, text);
  }
}

}  // namespace

void PumpMessages(CheckerContext& context) {
  if (context.run.state == RunState::kArchiving) return;
  context.host.PumpEvents();
}

RunState ShowTest(CheckerContext& context, std::string text) {
  PumpMessages(context);
  context.run.test_text = std::move(text);
  if (!context.view.IsMinimised()) {
    context.view.SetItemText(processing_item::kProgressText, context.run.test_text);
  }
  return context.run.state;
}

void ShowEnvironmentFile(CheckerContext& context, std::string_view environment_file) {
  PumpAndTest(context);
  if (context.view.IsMinimised()) return;
  std::string text;
  for (std::string_view key : {"KOR_NAME", "KOR_EXTENDED_NAME", "KOR_VERSION"}) {
    if (key != "KOR_NAME") text += '\n';
    text += context.profiles.GetPrivateProfileString("GENERAL", key, "", kGeneralValueWidth,
                                                     environment_file);
  }
  context.view.SetItemText(processing_item::kEnvironmentText, text);
}

void ShowFile(CheckerContext& context, std::optional<std::string_view> path) {
  PumpAndTest(context);
  // The shortened path is kept in the run data so that a later call with nullopt can show it
  // again.
  if (path) context.run.shown_path = ShortenPath(*path);
  ShowProgressLine(context, context.run.test_text + '\n' + context.run.shown_path);
}

void ShowDirectory(CheckerContext& context, std::string_view directory) {
  PumpAndTest(context);
  ShowProgressLine(context, ShortenPath(directory));
}

std::string ShortenPath(std::string_view path) {
  const std::string lower = ToLowerAscii(path);
  if (lower.size() <= kShownTail) return lower;
  const std::size_t tail_start = lower.size() - kShownTail;
  // For 40 characters tail_start is 16. A first backslash at 20 gives 3 + 3 + 20 = 26 characters;
  // with none found the cut stays at 16 and gives 30.
  std::size_t cut = lower.find('\\', tail_start);
  if (cut == std::string::npos) cut = tail_start;
  return lower.substr(0, 3) + "..." + lower.substr(cut);
}

}  // namespace vorn
