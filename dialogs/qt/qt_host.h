#pragma once
// The user's side of the platform host with real windows: message boxes, beeps, the wait
// cursor, pumping events, file and directory pickers, the help window.
//
// The pickers show the machine's drives and DOS paths only (dos_file_chooser.h) and answer
// DOS paths.
#include <memory>
#include <span>
#include <vector>

#include "dialogs/qt/help_window.h"
#include "platform/embedded_file.h"
#include "platform/host.h"

class QWidget;

namespace vorn {

class Machine;

class QtHost : public Host {
 public:
  // help_pages: the HTML help pages of the program (help_window.h); the page on using help
  // comes with this host.
  QtHost(Machine& machine, std::span<const EmbeddedFile> help_pages);
  ~QtHost() override;

  Answer MessageBox(const MessageBoxRequest& request) override;
  void MessageBeep(Beep kind) override;
  void SetWaitCursor(bool waiting) override;
  void PumpEvents() override;
  FileDialogResult GetOpenFileName(const FileDialogRequest& request) override;
  FileDialogResult GetSaveFileName(const FileDialogRequest& request) override;
  std::optional<std::string> PickDirectory(const std::string& title,
                                           const std::string& initial_directory) override;
  bool WinHelp(const std::string& help_file, HelpCommand command, int context) override;
  void FlashWindow() override;

  HelpWindow& help_window() { return *help_; }

 private:
  Machine& machine_;
  std::unique_ptr<HelpWindow> help_;
  int waiting_ = 0;
};

// The window boxes and pickers belong to: the active one, else none.
QWidget* ActiveOwner();

}  // namespace vorn
