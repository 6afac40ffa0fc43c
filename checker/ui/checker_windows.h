#pragma once
// The main window (dialog 700) and the processing window (dialog 900) as a processing run and
// the main window's commands show things in them: progress texts, the title, the outcome
// light with its labels, the Results button, and the menu commands that must wait while a
// run walks the lists (Load Configuration, KOR Files, Preferences, Exit, Archive Now), which
// are grayed from the moment the processing window opens until it closes.
//
// Either window may be absent (not open yet, or gone); what would be shown in it then is not
// shown, and nothing fails.
#include <string>

#include "checker/engine/core/run_view.h"

namespace vorn {

class Dialog;
class DialogHost;

// Items of the main window.
namespace main_item {
inline constexpr int kProcess = 1;
inline constexpr int kResults = 102;
inline constexpr int kVersions = 103;  // the check boxes of the three tests, in test order
inline constexpr int kChanges = 104;
inline constexpr int kValidations = 105;
inline constexpr int kLight = 106;
inline constexpr int kErrorLabel = 107;
inline constexpr int kWarningLabel = 108;
inline constexpr int kSuccessLabel = 109;
inline constexpr int kTestsFrame = 110;
inline constexpr int kStatusLine = 111;
}  // namespace main_item

// Commands of the main window's menu (resource 1).
namespace main_command {
inline constexpr int kKorFiles = 1001;
inline constexpr int kPrint = 1003;
inline constexpr int kPrintSetup = 1004;
inline constexpr int kExit = 1005;
inline constexpr int kPreferences = 1006;
inline constexpr int kLogging = 1007;
inline constexpr int kAutomaticProcessing = 1008;
inline constexpr int kUtilities = 1009;
inline constexpr int kLoadConfiguration = 1010;
inline constexpr int kSave = 1011;
inline constexpr int kSaveAs = 1012;
inline constexpr int kArchiveNow = 1013;
inline constexpr int kHelpContents = 1014;
inline constexpr int kHelpOnScreen = 1015;
inline constexpr int kHowToUseHelp = 1016;
inline constexpr int kAbout = 1017;
}  // namespace main_command

class CheckerWindows final : public RunView {
 public:
  explicit CheckerWindows(DialogHost& dialogs) : dialogs_(dialogs) {}

  Dialog* main_window() const { return main_; }
  void SetMainWindow(Dialog* main) { main_ = main; }
  Dialog* processing_window() const { return processing_; }
  // The processing window has opened: the commands that must wait are grayed.
  void SetProcessingWindow(Dialog& processing);

  // The focus goes to the first enabled of Results, Process and the three test check boxes.
  void FocusFirstEnabled();
  // The title of the main window as its template gives it ("VORN PRO").
  void ResetTitle();

  void SetItemText(int item, const std::string& text) override;
  void SetTitle(const std::string& title) override;
  bool IsMinimised() const override;
  void ShowProcessingWindow() override;
  void CloseProcessingWindow() override;
  void SetArchiveNowEnabled(bool enabled) override;
  void ShowOutcome(const OutcomeDisplay& display) override;
  void RefreshMainWindow() override;

 private:
  void UpdateRunCommands();

  DialogHost& dialogs_;
  Dialog* main_ = nullptr;
  Dialog* processing_ = nullptr;
  bool archive_available_ = false;  // a monitor group is loaded
};

}  // namespace vorn
