#pragma once
// A small machine for the loading and search tests: fixed drives C: and D:, remote drive N:,
// each a temporary host directory, with helpers that write files by DOS path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_path.h"
#include "platform/headless_host.h"
#include "platform/machine.h"
#include "platform/scratch_directory.h"

namespace vorn::testing {

class LoadingMachine {
 public:
  LoadingMachine() {
    for (const char* drive : {"c", "d", "n"}) std::filesystem::create_directories(scratch_ / drive);
    std::filesystem::create_directories(scratch_ / "c" / "WINDOWS" / "SYSTEM");
    scratch_.Write("machine.ini",
                   "[drives]\nC=c\nD=d\nN=n,remote\n[machine]\nwindows=C:\\WINDOWS\n"
                   "system=C:\\WINDOWS\\SYSTEM\n");
    std::string error;
    std::optional<Machine> loaded = Machine::Load(scratch_ / "machine.ini", error);
    if (!loaded) ADD_FAILURE() << error;
    machine_.emplace(std::move(*loaded));
  }

  Machine& machine() { return *machine_; }

  // Host path of a DOS path "C:\DOS\COMMAND.COM" (drive letter, then the components as written).
  std::filesystem::path Host(std::string_view dos_path) const {
    std::filesystem::path host = scratch_ / std::string(1, ToLowerAscii(dos_path[0]));
    std::string_view rest = dos_path.substr(2);
    while (!rest.empty()) {
      if (rest.front() == '\\') {
        rest.remove_prefix(1);
        continue;
      }
      const std::size_t end = rest.find('\\');
      host /= std::string(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    }
    return host;
  }
  // Writes bytes exactly as given, creating the directories on the way.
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
  void MakeDirectory(std::string_view dos_path) const {
    std::filesystem::create_directories(Host(dos_path));
  }
  const std::filesystem::path& root() const { return scratch_.path(); }

 private:
  ScratchDirectory scratch_;
  std::optional<Machine> machine_;
};

// A headless host on which an unexpected box fails the test.
class StrictHost : public HeadlessHost {
 public:
  StrictHost() {
    SetUnexpectedHandler([](const std::string& text) { ADD_FAILURE() << "unexpected: " << text; });
  }
};

}  // namespace vorn::testing
