// The drive walk of the file search over a generated machine of about 200,000 files in
// 20,000 directories, looking for 100 listed files of which 10 are missing (so the walk goes
// through the whole drive), against `find <tree> -type f` over the same tree in the same run.
// The walk reads each directory once and looks only at the names still missing, so it has to
// cost less than the find that merely lists every file: the ratio has to stay at or below 0.6.
// Both are timed warm, alternating, over several runs; the ratio of the best runs is the
// figure, the ratio of the medians is printed beside it.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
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
#include "checker/engine/search/file_search.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"

namespace {

using vorn::bench::Clock;
using vorn::bench::MakeScratchRoot;
using vorn::bench::ProgramRun;
using vorn::bench::RunProgram;
using vorn::bench::Seconds;
using vorn::bench::SilentRunView;

constexpr int kTop = 20;     // C:\Dnn
constexpr int kMiddle = 20;  // C:\Dnn\Snn
constexpr int kLeaves = 50;  // C:\Dnn\Snn\Tnn: 20,000 leaf directories
constexpr int kFilesPerLeaf = 10;
constexpr int kListed = 100;
constexpr int kMissing = 10;
constexpr int kRepetitions = 9;
constexpr double kMaxRatio = 0.6;



std::string Numbered(const char* prefix, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%02d", prefix, number);
  return text;
}

bool Touch(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// The tree, with listed file i (for i below kListed - kMissing) in leaf i * 211 of 20,000, so
// the found files are spread over the whole walk.
bool GenerateTree(const std::filesystem::path& tree) {
  int leaf_number = 0;
  for (int t = 0; t < kTop; ++t) {
    for (int m = 0; m < kMiddle; ++m) {
      for (int l = 0; l < kLeaves; ++l, ++leaf_number) {
        const std::filesystem::path leaf =
            tree / Numbered("D", t) / Numbered("S", m) / Numbered("T", l);
        std::error_code ec;
        std::filesystem::create_directories(leaf, ec);
        if (ec) return false;
        for (int f = 0; f < kFilesPerLeaf; ++f) {
          if (!Touch(leaf / ("F" + std::to_string(f) + ".DAT"))) return false;
        }
        if (leaf_number % 211 == 0 && leaf_number / 211 < kListed - kMissing) {
          if (!Touch(leaf / (Numbered("LIST", leaf_number / 211) + ".EXE"))) return false;
        }
      }
    }
  }
  return true;
}


vorn::Group<vorn::VersionEntry> ListedFiles() {
  vorn::Group<vorn::VersionEntry> group;
  group.entries.resize(kListed);
  for (int i = 0; i < kListed; ++i) {
    group.entries[static_cast<std::size_t>(i)].path =
        i < kListed - kMissing ? Numbered("list", i) + ".exe" : Numbered("miss", i) + ".exe";
  }
  return group;
}

}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("file_search_bench");
  if (!scratch) return 2;
  const std::filesystem::path root = *scratch;
  const std::filesystem::path tree = root / "tree";
  const Clock::time_point generation = Clock::now();
  std::ofstream(root / "machine.ini", std::ios::binary) << "[drives]\r\nC=tree\r\n";
  if (!GenerateTree(tree)) {
    std::fprintf(stderr, "file_search_bench: cannot generate the tree in %s\n", root.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }
  std::printf("generated %d directories and %d files in %.1f s\n",
              kTop * (1 + kMiddle * (1 + kLeaves)),
              kTop * kMiddle * kLeaves * kFilesPerLeaf + kListed - kMissing,
              Seconds(Clock::now() - generation));

  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Load(root / "machine.ini", error);
  if (!machine) {
    std::fprintf(stderr, "file_search_bench: %s\n", error.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }
  vorn::Profiles profiles(*machine);
  vorn::FileServices files(*machine);
  vorn::HeadlessHost host;
  vorn::SystemClock clock;
  vorn::HostProgramStarter programs(*machine);
  vorn::StringTable table;
  vorn::StringLoader strings(table, host, "");
  SilentRunView view;
  vorn::CheckerContext context(*machine, profiles, files, host, clock, programs, strings, view);
  vorn::SearchCriteria criteria;
  criteria.search_fastpaths = true;  // an empty fastpath list leaves every file missing
  criteria.search_local_drives = true;
  context.settings.environment_files.push_back({0, "3.00", "C:\\BENCH.KOR", criteria});
  context.settings.work_directory = "C:\\VORN\\WORK\\";
  context.run.selected = {true, false, false};

  const std::vector<std::string> find = {"find", tree.string(), "-type", "f"};
  std::vector<double> find_seconds;
  std::vector<double> search_seconds;
  int found = 0;
  RunProgram(find);  // warms the host's caches for both
  for (int run = 0; run < kRepetitions; ++run) {
    const ProgramRun found_by_find = RunProgram(find);
    if (found_by_find.status != 0) {
      std::fprintf(stderr, "file_search_bench: find failed\n");
      std::filesystem::remove_all(root);
      return 2;
    }
    find_seconds.push_back(found_by_find.seconds);

    context.lists.versions = vorn::VersionList();
    context.lists.versions.Append(ListedFiles());
    context.run.state = vorn::RunState::kRunning;
    host.ClearEvents();
    const Clock::time_point start = Clock::now();
    const bool completed = vorn::SearchAll(context);
    search_seconds.push_back(Seconds(Clock::now() - start));
    found = 0;
    for (const vorn::VersionEntry& entry : context.lists.versions.head().entries)
      found += entry.found();
    if (!completed || found != kListed - kMissing) {
      std::fprintf(stderr, "file_search_bench: the search found %d of %d files\n", found,
                   kListed - kMissing);
      std::filesystem::remove_all(root);
      return 2;
    }
  }
  std::filesystem::remove_all(root);

  std::sort(find_seconds.begin(), find_seconds.end());
  std::sort(search_seconds.begin(), search_seconds.end());
  const auto median = [](const std::vector<double>& sorted) { return sorted[sorted.size() / 2]; };
  const double ratio = search_seconds.front() / find_seconds.front();
  std::printf("listed files: %d, found: %d, missing: %d\n", kListed, found, kListed - found);
  std::printf("find -type f:          %10.3f s min, %.3f s median\n", find_seconds.front(),
              median(find_seconds));
  std::printf("drive search:          %10.3f s min, %.3f s median\n", search_seconds.front(),
              median(search_seconds));
  std::printf("ratio search / find:   %10.2f min, %.2f median (limit %.1f)\n", ratio,
              median(search_seconds) / median(find_seconds), kMaxRatio);
  return ratio <= kMaxRatio ? 0 : 1;
}
