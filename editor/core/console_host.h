#pragma once
// The host of the console tools: nobody sits in front of it. Every message box is printed
// to the error stream ("caption: text") together with the answer it takes, and the answer is
// always the one that changes nothing: Cancel, else No, else Abort, else OK. Pickers answer
// cancelled, help is not available, beeps and cursors do nothing.
#include <cstdio>

#include "platform/host.h"

namespace vorn {

class ConsoleHost : public Host {
 public:
  explicit ConsoleHost(std::FILE* out = stderr) : out_(out) {}

  Answer MessageBox(const MessageBoxRequest& request) override;
  void MessageBeep(Beep) override {}
  void SetWaitCursor(bool) override {}
  void PumpEvents() override {}
  FileDialogResult GetOpenFileName(const FileDialogRequest&) override { return {}; }
  FileDialogResult GetSaveFileName(const FileDialogRequest&) override { return {}; }
  std::optional<std::string> PickDirectory(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  bool WinHelp(const std::string&, HelpCommand, int) override { return false; }
  void FlashWindow() override {}

 private:
  std::FILE* out_;
};

}  // namespace vorn
