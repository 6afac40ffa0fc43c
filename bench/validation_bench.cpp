// Validation of a 5,000-line configuration file against 1,000 line rules (with parameter
// rules), findings written to the validation log and the result file, against reading that
// file once, line by line, through the same text reader. No rule tree is built: each line rule
// searches its section from the section's start, in the lines of the real file read once into
// memory. The ratio has to stay at or below 400.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "bench/silent_run_view.h"
#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/run_view.h"
#include "checker/engine/logs/log_files.h"
#include "checker/engine/validation/file_validation.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "platform/text_file.h"
#include "resources/embedded_resources.h"

namespace {

using vorn::bench::Clock;
using vorn::bench::MakeScratchRoot;
using vorn::bench::Seconds;
using vorn::bench::SilentRunView;

constexpr int kLines = 5000;
constexpr int kRules = 1000;
constexpr int kRepetitions = 7;
constexpr double kMaxRatio = 400;




// The context needs a program starter, but the measurement must not include a child process, so
// StartProgram ignores its arguments and returns 0 at once.
class NoPrograms final : public vorn::ProgramStarter {
 public:
  int StartProgram(std::string_view, const std::vector<std::string>&, int) override { return 0; }
};

// A CONFIG.SYS-like file: drivers with parameters, SET lines, keys with '=', comments.
std::string ConfigFile() {
  std::string text;
  for (int n = 0; n < kLines; ++n) {
    // The kinds repeat every four lines and each name carries its own n, so no name occurs twice.
    // Rules() works the names out again from the same cycle; a changed order or spelling here must
    // be carried over there, or its rules would look for lines that do not exist.
    switch (n % 4) {
      case 0:
        // For n = 24 this gives "DEVICE=C:\DRIVERS\DRV24.SYS 24 /S:3 /Q". The first number runs
        // from 0 to 96 and the /S: number from 0 to 6, so the driver rules meet values of many
        // sizes.
        text += "DEVICE=C:\\DRIVERS\\DRV" + std::to_string(n) + ".SYS " + std::to_string(n % 97) +
                " /S:" + std::to_string(n % 7) + " /Q\r\n";
        break;
      case 1:
        text += "SET VAR" + std::to_string(n) + "=C:\\DATA\\DIR" + std::to_string(n) + "\r\n";
        break;
      case 2:
        text += "KEY" + std::to_string(n) + " = " + std::to_string(n * 3) + "\r\n";
        break;
      default:
        text += "REM\tline " + std::to_string(n) + " of the generated configuration\r\n";
        break;
    }
  }
  return text;
}

// One file rule, the whole file as its section, and line rules of every kind: drivers with a
// keyword and two positional rules, keys with a range, SET lines, forbidden and missing lines.
std::string Rules() {
  // One "10" line and its "20" line open the block; every line rule after them is a "30" line,
  // with its "40" parameter rules if it has them, closed by an empty line.
  std::string text = "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[VALIDATE1]\r\nENABLED=1\r\nVA_BEGIN\r\n"
                     "10|r|2|0|0|CONFIG.SYS|0|0|0|0|\r\n20\r\n";
  for (int r = 0; r < kRules; ++r) {
    const int n = (r * 5) % kLines;  // spread over the file
    switch (r % 5) {
      case 0:
        // n - n % 4 steps back to the first line of the group of four, the DEVICE line. For r = 5,
        // n is 25 and the rule names DRV24.SYS, which the file holds.
        text += "30|r|2|1|22|DRV" + std::to_string(n - n % 4) + ".SYS| |0|0|0|\r\n"
                "40|r|2|1|2|1|k|/S:|l|3|n|1|n|3|n|5|0|0|0|\r\n"
                "40|f|1|2|1|2|k|/X|a|0|0|0|0|\r\n"
                "40|r|2|1|2|1|p|Count|r|2|n|10|n|90|0|0|0|\r\n"
                "40|o|1|1|1|1|p|Extra|a|0|0|0|0|\r\n\r\n";
        break;
      case 1:
        // Adding 2 lands on the KEY line of the group: r = 1 gives n = 5 and KEY6, whose value is
        // 18. The keys named reach KEY4982 with 14946, so their values lie on both sides of 6000.
        text += "30|r|1|0|80|KEY" + std::to_string(n - n % 4 + 2) + "| |0|0|0|\r\n"
                "40|r|1|0|1|0|p|Value|>|1|n|6000|0|0|0|\r\n\r\n";
        break;
      case 2:
        // Adding 1 lands on the SET line: r = 2 gives n = 10 and VAR9, and the directory in the
        // parameter rule, DIR9, is the one that line sets.
        text += "30|o|1|0|c0|VAR" + std::to_string(n - n % 4 + 1) + "| |0|0|0|\r\n"
                "40|r|1|0|1|0|p|Directory|=|1|p|DIR" + std::to_string(n - n % 4 + 1) + "|0|0|0|\r\n\r\n";
        break;
      case 3:
        // The generated file has no SHELL line, and none with MISSING for the next case, so these
        // two kinds of rule find no match to end their search early.
        text += "30|f|3|0|0|SHELL=C:\\COMMAND" + std::to_string(r) + ".COM| |0|0|0|\r\n\r\n";
        break;
      default:
        text += "30|r|2|0|80|MISSING" + std::to_string(r) + "| |0|0|0|\r\n\r\n";
        break;
    }
  }
  return text + "VA_END\r\n";
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("validation_bench");
  if (!scratch) return 1;
  const std::filesystem::path root = *scratch;
  const std::filesystem::path config = root / "drive_c" / "CONFIG.SYS";
  // The second create_directories result counts as success only if WORK was newly made; it returns
  // false for a directory that already exists.
  if (!WriteFile(root / "machine.ini", "[drives]\r\nC=drive_c\r\n") || !WriteFile(config, ConfigFile()) ||
      !WriteFile(root / "drive_c" / "KOR" / "BENCH.KOR", Rules()) ||
      !std::filesystem::create_directories(root / "drive_c" / "WORK")) {
    std::fprintf(stderr, "validation_bench: cannot write the test files in %s\n", root.c_str());
    return 1;
  }
  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Load(root / "machine.ini", error);
  std::optional<vorn::StringTable> table = vorn::StringTable::FromScripts(vorn_checker_resources(), error);
  if (!machine || !table) {
    std::fprintf(stderr, "validation_bench: %s\n", error.c_str());
    return 1;
  }
  // The order of these declarations matters: the string loader and the context are built from
  // objects declared above them, and locals are destroyed in reverse, so the context goes first.
  vorn::Profiles profiles(*machine);
  vorn::FileServices files(*machine);
  vorn::HeadlessHost host;
  vorn::FixedClock clock(771676200);
  NoPrograms programs;
  vorn::StringLoader strings(*table, host, "resource failure");
  SilentRunView view;
  vorn::CheckerContext context(*machine, profiles, files, host, clock, programs, strings, view);
  context.settings.logs[vorn::Index(vorn::TestKind::kValidations)].path = "C:\\WORK\\VALID.LOG";
  context.settings.logs[vorn::Index(vorn::TestKind::kValidations)].max_size = 65000;
  vorn::ConfiguredEnvironmentFile environment;
  environment.path = "C:\\KOR\\BENCH.KOR";
  context.settings.environment_files.push_back(environment);

  std::vector<double> validation_seconds;
  std::vector<double> read_seconds;
  long records = 0;
  long lines = 0;
  for (int i = 0; i < kRepetitions; ++i) {
    // The group is built anew for each repetition, with one entry for the single file rule,
    // already marked as found and given its path, so nothing has to locate the file first.
    vorn::Group<vorn::ValidationEntry> group;
    group.entries.resize(1);
    group.entries[0].status = vorn::entry_status::kFound;
    group.entries[0].path = "C:\\CONFIG.SYS";
    // The context is shared by all repetitions, so the run state and the record number are set
    // back before each one.
    context.run.state = vorn::RunState::kRunning;
    context.run.validation_record_id = 0;
    // Opening the log and the result file stays outside the timed stretch, as does closing them;
    // the writing done during validation is inside it.
    if (!vorn::StartLog(context, vorn::TestKind::kValidations) ||
        context.results.validations.Open(*machine, "C:\\WORK\\RESULTS.TMP") != 0) {
      std::fprintf(stderr, "validation_bench: cannot open the log or the result file\n");
      return 1;
    }
    const Clock::time_point start = Clock::now();
    const bool walked = vorn::ValidateEnvironmentFile(context, group);
    const Clock::time_point end = Clock::now();
    vorn::EndLog(context, vorn::TestKind::kValidations);
    // The length is taken while the result file is still open, and the figure printed at the end
    // is that of the last repetition.
    records = context.results.validations.length();
    context.results.validations.Close();
    host.ClearEvents();
    if (!walked) {
      std::fprintf(stderr, "validation_bench: the rules were not walked\n");
      return 1;
    }
    validation_seconds.push_back(Seconds(end - start));

    const Clock::time_point read_start = Clock::now();
    // Building the reader is part of the timed read. It takes the real path of the same file that
    // validation reaches as C:\CONFIG.SYS.
    vorn::TextReader reader(config);
    lines = 0;
    while (reader.ReadLine(128)) ++lines;
    read_seconds.push_back(Seconds(Clock::now() - read_start));
  }

  const vorn::bench::Spread validation = vorn::bench::SpreadOf(validation_seconds);
  const vorn::bench::Spread read = vorn::bench::SpreadOf(read_seconds);
  std::printf("validation of %d lines against %d line rules: %.4f s min, %.4f s median (%ld bytes of result records)\n",
              kLines, kRules, validation.min, validation.median, records);
  std::printf("reading the file once (%ld lines): %.6f s min, %.6f s median\n", lines, read.min,
              read.median);
  const bool within = vorn::bench::PrintRatio("ratio validation / one read", validation, read, kMaxRatio);
  std::filesystem::remove_all(root);
  // A ratio over the limit exits with 1, as a failed set-up does; the printed figures appear only
  // when the measurements were completed.
  return within ? 0 : 1;
}
