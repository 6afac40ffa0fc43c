// A whole `vorncheck --report` run over the demo machine scaled by k = 1, 10, 100 and 300:
// the demo's program and text files laid out k times (copy n under C:\Snnn, its program files
// named Xnnn_NAME so that the duplicate search of one copy does not find every other), and each
// of its three environment files listing every copy of its version entries, monitored files
// and validated files. Each scale is checked once to lay down the archive, then timed over several
// runs (min and median), with the run's peak memory, beside `find -type f` over the same drive.
// A run has to grow linearly with the machine: the ×300 run may cost at most 3.5 times the ×100
// run, and at most 10 times the find.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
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

constexpr int kScales[] = {1, 10, 100, 300};
constexpr int kRepetitions = 5;
constexpr double kMaxGrowth = 3.5;      // ×300 run ÷ ×100 run
constexpr double kMaxRunOverFind = 10;  // ×300 run ÷ find -type f
const char* const kCopiedTrees[] = {"DOS", "WINDOWS", "NET", "OFFICE", "CONFIG.SYS",
                                    "AUTOEXEC.BAT", "COMMAND.COM"};
const char* const kEnvironmentFiles[] = {"DOSBASE.KOR", "NETCLNT.KOR", "OFFICE.KOR"};

std::string CopyName(int copy) {
  char name[16];
  std::snprintf(name, sizeof name, "S%03d", copy);
  return name;
}

std::string ProgramName(int copy, const std::string& name) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "X%03d_", copy);
  return prefix + name;
}

// Program files: the files a version entry names, by upper-cased name.
bool IsProgramFile(const std::string& name) {
  static const char* const kPrograms[] = {"COMMAND.COM", "HIMEM.SYS",  "EMM386.EXE",
                                          "SETVER.EXE",  "NETDRV.SYS", "OWRITE.EXE"};
  for (const char* program : kPrograms) {
    if (name == program) return true;
  }
  return false;
}

// The same tree again, every file a hard link (same size and date, no bytes copied), the
// program files under the copy's names.
bool LinkTree(const std::filesystem::path& from, const std::filesystem::path& to, int copy) {
  std::error_code ec;
  if (!std::filesystem::is_directory(from, ec)) {
    const std::string name = to.filename().string();
    const std::filesystem::path target =
        IsProgramFile(name) ? to.parent_path() / ProgramName(copy, name) : to;
    std::filesystem::create_hard_link(from, target, ec);
    return !ec;
  }
  std::filesystem::create_directories(to, ec);
  if (ec) return false;
  for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
    if (!LinkTree(entry.path(), to / entry.path().filename(), copy)) return false;
  }
  return !ec;
}

// "c:\dos\x.exe..." as the path of copy n: "C:\Snnn\dos\x.exe..."; copy 0 is the demo's own.
// A version entry's program file takes the copy's name.
std::string MovedToCopy(const std::string& line, std::size_t path_start, int copy,
                        bool program = false) {
  if (copy == 0) return line;
  std::string moved =
      line.substr(0, path_start + 3) + CopyName(copy) + '\\' + line.substr(path_start + 3);
  if (program) {
    const std::size_t name = moved.rfind('\\', moved.find('=')) + 1;
    moved = moved.substr(0, name) + ProgramName(copy, "") + moved.substr(name);
  }
  return moved;
}

bool StartsWithDrive(const std::string& text, std::size_t at) {
  return text.size() > at + 2 && text[at + 1] == ':' && text[at + 2] == '\\';
}

// The environment file with every list repeated for copies 0..k-1. Entries without a drive
// (found through the search) are listed once.
std::string ScaledEnvironmentFile(const std::string& text, int k) {
  std::istringstream in(text);
  std::string out;
  std::string line;
  std::vector<std::string> list;
  std::string end_marker;
  while (std::getline(in, line)) {
    if (!end_marker.empty() && line.rfind(end_marker, 0) != 0) {
      list.push_back(line);
      continue;
    }
    if (!end_marker.empty()) {
      for (int copy = 0; copy < k; ++copy) {
        for (const std::string& entry : list) {
          if (end_marker == "VA_END") {
            // A file block starts with "10|r|level|message|flags|PATH|..."; its lines follow.
            std::size_t field = 0, at = 0;
            while (field < 5 && at != std::string::npos) {
              at = entry.find('|', at);
              if (at != std::string::npos) ++at;
              ++field;
            }
            const bool file_line = entry.rfind("10|", 0) == 0 && at != std::string::npos &&
                                   StartsWithDrive(entry, at);
            out += file_line ? MovedToCopy(entry, at, copy) : entry;
          } else if (StartsWithDrive(entry, 0)) {
            out += MovedToCopy(entry, 0, copy, end_marker == "FS_END");
          } else if (copy == 0) {
            out += entry;
          } else {
            continue;
          }
          out += '\n';
        }
      }
      list.clear();
      end_marker.clear();
    }
    out += line + '\n';
    for (const char* list_name : {"FS", "MN", "VA"}) {
      if (line.rfind(std::string(list_name) + "_BEGIN", 0) == 0) {
        end_marker = std::string(list_name) + "_END";
      }
    }
  }
  return out;
}

