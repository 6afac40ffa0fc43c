#pragma once
// The host the checker's engine talks to: the user's host, except that a directory is picked
// with the checker's own directory selection dialog (500) over the main window.
#include "checker/ui/checker_dialogs.h"
#include "platform/host.h"

namespace vorn {

class CheckerWindows;

class CheckerHost final : public Host {
 public:
  CheckerHost(Host& host, CheckerDialogs& dialogs, const CheckerWindows& windows)
      : host_(host), dialogs_(dialogs), windows_(windows) {}

  Answer MessageBox(const MessageBoxRequest& request) override { return host_.MessageBox(request); }
  void MessageBeep(Beep kind) override { host_.MessageBeep(kind); }
  void SetWaitCursor(bool waiting) override { host_.SetWaitCursor(waiting); }
  void PumpEvents() override { host_.PumpEvents(); }
  FileDialogResult GetOpenFileName(const FileDialogRequest& request) override {
    return host_.GetOpenFileName(request);
  }
  FileDialogResult GetSaveFileName(const FileDialogRequest& request) override {
    return host_.GetSaveFileName(request);
  }
  // The title is the dialog's own.
  std::optional<std::string> PickDirectory(const std::string& title,
                                           const std::string& initial_directory) override;
  bool WinHelp(const std::string& help_file, HelpCommand command, int context) override {
    return host_.WinHelp(help_file, command, context);
  }
  void FlashWindow() override { host_.FlashWindow(); }

 private:
  Host& host_;
  CheckerDialogs& dialogs_;
  const CheckerWindows& windows_;
};

}  // namespace vorn
