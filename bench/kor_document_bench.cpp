// Loading and saving a large environment file as the rules editor does, against a safe copy
// of that file: what the save must do at the least (write a temporary file, flush it, rename
// it over the old file, flush the directory). 10,000 version entries, 2,000 monitored files
// and 20,000 validation records; the load (its format check included, as the editor opens a
// file) and the save (its read-back check included) together must stay within 4 times the
// safe copy.
//
// For information the bench also prints cp run as a process, an in-process copy without a
// flush, and the ratio to cp. The machine is shared: every row is timed side by side in each
// of several runs and printed as its minimum and median, the ratios by both; every save must
// give back the generated file byte for byte.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "editor/core/document_reader.h"
#include "editor/core/document_writer.h"
#include "editor/core/entry_lists.h"
#include "editor/core/message_list.h"
#include "editor/core/save_document.h"
#include "editor/core/version_entry_text.h"
#include "platform/machine.h"
#include "platform/profile.h"

namespace {

using vorn::bench::Clock;
using vorn::bench::MakeScratchRoot;
using vorn::bench::RunProgram;
using vorn::bench::Seconds;
using vorn::bench::Spread;
using vorn::bench::SpreadOf;

constexpr int kVersionEntries = 10000;
constexpr int kMonitorEntries = 2000;
constexpr int kFiles = 200;              // each with 100 records:
constexpr int kLinesPerFile = 14;        // the file, its unnamed section and 14 lines
constexpr int kParametersPerLine = 6;    // of 1 + 6 records
constexpr int kRepetitions = 15;
constexpr double kMaxRatio = 4.0;  // load + save / safe copy

// The copy the ratio is taken against: read whole, write whole to a new file, no flush.
// Returns 0 or the errno of the step that failed.
int CopyPlainly(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat status {};
  std::string bytes;
  int error = ::fstat(in, &status) == 0 ? 0 : errno;
  if (error == 0) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    if (::read(in, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) error = EIO;
  }
  ::close(in);
  if (error != 0) return error;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) return errno;
  if (::write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) error = EIO;
  if (::close(out) != 0 && error == 0) error = errno;
  return error;
}

