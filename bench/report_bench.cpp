// vorncheck --report on a CONFIG.SYS of identical lines, each of which a Forbidden line rule
// reports (a heading, a finding and its provider message per line), at 20,000 lines (which
// once took seconds) to 80,000.
// The report's own cost is the run with --report less the run without; per report row it
// must stay flat as the file grows (the report is linear in its rows). The costs per row and
// their ratio, largest against smallest file, are printed; a ratio above 2 fails the bench.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"

extern char** environ;

namespace {

using vorn::bench::Clock;
using vorn::bench::MakeScratchRoot;
using vorn::bench::ProgramRun;
using vorn::bench::RunProgram;
using vorn::bench::Seconds;

constexpr int kSizes[] = {20000, 40000, 80000};
constexpr int kRepetitions = 7;  // the best of several runs keeps scheduler noise out
constexpr double kLinearLimit = 2.0;

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool LayOutMachine(const std::filesystem::path& root) {
  const std::filesystem::path c = root / "c";
  return WriteFile(root / "machine.ini", "[drives]\nC=c\n") &&
         WriteFile(c / "WINDOWS/WIN.INI", "[vorn]\r\nvorn_ini=C:\\VORN\\VORN.INI\r\nvorn_cfg=C:\\VORN\\VORN.CFG\r\n") &&
         WriteFile(c / "VORN/VORN.INI",
                   "[general]\r\nuser_name=Ada\r\nmachine_name=PC7\r\nwork_directory=C:\\VORN\\WORK\r\n") &&
         WriteFile(c / "VORN/VORN.CFG",
                   "[general]\r\nkor1=C:\\VORN\\BENCH.KOR\r\n[logging]\r\nvalidations_log=C:\\VORN\\VALID.LOG\r\n") &&
         WriteFile(c / "VORN/BENCH.KOR",
                   "[GENERAL]\r\nKOR_NAME=BENCH\r\nKOR_FORMAT=3.00\r\n[VALIDATE1]\r\nENABLED=1\r\nVA_BEGIN\r\n"
                   "10|r|2|0|0|C:\\CONFIG.SYS|0|0|0|0|\r\n20\r\n30|f|1|7|80|FILES| |0|0|0|\r\n\r\n"
                   "VA_END\r\n[MESSAGES]\r\n7,Remove the FILES line.\r\n") &&
         WriteFile(c / "VORN/WORK/.keep", "");
}

// Seconds of one vorncheck run, standard output to /dev/null; negative when it failed.
double TimeRun(const std::filesystem::path& root, bool report) {
  std::vector<std::string> args = {VORNCHECK_PATH, "--machine", (root / "machine.ini").string(),
                                   "--tests", "validations", "--quiet"};
  if (report) args.emplace_back("--report");
  const ProgramRun run = RunProgram(args, "/dev/null", {"XDG_RUNTIME_DIR=" + (root / "run").string()});
  // Every line is a Warning finding: status 1.
  return run.status == 1 ? run.seconds : -1;
}

double BestRun(const std::filesystem::path& root, bool report) {
  double best = 1e9;
  for (int i = 0; i < kRepetitions; ++i) {
    const double seconds = TimeRun(root, report);
    if (seconds < 0) return -1;
    best = std::min(best, seconds);
  }
  return best;
}

}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("report_bench");
  if (!scratch) return 1;
  const std::filesystem::path& root = *scratch;
  std::filesystem::create_directories(root / "run");
  if (!LayOutMachine(root)) {
    std::fprintf(stderr, "report_bench: cannot lay out the machine in %s\n", root.c_str());
    return 1;
  }
  std::printf("%8s %12s %12s %16s\n", "lines", "run (s)", "--report (s)", "per row (us)");
  std::vector<double> per_row;
  for (const int lines : kSizes) {
    std::string config;
    for (int i = 0; i < lines; ++i) config += "FILES=30\r\n";
    if (!WriteFile(root / "c/CONFIG.SYS", config)) return 1;
    const double plain = BestRun(root, false);
    const double reported = BestRun(root, true);
    if (plain < 0 || reported < 0) {
      std::fprintf(stderr, "report_bench: vorncheck failed on %d lines\n", lines);
      return 1;
    }
    const int rows = 3 * lines;  // heading, finding and message per line
    per_row.push_back(std::max(reported - plain, 0.0) / rows * 1e6);
    std::printf("%8d %12.3f %12.3f %16.3f\n", lines, plain, reported, per_row.back());
  }
  std::filesystem::remove_all(root);
  const double ratio = per_row.back() / std::max(per_row.front(), 1e-3);
  std::printf("report cost per row, %d lines against %d: %.2f (linear: at most %.1f)\n", kSizes[2],
              kSizes[0], ratio, kLinearLimit);
  return ratio <= kLinearLimit ? 0 : 1;
}
