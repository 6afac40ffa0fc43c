#pragma once
// A whole checker on a small machine in a temporary directory: drive C: (fixed) and D:
// (fixed), Windows in C:\WINDOWS, the programs in C:\VORN, PATH "C:\DOS;C:\UTIL", current
// directory C:\. The checker's own strings, a headless host on which an unexpected box fails
// the test, a clock set to Wed Jun 15 10:30:00 1994 UTC, a program starter that records, and
// a run view that records.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/engine/checker_context.h"
#include "checker/engine/run_view.h"
#include "platform/clock.h"
#include "platform/file_services.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/profile.h"
#include "platform/program_start.h"
#include "platform/scoped_time_zone.h"
#include "platform/scratch_directory.h"
#include "platform/string_loader.h"
#include "platform/string_table.h"
#include "resources/embedded_resources.h"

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

class RecordingProgramStarter final : public ProgramStarter {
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

class CheckerFixture {
 public:
  CheckerFixture()
      : machine_(LoadMachine(scratch_)),
        profiles_(machine_),
        files_(machine_),
        clock_(kJune15th1994),
        table_(LoadTable()),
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

  // Host path of a DOS path, components as written.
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
  // Names in a host directory, sorted.
  std::vector<std::string> Names(std::string_view dos_directory) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(dos_directory))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // VORN.INI and VORN.CFG in C:\VORN, where the programs are, so OpenFile finds them.
  void WriteSettingsFiles(std::string_view ini, std::string_view cfg) const {
    Write("C:\\VORN\\VORN.INI", ini);
    Write("C:\\VORN\\VORN.CFG", cfg);
  }
  // An environment file with the given [GENERAL] format and further text.
  void WriteEnvironmentFile(std::string_view dos_path, std::string_view format = "3.00",
                            std::string_view rest = {}) const {
    Write(dos_path, "[GENERAL]\nKOR_FORMAT=" + std::string(format) + "\n" + std::string(rest));
  }

 private:
  static Machine LoadMachine(const ScratchDirectory& scratch) {
    for (const char* drive : {"c", "d"}) std::filesystem::create_directories(scratch / drive);
    std::filesystem::create_directories(scratch / "c" / "WINDOWS" / "SYSTEM");
    std::filesystem::create_directories(scratch / "c" / "VORN");
    scratch.Write("machine.ini",
                  "[drives]\nC=c\nD=d\n[machine]\nwindows=C:\\WINDOWS\nsystem=C:\\WINDOWS\\SYSTEM\n"
                  "programs=C:\\VORN\ncurrent=C:\\\n[environment]\nPATH=C:\\DOS;C:\\UTIL\n");
    std::string error;
    std::optional<Machine> loaded = Machine::Load(scratch / "machine.ini", error);
    if (!loaded) {
      ADD_FAILURE() << error;
      return Machine::BuiltIn();
    }
    return std::move(*loaded);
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

  ScopedTimeZone zone_{"UTC"};
  ScratchDirectory scratch_;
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
