#pragma once
// The rules editor's frame: the MDI frame window with its toolbar and status line, the four
// menus, the three child windows over the one document, the routing of every command to its
// owner, drag and drop, context help and the orderly close.
//
// The frame is the editor's view for the document operations of the core (EditorView): its
// title, the status line, closing and showing the children. Every menu command, toolbar
// button and key of the keyboard table arrives at Command, which runs it, re-issues it as
// another command (at once or queued, command_routing.h), or passes it to its window: add,
// edit and delete requests go to the active child, the rule requests to the validation rules
// window, any command the frame does not know to the active child. Requests and queued
// commands run after the command that made them, in the order made.
//
// A child window is made when it is first shown and owned by the frame until it is closed;
// New and Open close and re-create all three. The help context is 30 while no child is
// active; F1 in any window opens the help at the current context. While a menu item is
// highlighted, the message field of the status line shows what the item says (its text
// without the mnemonic mark and the key), and its message again once the menu closes. A
// resize of the frame queues a relayout to every open child.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/help_contexts.h"
#include "dialogs/menu.h"
#include "dialogs/resource_name.h"
#include "editor/core/editor_context.h"
#include "editor/core/editor_view.h"
#include "editor/core/rules_list.h"
#include "editor/ui/frame/editor_attachments.h"
#include "editor/ui/frame/editor_child_window.h"
#include "editor/ui/frame/help_key.h"
#include "editor/ui/frame/status_line.h"
#include "editor/ui/frame/toolbar.h"
#include "platform/host.h"
#include "platform/string_loader.h"

namespace vorn {

struct AcceleratorTable;
class Clock;
class Dialog;
class DialogHost;
class DialogProcedure;
class FrameWindow;
class Host;
class Machine;
class Profiles;
class StringTable;

// What the program hands to the editor.
struct EditorPlatform {
  Machine& machine;
  Profiles& profiles;
  Clock& clock;
  const StringTable& strings;
  DialogHost& dialogs;  // its host() is the user's
  FrameWindow& frame;   // the frame window the children, bars and menus go into
  EditorAttachments attachments{};
};

class EditorFrame final : public EditorView {
 public:
  EditorFrame(const EditorPlatform& platform, std::string resource_failure_text);
  ~EditorFrame() override;
  EditorFrame(const EditorFrame&) = delete;
  EditorFrame& operator=(const EditorFrame&) = delete;

  // The frame window's creation: its title, drops, the list texts, the menus, the status
  // line and the toolbar; false (reported as a fault) when a menu or bar cannot be made.
  bool Create();

  // --- what the windows use ---
  EditorContext& editor() { return editor_; }
  DialogHost& dialogs() { return platform_.dialogs; }
  Host& host();
  Machine& machine() { return platform_.machine; }
  Clock& clock() { return platform_.clock; }
  StringLoader& strings() { return strings_; }
  HelpContexts& help() { return help_; }
  MessageHook& help_hook() { return help_key_; }
  // The notification letters and condition captions, loaded when the frame was created.
  const RulesListTexts& list_texts() const { return list_texts_; }
  // The keyboard table every child window uses; its commands go to KeyCommand.
  const AcceleratorTable* keys() const { return keys_; }
  // Runs a modal dialog over owner (the frame when nullptr) in its own help context, the
  // previous one coming back however it closes; -1 when it could not be shown (reported).
  int RunDialog(const ResourceName& name, int help_context, DialogProcedure& procedure,
                Dialog* owner = nullptr);
  // "Unable to display view", caption "System Error", stop icon, system-modal.
  void ReportUnableToDisplay();
  // Runs task after the current command (PostMessage).
  void Post(std::function<void()> task);

  // --- child windows ---
  // The window of kind, when open.
  EditorChildWindow* Child(ChildWindow kind) const;
  // Called by a child that became active: installs its menu and answers it, so that the
  // child can set its items.
  Menu& InstallChildMenu(ChildWindow kind);
  Menu& ChildMenu(ChildWindow kind);
  // The kind of the active child; nullopt when none is active.
  std::optional<ChildWindow> ActiveChildKind() const;
  // The frame menu with its Window popup; toolbar Add, Edit and Delete disabled; help 30.
  void RestoreFrameMenu();
  void SetToolbarButtons(bool add, bool edit, bool remove);
  const Toolbar& toolbar() const { return toolbar_; }
  const StatusLine& status_line() const { return status_; }
  // The top edge of the status line in child's client area; nullopt while either is not in
  // the frame.
  std::optional<int> StatusLineTop(const Dialog& child) const;

  // --- commands ---
  // A menu command, toolbar button or key of the keyboard table.
  void Command(int identifier);
  // A key of the keyboard table in a window: dropped while the current menu grays it.
  void KeyCommand(int identifier);
  // WMU_OPEN_FILE: opens that environment file; when that fails and nothing was ever
  // loaded, a new document follows. The versions window is activated.
  void OpenNamedFile(const std::string& path);
  // Another start of the program handed over its command line: the frame comes forward and,
  // when the line names a file, opens it as a dropped file would be.
  void ReceiveHandOver(const std::string& command_line);
  // The frame comes forward, restored when minimised.
  void Raise();
  // The MDI system keys, for the child windows to call from their key handler: Ctrl+F4
  // closes that child, Ctrl+F6 and Ctrl+Tab activate the next child (with Shift the previous
  // one). True when the key was one of them.
  bool MdiSystemKey(ChildWindow kind, const KeyStroke& stroke);
  // WMU_HELP: the help file at the current help context.
  void ShowHelp();

  // The frame is asked to close (system Close, Exit, the desktop session ending): the save
  // prompt, then every child; true when the frame may go, after which the message loop ends.
  bool QueryClose();

  // EditorView
  void SetFrameTitle(const std::string& title) override;
  void SetStatusText(const std::string& text) override;
  void SetModifiedText(const std::string& text) override;
  void CloseChildWindow(ChildWindow kind) override;
  void ShowChildWindow(ChildWindow kind) override;

 private:
  struct HelpFilesUsed {
    bool editor = false;
    bool help_on_help = false;
  };
  void Run(int command);
  void Open();
  void RequestToActiveChild(const std::function<void(EditorChildWindow&)>& request);
  void RequestToRulesWindow(const std::function<void(EditorChildWindow&)>& request);
  void ToolbarButton(int id);
  void Drop(const std::vector<std::string>& paths);
  void ShowMenuPrompt(int command);
  bool CloseAllChildren();
  std::optional<ChildWindow> KindOf(const Dialog& dialog) const;
  std::unique_ptr<EditorChildWindow> MakeChild(ChildWindow kind);
  void AfterChildGone();
  // Frame resize: WMU_RELAYOUT queued to each open child.
  void RelayoutChildren();
  void OpenHelp(std::string_view file, HelpCommand command, int context);

  EditorPlatform platform_;
  StringLoader strings_;
  HelpContexts help_;
  HelpKey help_key_;
  EditorContext editor_;
  RulesListTexts list_texts_;
  Toolbar toolbar_;
  StatusLine status_;
  Menu menus_[4];  // the frame's, then one per ChildWindow in its order
  Menu* current_menu_ = nullptr;
  const AcceleratorTable* keys_ = nullptr;
  std::unique_ptr<EditorChildWindow> children_[3];
  std::vector<std::unique_ptr<EditorChildWindow>> closed_;
  HelpFilesUsed help_used_;
  std::optional<std::string> before_prompt_;  // the message field while a prompt shows
};

}  // namespace vorn
