#pragma once
// What every benchmark needs: a steady clock in seconds and a fresh temporary root.
#include <stdlib.h>

#include <algorithm>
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

}  // namespace vorn::bench
