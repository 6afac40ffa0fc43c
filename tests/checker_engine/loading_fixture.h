#pragma once
// A small machine for the loading and search tests: fixed drives C: and D:, remote drive N:,
// each a temporary host directory, with the DOS machine fixture's helpers that write files by
// DOS path.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/headless_host.h"
#include "platform/machine.h"
#include "support/dos_machine_fixture.h"

namespace vorn::testing {

class LoadingMachine : public DosMachineDirectory {
 public:
  LoadingMachine() {
    for (const char* directory : {"C:\\", "D:\\", "N:\\", "C:\\WINDOWS\\SYSTEM"}) MakeDirectory(directory);
    scratch_.Write("machine.ini",
                   "[drives]\nC=c\nD=d\nN=n,remote\n[machine]\nwindows=C:\\WINDOWS\n"
                   "system=C:\\WINDOWS\\SYSTEM\n");
    std::string error;
    std::optional<Machine> loaded = Machine::Load(MachineFile(), error);
    if (!loaded) ADD_FAILURE() << error;
    machine_.emplace(std::move(*loaded));
  }

  Machine& machine() { return *machine_; }
  const std::filesystem::path& root() const { return scratch_.path(); }

 private:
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
