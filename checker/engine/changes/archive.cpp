/*
 * Copies changed monitored files over their archived copies and decides when that happens. Change
 * detection sets the changed flags; ArchiveAtExit and ArchiveNow both lead to ArchiveChangedFiles,
 * which does the copying, the report and the time stamp. ArchiveScheduleDue reads that stamp
 * later, so an archive made on request counts for the schedule too.
 */
#include "checker/engine/changes/archive.h"

#include <string>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/checks_strings.h"
#include "checker/engine/core/leading_number.h"
#include "checker/engine/core/list_dropping.h"
#include "checker/engine/core/outcome.h"
#include "checker/engine/core/run_view.h"
#include "checker/engine/core/user_message.h"
#include "checker/engine/logs/log_files.h"
#include "checker/engine/settings/history_stamp.h"
#include "checker/engine/settings/run_selection.h"
#include "platform/clock.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "platform/host.h"
#include "platform/profile.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

constexpr std::string_view kHistory = "history";
constexpr std::string_view kLastArchive = "last_archive";
constexpr int kStampWidth = 128;

void Report(CheckerContext& context, const std::string& text) {
  WriteToLog(context, TestKind::kChanges, text);
}

}  // namespace

bool AnyFileChanged(const CheckerContext& context) {
  for (const Group<MonitorEntry>& group : context.lists.monitors) {
    for (const MonitorEntry& entry : group.entries) {
      if (entry.changed) return true;
    }
  }
  return false;
}

void ForgetChanges(CheckerContext& context) {
  for (Group<MonitorEntry>& group : context.lists.monitors) {
    for (MonitorEntry& entry : group.entries) entry.changed = false;
  }
}

void ArchiveChangedFiles(CheckerContext& context) {
  const RunState previous = context.run.state;
  context.run.state = RunState::kArchiving;
  // Outside a run no change-log entry is open; the report gets one of its own. A log that
  // cannot be started only costs the report.
  const bool entry_open = !context.logs.open[Index(TestKind::kChanges)].temporary_path.empty();
  if (!entry_open) StartLog(context, TestKind::kChanges);
  context.host.SetWaitCursor(true);
  Report(context, context.strings.Text(checks_string::kArchivedHeading));
  const std::string failure = context.strings.Text(checks_string::kUnableToArchive);
  for (const Group<MonitorEntry>& group : context.lists.monitors) {
    for (const MonitorEntry& entry : group.entries) {
      if (!entry.changed) continue;
      // This must be the path that CompareWithArchive builds, or the next comparison would not
      // start from the copy made here.
      const std::string archived = context.settings.work_directory + DosFileName(entry.path);
      // A failed copy adds a line to the report and the loop goes on, so one bad file does not
      // keep the others from being archived.
      if (context.files.CopyFile(FileServices::CopyMode::kCreate, entry.path, archived) != 0) {
        Report(context, "\t\t" + failure + " " + entry.path + "\n");
      }
      Report(context, "\t" + entry.path + "\n");
    }
  }
  // A stamp that cannot be written makes the schedule due again at the next exit; it is
  // reported.
  WriteHistoryStamp(context, kLastArchive, context.clock.Now());
  context.host.SetWaitCursor(false);
  // Only an entry started here is ended here; one that was found open still belongs to whoever
  // opened it and may get more text.
  if (!entry_open) EndLog(context, TestKind::kChanges);
  context.run.state = previous;
}

bool ArchiveScheduleDue(CheckerContext& context) {
  const std::string stamp = context.profiles.GetPrivateProfileString(
      kHistory, kLastArchive, "", kStampWidth, context.settings.initialization_file);
  // Emptiness is passed separately because it means due whatever the setting's word; a stamp
  // without a number still goes through the calendar comparison, as 1970.
  return ScheduleSelects(context.settings.archive, stamp.empty(),
                         LocalCalendar(LeadingNumber(stamp)), LocalCalendar(context.clock.Now()));
}

bool ArchiveAtExit(CheckerContext& context) {
  const std::string& setting = context.settings.archive;
  if (EqualsIgnoreCase(setting, "never") || context.lists.monitors.empty() ||
      !AnyFileChanged(context)) {
    return true;
  }
  if (EqualsIgnoreCase(setting, "on_request")) return true;
  // With "always" the stamp is not even read. Any word not handled above, such as "weekly" or an
  // unknown one, is left to the schedule.
  if (EqualsIgnoreCase(setting, "always") || ArchiveScheduleDue(context)) {
    ArchiveChangedFiles(context);
  }
  return true;
}

void ArchiveNow(CheckerContext& context) {
  if (context.run.state != RunState::kIdle) return;
  MessageBoxRequest question;
  question.text = context.strings.Text(checks_string::kArchiveNowQuestion);
  question.caption = context.strings.Text(checks_string::kArchiveNowCaption);
  question.buttons = MessageButtons::kYesNo;
  question.icon = MessageIcon::kQuestion;
  question.owned = true;
  if (BeepAndShow(context.host, Beep::kQuestion, question) != Answer::kYes) return;
  // The archive comes before the drop because the copying walks the monitor lists and their
  // changed flags.
  ArchiveChangedFiles(context);
  context.run.state = RunState::kIdle;
  DropMonitorList(context);
  context.view.SetArchiveNowEnabled(false);
  // PrintResultReport skips a test with this outcome, so it does not look for the lists dropped
  // above.
  context.run.outcomes[Index(TestKind::kChanges)] = outcome::kNotRun;
  ShowOutcome(context);
}

}  // namespace vorn
