#pragma once
// What the validation rules window, the rule dialogs and the error messages dialogs need of
// the editor's frame, and the services they all run with.
//
// The frame implements RulesFrame; tests implement it over the headless host. Every modal
// dialog goes through RunDialog, which enters the dialog's help context for as long as it is
// open and reports a dialog that cannot be shown ("Unable to display view"): the caller then
// treats it as cancelled.
#include <optional>
#include <string>

#include "dialogs/resource_name.h"
#include "editor/core/rules_list.h"

namespace vorn {

struct AcceleratorTable;
struct KeyStroke;
class Dialog;
class DialogHost;
class DialogProcedure;
class Menu;
class MessageHook;
struct EditorContext;

// The answer of the file selection: the chosen path and whether "Include path" was ticked.
struct SelectedFile {
  std::string path;  // DOS path of the chosen file
  bool include_path = true;
};

class RulesFrame {
 public:
  virtual ~RulesFrame() = default;

  // The dialog's result; -1 when it could not be shown (reported to the user).
  virtual int RunDialog(const ResourceName& name, int help_context, DialogProcedure& procedure,
                        Dialog* owner) = 0;
  // The file selection for one existing file, titled for version checking; nullopt when the
  // user cancelled it.
  virtual std::optional<SelectedFile> SelectFile(Dialog* owner,
                                                 const std::string& start_directory,
                                                 const std::string& preset_name) = 0;
  // The toolbar's Add, Edit and Delete buttons.
  virtual void SetToolbarButtons(bool add, bool edit, bool remove) = 0;
  // Asks the validation rules window, when it is open, to rebuild its list.
  virtual void RefillRulesWindow() = 0;

  // The validation rules window became the active child: its menu goes on the bar and its
  // help context becomes the current one. Answers the menu, whose items the window sets.
  virtual Menu* RulesWindowActivated() = 0;
  // Whether the rules window is the active child: only then do the toolbar and the menu
  // follow its selection.
  virtual bool RulesWindowActive() const = 0;
  // The window's close box: the frame closes the window.
  virtual void CloseRulesWindow() = 0;
  // The keyboard table of every window, and a command of it pressed in the rules window.
  virtual const AcceleratorTable* keys() const = 0;
  virtual void KeyCommand(int command) = 0;
  // The MDI system keys pressed in the rules window (Ctrl+F4, Ctrl+F6, Ctrl+Tab); true when
  // the key was one of them.
  virtual bool MdiSystemKey(const KeyStroke& stroke) = 0;
  // The top edge of the frame's status line in window's client area; nullopt while either is
  // not in the frame.
  virtual std::optional<int> StatusLineTop(const Dialog& window) const = 0;
};

struct RulesServices {
  DialogHost& dialogs;
  EditorContext& editor;
  RulesFrame& frame;
  const RulesListTexts& texts;
  MessageHook* help_hook = nullptr;  // F1 in every dialog; each hands it to its dialog
  bool parameter_dialog_open = false;
};

}  // namespace vorn
