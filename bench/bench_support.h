#pragma once
// What every benchmark needs: a steady clock in seconds and a fresh temporary root.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorn::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
