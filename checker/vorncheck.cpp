// vorncheck: the checker's engine on a console, for scripts, schedulers and headless machines.
// It starts as the checker starts, performs one processing run, and ends as the checker ends.
//
//   vorncheck [--machine FILE] [--tests LIST | --scheduled] [--archive] [--yes] [--report]
//             [--json FILE] [--quiet]
//
// Exit status: the outcome of the run, 0 Success, 1 Warning, 2 Error, 3 Critical; 4 no test
// was run; 5 start-up failed, the run did not complete or standard output could not be
// written; 64 bad usage.
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/console_host.h"
#include "checker/console_report.h"
#include "checker/engine/changes/archive.h"
#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/list_dropping.h"
#include "checker/engine/core/outcome.h"
#include "checker/engine/run/checker_startup.h"
#include "checker/engine/run/processing_run.h"
#include "checker/engine/run/session_end.h"
#include "checker/engine/run/single_instance.h"
#include "checker/engine/run/test_checks.h"
#include "checker/engine/settings/test_availability.h"
#include "checker/json_report.h"
#include "checker/outcome_word.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/safe_write.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

#ifndef VORN_VERSION
#define VORN_VERSION "unknown"
#endif

namespace {

constexpr int kExitNoTest = 4;
constexpr int kExitFailed = 5;
constexpr int kExitUsage = 64;

constexpr std::string_view kUsage =
    "usage: vorncheck [--machine FILE] [--tests LIST | --scheduled] [--archive] [--yes]\n"
    "                 [--report] [--json FILE] [--quiet]\n"
    "       vorncheck --help | --version\n"
    "\n"
    "Performs one run of the checker on a DOS machine and ends as the checker ends.\n"
    "\n"
    "  --machine FILE  the machine description; default $VORN_MACHINE, else\n"
    "                  $XDG_CONFIG_HOME/vorn/machine.ini, else the built-in machine whose\n"
    "                  drive Z: is the host root\n"
    "  --tests LIST    the tests to run, comma-separated: versions, changes, validations;\n"
    "                  default the selection stored in VORN.INI\n"
    "  --scheduled     an automatic run: each test runs when its schedule says so, and its\n"
    "                  history stamp is renewed\n"
    "  --archive       after the run, archive the changed monitored files as Archive Now does\n"
    "  --yes           answer Yes (or OK) to the questions; without it each question gets\n"
    "                  the answer that changes nothing\n"
    "  --report        print what the result views show for each test that ran\n"
    "  --json FILE     write the run and its findings as one JSON document to FILE (a host\n"
    "                  path); with - to standard output, which then holds nothing else\n"
    "  --quiet         do not show the progress on standard error\n"
    "\n"
    "The last line of standard output names the outcome: Success, Warning, Error, Critical,\n"
    "or No test was run. Exit status: 0 Success, 1 Warning, 2 Error, 3 Critical, 4 no test\n"
    "was run, 5 start-up failed or the run did not complete, 64 bad usage.\n";

struct Arguments {
  std::string machine_file;
  std::optional<std::array<std::uint16_t, vorn::kTestCount>> tests;
  bool scheduled = false;
  bool archive = false;
  bool yes = false;
  bool report = false;
  std::string json_file;  // empty: no JSON report; "-": standard output
  bool quiet = false;
  bool help = false;
  bool version = false;
};

int Usage(const std::string& problem) {
  std::fprintf(stderr, "vorncheck: %s\n%.*s", problem.c_str(), static_cast<int>(kUsage.size()),
               kUsage.data());
  return kExitUsage;
}

// "versions,changes" and the like; an empty text means the list was understood.
std::string ParseTests(std::string_view list, std::array<std::uint16_t, vorn::kTestCount>& tests) {
  constexpr std::array<std::string_view, vorn::kTestCount> kNames = {"versions", "changes",
                                                                     "validations"};
  tests.fill(0);
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    std::size_t test = 0;
    while (test < kNames.size() && kNames[test] != name) ++test;
    if (test == kNames.size()) {
      return "unknown test '" + std::string(name) + "' (versions, changes, validations)";
    }
    tests[test] = 1;
    if (comma == std::string_view::npos) return {};
    list.remove_prefix(comma + 1);
  }
}

