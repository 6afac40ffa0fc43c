/*
 * Builds the temporary and backup names and reads the writer's process id back out of a temporary
 * one. The reader takes off from the end, piece by piece, what Name appended, so both must change
 * together.
 */
#include "platform/temporary_names.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace vorn {

namespace {

constexpr std::string_view kMark = ".~vorn";
constexpr std::size_t kRandomDigits = 8;
constexpr std::size_t kLongestStem = 64;  // keeps the name below NAME_MAX

std::string Name(std::string_view target_name, pid_t pid, unsigned random, std::string_view end) {
  char tail[48];
  // Process 1234 with random 0xab gives "1234.000000ab"; the zero padding yields the fixed eight
  // digits the reader counts on.
  std::snprintf(tail, sizeof tail, "%ld.%08x", static_cast<long>(pid), random);
  std::string name = ".";
  name += target_name.substr(0, kLongestStem);
  name += kMark;
  name += tail;
  name += end;
  return name;
}

// Lower case only, as %08x writes them.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string SafeWriteTemporaryName(std::string_view target_name, pid_t pid, unsigned random) {
  return Name(target_name, pid, random, "~");
}

std::string SafeWriteBackupName(std::string_view target_name, pid_t pid, unsigned random) {
  return Name(target_name, pid, random, ".bak~");
}

std::optional<pid_t> SafeWriteTemporaryOwner(std::string_view name) {
  // Read from the end: the target's name may hold anything, the mark included.
  if (!name.starts_with('.') || !name.ends_with('~')) return std::nullopt;
  name.remove_suffix(1);
  if (name.size() < kRandomDigits + 1) return std::nullopt;
  // A backup name fails here: without its '~' it ends in ".bak", and neither '.' nor 'k' is a
  // hexadecimal digit.
  for (char c : name.substr(name.size() - kRandomDigits)) {
    if (!IsHexDigit(c)) return std::nullopt;
  }
  name.remove_suffix(kRandomDigits);
  if (!name.ends_with('.')) return std::nullopt;
  name.remove_suffix(1);
  std::size_t digits = 0;
  while (digits < name.size() && name[name.size() - 1 - digits] >= '0' &&
         name[name.size() - 1 - digits] <= '9') {
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  const std::string_view number = name.substr(name.size() - digits);
  name.remove_suffix(digits);
  // If only the mark is left, its own dot was the name's leading one and there is no room for a
  // target.
  if (!name.ends_with(kMark) || name.size() == kMark.size()) return std::nullopt;
  long pid = 0;
  const auto read = std::from_chars(number.data(), number.data() + number.size(), pid);
  // A number too long for a long sets ec; zero and values beyond 32 bits are refused before the
  // cast.
  if (read.ec != std::errc() || pid <= 0 || pid > INT32_MAX) return std::nullopt;
  return static_cast<pid_t>(pid);
}

}  // namespace vorn
