// Loading the version group of one environment file of 10,000 version entries, against
// reading that file once as the profile functions read it (its bytes and one parse). Loading
// reads the file once and the names line by line, each value from its own list line in the
// same pass (the profile functions' parse and index only where some line is not where they
// would find its value), so it has to cost little more than the reads it needs: the ratio has
// to stay at or below 2. A plain pass of the text reader over the file is printed beside, as
// the floor of the line reading. Each repetition starts from fresh profiles, so nothing read
// in an earlier one is at hand.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/silent_run_view.h"
#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/run_view.h"
#include "checker/engine/environment/group_reader.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/headless_host.h"
#include "platform/ini_document.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "platform/text_file.h"

namespace {

using vorn::bench::Clock;
using vorn::bench::MakeScratchRoot;
using vorn::bench::Seconds;
using vorn::bench::SilentRunView;

constexpr int kEntries = 10000;
// Fifteen rather than seven: on a machine shared with builds, the median of seven runs of a
// few milliseconds was left to chance (a read that met a busy moment gave ratios of 0.3).
constexpr int kRepetitions = 15;
constexpr double kMaxRatio = 2.0;



std::string GenerateEnvironmentFile() {
  std::string text =
      "[GENERAL]\r\nKOR_NAME=Bench\r\nKOR_FORMAT=3.00\r\nFASTPATH=C:\\DOS\r\nDUP_SEARCH=0\r\n"
      "FASTPATHS=1\r\nWINDOWS=1\r\nPATH=1\r\nLOCAL_DRIVES=0\r\nNET_DRIVES=0\r\n \r\n"
      "[PROVIDER]\r\nCOMPANY_NAME=Bench\r\n \r\n"
      "[FILES1]\r\nGROUP_TITLE=Files\r\nENABLED=1\r\nCORRECTION=0\r\nUPDATE=0\r\nSUBDIRS=0\r\n"
      "INDICATOR=\r\nSOURCE=\r\nFS_BEGIN\r\n";
  for (int i = 0; i < kEntries; ++i) {
    const std::string name = "file" + std::to_string(i) + (i % 3 == 0 ? ".exe" : ".dll");
    if (i % 2 == 0) {
      text += "c:\\app\\" + name + "= 1, 1, 1, " + std::to_string(10000 + i) +
              ", 2, 93, 06, 15, 06, 00, 1, 0, 2\r\n";
    } else {
      text += name + "= 1, 0, 0, " + std::to_string(20000 + i) + ", 1\r\n";
    }
  }
  text +=
      "FS_END\r\n \r\n[MONITOR1]\r\nENABLED=0\r\nMN_BEGIN\r\nMN_END\r\n \r\n"
      "[VALIDATE1]\r\nENABLED=0\r\nVA_BEGIN\r\nVA_END\r\n\r\n[MESSAGES]\r\n";
  return text;
}


}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("environment_loading_bench");
  if (!scratch) return 2;
  const std::filesystem::path root = *scratch;
  std::filesystem::create_directories(root / "drive_c" / "KOR");
  const std::string text = GenerateEnvironmentFile();
  const std::filesystem::path host_file = root / "drive_c" / "KOR" / "BENCH.KOR";
  {
    std::ofstream(root / "machine.ini", std::ios::binary) << "[drives]\r\nC=drive_c\r\n";
    std::ofstream out(host_file, std::ios::binary);
    out << text;
    if (!out) {
      std::fprintf(stderr, "environment_loading_bench: cannot write to %s\n", root.c_str());
      std::filesystem::remove_all(root);
      return 2;
    }
  }
  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Load(root / "machine.ini", error);
  if (!machine) {
    std::fprintf(stderr, "environment_loading_bench: %s\n", error.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }

  vorn::FileServices files(*machine);
  vorn::HeadlessHost host;
  vorn::SystemClock clock;
  vorn::HostProgramStarter programs(*machine);
  vorn::StringTable table;
  vorn::StringLoader strings(table, host, "");
  SilentRunView view;

  std::vector<double> read_seconds_runs;
  std::vector<double> line_seconds_runs;
  std::vector<double> load_seconds_runs;
  std::size_t entries = 0;
  std::size_t lines = 0;
  for (int run = 0; run < kRepetitions; ++run) {
    Clock::time_point start = Clock::now();
    {
      std::ifstream in(host_file, std::ios::binary | std::ios::ate);
      std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
      in.seekg(0);
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      const vorn::IniDocument document(std::move(bytes));
      if (!document.HasSection("FILES1")) {
        std::fprintf(stderr, "environment_loading_bench: the parse found no [FILES1]\n");
        std::filesystem::remove_all(root);
        return 2;
      }
    }
    read_seconds_runs.push_back(Seconds(Clock::now() - start));

    start = Clock::now();
    vorn::TextReader reader(host_file);
    std::size_t count = 0;
    while (const std::optional<std::string> line = reader.ReadLine(128)) count += !line->empty();
    line_seconds_runs.push_back(Seconds(Clock::now() - start));
    lines = count;

    vorn::Profiles profiles(*machine);
    vorn::CheckerContext context(*machine, profiles, files, host, clock, programs, strings, view);
    context.settings.environment_files.push_back({0, "3.00", "C:\\KOR\\BENCH.KOR", {}});
    start = Clock::now();
    const auto group = vorn::ReadVersionGroup(context, 0);
    load_seconds_runs.push_back(Seconds(Clock::now() - start));
    entries = group ? group->entries.size() : 0;
    if (!group || group->entries.back().checks == 0) {
      std::fprintf(stderr, "environment_loading_bench: the group was not read whole\n");
      std::filesystem::remove_all(root);
      return 2;
    }
  }
  std::filesystem::remove_all(root);

  const vorn::bench::Spread read = vorn::bench::SpreadOf(read_seconds_runs);
  const vorn::bench::Spread line = vorn::bench::SpreadOf(line_seconds_runs);
  const vorn::bench::Spread load = vorn::bench::SpreadOf(load_seconds_runs);
  std::printf("environment file: %zu bytes, %zu lines, %zu version entries\n", text.size(), lines,
              entries);
  std::printf("reading it once:       %10.3f ms min, %.3f ms median (bytes and one profile parse)\n",
              read.min * 1e3, read.median * 1e3);
  std::printf("one line pass:         %10.3f ms min (%.2f of the load)\n", line.min * 1e3,
              line.min / load.min);
  std::printf("loading its group:     %10.3f ms min, %.3f ms median\n", load.min * 1e3, load.median * 1e3);
  return vorn::bench::PrintRatio("ratio load / read", load, read, kMaxRatio) ? 0 : 1;
}
