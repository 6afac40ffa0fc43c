/*
 * Prints the findings of a run as plain text, one section for each test that ran.
 * PrintResultReport picks the sections and puts blank lines between them; versions and validations
 * share one template that reads a single result file per section, while changes have a function of
 * their own. Lists, settings and results all come from the context, so they must still be as the
 * run left them.
 */
#include "checker/console_report.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/results/result_rows.h"

namespace vorn {
namespace {

// Entry needs only a level and a path. An empty list still prints the title and the heading.
template <typename Entry>
void PrintFileList(CheckerContext& context, std::FILE* out, const char* title, ResultView view,
                   const std::vector<const Entry*>& entries) {
  std::fprintf(out, "%s\nFiles checked:\n", title);
  for (const Entry* entry : entries) {
    std::fprintf(out, "%s\n", FileListRow(context.strings, view, entry->level, entry->path).c_str());
  }
}

template <typename Entry>
void PrintRecordsView(CheckerContext& context, std::FILE* out, const char* title, ResultView view,
                      const std::vector<const Entry*>& entries, const std::string& result_file) {
  PrintFileList(context, out, title, view, entries);
  // Each message is looked up in its environment file once, however many findings carry it.
  std::map<std::pair<int, unsigned>, std::string> messages;
  ResultFileReader results(context.machine, result_file);
  for (const Entry* entry : entries) {
    std::fputs("\n", out);
    for (const ResultRow& row : ResultTableRows(context.strings, results, *entry)) {
      std::fprintf(out, "%s\n", row.text.c_str());
      if (!row.finding()) continue;
      // try_emplace leaves a stored text alone and otherwise adds an empty one, filled below. Of
      // three findings with environment 0 and message 5, the first calls ExtendedMessage and the
      // other two print the stored text.
      auto [message, added] = messages.try_emplace({row.environment_index, row.message});
      if (added) {
        message->second = ExtendedMessage(context.machine, context.strings, context.messages,
                                          context.settings, view, row);
      }
      std::fprintf(out, "\t\t%s\n", message->second.c_str());
    }
  }
}

void PrintChangesView(CheckerContext& context, std::FILE* out) {
  const std::vector<const MonitorEntry*> entries = ListedEntries(context.lists.monitors);
  PrintFileList(context, out, "Changes", ResultView::kChanges, entries);
  for (const MonitorEntry* entry : entries) {
    std::fputs("\n", out);
    // Each compared entry has its own result file and keeps just the bare file name, so the work
    // directory goes along to find it.
    for (const std::string& row :
         ChangeTableRows(context.machine, context.settings.work_directory, *entry)) {
      std::fprintf(out, "%s\n", row.c_str());
    }
    std::fprintf(out, "\t\t%s\n", MonitoredByText(context.settings, *entry).c_str());
  }
}

bool Ran(const CheckerContext& context, TestKind kind) {
  return context.run.outcomes[Index(kind)] != outcome::kNotRun;
}

}  // namespace

void PrintResultReport(CheckerContext& context, std::FILE* out) {
  bool first = true;
  // The first section printed gets no blank line before it, whichever test it is: when versions
  // did not run, changes opens the report directly.
  const auto separate = [&] {
    if (!first) std::fputs("\n", out);
    first = false;
  };
  if (Ran(context, TestKind::kVersions)) {
    separate();
    PrintRecordsView(context, out, "Versions", ResultView::kVersions,
                     ListedEntries(context.lists.versions), context.results.version_path);
  }
  if (Ran(context, TestKind::kChanges)) {
    separate();
    PrintChangesView(context, out);
  }
  if (Ran(context, TestKind::kValidations)) {
    separate();
    PrintRecordsView(context, out, "Validations", ResultView::kValidations,
                     ListedEntries(context.lists.validations), context.results.validation_path);
  }
  std::fflush(out);
}

}  // namespace vorn
