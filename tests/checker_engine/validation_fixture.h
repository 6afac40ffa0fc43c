#pragma once
// A small machine for the validation tests: drive C: in a temporary directory, described by a
// machine.ini written here and loaded with Machine::Load; a checker context with the
// checker's own strings, a headless host on which an unexpected box fails the test, a clock
// at Wed Jun 15 10:30:00 1994 UTC, the validation log at C:\VORN\VALID.LOG and the validation
// result file at C:\VORN\WORK\RESULTS.TMP. Validate runs groups as the validation pass does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/run_view.h"
#include "checker/engine/logs/log_files.h"
#include "checker/engine/validation/file_validation.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/scoped_time_zone.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "platform/text_file.h"
#include "support/checker_resources.h"
#include "support/dos_machine_fixture.h"

namespace vorn::testing {

class QuietRunView final : public RunView {
 public:
  void SetItemText(int, const std::string& text) override { shown.push_back(text); }
  void SetTitle(const std::string&) override {}
  bool IsMinimised() const override { return false; }
  void ShowProcessingWindow() override {}
  void CloseProcessingWindow() override {}
  void SetArchiveNowEnabled(bool) override {}
  void ShowOutcome(const OutcomeDisplay&) override {}
  void RefreshMainWindow() override {}
  std::vector<std::string> shown;
};

class NoPrograms final : public ProgramStarter {
 public:
  int StartProgram(std::string_view, const std::vector<std::string>&, int) override { return 0; }
};

inline constexpr std::string_view kValidationLog = "C:\\VORN\\VALID.LOG";
inline constexpr std::string_view kValidationResults = "C:\\VORN\\WORK\\RESULTS.TMP";
inline constexpr std::string_view kLogHeader =
    "VORN - Version 2.00.06\nUser: Ada, PC7\nWed Jun 15 10:30:00 1994\n";
inline constexpr std::string_view kLogEnd = "\n==== End of Log Entry ===============================\n\n";

class ValidationFixture : public DosMachineDirectory {
 public:
  ValidationFixture()
      : machine_(LoadMachine({.drive_d = false, .system_directory = false, .path = {}})),
        profiles_(machine_),
        files_(machine_),
        table_(LoadCheckerResources<StringTable>()),
        strings_(table_, host_, "resource failure"),
        context_(machine_, profiles_, files_, host_, clock_, programs_, strings_, view_) {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
    context_.allocator.set_memory_failure_text("out of memory");
    Settings& settings = context_.settings;
    settings.user_name = "Ada";
    settings.machine_name = "PC7";
    settings.work_directory = "C:\\VORN\\WORK\\";
    settings.logs[2].path = std::string(kValidationLog);
    MakeDirectory("C:\\VORN\\WORK");
  }

  CheckerContext& context() { return context_; }
  HeadlessHost& host() { return host_; }
  Machine& machine() { return machine_; }

  // Configures an environment file whose validation block holds the records (one per line);
  // returns its environment index.
  int Configure(std::string_view dos_path, std::string_view records) {
    Write(dos_path, "[GENERAL]\nKOR_FORMAT=3.00\n[VALIDATE1]\nENABLED=1\nVA_BEGIN\n" +
                        std::string(records) + "VA_END\n\n[MESSAGES]\n1,Check the driver.\n");
    ConfiguredEnvironmentFile file;
    file.path = std::string(dos_path);
    context_.settings.environment_files.push_back(file);
    return static_cast<int>(context_.settings.environment_files.size()) - 1;
  }

  // An entry as the file search leaves it: found at its full path, or not found by its name.
  static ValidationEntry Found(std::string_view path) {
    ValidationEntry entry;
    entry.status = entry_status::kFound;
    entry.path = std::string(path);
    return entry;
  }
  static ValidationEntry Missing(std::string_view name) {
    ValidationEntry entry;
    entry.path = std::string(name);
    return entry;
  }
  static Group<ValidationEntry> MakeGroup(int environment_index, std::vector<ValidationEntry> entries) {
    Group<ValidationEntry> group;
    group.environment_index = environment_index;
    group.entries = std::move(entries);
    return group;
  }

  // The validation pass over the groups: the log entry and the result file are opened before
  // and closed after, the outcome starts at -1 and the record id counter at 0. Answers what
  // each call answered; RunCancelled reaches the caller with the files still open.
  std::vector<bool> Validate(std::vector<Group<ValidationEntry>>& groups) {
    StartPass();
    std::vector<bool> answers;
    for (Group<ValidationEntry>& group : groups) answers.push_back(ValidateEnvironmentFile(context_, group));
    EndPass();
    return answers;
  }
  void StartPass() {
    context_.run.state = RunState::kRunning;
    context_.run.outcomes[Index(TestKind::kValidations)] = -1;
    context_.run.validation_record_id = 0;
    EXPECT_TRUE(StartLog(context_, TestKind::kValidations));
    EXPECT_EQ(context_.results.validations.Open(machine_, kValidationResults), 0);
  }
  void EndPass() {
    EXPECT_TRUE(EndLog(context_, TestKind::kValidations));
    EXPECT_EQ(context_.results.validations.Close(), 0);
  }

  std::int16_t outcome() const { return context_.run.outcomes[Index(TestKind::kValidations)]; }
  // The log and the result file exactly as on disk.
  std::string Log() const { return Read(kValidationLog); }
  std::string Results() const { return Read(kValidationResults); }
  // What the log holds after one pass whose entry has the body given with '\n' line ends.
  static std::string LogWith(std::string_view body) {
    return ToDosText(std::string(kLogHeader) + std::string(body) + std::string(kLogEnd));
  }

 private:
  ScopedTimeZone zone_{"UTC"};
  Machine machine_;
  Profiles profiles_;
  FileServices files_;
  HeadlessHost host_;
  FixedClock clock_{771676200};
  NoPrograms programs_;
  StringTable table_;
  StringLoader strings_;
  QuietRunView view_;
  CheckerContext context_;
};

}  // namespace vorn::testing
