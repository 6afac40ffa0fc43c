#pragma once
// The files of a small DOS machine kept in a fresh temporary directory, for fixtures to build
// on: drive X: lives at <scratch>/x, a DOS path names its host file component by component as
// written (empty components, as in "C:\A\\B" or a trailing "\", are skipped), and machine.ini
// sits at <scratch>/machine.ini. Helpers that create files create the directories on the way;
// a description that does not load fails the test and leaves the built-in machine.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/scratch_directory.h"

namespace vorn::testing {

// What machine.ini describes beyond Windows in C:\WINDOWS, the programs in C:\VORN and the
// current directory C:\: drive C: and, on request, D: (both fixed).
struct DosMachineLayout {
  bool drive_d = true;
  bool system_directory = true;  // C:\WINDOWS\SYSTEM, created with the machine
  std::string_view path = "C:\\DOS";  // PATH; empty for no environment at all
};

class DosMachineDirectory {
 public:
  std::filesystem::path Host(std::string_view dos_path) const {
    std::filesystem::path host = scratch_ / std::string(1, static_cast<char>(dos_path[0] | 0x20));
    std::string_view rest = dos_path.substr(2);
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\\'), rest.size());
      if (end > 0) host /= std::string(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return host;
  }
  // Writes bytes exactly as given (no line-end translation).
  void Write(std::string_view dos_path, std::string_view bytes) const {
    const std::filesystem::path host = Host(dos_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The bytes as on disk; empty when the file cannot be read.
  std::string Read(std::string_view dos_path) const {
    std::ifstream in(Host(dos_path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(std::string_view dos_path) const { return std::filesystem::exists(Host(dos_path)); }
  void MakeDirectory(std::string_view dos_path) const { std::filesystem::create_directories(Host(dos_path)); }
  void Remove(std::string_view dos_path) const { std::filesystem::remove_all(Host(dos_path)); }
  // Names in a directory, sorted.
  std::vector<std::string> Names(std::string_view dos_directory) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(dos_directory))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The modification time, taken as UTC.
  void SetDate(std::string_view dos_path, int year, int month, int day, int hour, int minute) const {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    const std::time_t time = ::timegm(&fields);
    const struct timespec times[2] = {{time, 0}, {time, 0}};
    ::utimensat(AT_FDCWD, Host(dos_path).c_str(), times, 0);
  }
  // VORN.INI and VORN.CFG in C:\VORN, where the programs are, so OpenFile finds them.
  void WriteSettingsFiles(std::string_view ini, std::string_view cfg) const {
    Write("C:\\VORN\\VORN.INI", ini);
    Write("C:\\VORN\\VORN.CFG", cfg);
  }

  std::filesystem::path MachineFile() const { return scratch_ / "machine.ini"; }
  // Creates the drives, C:\VORN and the system directory, and writes machine.ini.
  void WriteMachineFile(const DosMachineLayout& layout) const {
    MakeDirectory("C:\\VORN");
    if (layout.drive_d) MakeDirectory("D:\\");
    if (layout.system_directory) MakeDirectory("C:\\WINDOWS\\SYSTEM");
    std::string text = layout.drive_d ? "[drives]\nC=c\nD=d\n" : "[drives]\nC=c\n";
    text += "[machine]\nwindows=C:\\WINDOWS\n";
    if (layout.system_directory) text += "system=C:\\WINDOWS\\SYSTEM\n";
    text += "programs=C:\\VORN\ncurrent=C:\\\n";
    if (!layout.path.empty()) text += "[environment]\nPATH=" + std::string(layout.path) + "\n";
    scratch_.Write("machine.ini", text);
  }
  Machine LoadMachine(const DosMachineLayout& layout) const {
    WriteMachineFile(layout);
    std::string error;
    std::optional<Machine> loaded = Machine::Load(MachineFile(), error);
    if (!loaded) {
      ADD_FAILURE() << error;
      return Machine::BuiltIn();
    }
    return std::move(*loaded);
  }

 protected:
  ScratchDirectory scratch_;
};

}  // namespace vorn::testing