// The reference: the least a safe save does. Read whole, write a temporary file beside the
// target, flush it, rename it over the target, flush the directory. 0 or the errno.
int CopySafely(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::filesystem::path temporary = to.parent_path() / ".safe-copy.tmp";
  int error = CopyPlainly(from, temporary);
  if (error == 0) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    if (::fsync(fd) != 0) error = errno;
    ::close(fd);
  }
  if (error == 0 && ::rename(temporary.c_str(), to.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  const int directory = ::open(to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return errno;
  if (::fsync(directory) != 0) error = errno;
  ::close(directory);
  return error;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// cp run as a process; false when it could not be run or failed.
bool RunCp(const std::filesystem::path& from, const std::filesystem::path& to) {
  return RunProgram({"cp", from.string(), to.string()}).status == 0;
}

const char* FileSystemName(const std::filesystem::path& directory) {
  struct statfs status {};
  if (::statfs(directory.c_str(), &status) != 0) return "unknown";
  switch (static_cast<unsigned long>(status.f_type)) {
    case 0x01021994: return "tmpfs (the flush costs nothing)";
    case 0xEF53: return "ext2/3/4 (on disk: the save's flush waits for the disk)";
    case 0x58465342: return "xfs (on disk: the save's flush waits for the disk)";
    case 0x9123683E: return "btrfs (on disk: the save's flush waits for the disk)";
    case 0x794C7630: return "overlayfs";
    default: return "other";
  }
}

std::string Numbered(const char* stem, int n, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%05d%s", stem, n, extension);
  return name;
}

vorn::Document GenerateDocument() {
  vorn::Document document;
  document.header.general.name = "BENCH";
  document.header.general.format_version = "3.00";
  document.header.search.fast_path = "C:\\DOS;C:\\WINDOWS";
  for (int i = 0; i < kVersionEntries; ++i) {
    vorn::VersionEntry entry;
    entry.name = (i % 3 == 0 ? "c:\\app\\" : "") + Numbered("prog", i, ".exe");
    entry.size_check = i % 2 == 0;
    entry.size = 10000u + static_cast<unsigned>(i);
    entry.date_check = true;
    entry.time_check = i % 4 == 0;
    entry.date = vorn::PackDosDate(1990 + i % 10, 1 + i % 12, 1 + i % 28);
    entry.time = entry.time_check ? vorn::PackDosTime(i % 24, i % 60) : 0;
    vorn::InsertEntry(document.versions, entry);
  }
  for (int i = 0; i < kMonitorEntries; ++i) {
    vorn::MonitorEntry entry;
    entry.name = (i % 2 == 0 ? "c:\\windows\\" : "") + Numbered("text", i, ".ini");
    vorn::InsertEntry(document.monitors, entry);
  }
  for (int m = 1; m <= 50; ++m) {
    document.messages.push_back(vorn::NewMessage(document, "Message number " + std::to_string(m)));
  }
  for (int f = 0; f < kFiles; ++f) {
    vorn::FileRule file;
    file.name = Numbered("conf", f, ".sys");
    file.message = document.messages[static_cast<std::size_t>(f % 50)].id;
    file.sections.resize(1);
    for (int l = 0; l < kLinesPerFile; ++l) {
      vorn::LineRule line;
      line.text = Numbered("DEVICE=C:\\DRIVERS\\DRV", l, ".SYS");
      line.flags = vorn::line_flag::kDevice | vorn::line_flag::kDeviceHigh;
      for (int p = 0; p < kParametersPerLine; ++p) {
        vorn::ParameterRule parameter;
        parameter.style = p < 2 ? 'p' : 'k';
        parameter.position = p < 2 ? p + 1 : 0;
        parameter.name = p < 2 ? "value" + std::to_string(p) : "/P" + std::to_string(p) + ":";
        parameter.condition = 'l';
        parameter.value_count = 3;
        for (int v = 0; v < 3; ++v) parameter.values[v] = {'n', std::to_string(v * 16 + p)};
        line.parameters.push_back(parameter);
      }
      file.sections[0].lines.push_back(line);
    }
    document.files.push_back(file);
  }
  return document;
}

}  // namespace

int main() {
  const std::optional<std::filesystem::path> scratch = MakeScratchRoot("kor_document_bench");
  if (!scratch) return 2;
  const std::filesystem::path root = *scratch;
  std::filesystem::create_directories(root / "drive_c" / "KOR");
  {
    std::ofstream description(root / "machine.ini", std::ios::binary);
    description << "[drives]\r\nC=drive_c\r\n";
  }
  std::string error;
  std::optional<vorn::Machine> machine = vorn::Machine::Load(root / "machine.ini", error);
  if (!machine) {
    std::fprintf(stderr, "kor_document_bench: %s\n", error.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }
  const std::string path = "C:\\KOR\\BENCH.KOR";
  vorn::Document generated = GenerateDocument();
  if (vorn::WriteDocumentFile(*machine, generated, path).outcome !=
      vorn::DocumentWrite::Outcome::kWritten) {
    std::fprintf(stderr, "kor_document_bench: cannot write %s\n", path.c_str());
    std::filesystem::remove_all(root);
    return 2;
  }
  const std::filesystem::path directory = root / "drive_c" / "KOR";
  const std::filesystem::path source = directory / "BENCH.KOR";
  const std::filesystem::path copy = directory / "COPY.KOR";
  const std::string original = ReadWhole(source);
  const char* const file_system = FileSystemName(directory);
  std::vector<double> copy_seconds, safe_copy_seconds, cp_seconds, load_seconds, save_seconds,
      work_seconds;
  bool cp_ran = true;
  std::size_t records = 0;
  for (int run = 0; run < kRepetitions; ++run) {
    std::filesystem::remove(copy);
    Clock::time_point start = Clock::now();
    int copied = CopyPlainly(source, copy);
    copy_seconds.push_back(Seconds(Clock::now() - start));
    // Over the file itself, as the save replaces it: a rename over a file already on the
    // disk frees its blocks, which one over a copy not yet written out does not have to.
    start = Clock::now();
    if (copied == 0) copied = CopySafely(source, source);
    safe_copy_seconds.push_back(Seconds(Clock::now() - start));
    if (copied != 0) {
      std::fprintf(stderr, "kor_document_bench: copy failed: %s\n", std::strerror(copied));
      std::filesystem::remove_all(root);
      return 2;
    }
    std::filesystem::remove(copy);
    start = Clock::now();
    cp_ran = cp_ran && RunCp(source, copy);
    cp_seconds.push_back(Seconds(Clock::now() - start));

    vorn::Profiles profiles(*machine);  // a fresh cache: the editor opens the file anew
    vorn::Document document;
    std::vector<vorn::LoadNote> notes;
    std::string format;
    start = Clock::now();
    const vorn::KorFormat kind = vorn::ReadKorFormat(profiles, path, format);
    vorn::ReadDocument(*machine, profiles, path, document, notes);
    load_seconds.push_back(Seconds(Clock::now() - start));

    start = Clock::now();
    const vorn::DocumentWrite write = vorn::WriteDocumentFile(*machine, document, path);
    save_seconds.push_back(Seconds(Clock::now() - start));
    work_seconds.push_back(load_seconds.back() + save_seconds.back());
    if (kind != vorn::KorFormat::kCurrent ||
        write.outcome != vorn::DocumentWrite::Outcome::kWritten || !notes.empty()) {
      std::fprintf(stderr, "kor_document_bench: the round trip failed\n");
      std::filesystem::remove_all(root);
      return 2;
    }
    if (ReadWhole(source) != original) {
      std::fprintf(stderr, "kor_document_bench: the saved file differs from the generated one\n");
      std::filesystem::remove_all(root);
      return 2;
    }
    records = document.versions.size() + document.monitors.size();
  }
  std::filesystem::remove_all(root);

  const auto row = [](const char* name, const std::vector<double>& seconds, const char* what) {
    const Spread spread = SpreadOf(seconds);
    std::printf("%-16s%9.3f ms min, %9.3f ms median%s\n", name, spread.min * 1e3,
                spread.median * 1e3, what);
  };
  std::printf("environment file: %zu bytes, %d version entries, %d monitored files, %d records\n",
              original.size(), kVersionEntries, kMonitorEntries,
              kFiles * (2 + kLinesPerFile * (1 + kParametersPerLine)));
  std::printf("directory: %s, %s; %d runs\n", directory.c_str(), file_system, kRepetitions);
  row("safe copy:", safe_copy_seconds,
      " (write a temporary file, flush, rename, flush the directory)");
  if (cp_ran) row("cp as a process:", cp_seconds, " (for information)");
  row("copy in process:", copy_seconds, " (read whole, write whole, no flush; for information)");
  row("load:", load_seconds, " (format check and document)");
  row("save:", save_seconds, " (with its read-back check)");
  row("load + save:", work_seconds, "");
  const bool within = vorn::bench::PrintRatio("ratio (load + save) / safe copy",
                                              SpreadOf(work_seconds),
                                              SpreadOf(safe_copy_seconds), kMaxRatio);
  if (cp_ran) {
    const Spread work = SpreadOf(work_seconds);
    const Spread cp = SpreadOf(cp_seconds);
    std::printf("ratio (load + save) / cp: %.2f min, %.2f median (for information)\n",
                work.min / cp.min, work.median / cp.median);
  }
  return records > 0 && within ? 0 : 1;
}
