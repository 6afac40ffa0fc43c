#pragma once
// What every benchmark needs: a steady clock in seconds, a fresh temporary root, and the run
// of a program it compares itself with.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best and the middle of repeated timings: the machine is shared, so a figure is the
// ratio of two timings taken side by side in one run, by their minima and by their medians.
struct Spread {
  double min = 0;
  double median = 0;
};

inline Spread SpreadOf(std::vector<double> seconds) {
  if (seconds.empty()) return {};
  std::sort(seconds.begin(), seconds.end());
  return {seconds.front(), seconds[seconds.size() / 2]};
}

// "<figure>: <min> min, <median> median (limit <limit>)"; true when the minimum is within it.
inline bool PrintRatio(const char* figure, Spread numerator, Spread denominator, double limit) {
  const double by_min = numerator.min / denominator.min;
  const double by_median = numerator.median / denominator.median;
  std::printf("%s: %.2f min, %.2f median (limit %g)\n", figure, by_min, by_median, limit);
  return by_min <= limit;
}

// A new directory under the system's temporary directory; nullopt (after saying why on
// standard error, as program) when none can be made.
inline std::optional<std::filesystem::path> MakeScratchRoot(std::string_view program) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror((std::string(program) + ": mkdtemp").c_str());
    return std::nullopt;
  }
  return std::filesystem::path(pattern);
}

// What a program run came to: its wall time, its peak memory, and its exit status (128 plus
// the signal when a signal ended it; -1 when it could not be started).
struct ProgramRun {
  double seconds = 0;
  long peak_kib = 0;
  int status = -1;
};

// Runs a program without a shell (arguments[0] is looked up on PATH unless it holds a '/'),
// its standard output written to output (created or truncated) and its standard error
// thrown away. Each entry of environment ("NAME=value") replaces the variable of that name.
inline ProgramRun RunProgram(const std::vector<std::string>& arguments,
                             const std::filesystem::path& output = "/dev/null",
                             const std::vector<std::string>& environment = {}) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry = *variable;
    const auto replaced = [&](const std::string& own) {
      const std::size_t equals = own.find('=');
      return entry.substr(0, entry.find('=')) == std::string_view(own).substr(0, equals);
    };
    if (std::none_of(environment.begin(), environment.end(), replaced)) envp.push_back(*variable);
  }
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ProgramRun run;
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const int failed = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return run;
  int status = 0;
  struct rusage usage {};
  while (::wait4(child, &status, 0, &usage) != child) {
    if (errno != EINTR) return run;
  }
  run.seconds = Seconds(Clock::now() - start);
  run.peak_kib = usage.ru_maxrss;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace vorn::bench
