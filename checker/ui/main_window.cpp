/*
 * Turns what happens in the main window into work for the engine and the other dialogs. Clicks and
 * menu commands arrive in OnClicked and OnCommand, where those that must not disturb a run first
 * test Running(). A run begins when the processing window opens and sets the shared run state,
 * which this class reads but does not write. Settings live in the shared context, and
 * ApplyTestAvailability copies them to the check boxes after they may have changed. The ways of
 * closing meet in AgreeToExit, which remembers an agreement so that the exit routine is not
 * repeated.
 */
#include "checker/ui/main_window.h"

#include <array>
#include <cstdint>
#include <string>

#include "checker/engine/changes/archive.h"
#include "checker/engine/core/checker_context.h"
#include "checker/engine/run/running_programs.h"
#include "checker/engine/run/session_end.h"
#include "checker/engine/settings/test_availability.h"
#include "checker/engine/settings/work_directory.h"
#include "checker/ui/about_dialog.h"
#include "checker/ui/checker_dialogs.h"
#include "checker/ui/checker_windows.h"
#include "checker/ui/configuration_commands.h"
#include "checker/ui/exit_routine.h"
#include "checker/ui/log_printing.h"
#include "checker/ui/printer_setup.h"
#include "checker/ui/result_views.h"
#include "checker/ui/settings/automatic_processing_dialog.h"
#include "checker/ui/settings/environment_files_dialog.h"
#include "checker/ui/settings/logging_dialog.h"
#include "checker/ui/settings/preferences_dialog.h"
#include "checker/ui/settings/utilities_dialog.h"
#include "checker/ui/ui_strings.h"
#include "checker/ui/utilities_menu.h"
#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "dialogs/resource_templates.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {
namespace {

struct FieldHelp {
  int id;
  int text;
};
constexpr FieldHelp kFieldHelp[] = {
    {main_item::kProcess, ui_string::kSelectTests},
    {main_item::kResults, ui_string::kChooseResults},
    {main_item::kVersions, ui_string::kCheckVersions},
    {main_item::kChanges, ui_string::kFindChanges},
    {main_item::kValidations, ui_string::kValidate},
};

struct LabelText {
  int id;
  int text;
};
constexpr LabelText kLabels[] = {
    {main_item::kErrorLabel, ui_string::kError},
    {main_item::kWarningLabel, ui_string::kWarning},
    {main_item::kSuccessLabel, ui_string::kSuccess},
};

// Relies on the three check box ids being consecutive and in the order of the test kinds;
// FlipSelection does the reverse sum, id minus kVersions, to find the selection.
int CheckBoxOf(TestKind kind) { return main_item::kVersions + static_cast<int>(Index(kind)); }

}  // namespace

MainWindow::MainWindow(CheckerContext& context, CheckerDialogs& dialogs, CheckerWindows& windows,
                       ResultViews& result_views)
    : context_(context),
      dialogs_(dialogs),
      windows_(windows),
      result_views_(result_views),
      processing_(context.run, windows) {}

bool MainWindow::Open(ShowState show_state) {
  // Set before the window is created, because OnInit shows the window with it.
  initial_state_ = show_state;
  if (dialogs_.host.ShowModeless(checker_dialog::kMainWindow, *this, nullptr) != nullptr) {
    return true;
  }
  ReportUnableToDisplay(dialogs_.host.host(), dialogs_.strings);
  return false;
}

void MainWindow::PostProcessClick() {
  // The window is looked up when the posted call runs, not when it is posted, so one that has gone
  // in the meantime is skipped.
  dialogs_.host.Post([this] {
    if (Dialog* main = windows_.main_window()) main->NotifyClicked(main_item::kProcess);
  });
}

void MainWindow::Raise() {
  Dialog* main = windows_.main_window();
  if (main == nullptr) return;
  main->ShowWindow(ShowState::kNormal);
  main->Raise();
}

