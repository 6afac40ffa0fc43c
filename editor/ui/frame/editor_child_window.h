#pragma once
// One of the frame's three MDI children (versions, monitoring, validation rules), as the frame
// and its toolbar reach it. The frame owns the object while its window is open and calls it
// only then; every request arrives after the command that asked for it has finished, as a
// posted window message would.
//
// The requests are the program's private window messages: WMU_ADDEDIT (AddOrEdit), WMU_DELETE
// (DeleteSelected), WMU_RELAYOUT (Relayout), and for the validation rules window
// WMU_RULES_INSERT, WMU_RULES_EDIT and WMU_RULES_DELETE. A window ignores the requests that
// are not its own. A window gives the keys it does not use to EditorFrame::MdiSystemKey, so
// that Ctrl+F4, Ctrl+F6 and Ctrl+Tab work in it as in every MDI child.
namespace vorn {

class Dialog;

class EditorChildWindow {
 public:
  virtual ~EditorChildWindow() = default;

  virtual Dialog& dialog() = 0;

  // Add an entry (false) or edit the first selected one (true).
  virtual void AddOrEdit(bool /*edit*/) {}
  virtual void DeleteSelected() {}
  // Insert an element: rule_level::kSelected where the selection says, else kFile ...
  // kParameter (editor_commands.h).
  virtual void InsertRule(int /*level*/) {}
  virtual void EditRule() {}
  virtual void DeleteRules() {}
  // Fit the controls to the client area.
  virtual void Relayout() {}
  // A menu command that the frame passes on to the active child.
  virtual void Command(int /*command*/) {}
  // Asked before Close All destroys the window; false keeps it open.
  virtual bool QueryClose() { return true; }
};

}  // namespace vorn
