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

#include <filesystem>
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
#include "platform/scoped_time_zone.h"
#include "platform/string_table.h"
#include "support/checker_resources.h"
#include "support/dos_machine_fixture.h"
#include "support/recording_program_starter.h"

namespace vorn::testing {

inline constexpr std::int64_t kJune15th1994 = 771676200;  // Wed Jun 15 10:30:00 1994 UTC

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

class CheckerMachine : public DosMachineDirectory {
 public:
  CheckerMachine()
      : machine_(LoadMachine({})),
        profiles_(machine_),
        files_(machine_),
        clock_(kJune15th1994),
        templates_(LoadCheckerResources<ResourceTemplates>()),
        table_(LoadCheckerResources<StringTable>()) {
    MakeDirectory("D:\\DATA");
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
  void WriteSettingsFiles() const { DosMachineDirectory::WriteSettingsFiles(ini_, cfg_); }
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
  // A key of a settings file as it is now; "<none>" when it is missing.
  std::string Key(std::string_view section, std::string_view key, std::string_view file) {
    return profiles_.GetPrivateProfileString(section, key, "<none>", 256, file);
  }

 protected:
  ScopedTimeZone zone_{"UTC"};
  Machine machine_;
  Profiles profiles_;
  FileServices files_;
  FixedClock clock_;
  RecordingProgramStarter programs_;
  ResourceTemplates templates_;
  StringTable table_;
  std::string ini_;
  std::string cfg_;
};

}  // namespace vorn::testing
