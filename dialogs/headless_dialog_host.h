#pragma once
// The dialog host of tests: every dialog runs without a screen.
//
// A modal dialog must have been expected: ExpectDialog queues, in opening order, the template
// and a script that acts as the user while the dialog is open (clicks, types, presses keys
// through user_input.h, or runs nested dialogs that were expected after it). When the script
// returns, the dialog must have been ended. A dialog that opens unexpected, another template
// than the next expected one, or one left open by its script, is reported to the fault
// handler with its caption and what it shows, and answers kIdCancel without running further.
// The same handler gets every fault of the program (ReportFault) and an unexpected print
// setup. By default it prints the text and aborts; tests make it fail the test instead.
//
// Modeless dialogs stay open until DestroyDialog; tests reach them with FindDialog. Destroyed
// dialogs stay readable until the host goes. Posted tasks and the idle handler run only in
// ProcessPending (and RunMessageLoop), so a test decides when "the queue is next empty".
// Message boxes, beeps, pickers and help calls go to the HeadlessHost, which scripts and
// records them; viewers, printing, print setups and dialogs are recorded here.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "dialogs/print_job.h"
#include "dialogs/text_viewers.h"
#include "platform/headless_host.h"

namespace vorn {

class HeadlessDialogHost : public DialogHost {
 public:
  HeadlessDialogHost(HeadlessHost& host, Machine& machine, const ResourceTemplates& templates);
  ~HeadlessDialogHost() override;

  void ExpectDialog(const ResourceName& name, std::function<void(Dialog&)> script);
  void ExpectPrintSetup(std::optional<PrinterSelection> answer);
  void SetFaultHandler(std::function<void(const std::string&)> handler) {
    on_fault_ = std::move(handler);
  }
  void SetScreenSize(Size size) { screen_ = size; }
  // Runs posted tasks in order, then the idle handler while it asks for more, until nothing
  // is left or Quit was called; a loop that never settles is a fault.
  void ProcessPending();

  // The open modeless dialogs and the running modal ones, outermost first.
  std::vector<Dialog*> open_dialogs() const;
  // The most recently opened live dialog of that template; nullptr when none is open.
  Dialog* FindDialog(const ResourceName& name) const;
  const TextViewers& viewers() const { return viewers_; }
  const std::vector<PrintJob>& printed() const { return printed_; }
  // One line per dialog event: "modal 800 \"View Results\" -> 1", "modeless 900
  // \"Processing\"", "destroy 900", "viewer 1 C:\X.LOG \"Changes found\"", "close viewer 1",
  // "print C:\X.LOG \"X.LOG\"", "print setup -> cancelled".
  const std::vector<std::string>& transcript() const { return transcript_; }
  std::size_t unused_expectations() const { return expected_.size() + print_setups_.size(); }

  Host& host() override { return host_; }
  Machine& machine() override { return machine_; }
  const ResourceTemplates& templates() const override { return templates_; }
  int RunModal(const ResourceName& name, DialogProcedure& procedure, Dialog* owner) override;
  Dialog* ShowModeless(const ResourceName& name, DialogProcedure& procedure, Dialog* owner,
                       Placement placement) override;
  void DestroyDialog(Dialog& dialog) override;
  int OpenViewer(const ViewerRequest& request) override;
  void CloseViewer(int viewer) override;
  bool IsViewerOpen(int viewer) const override;
  bool PrintTextFile(const std::string& dos_path, const std::string& title) override;
  std::optional<PrinterSelection> PrintSetup(Dialog* owner) override;
  Size screen_size() const override { return screen_; }
  void Post(std::function<void()> task) override { posted_.push_back(std::move(task)); }
  void SetIdleHandler(std::function<bool()> handler) override { idle_ = std::move(handler); }
  // Processes what is pending; answers the code given to Quit, or -1 when the queue ran dry
  // without one.
  int RunMessageLoop() override;
  void Quit(int exit_code) override { exit_code_ = exit_code; }
  void ReportFault(const std::string& text) override;

 private:
  struct Expected {
    ResourceName name;
    std::function<void(Dialog&)> script;
  };
  std::unique_ptr<Dialog> Make(const ResourceName& name, DialogProcedure& procedure,
                               Dialog* owner);
  std::string Contents(const Dialog& dialog) const;

  HeadlessHost& host_;
  Machine& machine_;
  const ResourceTemplates& templates_;
  std::function<void(const std::string&)> on_fault_;
  std::deque<Expected> expected_;
  std::deque<std::optional<PrinterSelection>> print_setups_;
  std::vector<Dialog*> running_;  // modal dialogs, outermost first
  std::vector<std::unique_ptr<Dialog>> modeless_;
  std::vector<std::unique_ptr<Dialog>> destroyed_;
  TextViewers viewers_;
  std::vector<PrintJob> printed_;
  std::vector<std::string> transcript_;
  std::deque<std::function<void()>> posted_;
  std::function<bool()> idle_;
  std::optional<int> exit_code_;
  Size screen_{640, 480};
};

// The base units the headless host gives a dialog font: those of the classic screen fonts
// (the System font 8 by 16; 8 points 6 by 13), scaled with the point size.
BaseUnits HeadlessBaseUnits(const DialogFont& font);

}  // namespace vorn
