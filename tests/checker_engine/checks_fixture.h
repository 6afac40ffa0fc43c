#pragma once
// A checker ready for whole processing runs with the real version checks and change
// detection: user Ada on PC7, VORN.INI in C:\VORN, the work directory C:\VORN\WORK, the three
// logs in C:\LOGS, every test selected.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "checker/engine/changes/change_detection.h"
#include "checker/engine/run/processing_run.h"
#include "checker/engine/versions/version_check.h"
#include "checker_engine/checker_fixture.h"
#include "platform/dos_datetime.h"

namespace vorn::testing {

// The tests under test; validation has a test of its own and is left out.
class VersionAndChangeChecks final : public TestChecks {
 public:
  void CheckVersionGroup(CheckerContext& context, Group<VersionEntry>& group) override {
    vorn::CheckVersionGroup(context, group);
  }
  void CheckMonitorGroup(CheckerContext& context, Group<MonitorEntry>& group) override {
    CompareMonitorList(context, group);
  }
  void CheckValidationGroup(CheckerContext&, Group<ValidationEntry>&) override {}
};

inline constexpr std::string_view kVersionLog = "C:\\LOGS\\VERSIONS.LOG";
inline constexpr std::string_view kChangeLog = "C:\\LOGS\\CHANGES.LOG";
inline constexpr std::string_view kWork = "C:\\VORN\\WORK\\";

// The three header lines of a log entry written at the fixture's clock, in DOS form.
inline std::string EntryHeader(std::string_view ctime_line = "Wed Jun 15 10:30:00 1994") {
  return "VORN - Version 2.00.06\r\nUser: Ada, PC7\r\n" + std::string(ctime_line) + "\r\n";
}
inline constexpr std::string_view kEndMarker =
    "\r\n==== End of Log Entry ===============================\r\n\r\n";

// A DOS date and time stamp.
inline DosDateTime Stamp(int year, int month, int day, int hour, int minute) {
  DosDateTime stamp;
  stamp.date = static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
  stamp.time = static_cast<std::uint16_t>((hour << 11) | (minute << 5));
  return stamp;
}

class ChecksFixture : public CheckerFixture {
 public:
  ChecksFixture() {
    MakeDirectory(kWork);
    MakeDirectory("C:\\LOGS");
    Write("C:\\VORN\\VORN.INI", "");
    settings().initialization_file = "C:\\VORN\\VORN.INI";
    settings().work_directory = std::string(kWork);
    settings().user_name = "Ada";
    settings().machine_name = "PC7";
    settings().logs[0].path = std::string(kVersionLog);
    settings().logs[1].path = std::string(kChangeLog);
    settings().logs[2].path = "C:\\LOGS\\VALID.LOG";
  }

  // Writes an environment file and configures it; returns its environment index.
  int Configure(std::string_view path, std::string_view text) {
    Write(path, text);
    ConfiguredEnvironmentFile file;
    file.path = std::string(path);
    settings().environment_files.push_back(file);
    return static_cast<int>(settings().environment_files.size()) - 1;
  }
  // A file with the given bytes and DOS date and time.
  void WriteStamped(std::string_view path, std::string_view bytes, DosDateTime stamp) {
    Write(path, bytes);
    EXPECT_EQ(files().SetFileDateTime(path, stamp), 0) << path;
  }
  // What a file holds, its DOS path resolved as the machine resolves it (without regard to
  // case); empty when it is not there.
  std::string ReadOnMachine(std::string_view dos_path) {
    const std::optional<std::filesystem::path> host = machine().ToHost(dos_path);
    if (!host) return {};
    std::ifstream in(*host, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // One manual run of the selected tests.
  void RunChecks() {
    context().run.state = RunState::kRunning;
    PerformRun(context(), checks_);
  }

 private:
  VersionAndChangeChecks checks_;
};

}  // namespace vorn::testing