// Parses the command line; an empty text means it was understood.
std::string ParseArguments(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::optional<std::string_view> value;
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
    }
    const bool takes_value = argument == "--machine" || argument == "--tests" || argument == "--json";
    if (value && !takes_value) return std::string(argument) + " takes no value";
    if (takes_value && !value) {
      if (i + 1 == argc) return std::string(argument) + " needs a value";
      value = argv[++i];
    }
    if (argument == "--machine") {
      if (value->empty()) return "--machine needs a file";
      arguments.machine_file = *value;
    } else if (argument == "--tests") {
      if (arguments.tests) return "--tests given twice";
      std::array<std::uint16_t, vorn::kTestCount> tests{};
      if (std::string problem = ParseTests(*value, tests); !problem.empty()) return problem;
      arguments.tests = tests;
    } else if (argument == "--scheduled") {
      arguments.scheduled = true;
    } else if (argument == "--archive") {
      arguments.archive = true;
    } else if (argument == "--yes") {
      arguments.yes = true;
    } else if (argument == "--report") {
      arguments.report = true;
    } else if (argument == "--json") {
      if (value->empty()) return "--json needs a file, or - for standard output";
      arguments.json_file = *value;
    } else if (argument == "--quiet") {
      arguments.quiet = true;
    } else if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--version") {
      arguments.version = true;
    } else if (argument.starts_with("-")) {
      return "unknown option " + std::string(argument);
    } else {
      return "unexpected argument " + std::string(argument);
    }
  }
  if (arguments.tests && arguments.scheduled) return "--tests and --scheduled exclude each other";
  if (arguments.report && arguments.json_file == "-") {
    return "--report and --json - exclude each other: both want standard output";
  }
  return {};
}

int ExitStatus(std::int16_t overall) {
  if (overall == vorn::outcome::kNotRun) return kExitNoTest;
  return overall > vorn::outcome::kCritical ? vorn::outcome::kCritical : overall;
}

// The JSON report to standard output, or to a host file as a safe write so that a reader
// never sees half a document. A failure to write the file is said on standard error.
bool WriteJsonReport(const std::string& file, const std::string& report) {
  if (file == "-") {
    std::fwrite(report.data(), 1, report.size(), stdout);  // FinishOutput tells whether it got there
    return true;
  }
  if (const int error = vorn::SafeWriteFile(file, report); error != 0) {
    // A safe write replaces nothing but a regular file: a device or a FIFO is refused whole.
    const char* why = error == EINVAL ? "is not a regular file (--json - writes to standard output)"
                                      : std::strerror(error);
    std::fprintf(stderr, "vorncheck: cannot write %s: %s\n", file.c_str(), why);
    return false;
  }
  return true;
}

// Archive Now without its question: the command line asked for it.
void ArchiveNowUnasked(vorn::CheckerContext& context) {
  vorn::ArchiveChangedFiles(context);
  context.run.state = vorn::RunState::kIdle;
  vorn::DropMonitorList(context);
  context.view.SetArchiveNowEnabled(false);
  context.run.outcomes[vorn::Index(vorn::TestKind::kChanges)] = vorn::outcome::kNotRun;
  vorn::ShowOutcome(context);
}

// The tests that had ended before the cancel keep their log entries; say which.
void ReportCancelledRun(const vorn::CheckerContext& context) {
  const std::vector<std::string> written = vorn::LogsWrittenByRun(context);
  if (written.empty()) {
    std::fputs("vorncheck: the run was cancelled; the logs are as they were\n", stderr);
    return;
  }
  std::string names;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i > 0) names += i + 1 == written.size() ? " and " : ", ";
    names += written[i];
  }
  std::fprintf(stderr,
               "vorncheck: the run was cancelled; this run's entry was written to %s, the other "
               "logs are as they were\n",
               names.c_str());
}