bool LayOut(const std::filesystem::path& directory, int k) {
  if (RunProgram({VORN_DEMO_LAY_OUT, directory.string()}).status != 0) return false;
  const std::filesystem::path drive = directory / "drive_c";
  for (int copy = 1; copy < k; ++copy) {
    for (const char* tree : kCopiedTrees) {
      if (!LinkTree(drive / tree, drive / CopyName(copy) / tree, copy)) return false;
    }
  }
  for (const char* name : kEnvironmentFiles) {
    const std::filesystem::path file = drive / "VORN" / name;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto stamp = std::filesystem::last_write_time(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << ScaledEnvironmentFile(text.str(), k);
    std::filesystem::last_write_time(file, stamp);
  }
  return true;
}

struct Timing {
  double min = 0;
  double median = 0;
  long peak_kib = 0;
};

// Repeated runs; nullopt when a run fails (vorncheck: an exit status above 4).
std::optional<Timing> Time(const std::vector<std::string>& arguments, int worst_status) {
  std::vector<double> seconds;
  Timing timing;
  for (int run = 0; run < kRepetitions; ++run) {
    const ProgramRun figures = RunProgram(arguments);
    if (figures.status < 0 || figures.status > worst_status) return std::nullopt;
    seconds.push_back(figures.seconds);
    timing.peak_kib = std::max(timing.peak_kib, figures.peak_kib);
  }
  std::sort(seconds.begin(), seconds.end());
  timing.min = seconds.front();
  timing.median = seconds[seconds.size() / 2];
  return timing;
}

}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("whole_run_scaling_bench");
  if (!scratch) return 2;
  const auto fail = [&](const std::string& text) {
    std::fprintf(stderr, "whole_run_scaling_bench: %s\n", text.c_str());
    std::filesystem::remove_all(*scratch);
    return 2;
  };
  std::printf("%6s %12s %12s %10s %12s %10s\n", "scale", "run min s", "run median s", "peak MiB",
              "find min s", "run/find");
  Timing run_100, run_300, find_300;
  for (const int k : kScales) {
    const std::filesystem::path directory = *scratch / ("x" + std::to_string(k));
    if (!LayOut(directory, k)) return fail("cannot lay out the demo scaled by " + std::to_string(k));
    const std::vector<std::string> check = {VORN_VORNCHECK, "--machine",
                                            (directory / "machine.ini").string(), "--report"};
    const ProgramRun first = RunProgram(check);  // lays down the archive
    if (first.status < 0 || first.status > 4) {
      return fail("vorncheck failed on the demo scaled by " + std::to_string(k));
    }
    const std::optional<Timing> run = Time(check, 4);
    const std::optional<Timing> find =
        Time({"/usr/bin/find", (directory / "drive_c").string(), "-type", "f"}, 0);
    if (!run || !find) return fail("a timed run failed at scale " + std::to_string(k));
    std::printf("%6d %12.3f %12.3f %10.1f %12.4f %10.2f\n", k, run->min, run->median,
                static_cast<double>(run->peak_kib) / 1024.0, find->min, run->min / find->min);
    std::fflush(stdout);
    if (k == 100) run_100 = *run;
    if (k == 300) {
      run_300 = *run;
      find_300 = *find;
    }
    std::filesystem::remove_all(directory);
  }
  std::filesystem::remove_all(*scratch);
  const double growth_min = run_300.min / run_100.min;
  const double growth_median = run_300.median / run_100.median;
  const double over_find = run_300.min / find_300.min;
  std::printf("x300 / x100:           %6.2f min, %6.2f median (limit %.1f)\n", growth_min,
              growth_median, kMaxGrowth);
  std::printf("x300 run / find:       %6.2f (limit %.0f)\n", over_find, kMaxRunOverFind);
  return growth_min <= kMaxGrowth && over_find <= kMaxRunOverFind ? 0 : 1;
}