void MainWindow::OnInit(Dialog& dialog) {
  // PostProcessClick and Raise find the window through this registration; OnDestroy clears it
  // again.
  windows_.SetMainWindow(&dialog);
  dialog.SetIcon("fancy");
  dialog.SetAccelerators(dialogs_.host.templates().FindAccelerators("vornpro"));
  dialog.ShowWindow(initial_state_);
  if (Menu* menu = dialog.menu()) {
    InsertUtilitiesMenu(*menu, dialogs_.strings.Text(ui_string::kUtilitiesMenu),
                        context_.settings.utilities);
  }
  windows_.SetArchiveNowEnabled(false);
  for (const LabelText& label : kLabels) {
    dialog.item(label.id).Enable(false);
    dialog.SetDlgItemText(label.id, dialogs_.strings.Text(label.text));
  }
  dialog.item(main_item::kResults).Enable(false);
  dialog.SetStatusLine(main_item::kStatusLine, 1);
  dialog.SetStatusText(dialogs_.strings.Text(ui_string::kSelectTests));
  for (const FieldHelp& help : kFieldHelp) {
    dialog.SetFieldHelp(help.id, dialogs_.strings.Text(help.text));
  }
  dialog.SetFieldProcedure(main_item::kProcess, &press_on_enter_);
  dialog.SetFieldProcedure(main_item::kResults, &press_on_enter_);
  // Comes after Results has been grayed, because it ends by moving the focus to the first enabled
  // control.
  ApplyTestAvailability(dialog);
  CheckWorkDirectory(context_);
}

void MainWindow::ApplyTestAvailability(Dialog& dialog) {
  const TestAvailability availability = UpdateTestAvailability(context_);
  for (const TestKind kind : kAllTests) {
    const int box = CheckBoxOf(kind);
    dialog.item(box).Enable(availability.enabled[Index(kind)]);
    // The selection is stored as a number, not a flag: any nonzero value shows as checked.
    dialog.CheckDlgButton(box, context_.settings.selected[Index(kind)] != 0 ? 1 : 0);
  }
  dialog.item(main_item::kProcess).Enable(availability.process_enabled);
  windows_.FocusFirstEnabled();
}

// Tests for anything but idle, so a cancelled run still counts: from Cancel until the state
// returns to idle, starting another run, loading a configuration and exiting stay blocked.
bool MainWindow::Running() const { return context_.run.state != RunState::kIdle; }

void MainWindow::OnClicked(Dialog& dialog, int id) {
  switch (id) {
    case main_item::kProcess:
      // Clicks also come from Enter and from PostProcessClick, so the state is tested here and a
      // second processing window is not opened over a run.
      if (!Running()) OpenProcessingWindow(dialog);
      return;
    case main_item::kResults:
      result_views_.Open(dialog);
      return;
    case main_item::kVersions:
    case main_item::kChanges:
    case main_item::kValidations:
      FlipSelection(dialog, id);
      return;
    default:
      return;
  }
}

// Creating the window is what starts the run, through ProcessingWindow::OnInit; processing_ is a
// member because the modeless window goes on using it after this method returns.
void MainWindow::OpenProcessingWindow(Dialog& dialog) {
  Dialog* processing = dialogs_.host.ShowModeless(checker_dialog::kProcessing, processing_, &dialog);
  if (processing == nullptr) {
    ReportUnableToDisplay(dialogs_.host.host(), dialogs_.strings);
    return;
  }
  windows_.SetProcessingWindow(*processing);
  dialog.SetStatusText(dialogs_.strings.Text(ui_string::kChooseResults));
}

void MainWindow::FlipSelection(Dialog& dialog, int id) {
  std::array<std::uint16_t, kTestCount>& selected = context_.settings.selected;
  // OnClicked passes only the three check box ids, which keeps the index within 0 to 2.
  std::uint16_t& flipped = selected[static_cast<std::size_t>(id - main_item::kVersions)];
  // A stored number other than 1 is not restored: 5 becomes 0 on the first click and 1 on the
  // second.
  flipped = flipped == 0 ? 1 : 0;
  dialog.CheckDlgButton(id, flipped);
  dialog.item(main_item::kProcess).Enable(selected[0] != 0 || selected[1] != 0 || selected[2] != 0);
}

