// Loading and saving a large environment file as the rules editor does, against copying that
// file with the platform's copy (a safe write of the same bytes, flushed as the save is).
// 10,000 version entries, 2,000 monitored files and 20,000 validation records; the load and
// save together must stay within 10 times the copy.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/document_writer.h"
#include "editor/core/entry_lists.h"
#include "editor/core/message_list.h"
#include "editor/core/save_document.h"
#include "editor/core/version_entry_text.h"
#include "platform/file_services.h"
#include "platform/machine.h"
#include "platform/profile.h"

namespace {

constexpr int kVersionEntries = 10000;
constexpr int kMonitorEntries = 2000;
constexpr int kFiles = 200;              // each with 100 records:
constexpr int kLinesPerFile = 14;        // the file, its unnamed section and 14 lines
constexpr int kParametersPerLine = 6;    // of 1 + 6 records
constexpr int kRepetitions = 7;  // the best of several runs keeps scheduler noise out
constexpr double kMaxRatio = 10.0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("kor_document_bench: mkdtemp");
    return 2;
  }
  const std::filesystem::path root = pattern;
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
  const std::uintmax_t bytes = std::filesystem::file_size(root / "drive_c" / "KOR" / "BENCH.KOR");

  vorn::FileServices files(*machine);
  double copy_seconds = 1e9;
  double load_seconds = 1e9;
  double save_seconds = 1e9;
  std::size_t records = 0;
  for (int run = 0; run < kRepetitions; ++run) {
    Clock::time_point start = Clock::now();
    const int copied = files.CopyFile(vorn::FileServices::CopyMode::kCreate, path, "C:\\KOR\\COPY.KOR");
    copy_seconds = std::min(copy_seconds, Seconds(Clock::now() - start));
    if (copied != 0) {
      std::fprintf(stderr, "kor_document_bench: copy failed with DOS error %d\n", copied);
      std::filesystem::remove_all(root);
      return 2;
    }

    vorn::Profiles profiles(*machine);  // a fresh cache: the editor opens the file anew
    vorn::Document document;
    std::vector<vorn::LoadNote> notes;
    start = Clock::now();
    vorn::ReadDocument(*machine, profiles, path, document, notes);
    load_seconds = std::min(load_seconds, Seconds(Clock::now() - start));

    start = Clock::now();
    const vorn::DocumentWrite write = vorn::WriteDocumentFile(*machine, document, path);
    save_seconds = std::min(save_seconds, Seconds(Clock::now() - start));
    if (write.outcome != vorn::DocumentWrite::Outcome::kWritten || !notes.empty()) {
      std::fprintf(stderr, "kor_document_bench: the round trip failed\n");
      std::filesystem::remove_all(root);
      return 2;
    }
    records = document.versions.size() + document.monitors.size();
  }
  std::filesystem::remove_all(root);

  const double ratio = (load_seconds + save_seconds) / copy_seconds;
  std::printf("environment file: %ju bytes, %d version entries, %d monitored files, %d records\n",
              bytes, kVersionEntries, kMonitorEntries,
              kFiles * (2 + kLinesPerFile * (1 + kParametersPerLine)));
  std::printf("copy:           %10.3f ms\n", copy_seconds * 1e3);
  std::printf("load:           %10.3f ms\n", load_seconds * 1e3);
  std::printf("save:           %10.3f ms\n", save_seconds * 1e3);
  std::printf("ratio (load + save) / copy: %.2f (limit %.0f)\n", ratio, kMaxRatio);
  return records > 0 && ratio <= kMaxRatio ? 0 : 1;
}
