// Reading 10,000 different keys of one unchanged 1 MB INI file through the profile functions,
// against one plain parse of that file. The cache must make the reads cost little more than
// the one parse they need: the ratio has to stay at or below 1.5. Every read asks the change
// watch whether the file changed, at no system call; where the watch is not available the
// reads check the file by fstat instead (the bench says which), and the time of 10,000 bare
// fstats is printed beside, as the floor that fallback sets on this machine. The first read,
// which opens, watches, reads and parses the file, and the others, from the cache, are
// printed apart.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/ini_document.h"
#include "platform/machine.h"
#include "platform/profile.h"

namespace {

using vorn::bench::Clock;
using vorn::bench::MakeScratchRoot;
using vorn::bench::Seconds;

constexpr int kSections = 650;
constexpr int kKeysPerSection = 40;
constexpr int kReads = 10000;
constexpr int kRepetitions = 7;
constexpr double kMaxRatio = 1.5;


std::string ValueOf(int section, int key) {
  return "value of key " + std::to_string(key) + " in section " + std::to_string(section);
}

std::string GenerateProfile() {
  std::string text = "; generated profile\r\n";
  for (int s = 0; s < kSections; ++s) {
    text += "[Section" + std::to_string(s) + "]\r\n";
    for (int k = 0; k < kKeysPerSection; ++k) {
      if (k % 10 == 9) text += "; comment line inside the section\r\n";
      text += "Key" + std::to_string(k) + " = " + ValueOf(s, k) + "\r\n";
    }
    text += "\r\n";
  }
  return text;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("profile_bench");
  if (!scratch) return 2;
  const std::filesystem::path root = *scratch;
  std::filesystem::create_directories(root / "drive_c" / "WINDOWS");
  const std::string profile_text = GenerateProfile();
  const std::filesystem::path profile_path = root / "drive_c" / "WINDOWS" / "BENCH.INI";
  if (!WriteFile(root / "machine.ini", "[drives]\r\nC=drive_c\r\n") ||
      !WriteFile(profile_path, profile_text)) {
    std::fprintf(stderr, "profile_bench: cannot write to %s\n", root.c_str());
    return 2;
  }

  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Load(root / "machine.ini", error);
  if (!machine) {
    std::fprintf(stderr, "profile_bench: %s\n", error.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }

  // Scattered over the file, each key once (7919 is prime to the number of keys), spelled in
  // another case than the file's.
  std::vector<std::pair<std::string, std::string>> keys;
  keys.reserve(kReads);
  std::size_t expected_size = 0;
  for (int i = 0; i < kReads; ++i) {
    int slot = i * 7919 % (kSections * kKeysPerSection);
    int section = slot / kKeysPerSection;
    int key = slot % kKeysPerSection;
    keys.emplace_back("SECTION" + std::to_string(section), "key" + std::to_string(key));
    expected_size += ValueOf(section, key).size();
  }
  if (std::set(keys.begin(), keys.end()).size() != keys.size()) {
    std::fprintf(stderr, "profile_bench: the keys read are not all different\n");
    return 2;
  }
  const int descriptor = ::open(profile_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    std::perror("profile_bench: open");
    return 2;
  }

  std::vector<double> parse_seconds_runs;
  std::vector<double> read_seconds_runs;
  std::vector<double> first_read_seconds_runs;     // opens, watches, reads and parses the file
  std::vector<double> further_reads_seconds_runs;  // from the cache
  std::vector<double> fstat_seconds_runs;
  std::size_t checksum = 0;
  bool values_found = true;
  bool watched = false;
  for (int run = 0; run < kRepetitions; ++run) {
    std::string bytes = ReadFile(profile_path);
    Clock::time_point start = Clock::now();
    vorn::IniDocument document(std::move(bytes));
    parse_seconds_runs.push_back(Seconds(Clock::now() - start));
    checksum += document.Keys("section1").size();

    vorn::Profiles profiles(*machine);
    std::size_t read_size = 0;
    start = Clock::now();
    Clock::time_point first_done = start;
    for (const auto& [section, key] : keys) {
      read_size += profiles.GetPrivateProfileString(section, key, "", 128, "bench.ini").size();
      if (first_done == start) first_done = Clock::now();
    }
    const Clock::time_point reads_done = Clock::now();
    read_seconds_runs.push_back(Seconds(reads_done - start));
    first_read_seconds_runs.push_back(Seconds(first_done - start));
    further_reads_seconds_runs.push_back(Seconds(reads_done - first_done));
    values_found = values_found && read_size == expected_size;
    watched = profiles.IsWatched("bench.ini");

    start = Clock::now();
    for (int i = 0; i < kReads; ++i) {
      struct stat status {};
      checksum += ::fstat(descriptor, &status) == 0 ? 1 : 0;
    }
    fstat_seconds_runs.push_back(Seconds(Clock::now() - start));
  }
  ::close(descriptor);
  std::filesystem::remove_all(root);
  if (checksum == 0 || !values_found) {
    std::fprintf(stderr, "profile_bench: the reads did not find the values\n");
    return 2;
  }

  const vorn::bench::Spread parse = vorn::bench::SpreadOf(parse_seconds_runs);
  const vorn::bench::Spread reads = vorn::bench::SpreadOf(read_seconds_runs);
  const vorn::bench::Spread fstats = vorn::bench::SpreadOf(fstat_seconds_runs);
  std::printf("profile file: %zu bytes, %d sections, %d keys\n", profile_text.size(), kSections,
              kSections * kKeysPerSection);
  std::printf("one parse:            %10.3f ms min, %.3f ms median\n", parse.min * 1e3, parse.median * 1e3);
  std::printf("%d profile reads: %10.3f ms min, %.3f ms median (%.2f us a read; %s)\n", kReads,
              reads.min * 1e3, reads.median * 1e3, reads.min * 1e6 / kReads,
              watched ? "checked by the change watch" : "checked by fstat");
  const vorn::bench::Spread first_read = vorn::bench::SpreadOf(first_read_seconds_runs);
  const vorn::bench::Spread further_reads = vorn::bench::SpreadOf(further_reads_seconds_runs);
  std::printf("  of which the first: %7.3f ms min, %.3f ms median (%.2f parses)\n",
              first_read.min * 1e3, first_read.median * 1e3, first_read.min / parse.min);
  std::printf("  the %d others:    %7.3f ms min, %.3f ms median (%.2f parses)\n", kReads - 1,
              further_reads.min * 1e3, further_reads.median * 1e3, further_reads.min / parse.min);
  std::printf("%d bare fstats:   %10.3f ms min (%.2f parses)\n", kReads, fstats.min * 1e3,
              fstats.min / parse.min);
  return vorn::bench::PrintRatio("ratio reads / parse", reads, parse, kMaxRatio) ? 0 : 1;
}
