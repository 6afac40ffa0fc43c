#pragma once
// What a program supplies to a dialog: its procedure, field procedures on single controls, and
// a message hook for the whole dialog. All of them run on the one thread, inside whatever
// user action or program call caused the notification; none of them may throw.
#include "dialogs/keys.h"

namespace vorn {

class Control;
class Dialog;

// IDOK and IDCANCEL: the ids Enter and Esc stand for.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class ShowState { kNormal, kMinimized, kMaximized };

// The dialog procedure: one handler per notification; the defaults do nothing.
class DialogProcedure {
 public:
  virtual ~DialogProcedure() = default;

  // The controls exist and show their template state; the window is not visible yet. When no
  // control has the focus afterwards, the first usable tab stop gets it.
  virtual void OnInit(Dialog&) {}
  // A button was pressed, a text clicked; Enter (id of the default button, else kIdOk) and Esc
  // (kIdCancel) arrive here too, whether or not the dialog has such a control.
  virtual void OnClicked(Dialog&, int /*id*/) {}
  virtual void OnDoubleClicked(Dialog&, int /*id*/) {}  // a list row
  virtual void OnChanged(Dialog&, int /*id*/) {}        // a user changed an edit's text
  virtual void OnSelectionChanged(Dialog&, int /*id*/) {}
  // A control got the focus, by the user or the program (after its field procedure).
  virtual void OnFocus(Dialog&, int /*id*/) {}
  // A key at the control with the focus (id 0 when none has it) that neither the message hook
  // nor the field procedure consumed; true consumes it.
  virtual bool OnKey(Dialog&, int /*id*/, const KeyStroke&) { return false; }
  virtual void OnCommand(Dialog&, int /*command*/) {}  // a menu command or an accelerator
  // The user asked to close the window (system Close, title bar, Alt+F4); false refuses.
  // When it agrees, the window gets a close (OnClose).
  virtual bool OnSystemClose(Dialog&) { return true; }
  // The window is told to close; true lets the default follow: Esc's command, kIdCancel.
  virtual bool OnClose(Dialog&) { return true; }
  virtual void OnActivate(Dialog&) {}  // the window became the active one
  virtual void OnResize(Dialog&, ShowState) {}
  // The session is ending (the desktop logs out); false asks it not to.
  virtual bool OnQueryEnd(Dialog&) { return true; }
  virtual void OnDestroy(Dialog&) {}
};

// Sees one control's focus and keys before the dialog does; false passes a key on.
class FieldProcedure {
 public:
  virtual ~FieldProcedure() = default;
  virtual void OnFocus(Dialog&, Control&) {}
  virtual bool OnKey(Dialog&, Control&, const KeyStroke&) { return false; }
};

// Sees every key of a dialog first (after the accelerators); true consumes it.
class MessageHook {
 public:
  virtual ~MessageHook() = default;
  virtual bool OnKey(Dialog&, const KeyStroke&) = 0;
};

}  // namespace vorn
