#pragma once
// How engine and core code talk to the user. The GUI programs implement it with real
// windows, vorncheck with the console, tests with HeadlessHost. Every call returns at once
// with the user's answer; nothing here throws.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorn {

enum class MessageButtons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel, kAbortRetryIgnore };
enum class MessageIcon { kNone, kInformation, kExclamation, kQuestion, kStop };
enum class MessageModality { kApplication, kTask, kSystem };

// Answers carry the Windows numbers (IDOK 1 ... IDNO 7) so they can be stored and compared.
enum class Answer { kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7 };

// MessageBeep kinds: the default beep, MB_ICONASTERISK/INFORMATION, MB_ICONEXCLAMATION,
// MB_ICONHAND/STOP, MB_ICONQUESTION.
enum class Beep { kDefault, kAsterisk, kExclamation, kStop, kQuestion };

struct MessageBoxRequest {
  std::string text;
  std::string caption;  // empty: the platform's default caption "Error"
  MessageButtons buttons = MessageButtons::kOk;
  MessageIcon icon = MessageIcon::kNone;
  MessageModality modality = MessageModality::kApplication;
  bool owned = false;   // owned by the program's main window (false: no owner)
  int default_button = 1;  // 1-based, as MB_DEFBUTTON1..3
};

// Options of the open and save pickers, named after the OFN_ flags the callers pass.
struct FileDialogOptions {
  bool file_must_exist = false;
  bool path_must_exist = false;
  bool hide_read_only = false;
  bool no_read_only_return = false;
  bool create_prompt = false;
  bool overwrite_prompt = false;
};

struct FileDialogRequest {
  std::string title;                                       // empty: the platform's own
  std::vector<std::pair<std::string, std::string>> filters; // (description, pattern) pairs
  int filter_index = 1;                                    // 1-based
  std::string initial_directory;                           // DOS path; empty: current
  std::string initial_name;                                // DOS name or path
  std::string default_extension;                           // without the dot
  int max_length = 128;                                    // room for the answer incl. NUL
  FileDialogOptions options;
  // OFN_ALLOWMULTISELECT: the user may pick several files of one directory (open only).
  bool allow_multiple = false;
  // When not empty, a button of that text that selects every file the chooser lists.
  std::string select_all_text;
  // Check boxes the chooser shows besides its own controls, with their starting states; the
  // states the user left them in come back in the result.
  std::vector<std::pair<std::string, bool>> choices;
};

// Outcome of a picker: a DOS path, cancelled, or refused (the initial name was invalid, the
// Windows FNERR_INVALIDFILENAME case that some callers retry with another name).
struct FileDialogResult {
  enum class Status { kPicked, kCancelled, kInvalidName };
  Status status = Status::kCancelled;
  std::string path;                 // the file picked (the first one of several)
  std::vector<std::string> paths{}; // with allow_multiple: every file picked, path first
  std::string file_title{};         // the picked file's name and extension
  std::vector<bool> choices{};      // the states of the request's check boxes, in order
};

enum class HelpCommand { kContext, kContents, kHelpOnHelp, kQuit };

class Host {
 public:
  virtual ~Host() = default;

  virtual Answer MessageBox(const MessageBoxRequest& request) = 0;
  virtual void MessageBeep(Beep kind) = 0;
  // Hourglass on (true) or back to the normal cursor (false).
  virtual void SetWaitCursor(bool waiting) = 0;
  // Let the user interface handle what is pending (repaints, a click on Cancel).
  virtual void PumpEvents() = 0;
  virtual FileDialogResult GetOpenFileName(const FileDialogRequest& request) = 0;
  virtual FileDialogResult GetSaveFileName(const FileDialogRequest& request) = 0;
  // Directory picker starting at a DOS directory; nullopt when cancelled.
  virtual std::optional<std::string> PickDirectory(const std::string& title,
                                                   const std::string& initial_directory) = 0;
  // WinHelp: open help_file (a DOS or resource name) at a context; false when it cannot.
  virtual bool WinHelp(const std::string& help_file, HelpCommand command, int context) = 0;
  virtual void FlashWindow() = 0;
};

// Text of a parsed "Description|pattern|..." filter string (pipes become separators).
std::vector<std::pair<std::string, std::string>> ParseFileFilter(const std::string& filter);

// The buttons a box of that kind offers, in their order.
std::vector<Answer> OfferedAnswers(MessageButtons buttons);
// The answer that leaves things as they are: Cancel, else No, else Abort, else OK.
Answer NeutralAnswer(MessageButtons buttons);
// The button's text: "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No".
const char* AnswerText(Answer answer);

}  // namespace vorn
