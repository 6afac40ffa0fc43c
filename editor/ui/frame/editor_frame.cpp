/*
 * Runs the main window of an MDI editor: menu items, keys and toolbar buttons become commands,
 * which act on the document, open dialogs or reach the three child windows. Command first replaces
 * an identifier through ReissueOf, then Run carries out what is left. Requests to child windows
 * are posted and look the child up again when they run, since it may be closed by then. Create has
 * to succeed before the other methods are of use, because it fills the menus and shows the two
 * bars.
 */
#include "editor/ui/frame/editor_frame.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "dialogs/dialog_host.h"
#include "dialogs/frame_window.h"
#include "dialogs/resource_templates.h"
#include "editor/core/open_document.h"
#include "editor/core/save_document.h"
#include "editor/ui/frame/command_routing.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor/ui/frame/frame_strings.h"
#include "editor/ui/general/about_dialog.h"
#include "editor/ui/general/developer_dialog.h"
#include "editor/ui/general/kor_file_dialog.h"
#include "editor/ui/general/search_criteria_dialog.h"
#include "editor/ui/monitoring/monitoring_window.h"
#include "editor/ui/versions/versions_window.h"
#include "platform/host.h"

namespace vorn {
namespace {

// Drop ignores a longer path without a message.
constexpr std::size_t kMaxOpenPath = 80;
constexpr int kFrameMenuIndex = 0;

// The child menus follow the frame's own in menus_, so the order of ChildWindow must match the
// list of menu names in Create: versions, monitor, rules.
int MenuIndex(ChildWindow kind) { return 1 + static_cast<int>(kind); }

}  // namespace

// help_key_ posts ShowHelp instead of calling it, so the help context is the one in force when the
// task runs, not when the key came.
EditorFrame::EditorFrame(const EditorPlatform& platform, std::string resource_failure_text)
    : platform_(platform),
      strings_(platform.strings, platform.dialogs.host(), std::move(resource_failure_text)),
      help_(editor_help::kFrame),
      help_key_([this] { Post([this] { ShowHelp(); }); }),
      editor_{platform.machine, platform.profiles, platform.dialogs.host(), *this, strings_, {}, {}},
      toolbar_(help_key_, [this](int id) { ToolbarButton(id); }, [this](int command) { KeyCommand(command); }) {}

EditorFrame::~EditorFrame() {
  // No window may call back into the frame once it is gone.
  for (std::unique_ptr<EditorChildWindow>& child : children_) {
    // A window that is already destroyed must not be destroyed again.
    if (child && !child->dialog().destroyed()) platform_.dialogs.DestroyDialog(child->dialog());
  }
  // The null test covers a Create that stopped before the bars were shown, for instance at a
  // missing menu.
  for (Dialog* bar : {toolbar_.dialog(), status_.dialog()}) {
    if (bar != nullptr) platform_.dialogs.DestroyDialog(*bar);
  }
  // The menu's command callback and the handlers below capture this, so each is taken off the
  // frame window, which belongs to the platform and not to this object.
  platform_.frame.SetMenu(nullptr, -1, nullptr);
  platform_.frame.SetCloseHandler(nullptr);
  platform_.frame.SetDropHandler(nullptr);
  platform_.frame.SetAccelerators(nullptr, nullptr);
  platform_.frame.SetPromptHandler(nullptr);
  platform_.frame.SetResizeHandler(nullptr);
}

Host& EditorFrame::host() { return platform_.dialogs.host(); }

// Answers false, after reporting the fault, when a menu, a bar or the keyboard table is missing.
// The handlers are already set by then; the destructor takes them off.
bool EditorFrame::Create() {
  FrameWindow& frame = platform_.frame;
  frame.SetTitle(strings_.Text(frame_string::kCreationTitle));
  frame.SetDropHandler([this](const std::vector<std::string>& paths) { Drop(paths); });
  frame.SetCloseHandler([this] { return QueryClose(); });
  frame.SetPromptHandler([this](int command) { ShowMenuPrompt(command); });
  frame.SetResizeHandler([this] { RelayoutChildren(); });
  list_texts_ = LoadRulesListTexts(strings_);
  const ResourceTemplates& templates = platform_.dialogs.templates();
  const std::string_view names[4] = {kFrameMenu, kVersionsMenu, kMonitorMenu, kRulesMenu};
  for (int i = 0; i < 4; ++i) {
    const MenuTemplate* menu = templates.FindMenu(names[i]);
    if (menu == nullptr) {
      platform_.dialogs.ReportFault("the editor's resources hold no menu " + std::string(names[i]));
      return false;
    }
    menus_[i] = Menu(menu->items);
  }
  // Needs menus_ filled, so it follows the loop. It also sets toolbar buttons before the toolbar
  // is shown below, so toolbar_ has to accept button states without a window.
  RestoreFrameMenu();
  SetFrameTitle(strings_.Text(frame_string::kTitle));
  keys_ = templates.FindAccelerators(kEditorAccelerators);
  Dialog* status = platform_.dialogs.ShowModeless(editor_dialog::kStatusLine, status_, nullptr,
                                                  Placement::kBarBottom);
  Dialog* toolbar = platform_.dialogs.ShowModeless(editor_dialog::kToolbar, toolbar_, nullptr,
                                                   Placement::kBarTop);
  if (status == nullptr || toolbar == nullptr || keys_ == nullptr) {
    platform_.dialogs.ReportFault("the editor's status line, toolbar or keyboard table cannot be made");
    return false;
  }
  frame.SetAccelerators(keys_, [this](int command) { KeyCommand(command); });
  toolbar->SetAccelerators(keys_);
  return true;
}

// A result of -1 means that the dialog could not be run. The user is told here, so a caller that
// gets -1 need not report it again. The help scope lasts until the method returns and so covers
// that message too.
int EditorFrame::RunDialog(const ResourceName& name, int help_context, DialogProcedure& procedure,
                           Dialog* owner) {
  const HelpContexts::Scope scope = help_.Enter(help_context);
  const int result = platform_.dialogs.RunModal(name, procedure, owner);
  if (result == -1) ReportUnableToDisplay();
  return result;
}

void EditorFrame::ReportUnableToDisplay() {
  MessageBoxRequest report;
  report.text = strings_.Text(frame_string::kUnableToDisplay);
  report.caption = strings_.Text(frame_string::kSystemError);
  report.icon = MessageIcon::kStop;
  report.modality = MessageModality::kSystem;
  host().MessageBox(report);
}

void EditorFrame::Post(std::function<void()> task) { platform_.dialogs.Post(std::move(task)); }

// --- child windows ---

EditorChildWindow* EditorFrame::Child(ChildWindow kind) const {
  return children_[static_cast<int>(kind)].get();
}

// Maps the status line's origin (0, 0) into the child's client area. The answer is nullopt while
// there is no status line or when the point cannot be mapped, which LayOutCaptionAndList takes as
// no limit.
std::optional<int> EditorFrame::StatusLineTop(const Dialog& child) const {
  if (status_.dialog() == nullptr) return std::nullopt;
  const std::optional<Point> top = platform_.frame.MapClientPoint(*status_.dialog(), child, Point{});
  return top ? std::optional<int>(top->y) : std::nullopt;
}

void EditorFrame::RelayoutChildren() {
  for (ChildWindow kind : {ChildWindow::kVersions, ChildWindow::kMonitoring, ChildWindow::kRules}) {
    if (Child(kind) == nullptr) continue;
    // The task captures the kind, not the pointer, and asks Child again, because the window may be
    // closed before the task runs.
    Post([this, kind] {
      if (EditorChildWindow* child = Child(kind)) child->Relayout();
    });
  }
}

// Compares the addresses of the dialogs. Answers nullopt for a dialog that belongs to none of the
// open children, such as the title of an icon, so callers must test the result.
std::optional<ChildWindow> EditorFrame::KindOf(const Dialog& dialog) const {
  for (ChildWindow kind : {ChildWindow::kVersions, ChildWindow::kMonitoring, ChildWindow::kRules}) {
    if (EditorChildWindow* child = Child(kind); child != nullptr && &child->dialog() == &dialog) return kind;
  }
  return std::nullopt;
}

Menu& EditorFrame::ChildMenu(ChildWindow kind) { return menus_[MenuIndex(kind)]; }

std::optional<ChildWindow> EditorFrame::ActiveChildKind() const {
  Dialog* active = platform_.frame.ActiveChild();
  return active == nullptr ? std::nullopt : KindOf(*active);
}

// Answers the installed menu itself, so a change made through the reference also shows in what
// KeyCommand and ShowMenuPrompt look up through current_menu_. Unlike RestoreFrameMenu, it leaves
// the toolbar buttons and the help context as they are.
Menu& EditorFrame::InstallChildMenu(ChildWindow kind) {
  Menu& menu = menus_[MenuIndex(kind)];
  current_menu_ = &menu;
  platform_.frame.SetMenu(&menu, kChildWindowPopup, [this](int command) { Command(command); });
  return menu;
}

// Sets the state without any child: the frame's menu and help context, with Add, Edit and Delete
// switched off. Create uses it at the start and AfterChildGone once the last child has closed.
void EditorFrame::RestoreFrameMenu() {
  current_menu_ = &menus_[kFrameMenuIndex];
  platform_.frame.SetMenu(current_menu_, kFrameWindowPopup, [this](int command) { Command(command); });
  SetToolbarButtons(false, false, false);
  help_.Set(editor_help::kFrame);
}

void EditorFrame::SetToolbarButtons(bool add, bool edit, bool remove) {
  toolbar_.SetButton(toolbar_button::kAdd, add);
  toolbar_.SetButton(toolbar_button::kEdit, edit);
  toolbar_.SetButton(toolbar_button::kDelete, remove);
}

std::unique_ptr<EditorChildWindow> EditorFrame::MakeChild(ChildWindow kind) {
  switch (kind) {
    case ChildWindow::kVersions:
      return OpenVersionsWindow(*this);
    case ChildWindow::kMonitoring:
      return OpenMonitoringWindow(*this);
    case ChildWindow::kRules:
      if (platform_.attachments.open_rules_window) return platform_.attachments.open_rules_window(*this);
      return nullptr;
  }
  return nullptr;
}

// Keeps at most one window of each kind: when one is open it is only activated. When none can be
// made the slot stays empty and the next command tries again. The slot is filled only after
// MakeChild returns, so until then Child and KindOf do not know the new window.
void EditorFrame::ShowChildWindow(ChildWindow kind) {
  std::unique_ptr<EditorChildWindow>& slot = children_[static_cast<int>(kind)];
  if (!slot) {
    slot = MakeChild(kind);
    if (!slot) return;
  }
  platform_.frame.ActivateChild(slot->dialog());
}

void EditorFrame::CloseChildWindow(ChildWindow kind) {
  std::unique_ptr<EditorChildWindow>& slot = children_[static_cast<int>(kind)];
  if (!slot) return;
  // The window may be closing from one of its own handlers, or while one of them waits for a
  // dialog: its object is kept until the frame goes, though its window is gone now.
  closed_.push_back(std::move(slot));
  // The slot is empty by now, so a second CloseChildWindow for this kind, set off by the
  // destruction, returns at once. The test covers a window that is closing by itself and is
  // already destroyed.
  if (!closed_.back()->dialog().destroyed()) platform_.dialogs.DestroyDialog(closed_.back()->dialog());
  AfterChildGone();
}

// With windows left but none active, the last one of the list is activated, so that commands for
// the active child have a target again.
void EditorFrame::AfterChildGone() {
  const std::vector<Dialog*> open = platform_.frame.Children();
  if (open.empty()) {
    RestoreFrameMenu();
    return;
  }
  if (platform_.frame.ActiveChild() == nullptr) platform_.frame.ActivateChild(*open.back());
}

// A child that refuses to close is passed over and the others are still closed. True means that no
// child window is left, which QueryClose needs before it lets the frame go.
bool EditorFrame::CloseAllChildren() {
  for (Dialog* dialog : platform_.frame.Children()) {
    if (dialog->owner() != nullptr) continue;  // an icon's title, not a window of its own
    const std::optional<ChildWindow> kind = KindOf(*dialog);
    if (!kind) continue;
    // Restoring comes before the question, so a child that refuses stays open at its normal size
    // even if it was an icon before.
    if (dialog->show_state() != ShowState::kNormal) dialog->ShowWindow(ShowState::kNormal);
    if (!Child(*kind)->QueryClose()) continue;
    CloseChildWindow(*kind);
  }
  return platform_.frame.Children().empty();
}

// --- EditorView ---

void EditorFrame::ShowMenuPrompt(int command) {
  // Command 0, or one that the current menu does not hold, ends the prompt and brings the former
  // message back.
  const MenuItem* item = command != 0 && current_menu_ != nullptr ? current_menu_->FindCommand(command) : nullptr;
  if (item == nullptr) {
    if (before_prompt_) status_.SetField(status_field::kMessage, *before_prompt_);
    before_prompt_.reset();
    return;
  }
  // Only the first prompt saves the message. Saving again on the way from one item to the next
  // would keep a prompt as the text to bring back.
  if (!before_prompt_) before_prompt_ = status_.Field(status_field::kMessage);
  std::string prompt;
  // Cuts the text at the tab, behind which the key is named, and leaves out the ampersands:
  // "&Save\tCtrl+S" gives "Save". Without a tab, find answers npos and substr takes the whole
  // text.
  for (char c : item->text.substr(0, item->text.find('\t'))) {
    if (c != '&') prompt += c;
  }
  status_.SetField(status_field::kMessage, prompt);
}

void EditorFrame::SetFrameTitle(const std::string& title) { platform_.frame.SetTitle(title); }

void EditorFrame::SetStatusText(const std::string& text) { status_.SetField(status_field::kMessage, text); }

void EditorFrame::SetModifiedText(const std::string& text) {
  status_.SetField(status_field::kModified, text);
}

// --- commands ---

void EditorFrame::KeyCommand(int identifier) {
  // A key does nothing while its menu item is disabled. An identifier that the current menu does
  // not hold has no state to test and goes through, as 1003 does while a child menu with its own
  // numbers is installed.
  if (current_menu_ != nullptr && current_menu_->FindCommand(identifier) != nullptr &&
      !current_menu_->IsCommandEnabled(identifier)) {
    return;
  }
  Command(identifier);
}

// Repeats the lookup until ReissueOf has no replacement, then calls Run. So 4001 runs as 3001 at
// once, 2023 goes by way of 3023 to 1020, and 2012 is posted as 3012 and runs only after the
// present command has returned.
void EditorFrame::Command(int identifier) {
  if (const std::optional<ReissuedCommand> reissue = ReissueOf(identifier)) {
    if (reissue->queued) {
      Post([this, command = reissue->command] { Command(command); });
    } else {
      Command(reissue->command);
    }
    return;
  }
  Run(identifier);
}

// Identifiers in the table of ReissueOf do not arrive here under their own number: 2001 comes as
// 3001. A new menu number needs either a row there or a case here, otherwise it falls to the
// default and goes to the active child.
void EditorFrame::Run(int command) {
  switch (command) {
    case 1001: case 3001:
      NewDocument(editor_);
      return;
    case 1002: case 3002:
      Open();
      return;
    case 1003: case 3003:
      SaveDocument(editor_, false);
      return;
    case 1004: case 3004:
      SaveDocument(editor_, true);
      return;
    case 1005: case 2005: case 3005: case 4005:
      platform_.frame.Close();
      return;
    case 1006: case 2009: case 3009:
      ShowKorFileDialog(*this);
      return;
    case 1007: case 3010:
      ShowDeveloperDialog(*this);
      return;
    case 1008: case 3011:
      ShowSearchCriteriaDialog(*this);
      return;
    case 1009: case 3012:
      ShowChildWindow(ChildWindow::kVersions);
      return;
    case 1010: case 3013:
      ShowChildWindow(ChildWindow::kMonitoring);
      return;
    case 1011: case 3014:
      ShowChildWindow(ChildWindow::kRules);
      return;
    case 3015:
      if (platform_.attachments.show_error_messages) platform_.attachments.show_error_messages(*this);
      return;
    case 1013: case 2016: case 3016: case 4019:
      platform_.frame.Cascade();
      return;
    case 1014: case 2017: case 3017: case 4020:
      platform_.frame.Tile();
      return;
    case 1015: case 2018: case 3018: case 4021:
      platform_.frame.ArrangeIcons();
      return;
    case 1016: case 2019: case 3019: case 4022:
      // The result is not needed: a child that refuses simply stays open.
      CloseAllChildren();
      return;
    case 1017:
      OpenHelp(kEditorHelpFile, HelpCommand::kContext, editor_help::kContents);
      return;
    case 1018:
      // The help window's own search is on its contents page.
      OpenHelp(kEditorHelpFile, HelpCommand::kContents, editor_help::kContents);
      return;
    case 1019:
      OpenHelp(kHelpOnHelpFile, HelpCommand::kHelpOnHelp, 0);
      return;
    case 1020:
      ShowEditorAbout(*this);
      return;
    case 2006: case 3006:
      RequestToActiveChild([](EditorChildWindow& child) { child.AddOrEdit(false); });
      return;
    case 2007: case 3007:
      RequestToActiveChild([](EditorChildWindow& child) { child.AddOrEdit(true); });
      return;
    case 2008: case 3008:
      RequestToActiveChild([](EditorChildWindow& child) { child.DeleteSelected(); });
      return;
    case 4006:
      RequestToRulesWindow([](EditorChildWindow& child) { child.EditRule(); });
      return;
    case 4007:
      RequestToRulesWindow([](EditorChildWindow& child) { child.DeleteRules(); });
      return;
    case 4008: case 4009: case 4010: case 4011: {
      // 4008 gives 10, 4009 gives 20, 4010 gives 30 and 4011 gives 40, the values of rule_level
      // from kFile to kParameter. The four commands must therefore keep consecutive numbers in
      // this order.
      const int level = (command - 4007) * 10;
      RequestToRulesWindow([level](EditorChildWindow& child) { child.InsertRule(level); });
      return;
    }
    default:
      // A command without a case goes straight to the active child, without being posted. It is
      // dropped when no child is active or the active window is none of the three.
      if (Dialog* active = platform_.frame.ActiveChild()) {
        if (const std::optional<ChildWindow> kind = KindOf(*active)) Child(*kind)->Command(command);
      }
      return;
  }
}

// Fixes the target now: the task keeps the kind of the child that is active at this moment, so
// activating another one before it runs does not redirect the request. If the child has closed by
// then, the request is dropped. The request is captured by value because the caller's function
// object may be gone when the task runs.
void EditorFrame::RequestToActiveChild(const std::function<void(EditorChildWindow&)>& request) {
  Dialog* active = platform_.frame.ActiveChild();
  if (active == nullptr) return;
  const std::optional<ChildWindow> kind = KindOf(*active);
  if (!kind) return;
  Post([this, kind = *kind, request] {
    if (EditorChildWindow* child = Child(kind)) request(*child);
  });
}

// Reaches the rules window whether or not it is the active child. Nothing happens when it is
// closed now or by the time the task runs.
void EditorFrame::RequestToRulesWindow(const std::function<void(EditorChildWindow&)>& request) {
  if (Child(ChildWindow::kRules) == nullptr) return;
  Post([this, request] {
    if (EditorChildWindow* child = Child(ChildWindow::kRules)) request(*child);
  });
}

void EditorFrame::ToolbarButton(int id) {
  switch (id) {
    case toolbar_button::kNew:
      Command(frame_command::kNew);
      return;
    case toolbar_button::kOpen:
      Command(frame_command::kOpen);
      return;
    case toolbar_button::kSave:
      Command(frame_command::kSave);
      return;
    case toolbar_button::kVersions:
      ShowChildWindow(ChildWindow::kVersions);
      return;
    case toolbar_button::kMonitoring:
      ShowChildWindow(ChildWindow::kMonitoring);
      return;
    case toolbar_button::kValidations:
      ShowChildWindow(ChildWindow::kRules);
      return;
    default:
      break;
  }
  Dialog* active = platform_.frame.ActiveChild();
  if (active == nullptr) return;
  const std::optional<ChildWindow> kind = KindOf(*active);
  if (!kind) return;
  // Add, Edit and Delete go to the active child, but the rules window answers them through methods
  // of its own. The choice is made here and captured by value for the posted request.
  const bool rules = *kind == ChildWindow::kRules;
  if (id == toolbar_button::kAdd) {
    RequestToActiveChild([rules](EditorChildWindow& child) {
      if (rules) {
        // Level 0 is rule_level::kSelected, which lets the selection decide.
        child.InsertRule(0);
      } else {
        child.AddOrEdit(false);
      }
    });
  } else if (id == toolbar_button::kEdit) {
    RequestToActiveChild([rules](EditorChildWindow& child) {
      if (rules) {
        child.EditRule();
      } else {
        child.AddOrEdit(true);
      }
    });
  } else if (id == toolbar_button::kDelete) {
    RequestToActiveChild([rules](EditorChildWindow& child) {
      if (rules) {
        child.DeleteRules();
      } else {
        child.DeleteSelected();
      }
    });
  }
}

void EditorFrame::Open() {
  const int result = OpenDocument(editor_, std::nullopt);
  // When a named document is still there, a cancelled or failed attempt ends here. Otherwise
  // cancelling posts a new document, and any other failure posts Open again. Posting lets this
  // call return first, so repeated failures do not nest.
  if (result == open_result::kLoaded || !editor_.document.path.empty()) return;
  const int next = result == open_result::kCancelled ? versions_command::kNew : versions_command::kOpen;
  Post([this, next] { Command(next); });
}

// Unlike Open, a failure of any sort leads to a new document when none has a path; Open is not
// repeated. An open versions window is activated whatever the result, and before the posted
// command runs.
void EditorFrame::OpenNamedFile(const std::string& path) {
  const int result = OpenDocument(editor_, path);
  if (result != open_result::kLoaded && editor_.document.path.empty()) {
    Post([this] { Command(versions_command::kNew); });
  }
  if (EditorChildWindow* versions = Child(ChildWindow::kVersions)) {
    platform_.frame.ActivateChild(versions->dialog());
  }
}

// Takes the first path only; further ones are ignored. A path of 80 characters passes, one of 81
// does not. The task gets its own copy, since the list belongs to the caller.
void EditorFrame::Drop(const std::vector<std::string>& paths) {
  if (paths.empty() || paths.front().size() > kMaxOpenPath) return;
  Post([this, path = paths.front()] { OpenNamedFile(path); });
}

void EditorFrame::Raise() { platform_.frame.Raise(); }

// The whole command line counts as one path, blanks included, and is bound by the length limit of
// Drop. The frame is raised even when there is nothing to open.
void EditorFrame::ReceiveHandOver(const std::string& command_line) {
  Raise();
  if (!command_line.empty()) Drop({command_line});
}

// True tells the child that the key is used up. Only a key going down with Ctrl and without Alt
// counts; Shift is allowed and reverses the direction of Ctrl+F6 and Ctrl+Tab.
bool EditorFrame::MdiSystemKey(ChildWindow kind, const KeyStroke& stroke) {
  constexpr int kF4 = vk::kF1 + 3;
  constexpr int kF6 = vk::kF1 + 5;
  if (stroke.phase != KeyPhase::kDown || !stroke.control || stroke.alt) return false;
  if (stroke.code == kF4) {
    EditorChildWindow* closing = Child(kind);
    // Closing is posted so that the key handler of the child can return first. The pointer is only
    // compared: if the window was closed and another of its kind opened meanwhile, that one stays.
    // Closed objects are kept in closed_, so a new one cannot have the same address.
    Post([this, kind, closing] {
      if (Child(kind) == closing) CloseChildWindow(kind);
    });
    return true;
  }
  if (stroke.code != kF6 && stroke.code != vk::kTab) return false;
  const std::vector<Dialog*> open = platform_.frame.Children();
  if (open.size() < 2) return true;
  const auto active = std::find(open.begin(), open.end(), platform_.frame.ActiveChild());
  // Without an active child the count starts at the first window, so going forward picks the
  // second.
  const std::size_t at = active == open.end() ? 0 : static_cast<std::size_t>(active - open.begin());
  // Adding the size before taking 1 off keeps the unsigned index from wrapping. With three
  // windows, going back from 0 gives (0 + 3 - 1) % 3 = 2, and going forward from 2 gives 0.
  const std::size_t next = stroke.shift ? (at + open.size() - 1) % open.size() : (at + 1) % open.size();
  platform_.frame.ActivateChild(*open[next]);
  return true;
}

// Notes which help file was opened, so that QueryClose sends the quit command only for those in
// use. Any file but kEditorHelpFile is counted as the help on help.
void EditorFrame::OpenHelp(std::string_view file, HelpCommand command, int context) {
  (file == kEditorHelpFile ? help_used_.editor : help_used_.help_on_help) = true;
  host().WinHelp(std::string(file), command, context);
}

void EditorFrame::ShowHelp() { OpenHelp(kEditorHelpFile, HelpCommand::kContext, help_.current()); }

// The steps that cannot be taken back come only after both questions have passed. Cancelling the
// save question leaves all children open; when a child refuses after that, the ones closed before
// it stay closed and the frame remains.
bool EditorFrame::QueryClose() {
  if (!QuerySaveModified(editor_)) return false;
  if (!CloseAllChildren()) return false;
  if (help_used_.editor) host().WinHelp(std::string(kEditorHelpFile), HelpCommand::kQuit, 0);
  if (help_used_.help_on_help) host().WinHelp(std::string(kHelpOnHelpFile), HelpCommand::kQuit, 0);
  // From here on a dropped file must not start another open while the program is ending.
  platform_.frame.SetDropHandler(nullptr);
  WriteEditorKeys(editor_);
  platform_.dialogs.Quit(0);
  return true;
}

}  // namespace vorn
