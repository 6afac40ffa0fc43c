#pragma once
// The main window and the processing window as a processing run sees them. The checker's GUI
// implements this with its windows, vorncheck with the console, tests with a recorder. Every
// call returns at once; nothing here throws.
#include <cstdint>
#include <string>

namespace vorn {

// Items of the processing window (dialog 900) that a run writes.
namespace processing_item {
inline constexpr int kEnvironmentText = 102;  // loading and search texts, environment file names
inline constexpr int kProgressText = 103;     // the test's text and the file or directory
}  // namespace processing_item

// What the outcome looks like after a run (outcome.h decides it).
struct OutcomeDisplay {
  enum class Light { kBlack, kGreen, kYellow, kRed };
  enum class Label { kNone, kError, kWarning, kSuccess };  // items 107, 108, 109
  enum class Sound { kNone, kDefault, kAsterisk, kExclamation };
  enum class WindowAction {
    // Nothing is shown; the focus goes to the first enabled of Results, Process and the three
    // test check boxes.
    kFocusFirstEnabled,
    kRestore,  // sound, show the main window normally, focus on Results
    kClose,    // the window stays minimised and the program ends through the normal exit
    kFlash,    // the window stays minimised and flashes once without inverting
  };

  std::int16_t overall = -1;
  Light light = Light::kBlack;
  Label label = Label::kNone;
  bool results_enabled = false;  // button 102
  Sound sound = Sound::kNone;    // made only with kRestore
  WindowAction action = WindowAction::kFocusFirstEnabled;

  friend bool operator==(const OutcomeDisplay&, const OutcomeDisplay&) = default;
};

class RunView {
 public:
  virtual ~RunView() = default;

  // Text of item 102 or 103 of the processing window.
  virtual void SetItemText(int item, const std::string& text) = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual bool IsMinimised() const = 0;
  virtual void ShowProcessingWindow() = 0;
  virtual void CloseProcessingWindow() = 0;
  // Menu command Archive Now (1013).
  virtual void SetArchiveNowEnabled(bool enabled) = 0;
  virtual void ShowOutcome(const OutcomeDisplay& display) = 0;
  // The main window's fields after a run ends.
  virtual void RefreshMainWindow() = 0;
};

}  // namespace vorn
