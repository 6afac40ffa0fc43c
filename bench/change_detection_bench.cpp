// Change detection of a 200,000-line monitored file against its archived copy, with about 1%
// of the lines edited, inserted or deleted at scattered places, against `diff` on the same two
// files in the same run. The checker's comparison, with its findings written to the change log
// and the entry's result file, must stay well under diff: the ratio, by the minima and by the
// medians, has to stay at or below 0.35. Both must find the same number of deleted and new
// lines.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/silent_run_view.h"
#include "checker/engine/changes/change_detection.h"
#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/run_view.h"
#include "checker/engine/logs/log_files.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

extern char** environ;

namespace {

using vorn::bench::Clock;
using vorn::bench::MakeScratchRoot;
using vorn::bench::ProgramRun;
using vorn::bench::RunProgram;
using vorn::bench::Seconds;
using vorn::bench::SilentRunView;

constexpr int kLines = 200000;
constexpr int kEditEvery = 100;  // one edit in about every hundred lines
constexpr int kRepetitions = 7;
constexpr double kMaxRatio = 0.35;

std::string ConfigLine(int n) {
  static const char* const kKinds[] = {"DEVICE=C:\\DOS\\DRIVER", "SET VARIABLE", "LOAD=C:\\WINDOWS\\PROG",
                                       "FILES=", "rem a comment about setting"};
  return std::string(kKinds[n % 5]) + std::to_string(n) + " /OPTION:" + std::to_string(n * 7 % 1000) +
         "\r\n";
}

// The archived copy and the current file, and how many lines diff and the checker should
// report as deleted and new.
struct Files {
  std::string archived;
  std::string current;
  long deleted = 0;
  long added = 0;
};

Files Generate() {
  Files files;
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  int edit_at = static_cast<int>(next() % 50);
  for (int n = 0; n < kLines; ++n) {
    const std::string line = ConfigLine(n);
    files.archived += line;
    if (n != edit_at) {
      files.current += line;
      continue;
    }
    edit_at = (n / kEditEvery + 1) * kEditEvery + static_cast<int>(next() % 50);
    switch (next() % 4) {
      case 0:  // deleted
        ++files.deleted;
        break;
      case 1:  // inserted before it
        files.current += "DEVICE=C:\\NEW\\INSERTED" + std::to_string(n) + ".SYS\r\n" + line;
        ++files.added;
        break;
      default:  // changed in place
        files.current += "FILES=" + std::to_string(n) + " /CHANGED\r\n";
        ++files.deleted;
        ++files.added;
        break;
    }
  }
  return files;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines of text that begin with prefix.
long CountLines(const std::string& text, const std::string& prefix) {
  long count = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.compare(at, prefix.size(), prefix) == 0) ++count;
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return count;
}

// Runs diff old new > output; its wall time, or nullopt when diff could not run.
std::optional<double> TimeDiff(const std::filesystem::path& old_file, const std::filesystem::path& new_file,
                               const std::filesystem::path& output) {
  const ProgramRun run = RunProgram({"diff", old_file.string(), new_file.string()}, output);
  // diff answers 1 when the files differ, 2 on trouble.
  if (run.status < 0 || run.status > 1) return std::nullopt;
  return run.seconds;
}

}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("change_detection_bench");
  if (!scratch) return 2;
  const std::filesystem::path root = *scratch;
  const Files generated = Generate();
  const std::filesystem::path archived = root / "drive_c" / "WORK" / "BENCH.TXT";
  const std::filesystem::path current = root / "drive_c" / "DATA" / "BENCH.TXT";
  std::filesystem::create_directories(root / "drive_c" / "LOGS");
  if (!WriteFile(root / "machine.ini", "[drives]\r\nC=drive_c\r\n") || !WriteFile(archived, generated.archived) ||
      !WriteFile(current, generated.current)) {
    std::fprintf(stderr, "change_detection_bench: cannot write to %s\n", root.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }

  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Load(root / "machine.ini", error);
  std::optional<vorn::StringTable> table = vorn::StringTable::FromScripts(vorn_checker_resources(), error);
  if (!machine || !table) {
    std::fprintf(stderr, "change_detection_bench: %s\n", error.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }
  vorn::Profiles profiles(*machine);
  vorn::FileServices files(*machine);
  vorn::HeadlessHost host;
  vorn::SystemClock clock;
  vorn::HostProgramStarter programs(*machine);
  vorn::StringLoader strings(*table, host, "resource failure");
  SilentRunView view;
  vorn::CheckerContext context(*machine, profiles, files, host, clock, programs, strings, view);
  context.settings.work_directory = "C:\\WORK\\";
  context.settings.logs[1].path = "C:\\LOGS\\CHANGES.LOG";

  std::vector<double> checker_seconds_runs;
  std::vector<double> diff_seconds_runs;
  std::string results;
  for (int run = 0; run < kRepetitions; ++run) {
    vorn::MonitorEntry entry;
    entry.path = "C:\\DATA\\BENCH.TXT";
    entry.status = vorn::entry_status::kFound;
    context.run.state = vorn::RunState::kRunning;
    if (!vorn::StartLog(context, vorn::TestKind::kChanges)) break;
    const Clock::time_point start = Clock::now();
    const std::int16_t level = vorn::CompareMonitorEntry(context, entry);
    checker_seconds_runs.push_back(Seconds(Clock::now() - start));
    vorn::DiscardLogs(context);
    host.ClearEvents();
    const std::filesystem::path result_file = root / "drive_c" / "WORK" / entry.result_file_name;
    results = ReadFile(result_file);
    std::filesystem::remove(result_file);
    if (level != 1) {
      std::fprintf(stderr, "change_detection_bench: the comparison answered level %d\n", level);
      results.clear();
      break;
    }

    const std::optional<double> diff = TimeDiff(archived, current, root / "diff.out");
    if (!diff) {
      std::fprintf(stderr, "change_detection_bench: diff could not be run\n");
      std::filesystem::remove_all(root);
      return 2;
    }
    diff_seconds_runs.push_back(*diff);
  }
  const std::string diff_output = ReadFile(root / "diff.out");
  std::filesystem::remove_all(root);

  const long deleted = CountLines(results, "Del line ");
  const long added = CountLines(results, "New line ");
  const long diff_deleted = CountLines(diff_output, "< ");
  const long diff_added = CountLines(diff_output, "> ");
  if (deleted != generated.deleted || added != generated.added || diff_deleted != generated.deleted ||
      diff_added != generated.added) {
    std::fprintf(stderr,
                 "change_detection_bench: findings differ: checker %ld deleted, %ld new; diff %ld, %ld; "
                 "made %ld, %ld\n",
                 deleted, added, diff_deleted, diff_added, generated.deleted, generated.added);
    return 2;
  }
  const vorn::bench::Spread checker = vorn::bench::SpreadOf(checker_seconds_runs);
  const vorn::bench::Spread diff = vorn::bench::SpreadOf(diff_seconds_runs);
  std::printf("change detection of %d lines, %ld deleted and %ld new: %.1f ms min, %.1f ms median; "
              "diff: %.1f ms min, %.1f ms median\n",
              kLines, deleted, added, checker.min * 1e3, checker.median * 1e3, diff.min * 1e3,
              diff.median * 1e3);
  // Both the best and the middle run must keep to the limit.
  const bool by_min = vorn::bench::PrintRatio("ratio change detection / diff", checker, diff, kMaxRatio);
  return by_min && checker.median <= kMaxRatio * diff.median ? 0 : 1;
}