void MainWindow::OnCommand(Dialog& dialog, int command) {
  // Utility commands are an open range from kFirstUtilityCommand upwards, so they are taken out
  // before the switch; a fixed command numbered inside that range would never reach its case.
  if (command >= kFirstUtilityCommand) {
    RunUtility(context_, command);
    return;
  }
  switch (command) {
    case main_command::kLoadConfiguration:
      // The order of the test matters: during a run the load is not even attempted, and the boxes
      // are refreshed only after a load that succeeded.
      if (!Running() && LoadConfigurationFile(context_)) ApplyTestAvailability(dialog);
      return;
    case main_command::kSave:
      SaveSettings(context_);
      return;
    case main_command::kSaveAs:
      SaveSettingsAs(context_);
      return;
    case main_command::kKorFiles:
      if (Running()) return;
      RunEnvironmentFiles(context_, dialogs_, &dialog);
      // Refreshed whatever the user did in the dialog, so the boxes and Process match the settings
      // it leaves behind.
      ApplyTestAvailability(dialog);
      return;
    case main_command::kPreferences:
      if (!Running()) RunPreferences(context_, dialogs_, &dialog);
      return;
    case main_command::kLogging:
      if (!Running()) RunLogging(context_, dialogs_, &dialog);
      return;
    case main_command::kAutomaticProcessing:
      RunAutomaticProcessing(context_, dialogs_, &dialog);
      return;
    case main_command::kUtilities:
      RunUtilities(context_, dialogs_, &dialog);
      return;
    case main_command::kPrint:
      PrintLogFiles(context_, dialogs_.host);
      return;
    case main_command::kPrintSetup:
      SetUpPrinter(context_, dialogs_.host, &dialog);
      return;
    case main_command::kExit:
      // The user is asked before Close is called; the remembered agreement keeps a close handler
      // that follows from asking again.
      if (!Running() && AgreeToExit()) dialog.Close();
      return;
    case main_command::kArchiveNow:
      ArchiveNow(context_);
      return;
    case main_command::kHelpContents:
      context_.host.WinHelp(std::string(kCheckerHelpFile), HelpCommand::kContents,
                            help_context::kContents);
      return;
    case main_command::kHelpOnScreen:
      context_.host.WinHelp(std::string(kCheckerHelpFile), HelpCommand::kContext,
                            help_context::kMainWindow);
      return;
    case main_command::kHowToUseHelp:
      context_.host.WinHelp(std::string(kCheckerHelpFile), HelpCommand::kHelpOnHelp, 0);
      return;
    case main_command::kAbout:
      ShowAbout(context_, dialogs_, &dialog);
      return;
    default:
      return;
  }
}

void MainWindow::OnActivate(Dialog&) {
  Dialog* processing = windows_.processing_window();
  // Both conditions are needed: without a registered processing window there is nothing to raise,
  // and the focus goes to this window's own controls.
  if (context_.run.running() && processing != nullptr) {
    processing->Raise();
    return;
  }
  windows_.FocusFirstEnabled();
}

void MainWindow::OnResize(Dialog&, ShowState state) {
  if (!Running()) return;
  // Runs for minimising too; only bringing back the processing window depends on the new state.
  windows_.ResetTitle();
  if (state != ShowState::kMinimized) windows_.ShowProcessingWindow();
}

bool MainWindow::AgreeToExit() {
  // Only an agreement is kept. After a refusal the next attempt asks again; after a yes the
  // question is not repeated and the session is not ended a second time.
  if (!exit_agreed_) exit_agreed_ = RunExitRoutine(context_);
  return exit_agreed_;
}

bool MainWindow::OnSystemClose(Dialog&) {
  if (Running()) {
    context_.host.MessageBeep(Beep::kDefault);
    return false;
  }
  return AgreeToExit();
}

// Destroys the window itself, so the answer is false even when it closes. The session ends on
// either path: RunExitRoutine reaches EndSession only when it answers true, and the refusal is
// made up for here.
bool MainWindow::OnClose(Dialog& dialog) {
  if (Running()) return false;
  // A close the program sends closes whatever the user answered; the session still ends, so
  // that no result file stays behind.
  if (!AgreeToExit()) EndSession(context_);
  dialogs_.host.DestroyDialog(dialog);
  return false;
}

// During a run the answer is no without the user being asked, since AgreeToExit is not reached.
bool MainWindow::OnQueryEnd(Dialog&) { return !Running() && AgreeToExit(); }

void MainWindow::OnDestroy(Dialog&) {
  windows_.CloseProcessingWindow();
  windows_.SetMainWindow(nullptr);
  dialogs_.host.Quit(0);
}

}  // namespace vorn
