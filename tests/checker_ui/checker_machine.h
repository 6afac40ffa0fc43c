#pragma once
// The checker's world for tests of its windows: a small machine in a temporary directory
// (drives C: and D:, Windows in C:\WINDOWS, the programs, VORN.INI and VORN.CFG in C:\VORN,
// the work directory C:\VORN\WORK, the logs in C:\LOGS), the real templates and strings, a
// clock set to Wed Jun 15 10:30:00 1994 UTC, a program starter that records, and a lock
// directory of the test's own. The settings files are written from ini and cfg when the
// checker starts, so a test may change them first.
//
// One environment file is configured, C:\KOR\DEMO.KOR, whose one version entry checks the
// size of C:\DOS\COMMAND.COM (5 bytes): ExpectVersionOutcome chooses the level a run finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "checker/ui/checker_session.h"
#include "checker/ui/result_views.h"
#include "dialogs/resource_templates.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/scoped_time_zone.h"
#include "platform/scratch_directory.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

namespace vorn::testing {

inline constexpr std::int64_t kJune15th1994 = 771676200;  // Wed Jun 15 10:30:00 1994 UTC

class RecordingPrograms final : public ProgramStarter {
 public:
  int StartProgram(std::string_view program, const std::vector<std::string>& arguments,
                   int) override {
    std::string line(program);
    for (const std::string& argument : arguments) line += " " + argument;
    command_lines.push_back(line);
    return 33;
  }
  std::vector<std::string> command_lines;
};

class CountingResultViews final : public ResultViews {
 public:
  void Open(Dialog&) override { ++opened; }
  int opened = 0;
};

// An environment file with one version entry; with all_tests also a monitored file and an
// (empty) validation group.
inline std::string EnvironmentFile(std::string_view version_entry, bool all_tests = false) {
  std::string text =
      "[GENERAL]\nKOR_FORMAT=3.00\nKOR_NAME=Demo\nKOR_EXTENDED_NAME=Demo rules\nKOR_VERSION=1.0\n"
      "[FILES1]\nENABLED=1\nFS_BEGIN\n" + std::string(version_entry) + "\nFS_END\n";
  if (all_tests) {
    text += "[MONITOR1]\nENABLED=1\nMN_BEGIN\nC:\\AUTOEXEC.BAT\nMN_END\n"
            "[VALIDATE1]\nENABLED=1\nVA_BEGIN\nVA_END\n";
  }
  return text;
}

class CheckerMachine {
 public:
  CheckerMachine()
      : machine_(LoadMachine(scratch_)),
        profiles_(machine_),
        files_(machine_),
        clock_(kJune15th1994),
        templates_(LoadTemplates()),
        table_(LoadTable()) {
    MakeDirectory("C:\\VORN\\WORK");
    MakeDirectory("C:\\LOGS");
    Write("C:\\DOS\\COMMAND.COM", "12345");
    Write("C:\\AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
    ExpectVersionOutcome(0);
    ini_ = "[general]\nuser_name=Ada\nmachine_name=PC7\nwork_directory=c:\\vorn\\work\n";
    cfg_ =
        "[general]\nkor1=C:\\KOR\\DEMO.KOR\n"
        "[logging]\nversions_log=C:\\LOGS\\VERSIONS.LOG\nchanges_log=C:\\LOGS\\CHANGES.LOG\n"
        "validations_log=C:\\LOGS\\VALID.LOG\n"
        "[utilities]\ntitle1=Sysedit\ncommand_line1=sysedit c:\\config.sys\ntitle2=Notes\n"
        "command_line2=notepad\n"
        "[PROVIDER]\nCOMPANY_NAME=Vorn Ltd\nCOMPANY_ADDR1=1 Main Street\nCOMPANY_ADDR2=Springfield\n"
        "COMPANY_ADDR3=\nCOMPANY_SUPPORT=Call 555-0100\n";
  }

  // The size 5 is right; any other size is wrong at the level.
  void ExpectVersionOutcome(int level) const {
    const std::string entry = level == 0 ? "C:\\DOS\\COMMAND.COM=1, 0, 0, 5, 2"
                                         : "C:\\DOS\\COMMAND.COM=1, 0, 0, 99, " + std::to_string(level);
    Write("C:\\KOR\\DEMO.KOR", EnvironmentFile(entry));
  }
  void WriteSettingsFiles() const {
    Write("C:\\VORN\\VORN.INI", ini_);
    Write("C:\\VORN\\VORN.CFG", cfg_);
  }
  CheckerPlatform Platform(DialogHost& dialogs, ResultViews* views) {
    return CheckerPlatform{machine_, profiles_, files_, clock_, programs_, table_, dialogs, views};
  }
  CheckerStart StartOptions(ShowState show_state = ShowState::kNormal) const {
    CheckerStart start;
    start.show_state = show_state;
    start.lock_directory = scratch_ / "locks";
    return start;
  }

  std::string String(int id) const { return *table_.LoadString(id, 1024); }
  std::filesystem::path Host(std::string_view dos_path) const {
    std::filesystem::path host = scratch_ / std::string(1, static_cast<char>(dos_path[0] | 0x20));
    std::string rest(dos_path.substr(2));
    std::size_t at = 0;
    while (at < rest.size()) {
      const std::size_t end = std::min(rest.find('\\', at), rest.size());
      if (end > at) host /= rest.substr(at, end - at);
      at = end + 1;
    }
    return host;
  }
  void Write(std::string_view dos_path, std::string_view bytes) const {
    const std::filesystem::path host = Host(dos_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string Read(std::string_view dos_path) const {
    std::ifstream in(Host(dos_path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(std::string_view dos_path) const { return std::filesystem::exists(Host(dos_path)); }
  void MakeDirectory(std::string_view dos_path) const { std::filesystem::create_directories(Host(dos_path)); }
  std::vector<std::string> Names(std::string_view dos_directory) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(dos_directory))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // A key of a settings file as it is now; "<none>" when it is missing.
  std::string Key(std::string_view section, std::string_view key, std::string_view file) {
    return profiles_.GetPrivateProfileString(section, key, "<none>", 256, file);
  }

 protected:
  ScopedTimeZone zone_{"UTC"};
  ScratchDirectory scratch_;
  Machine machine_;
  Profiles profiles_;
  FileServices files_;
  FixedClock clock_;
  RecordingPrograms programs_;
  ResourceTemplates templates_;
  StringTable table_;
  std::string ini_;
  std::string cfg_;

 private:
  static Machine LoadMachine(const ScratchDirectory& scratch) {
    for (const char* drive : {"c", "d"}) std::filesystem::create_directories(scratch / drive);
    std::filesystem::create_directories(scratch / "c" / "WINDOWS" / "SYSTEM");
    std::filesystem::create_directories(scratch / "c" / "VORN");
    std::filesystem::create_directories(scratch / "d" / "DATA");
    scratch.Write("machine.ini",
                  "[drives]\nC=c\nD=d\n[machine]\nwindows=C:\\WINDOWS\nsystem=C:\\WINDOWS\\SYSTEM\n"
                  "programs=C:\\VORN\ncurrent=C:\\\n[environment]\nPATH=C:\\DOS\n");
    std::string error;
    std::optional<Machine> loaded = Machine::Load(scratch / "machine.ini", error);
    if (!loaded) {
      ADD_FAILURE() << error;
      return Machine::BuiltIn();
    }
    return std::move(*loaded);
  }
  static ResourceTemplates LoadTemplates() {
    std::string error;
    std::optional<ResourceTemplates> templates = ResourceTemplates::FromScripts(vorn_checker_resources(), error);
    if (!templates) {
      ADD_FAILURE() << error;
      return {};
    }
    return std::move(*templates);
  }
  static StringTable LoadTable() {
    std::string error;
    std::optional<StringTable> table = StringTable::FromScripts(vorn_checker_resources(), error);
    if (!table) {
      ADD_FAILURE() << error;
      return {};
    }
    return std::move(*table);
  }
};

}  // namespace vorn::testing
