#pragma once
// The host of tests: no screen, every answer scripted in advance, every call recorded.
//
// Message boxes take their answers from one queue, in order; an entry may also demand the
// caption and a fragment of the text. The open and save pickers and the directory picker
// answer from queues of their own. Every call (box, beep, wait cursor, pump, picker, help,
// flash) lands in one event log in the order it was made.
//
// A box or picker that nothing was scripted for, one whose entry demands another caption or
// text, and a scripted answer that is not among the box's buttons fail at once: on_unexpected
// gets a text naming the caption and the text. By default that prints to standard error and
// aborts; tests set it to report a failure and go on, and the host then answers what changes
// nothing: Cancel, else No, else Abort, else OK (the only button); pickers answer cancelled.
// Nothing waits and nothing is answered silently.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/host.h"

namespace vorn {

struct MessageBoxEvent {
  MessageBoxRequest request;
  Answer answer;
};
struct BeepEvent {
  Beep kind;
};
struct WaitCursorEvent {
  bool waiting;
};
struct PumpEvent {};
struct FilePickerEvent {
  bool save;  // GetSaveFileName, else GetOpenFileName
  FileDialogRequest request;
  FileDialogResult result;
};
struct DirectoryPickerEvent {
  std::string title;
  std::string initial_directory;
  std::optional<std::string> result;
};
struct HelpEvent {
  std::string help_file;
  HelpCommand command;
  int context;
};
struct FlashEvent {};

using HostEvent = std::variant<MessageBoxEvent, BeepEvent, WaitCursorEvent, PumpEvent,
                               FilePickerEvent, DirectoryPickerEvent, HelpEvent, FlashEvent>;

class HeadlessHost : public Host {
 public:
  HeadlessHost();

  // The next message box is answered with answer; when given, its caption must equal caption
  // and its text must contain text_fragment.
  void ExpectMessageBox(Answer answer, std::optional<std::string> caption = std::nullopt,
                        std::optional<std::string> text_fragment = std::nullopt);
  void ExpectOpenFile(FileDialogResult result);
  void ExpectSaveFile(FileDialogResult result);
  void ExpectDirectory(std::optional<std::string> result);
  // Runs inside every PumpEvents, after it has been recorded: the test acts "during" a run.
  void SetPumpHook(std::function<void()> hook) { pump_hook_ = std::move(hook); }
  void SetUnexpectedHandler(std::function<void(const std::string&)> handler) {
    on_unexpected_ = std::move(handler);
  }
  // What WinHelp answers (true unless a test makes help unavailable).
  void SetHelpAvailable(bool available) { help_available_ = available; }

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

  const std::vector<HostEvent>& events() const { return events_; }
  // One line per event, for comparing whole sequences: "beep stop",
  // "box [VORN PRO] Bad version. -> ok", "wait on", "pump", "open -> picked C:\A.KOR",
  // "directory C:\ -> cancelled", "help VORNPRO.HLP context 12", "flash".
  std::vector<std::string> Transcript() const;
  std::vector<MessageBoxEvent> boxes() const;
  std::vector<Beep> beeps() const;
  int pump_count() const;
  // Scripted answers not yet used, of all queues together.
  std::size_t unused_answers() const;
  void ClearEvents() { events_.clear(); }

 private:
  struct ScriptedBox {
    Answer answer;
    std::optional<std::string> caption;
    std::optional<std::string> text_fragment;
  };
  FileDialogResult PickFile(bool save, const FileDialogRequest& request);

  std::deque<ScriptedBox> boxes_;
  std::deque<FileDialogResult> open_answers_;
  std::deque<FileDialogResult> save_answers_;
  std::deque<std::optional<std::string>> directory_answers_;
  std::function<void()> pump_hook_;
  std::function<void(const std::string&)> on_unexpected_;
  bool help_available_ = true;
  std::vector<HostEvent> events_;
};

}  // namespace vorn