int RunChecker(vorn::Machine& machine, const Arguments& arguments) {
  vorn::ConsoleHost console(stderr, {arguments.yes, arguments.quiet});
  std::string error;
  std::optional<vorn::StringTable> table =
      vorn::StringTable::FromScripts(vorn_checker_resources(), error);
  if (!table) {
    std::fprintf(stderr, "vorncheck: %s\n", error.c_str());
    return kExitFailed;
  }
  const std::optional<std::string> failure_text = vorn::LoadResourceFailureText(*table, console);
  if (!failure_text) return kExitFailed;
  vorn::Profiles profiles(machine);
  vorn::FileServices files(machine);
  vorn::SystemClock clock;
  vorn::HostProgramStarter programs(machine);
  vorn::StringLoader strings(*table, console, *failure_text);
  vorn::CheckerContext context(machine, profiles, files, console, clock, programs, strings, console);
  if (!vorn::ReadStartupSettings(context)) return kExitFailed;

  const vorn::CheckerLock lock = vorn::CheckerLock::Take(machine, context.settings.initialization_file);
  if (lock.status() == vorn::CheckerLock::Status::kInUse) {
    vorn::ShowSecondInstanceRefusal(console, strings);
    return kExitFailed;
  }
  if (lock.status() == vorn::CheckerLock::Status::kFailed) {
    std::fprintf(stderr, "vorncheck: cannot take the checker's lock: %s\n", lock.error().c_str());
    return kExitFailed;
  }

  vorn::BeginSession(context);
  context.run.automatic = arguments.scheduled;
  if (arguments.tests) context.settings.selected = *arguments.tests;
  vorn::UpdateTestAvailability(context);

  console.WatchInterrupts(context.run);
  vorn::AllTestChecks checks;
  context.run.state = vorn::RunState::kRunning;
  const std::int64_t started = clock.Now();
  vorn::PerformRun(context, checks);
  const bool completed = console.processing_opened() && console.outcome().has_value();
  const std::int16_t overall = completed ? console.outcome()->overall : vorn::outcome::kNotRun;
  if (completed && arguments.report) {
    // The report reads every entry's records back from the result files of one directory.
    const vorn::Machine::ResolutionScope resolutions(machine);
    vorn::PrintResultReport(context, stdout);
  }
  bool json_written = true;
  if (completed && !arguments.json_file.empty()) {
    const std::string report =
        vorn::JsonReport(context, {started, clock.Now(), overall, VORN_VERSION});
    json_written = WriteJsonReport(arguments.json_file, report);
  }
  if (completed && arguments.archive && console.archive_now_enabled()) ArchiveNowUnasked(context);
  vorn::EndSession(context);
  if (console.gave_up()) return kExitFailed;  // it has said why
  if (!completed) {
    // A refused work directory has had its question printed; a cancel says nothing by itself.
    if (console.processing_opened()) ReportCancelledRun(context);
    return kExitFailed;
  }
  if (!json_written) return kExitFailed;
  if (arguments.json_file != "-") std::printf("%s\n", vorn::OutcomeWord(overall));
  return ExitStatus(overall);
}

// Standard output is buffered: only the flush tells whether it reached its file. Output that
// was lost (a full disk, /dev/full, a reader that went away) fails the command.
int FinishOutput(int status) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
  std::fprintf(stderr, "vorncheck: cannot write standard output: %s\n", std::strerror(errno));
  return kExitFailed;
}

int Main(int argc, char** argv) {
  Arguments arguments;
  if (std::string problem = ParseArguments(argc, argv, arguments); !problem.empty()) {
    return Usage(problem);
  }
  if (arguments.help) {
    std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
    return 0;
  }
  if (arguments.version) {
    std::printf("vorncheck %s\n", VORN_VERSION);
    return 0;
  }
  std::string error;
  std::optional<vorn::Machine> machine = arguments.machine_file.empty()
                                             ? vorn::Machine::Locate(error)
                                             : vorn::Machine::Load(arguments.machine_file, error);
  if (!machine) {
    std::fprintf(stderr, "vorncheck: %s\n", error.c_str());
    return kExitFailed;
  }
  return RunChecker(*machine, arguments);
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away (vorncheck --report | head) must not end the program before it
  // has cleaned up its result files; the lost output then fails the command.
  std::signal(SIGPIPE, SIG_IGN);
  return FinishOutput(Main(argc, argv));
}
