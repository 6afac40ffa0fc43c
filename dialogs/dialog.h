#pragma once
// A dialog object: its template, the live state of every control, its procedure and owner.
//
// The state is the truth. Hosts create the object, draw it through a DialogView and report
// what the user does through user_input.h; the program reads and changes the state and is
// told about the user's actions through its DialogProcedure.
//
// Program calls never notify the procedure, with two exceptions that are events rather than
// state: a focus change (SetFocus) and a change of the window's size or show state. Ending a
// dialog only records the result; the host's modal loop sees it (also during initialisation).
//
// A control id the template does not have is a fault of the program: item() reports it
// through the host and hands out a detached control, so nothing crashes and nothing shows.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/accelerator_table.h"
#include "dialogs/control.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_procedure.h"
#include "dialogs/dialog_template.h"
#include "dialogs/dialog_view.h"
#include "dialogs/menu.h"

namespace vorn {

class Dialog {
 public:
  // nullptr, with error naming the script line, when a control's class is unknown or the
  // template names a menu that the host's templates do not hold.
  static std::unique_ptr<Dialog> Create(const DialogTemplate& source, DialogProcedure& procedure,
                                        Dialog* owner, DialogHost& host, BaseUnits base,
                                        std::string& error);
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  const DialogTemplate& source() const { return source_; }
  const ResourceName& name() const { return source_.name; }
  std::string Describe() const;  // "dialog 700 \"VORN PRO\"", for messages
  DialogProcedure& procedure() const { return procedure_; }
  Dialog* owner() const { return owner_; }
  DialogHost& host() const { return host_; }
  BaseUnits base_units() const { return base_; }
  Placement placement() const { return placement_; }
  void SetPlacement(Placement placement) { placement_ = placement; }

  // --- controls ---
  Control* FindControl(int id) const;
  Control& item(int id);
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  void SetDlgItemText(int id, std::string text) { item(id).SetText(std::move(text)); }
  std::string GetDlgItemText(int id) { return item(id).text(); }
  void CheckDlgButton(int id, int check) { item(id).SetCheck(check); }
  int IsDlgButtonChecked(int id) { return item(id).GetCheck(); }
  // Checks id and clears every other radio button or check box with an id from first to last.
  void CheckRadioButton(int first, int last, int id);
  // The radio buttons of control's group: from the control with WS_GROUP at or before it to
  // the next one with WS_GROUP, in template order.
  std::vector<Control*> RadioGroupOf(const Control& control) const;
  // The next (or previous) usable tab stop after from, wrapping; from may be nullptr.
  Control* NextTabStop(const Control* from, bool backward) const;

  // --- the window ---
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);  // SetWindowText
  Size client_size() const { return client_size_; }
  void SetClientSize(Size size);         // notifies OnResize
  ShowState show_state() const { return show_state_; }
  void ShowWindow(ShowState state);      // notifies OnResize when it changes
  void Center();                         // on the screen
  void Raise();                          // bring to the front, restored
  const std::string& icon() const { return icon_; }
  void SetIcon(std::string name);
  const std::string& class_name() const { return class_name_; }
  void SetClassName(std::string name) { class_name_ = std::move(name); }
  Menu* menu() const { return menu_.get(); }  // nullptr without a menu
  const AcceleratorTable* accelerators() const { return accelerators_; }
  void SetAccelerators(const AcceleratorTable* table) { accelerators_ = table; }
  // The id Enter stands for (DM_SETDEFID), drawn as the default push button.
  int default_button() const { return default_id_; }
  void SetDefaultButton(int id);
  void Refresh();                 // redraw every field
  void RefreshControl(int id);

  // --- focus ---
  Control* focus() const { return focus_; }
  int focus_id() const { return focus_ == nullptr ? 0 : focus_->id(); }
  // Moves the focus to a usable control and notifies (status line help, field procedure,
  // OnFocus). False for a control that is missing, hidden or disabled.
  bool SetFocus(int id);

  // --- ending ---
  void End(int result);  // EndDialog: records the result
  bool ended() const { return ended_; }
  int result() const { return result_; }
  bool destroyed() const { return destroyed_; }

  // --- hooks ---
  void SetFieldProcedure(int id, FieldProcedure* procedure);
  FieldProcedure* field_procedure(int id) const;
  void SetMessageHook(MessageHook* hook) { hook_ = hook; }

  // --- status line ---
  // Makes a control the status line: along the bottom edge, full width, rows text lines high
  // (kept there when the window is resized).
  void SetStatusLine(int id, int rows);
  Control* status_line() const { return status_line_; }
  void SetStatusText(std::string text);
  // The help text shown in the status line whenever the control gets the focus.
  void SetFieldHelp(int id, std::string text);

  // A field's display string (display_string.h). False, changing nothing, for a malformed
  // string (a fault); a table whose file cannot be read is left empty and answers false.
  bool SetDisplayString(int id, std::string_view value);

  // --- for hosts and user_input.h ---
  void SetView(DialogView* view) { view_ = view; }
  void Initialize();  // OnInit, then the initial focus
  void Destroy();     // OnDestroy once; the host removes the window
  // Accelerators, message hook, field procedure, procedure: true when one consumed the key.
  bool RouteKey(const KeyStroke& stroke);
  void NotifyClicked(int id);
  void NotifyDoubleClicked(int id);
  void NotifyChanged(int id);
  void NotifySelectionChanged(int id);
  void NotifyCommand(int command);  // ignored while the command's menu item is grayed
  void NotifyActivate();
  bool NotifySystemClose();
  void Close();  // WM_CLOSE: OnClose, then the Cancel command
  void CancelCommand();  // Esc: kIdCancel unless that control exists and is disabled
  bool NotifyQueryEnd();
  void ControlChanged(Control& control, ControlAspect aspect);

 private:
  Dialog(const DialogTemplate& source, DialogProcedure& procedure, Dialog* owner,
         DialogHost& host, BaseUnits base);
  void Changed(DialogAspect aspect);
  void PlaceStatusLine();
  bool live() const { return !destroyed_; }

  const DialogTemplate& source_;
  DialogProcedure& procedure_;
  Dialog* owner_;
  DialogHost& host_;
  BaseUnits base_;
  Placement placement_ = Placement::kWindow;
  std::vector<std::unique_ptr<Control>> controls_;
  std::unique_ptr<Control> detached_;
  std::string caption_;
  Size client_size_;
  ShowState show_state_ = ShowState::kNormal;
  std::string icon_;
  std::string class_name_;
  std::unique_ptr<Menu> menu_;
  const AcceleratorTable* accelerators_ = nullptr;
  int default_id_ = kIdOk;
  Control* focus_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
  bool destroyed_ = false;
  std::map<int, FieldProcedure*> field_procedures_;
  MessageHook* hook_ = nullptr;
  Control* status_line_ = nullptr;
  int status_rows_ = 1;
  std::map<int, std::string> field_help_;
  DialogView* view_ = nullptr;
};

}  // namespace vorn
