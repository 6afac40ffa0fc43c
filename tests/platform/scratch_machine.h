#pragma once
// A small DOS machine in a fresh temporary directory: drive C: at <scratch>/c and D: at
// <scratch>/d, Windows in C:\WINDOWS, the programs in C:\VORN, PATH "C:\DOS;;C:\UTIL" (the
// empty part on purpose), current directory C:\.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/scratch_directory.h"

namespace vorn::testing {

class ScratchMachine {
 public:
  ScratchMachine() : machine_(Describe(scratch_.path())) {
    std::filesystem::create_directories(Host("C:\\"));
    std::filesystem::create_directories(Host("D:\\"));
  }

  Machine& machine() { return machine_; }
  const ScratchDirectory& scratch() const { return scratch_; }

  // Host path of a DOS path on this machine, spelled as written ("C:\WINDOWS\X" is
  // <scratch>/c/WINDOWS/X); for creating fixtures, not for testing the mapping.
  std::filesystem::path Host(std::string_view dos_path) const {
    std::filesystem::path host = scratch_.path() / std::string(1, static_cast<char>(dos_path[0] | 0x20));
    std::string rest(dos_path.substr(3));
    for (char& c : rest) {
      if (c == '\\') c = '/';
    }
    return rest.empty() ? host : host / rest;
  }
  // Creates a file (and its directories) with the given bytes.
  std::filesystem::path Write(std::string_view dos_path, std::string_view bytes = {}) const {
    const std::filesystem::path host = Host(dos_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return host;
  }
  std::filesystem::path MakeDirectory(std::string_view dos_path) const {
    const std::filesystem::path host = Host(dos_path);
    std::filesystem::create_directories(host);
    return host;
  }
  std::string Read(std::string_view dos_path) const {
    std::ifstream in(Host(dos_path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(std::string_view dos_path) const {
    struct stat info {};
    return ::lstat(Host(dos_path).c_str(), &info) == 0;
  }

 private:
  static MachineDescription Describe(const std::filesystem::path& root) {
    MachineDescription description;
    description.source = root / "machine.ini";
    description.drives[2] = DriveMapping{root / "c", drive_type::kFixed};
    description.drives[3] = DriveMapping{root / "d", drive_type::kFixed};
    description.windows_directory = "C:\\WINDOWS";
    description.system_directory = "C:\\WINDOWS\\SYSTEM";
    description.programs_directory = "C:\\VORN";
    description.current = "C:\\";
    description.environment = {{"PATH", "C:\\DOS;;C:\\UTIL"}};
    return description;
  }

  ScratchDirectory scratch_;
  Machine machine_;
};

}  // namespace vorn::testing
