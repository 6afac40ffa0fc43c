/*
 * Joins the rules window and the error messages dialog to the editor's frame in both directions.
 * FrameForRules passes what the rules code asks for on to EditorFrame, and RulesChild passes the
 * frame's commands on to RulesWindow. RulesAttachments returns the two callbacks that create these
 * objects on demand. The services struct inside a FrameForRules refers back to that same object,
 * so the adapter has to outlive whatever runs with its services.
 */
#include "editor/ui/rules/rules_attachments.h"

#include <memory>

#include "dialogs/dialog.h"
#include "editor/ui/files/file_selection.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/editor_frame.h"
#include "editor/ui/messages/error_messages_dialog.h"
#include "editor/ui/rules/rules_frame.h"
#include "editor/ui/rules/rules_resources.h"
#include "editor/ui/rules/rules_window.h"

namespace vorn {
namespace {

// The rule windows' view of the editor's frame.
class FrameForRules final : public RulesFrame {
 public:
  // The braces follow the member order of RulesServices, and parameter_dialog_open keeps its
  // default false. *this is only bound as a reference here, not used yet.
  explicit FrameForRules(EditorFrame& frame)
      : frame_(frame), services_{frame.dialogs(), frame.editor(), *this, frame.list_texts(), &frame.help_hook()} {}

  RulesServices& services() { return services_; }

  int RunDialog(const ResourceName& name, int help_context, DialogProcedure& procedure,
                Dialog* owner) override {
    return frame_.RunDialog(name, help_context, procedure, owner);
  }
  std::optional<SelectedFile> SelectFile(Dialog* owner, const std::string& start_directory,
                                         const std::string& preset_name) override {
    const std::optional<FileSelection> chosen =
        SelectFiles(frame_, owner, FilePurpose::kVersionChecking, false, start_directory, preset_name);
    // A cancelled selection and an empty file list give the same answer, so front() below always
    // has an element.
    if (!chosen || chosen->files.empty()) return std::nullopt;
    return SelectedFile{chosen->files.front().path, chosen->include_path};
  }
  void SetToolbarButtons(bool add, bool edit, bool remove) override {
    frame_.SetToolbarButtons(add, edit, remove);
  }
  void RefillRulesWindow() override;
  Menu* RulesWindowActivated() override {
    Menu& menu = frame_.InstallChildMenu(ChildWindow::kRules);
    frame_.help().Set(rules_help::kRulesWindow);
    return &menu;
  }
  bool RulesWindowActive() const override { return frame_.ActiveChildKind() == ChildWindow::kRules; }
  void CloseRulesWindow() override { frame_.CloseChildWindow(ChildWindow::kRules); }
  const AcceleratorTable* keys() const override { return frame_.keys(); }
  void KeyCommand(int command) override { frame_.KeyCommand(command); }
  bool MdiSystemKey(const KeyStroke& stroke) override {
    return frame_.MdiSystemKey(ChildWindow::kRules, stroke);
  }
  std::optional<int> StatusLineTop(const Dialog& window) const override { return frame_.StatusLineTop(window); }

 private:
  EditorFrame& frame_;
  RulesServices services_;
};

// The window as the frame's child: the frame's requests go to the window.
class RulesChild final : public EditorChildWindow {
 public:
  // window_ is built from the services of frame_, so frame_ must stay declared before it; that
  // order also destroys the window first.
  explicit RulesChild(EditorFrame& frame) : frame_(frame), window_(frame_.services()) {}

  // Must succeed before dialog() is used, because dialog_ is null until then.
  bool Show() {
    dialog_ = frame_.services().dialogs.ShowModeless(rules_dialog::kRulesWindow, window_, nullptr,
                                                     Placement::kMdiChild);
    return dialog_ != nullptr;
  }
  RulesWindow& window() { return window_; }

  // Stays readable after the window is gone, as the frame asks while it closes it.
  Dialog& dialog() override { return *dialog_; }
  void AddOrEdit(bool edit) override {
    if (edit) {
      window_.Edit();
    } else {
      window_.Insert(rule_level::kSelected);
    }
  }
  void DeleteSelected() override { window_.Delete(); }
  void InsertRule(int level) override { window_.Insert(level); }
  void EditRule() override { window_.Edit(); }
  void DeleteRules() override { window_.Delete(); }
  void Relayout() override { window_.Relayout(); }

 private:
  FrameForRules frame_;
  RulesWindow window_;
  Dialog* dialog_ = nullptr;
};

// Defined down here because the cast needs the complete RulesChild. When no rules window is open
// the cast gives null and the request is dropped.
void FrameForRules::RefillRulesWindow() {
  if (auto* child = dynamic_cast<RulesChild*>(frame_.Child(ChildWindow::kRules))) child->window().Refill();
}

}  // namespace

EditorAttachments RulesAttachments() {
  EditorAttachments attachments;
  attachments.open_rules_window = [](EditorFrame& frame) -> std::unique_ptr<EditorChildWindow> {
    auto child = std::make_unique<RulesChild>(frame);
    // On failure the child is destroyed on return, and the frame gets null instead of a child
    // without a dialog.
    if (!child->Show()) {
      frame.ReportUnableToDisplay();
      return nullptr;
    }
    return child;
  };
  attachments.show_error_messages = [](EditorFrame& frame) {
    // The adapter lives for this call alone, so nothing may keep its services after
    // ShowErrorMessages returns.
    FrameForRules rules(frame);
    ShowErrorMessages(rules.services(), nullptr, MessagesMode::kView, nullptr);
  };
  return attachments;
}

}  // namespace vorn
