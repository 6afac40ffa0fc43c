/*
 * Puts the progress and outcome of a run into the main and processing windows, and grays the menu
 * commands that must wait for it. The two window pointers are the shared state: processing_ being
 * set is what counts as a run in progress, and UpdateRunCommands derives the menu from it. Setting
 * or closing the processing window therefore ends with that update.
 */
#include "checker/ui/checker_windows.h"

#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "platform/host.h"

namespace vorn {
namespace {

// Tried from left to right by FocusFirstEnabled, so Results wins over Process when both are
// enabled.
constexpr int kFocusOrder[] = {main_item::kResults, main_item::kProcess, main_item::kVersions,
                               main_item::kChanges, main_item::kValidations};

const char* LightString(OutcomeDisplay::Light light) {
  switch (light) {
    case OutcomeDisplay::Light::kGreen:
      return "@PRT()@BITMAP(grnlite)";
    case OutcomeDisplay::Light::kYellow:
      return "@PRT()@BITMAP(yellite)";
    case OutcomeDisplay::Light::kRed:
      return "@PRT()@BITMAP(redlite)";
    case OutcomeDisplay::Light::kBlack:
      break;
  }
  // Black, and also the answer for a value outside the enumeration.
  return "@PRT()@BITMAP(blklite)";
}

Beep BeepOf(OutcomeDisplay::Sound sound) {
  switch (sound) {
    case OutcomeDisplay::Sound::kAsterisk:
      return Beep::kAsterisk;
    case OutcomeDisplay::Sound::kExclamation:
      return Beep::kExclamation;
    default:
      return Beep::kDefault;
  }
}

}  // namespace

void CheckerWindows::SetProcessingWindow(Dialog& processing) {
  processing_ = &processing;
  UpdateRunCommands();
}

void CheckerWindows::FocusFirstEnabled() {
  if (main_ == nullptr) return;
  for (const int id : kFocusOrder) {
    // SetFocus answers false for an item that cannot take the focus, and the next one is tried.
    if (main_->SetFocus(id)) return;
  }
}

void CheckerWindows::ResetTitle() {
  // The caption comes from the dialog's source, so it undoes whatever SetTitle put there.
  if (main_ != nullptr) main_->SetCaption(main_->source().caption);
}

void CheckerWindows::SetItemText(int item, const std::string& text) {
  if (processing_ != nullptr) processing_->SetDlgItemText(item, text);
}

void CheckerWindows::SetTitle(const std::string& title) {
  if (main_ != nullptr) main_->SetCaption(title);
}

bool CheckerWindows::IsMinimised() const {
  return main_ != nullptr && main_->show_state() == ShowState::kMinimized;
}

void CheckerWindows::ShowProcessingWindow() {
  if (processing_ == nullptr) return;
  processing_->ShowWindow(ShowState::kNormal);
  processing_->Raise();
}

void CheckerWindows::CloseProcessingWindow() {
  if (processing_ == nullptr) return;
  Dialog& closing = *processing_;
  // Cleared before the window is destroyed, so a call arriving meanwhile finds no processing
  // window, and the update below sees the run as over. The reference keeps the window reachable
  // for DestroyDialog.
  processing_ = nullptr;
  dialogs_.DestroyDialog(closing);
  UpdateRunCommands();
}

void CheckerWindows::SetArchiveNowEnabled(bool enabled) {
  archive_available_ = enabled;
  UpdateRunCommands();
}

// Must be called after each change of processing_ or archive_available_. Archive Now needs both
// conditions: enabled during a run, it stays gray until CloseProcessingWindow calls this again.
void CheckerWindows::UpdateRunCommands() {
  if (main_ == nullptr || main_->menu() == nullptr) return;
  const bool idle = processing_ == nullptr;
  Menu& menu = *main_->menu();
  menu.EnableMenuItem(main_command::kLoadConfiguration, idle);
  menu.EnableMenuItem(main_command::kKorFiles, idle);
  menu.EnableMenuItem(main_command::kPreferences, idle);
  // A log switched off or renamed while its entry is open would end as half an entry.
  menu.EnableMenuItem(main_command::kLogging, idle);
  menu.EnableMenuItem(main_command::kExit, idle);
  menu.EnableMenuItem(main_command::kArchiveNow, idle && archive_available_);
}

// The controls are enabled or disabled before the action is carried out, because the focus can
// only go to an item that is already enabled. At most one of the three labels is enabled.
void CheckerWindows::ShowOutcome(const OutcomeDisplay& display) {
  if (main_ == nullptr) return;
  Dialog& main = *main_;
  main.SetDisplayString(main_item::kLight, LightString(display.light));
  main.item(main_item::kErrorLabel).Enable(display.label == OutcomeDisplay::Label::kError);
  main.item(main_item::kWarningLabel).Enable(display.label == OutcomeDisplay::Label::kWarning);
  main.item(main_item::kSuccessLabel).Enable(display.label == OutcomeDisplay::Label::kSuccess);
  main.item(main_item::kResults).Enable(display.results_enabled);
  switch (display.action) {
    case OutcomeDisplay::WindowAction::kFocusFirstEnabled:
      FocusFirstEnabled();
      return;
    case OutcomeDisplay::WindowAction::kRestore:
      dialogs_.host().MessageBeep(BeepOf(display.sound));
      main.ShowWindow(ShowState::kNormal);
      main.Raise();
      // A restored window offers the results first; if that button is disabled, the general order
      // decides.
      if (!main.SetFocus(main_item::kResults)) FocusFirstEnabled();
      return;
    case OutcomeDisplay::WindowAction::kClose:
      // Posted so that the window is not closed while the caller is still working with it. main_
      // is tested again because the window may be gone by the time this executes.
      dialogs_.Post([this] {
        if (main_ != nullptr) main_->Close();
      });
      return;
    case OutcomeDisplay::WindowAction::kFlash:
      dialogs_.host().FlashWindow();
      return;
  }
}

void CheckerWindows::RefreshMainWindow() {
  if (main_ != nullptr) main_->Refresh();
}

}  // namespace vorn
