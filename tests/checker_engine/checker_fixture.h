#pragma once
// A whole checker on a small machine in a temporary directory: drive C: (fixed) and D:
// (fixed), Windows in C:\WINDOWS, the programs in C:\VORN, PATH "C:\DOS;C:\UTIL", current
// directory C:\. The checker's own strings, a headless host on which an unexpected box fails
// the test, a clock set to Wed Jun 15 10:30:00 1994 UTC, a program starter that records, and
// a run view that records.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/core/checker_context.h"
#include "checker/engine/core/run_view.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/scoped_time_zone.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "support/checker_resources.h"
#include "support/dos_machine_fixture.h"
#include "support/recording_program_starter.h"

namespace vorn::testing {

inline constexpr std::int64_t kJune15th1994 = 771676200;  // Wed Jun 15 10:30:00 1994 UTC

class RecordingRunView final : public RunView {
 public:
  void SetItemText(int item, const std::string& text) override {
    items[item] = text;
    calls.push_back("item " + std::to_string(item) + ": " + text);
  }
  void SetTitle(const std::string& text) override {
    title = text;
    calls.push_back("title: " + text);
  }
  bool IsMinimised() const override { return minimised; }
  void ShowProcessingWindow() override { calls.push_back("show processing window"); }
  void CloseProcessingWindow() override { calls.push_back("close processing window"); }
  void SetArchiveNowEnabled(bool enabled) override {
    archive_now = enabled;
    calls.push_back(enabled ? "archive now on" : "archive now off");
  }
  void ShowOutcome(const OutcomeDisplay& display) override {
    outcomes.push_back(display);
    calls.push_back("outcome " + std::to_string(display.overall));
  }
  void RefreshMainWindow() override { calls.push_back("refresh"); }

  bool minimised = false;
  std::map<int, std::string> items;
  std::string title;
  std::optional<bool> archive_now;
  std::vector<OutcomeDisplay> outcomes;
  std::vector<std::string> calls;
};

class CheckerFixture : public DosMachineDirectory {
 public:
  CheckerFixture()
      : machine_(LoadMachine({.path = "C:\\DOS;C:\\UTIL"})),
        profiles_(machine_),
        files_(machine_),
        clock_(kJune15th1994),
        table_(LoadCheckerResources<StringTable>()),
        strings_(table_, host_, table_.LoadString(9998, 256).value_or("")),
        context_(machine_, profiles_, files_, host_, clock_, programs_, strings_, view_) {
    host_.SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
    context_.allocator.set_memory_failure_text(table_.LoadString(9999, 256).value_or(""));
  }

  CheckerContext& context() { return context_; }
  Settings& settings() { return context_.settings; }
  Machine& machine() { return machine_; }
  Profiles& profiles() { return profiles_; }
  FileServices& files() { return files_; }
  HeadlessHost& host() { return host_; }
  FixedClock& clock() { return clock_; }
  RecordingRunView& view() { return view_; }
  const StringTable& table() const { return table_; }
  std::string String(int id) const { return *table_.LoadString(id, 1024); }

  // An environment file with the given [GENERAL] format and further text.
  void WriteEnvironmentFile(std::string_view dos_path, std::string_view format = "3.00",
                            std::string_view rest = {}) const {
    Write(dos_path, "[GENERAL]\nKOR_FORMAT=" + std::string(format) + "\n" + std::string(rest));
  }

 private:
  ScopedTimeZone zone_{"UTC"};
  Machine machine_;
  Profiles profiles_;
  FileServices files_;
  HeadlessHost host_;
  FixedClock clock_;
  RecordingProgramStarter programs_;
  StringTable table_;
  StringLoader strings_;
  RecordingRunView view_;
  CheckerContext context_;
};

}  // namespace vorn::testing
