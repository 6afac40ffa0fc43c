/*
 * Runs dialogs against queued scripts and keeps a transcript of what happened. RunModal and
 * PrintSetup take their answers from the front of their own queues, and an empty queue goes to
 * ReportFault. Both RunModal and ShowModeless build through Make; a modal dialog is then scripted
 * and finished within the call, while a modeless one stays in modeless_ until DestroyDialog.
 * Either way the finished object moves to destroyed_, so pointers to it outlive its closing.
 * Posted tasks wait in posted_ until ProcessPending drains them.
 */
#include "dialogs/headless_dialog_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dialogs/resource_templates.h"

namespace vorn {

namespace {

// Far more rounds than any program needs to settle: a loop past this never would.
constexpr int kMaxRounds = 1000000;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Describe(const DialogTemplate& source) {
  return source.name.Describe() + " " + Quoted(source.caption);
}

// What a dialog would show, from its template: the texts of its controls.
std::string TemplateTexts(const DialogTemplate& source) {
  std::string texts;
  for (const ControlTemplate& control : source.controls) {
    // Controls without text are skipped before the separator is chosen, so two separators never
    // meet.
    if (control.text.empty()) continue;
    texts += (texts.empty() ? "" : " | ") + control.text;
  }
  return texts;
}

}  // namespace

BaseUnits HeadlessBaseUnits(const DialogFont& font) {
  if (font.point_size <= 0) return BaseUnits{};
  // Adding 4 before dividing by 8 rounds to the nearest pixel: 10 points give 64 / 8 = 8 wide and
  // 134 / 8 = 16 high. A size of zero or less takes the default units instead.
  return BaseUnits{(font.point_size * 6 + 4) / 8, (font.point_size * 13 + 4) / 8};
}

HeadlessDialogHost::HeadlessDialogHost(HeadlessHost& host, Machine& machine,
                                       const ResourceTemplates& templates)
    : host_(host), machine_(machine), templates_(templates), viewers_(machine) {}

HeadlessDialogHost::~HeadlessDialogHost() = default;

void HeadlessDialogHost::ExpectDialog(const ResourceName& name,
                                      std::function<void(Dialog&)> script) {
  expected_.push_back(Expected{name, std::move(script)});
}

void HeadlessDialogHost::ExpectPrintSetup(std::optional<PrinterSelection> answer) {
  print_setups_.push_back(std::move(answer));
}

void HeadlessDialogHost::ReportFault(const std::string& text) {
  if (on_fault_) {
    on_fault_(text);
    return;
  }
  // Reached when no handler is set. With a handler the call returns, so each caller must still
  // leave a usable result after reporting.
  std::fprintf(stderr, "dialog fault: %s\n", text.c_str());
  std::abort();
}

std::string HeadlessDialogHost::Contents(const Dialog& dialog) const {
  std::string contents;
  for (const std::unique_ptr<Control>& control : dialog.controls()) {
    if (control->text().empty()) continue;
    contents += (contents.empty() ? "" : " | ") + control->text();
  }
  return contents;
}

std::unique_ptr<Dialog> HeadlessDialogHost::Make(const ResourceName& name,
                                                 DialogProcedure& procedure, Dialog* owner) {
  const DialogTemplate* source = templates_.FindDialog(name);
  // A missing template yields null without a fault; a template that fails to build yields null
  // after reporting its error.
  if (source == nullptr) return nullptr;
  std::string error;
  std::unique_ptr<Dialog> dialog =
      Dialog::Create(*source, procedure, owner, *this, HeadlessBaseUnits(source->font), error);
  if (!dialog) ReportFault(error);
  return dialog;
}

int HeadlessDialogHost::RunModal(const ResourceName& name, DialogProcedure& procedure,
                                 Dialog* owner) {
  const DialogTemplate* source = templates_.FindDialog(name);
  // Checked before the expectations, so a missing template consumes none of them.
  if (source == nullptr) {
    transcript_.push_back("modal " + name.Describe() + " -> -1 (no such template)");
    return -1;
  }
  // Only the front of the queue counts. A mismatch leaves that expectation in place for the next
  // dialog.
  if (expected_.empty() || !expected_.front().name.Matches(name)) {
    const std::string wanted =
        expected_.empty() ? "none" : expected_.front().name.Describe();
    ReportFault("unexpected dialog " + Describe(*source) + " (expected: " + wanted +
                "); it shows: " + TemplateTexts(*source));
    transcript_.push_back("modal " + Describe(*source) + " -> 2 (unexpected)");
    return kIdCancel;
  }
  // Taken off the queue before the dialog runs, so a nested RunModal called from the script finds
  // its own expectation at the front.
  const Expected expected = std::move(expected_.front());
  expected_.pop_front();
  std::unique_ptr<Dialog> dialog = Make(name, procedure, owner);
  if (!dialog) return -1;
  // Listed before Initialize, so FindDialog already sees the dialog while its procedure
  // initializes it.
  running_.push_back(dialog.get());
  dialog->Initialize();
  // Initialize may end the dialog by itself; the script is then skipped, and its expectation still
  // counts as used.
  if (!dialog->ended() && expected.script) expected.script(*dialog);
  if (!dialog->ended()) {
    ReportFault(dialog->Describe() + " was left open by its script; it shows: " +
                Contents(*dialog));
    // Forces a result when the fault handler returned, so the caller gets kIdCancel.
    dialog->End(kIdCancel);
  }
  running_.pop_back();
  dialog->Destroy();
  const int result = dialog->result();
  transcript_.push_back("modal " + name.Describe() + " " + Quoted(dialog->caption()) + " -> " +
                        std::to_string(result));
  // Kept rather than freed, because tests may still read the dialog through the reference their
  // script was given.
  destroyed_.push_back(std::move(dialog));
  return result;
}

Dialog* HeadlessDialogHost::ShowModeless(const ResourceName& name, DialogProcedure& procedure,
                                         Dialog* owner, Placement placement) {
  std::unique_ptr<Dialog> made = Make(name, procedure, owner);
  if (!made) {
    transcript_.push_back("modeless " + name.Describe() + " failed");
    return nullptr;
  }
  Dialog* dialog = made.get();
  dialog->SetPlacement(placement);
  // Ownership passes to modeless_ before Initialize, so the dialog can be found, or destroyed
  // through DestroyDialog, while it initializes. The raw pointer survives that, since destroying
  // moves the object to destroyed_.
  modeless_.push_back(std::move(made));
  dialog->Initialize();
  transcript_.push_back("modeless " + name.Describe() + " " + Quoted(dialog->caption()));
  return dialog;
}

void HeadlessDialogHost::DestroyDialog(Dialog& dialog) {
  // A second call for the same dialog does nothing and adds no transcript line.
  if (dialog.destroyed()) return;
  const auto found = std::find_if(modeless_.begin(), modeless_.end(),
                                  [&](const std::unique_ptr<Dialog>& d) { return d.get() == &dialog; });
  if (found == modeless_.end()) {
    ReportFault("DestroyDialog of " + dialog.Describe() + ", which is not a modeless dialog");
    return;
  }
  // The pointer is moved out first because erase would otherwise delete the dialog. While Destroy
  // runs, open_dialogs no longer lists it.
  std::unique_ptr<Dialog> owned = std::move(*found);
  modeless_.erase(found);
  owned->Destroy();
  transcript_.push_back("destroy " + owned->name().Describe());
  destroyed_.push_back(std::move(owned));
}

std::vector<Dialog*> HeadlessDialogHost::open_dialogs() const {
  std::vector<Dialog*> open;
  for (const std::unique_ptr<Dialog>& dialog : modeless_) open.push_back(dialog.get());
  open.insert(open.end(), running_.begin(), running_.end());
  return open;
}

Dialog* HeadlessDialogHost::FindDialog(const ResourceName& name) const {
  const std::vector<Dialog*> open = open_dialogs();
  // Searches backwards: the innermost modal dialog first, then the modeless ones from newest to
  // oldest.
  const auto found = std::find_if(open.rbegin(), open.rend(),
                                  [&](const Dialog* dialog) { return dialog->name().Matches(name); });
  return found == open.rend() ? nullptr : *found;
}

int HeadlessDialogHost::OpenViewer(const ViewerRequest& request) {
  const TextViewer& viewer = viewers_.Open(request);
  transcript_.push_back("viewer " + std::to_string(viewer.number) + " " + request.path + " " +
                        Quoted(request.title));
  return viewer.number;
}

void HeadlessDialogHost::CloseViewer(int viewer) {
  // The transcript gets a line only when Close reports success.
  if (viewers_.Close(viewer)) transcript_.push_back("close viewer " + std::to_string(viewer));
}

bool HeadlessDialogHost::IsViewerOpen(int viewer) const { return viewers_.Find(viewer) != nullptr; }

bool HeadlessDialogHost::PrintTextFile(const std::string& dos_path, const std::string& title) {
  std::optional<PrintJob> job = PreparePrintJob(host_, machine_, dos_path, title);
  if (!job) {
    transcript_.push_back("print " + dos_path + " failed");
    return false;
  }
  transcript_.push_back("print " + dos_path + " " + Quoted(title));
  // A job is kept only when PreparePrintJob produced one; a failure leaves just the transcript
  // line.
  printed_.push_back(std::move(*job));
  return true;
}

std::optional<PrinterSelection> HeadlessDialogHost::PrintSetup(Dialog* /*owner*/) {
  if (print_setups_.empty()) {
    ReportFault("unexpected print setup dialog");
    transcript_.push_back("print setup -> cancelled (unexpected)");
    return std::nullopt;
  }
  // A queued nullopt is the user cancelling, which is a normal answer and unlike an empty queue.
  std::optional<PrinterSelection> answer = std::move(print_setups_.front());
  print_setups_.pop_front();
  transcript_.push_back("print setup -> " + (answer ? answer->device : std::string("cancelled")));
  return answer;
}

void HeadlessDialogHost::ProcessPending() {
  for (int rounds = 0;; ++rounds) {
    // Tested before each round, so Quit stops the loop with later tasks still queued. The code is
    // not cleared here, so later calls return at once.
    if (exit_code_) return;
    if (rounds > kMaxRounds) {
      ReportFault("the message loop never settles: posted tasks or idle work without end");
      return;
    }
    if (!posted_.empty()) {
      // Moved out and popped before the call, since the task may itself post to the queue.
      const std::function<void()> task = std::move(posted_.front());
      posted_.pop_front();
      task();
      continue;
    }
    // Idle work runs only with the queue empty. It may post tasks even when it returns false, so
    // the queue is checked again before leaving.
    const bool again = idle_ && idle_();
    if (!again && posted_.empty()) return;
  }
}

int HeadlessDialogHost::RunMessageLoop() {
  ProcessPending();
  return exit_code_.value_or(-1);
}

}  // namespace vorn
