/*
 * Runs one dialog: it builds the controls and menu from a template, keeps focus, default button
 * and status line, and stands between the window and the dialog's procedure. Program calls change
 * state and go out to the attached view through Changed and ControlChanged. User events come in
 * through RouteKey and the Notify functions and reach the procedure only while live() holds. After
 * Create, Initialize calls OnInit and places the focus, End records the result, and Destroy calls
 * OnDestroy once.
 */
#include "dialogs/dialog.h"

#include <algorithm>

#include "dialogs/display_string.h"
#include "dialogs/resource_templates.h"
#include "dialogs/text_document.h"
#include "platform/host.h"

namespace vorn {

namespace {

// A status line's text sits two pixels from its top and bottom edges.
constexpr int kStatusPadding = 4;

}  // namespace

// Checks every control class and the menu before building anything, so a refusal sets error,
// returns null and leaves no half-made dialog.
std::unique_ptr<Dialog> Dialog::Create(const DialogTemplate& source, DialogProcedure& procedure,
                                       Dialog* owner, DialogHost& host, BaseUnits base,
                                       std::string& error) {
  std::vector<ControlKind> kinds;
  for (const ControlTemplate& control : source.controls) {
    const std::optional<ControlKind> kind = ClassifyControl(control.class_name, control.style);
    if (!kind) {
      error = control.location + ": control " + std::to_string(control.id) + " of dialog " +
              source.name.Describe() + " has the unknown class \"" + control.class_name + "\"";
      return nullptr;
    }
    kinds.push_back(*kind);
  }
  const MenuTemplate* menu = nullptr;
  if (!source.menu.empty()) {
    menu = host.templates().FindMenu(source.menu);
    if (menu == nullptr) {
      error = source.location + ": dialog " + source.name.Describe() + " names the menu " +
              source.menu.Describe() + ", which no script holds";
      return nullptr;
    }
  }
  std::unique_ptr<Dialog> dialog(new Dialog(source, procedure, owner, host, base));
  for (std::size_t i = 0; i < source.controls.size(); ++i) {
    const ControlTemplate& control = source.controls[i];
    // Separate allocation keeps plain pointers to controls, such as focus_ and status_line_, valid
    // while controls_ grows.
    dialog->controls_.push_back(
        std::make_unique<Control>(*dialog, control, kinds[i], MapDialogRect(control.rect, base)));
    if (dialog->controls_.back()->is_default()) dialog->default_id_ = control.id;
  }
  if (menu != nullptr) {
    dialog->menu_ = std::make_unique<Menu>(menu->items);
    // The handler holds a plain pointer, which stays good because moving the unique_ptr to the
    // caller does not move the dialog, and the dialog owns the menu.
    dialog->menu_->SetChangeHandler([raw = dialog.get()] { raw->Changed(DialogAspect::kMenu); });
  }
  return dialog;
}

Dialog::Dialog(const DialogTemplate& source, DialogProcedure& procedure, Dialog* owner,
               DialogHost& host, BaseUnits base)
    : source_(source),
      procedure_(procedure),
      owner_(owner),
      host_(host),
      base_(base),
      caption_(source.caption),
      class_name_(source.class_name) {
  const Rect pixels = MapDialogRect(source.rect, base);
  client_size_ = Size{pixels.width, pixels.height};
}

std::string Dialog::Describe() const {
  return "dialog " + source_.name.Describe() + " \"" + caption_ + "\"";
}

// --- controls ------------------------------------------------------------------------------

Control* Dialog::FindControl(int id) const {
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const std::unique_ptr<Control>& c) { return c->id() == id; });
  return found == controls_.end() ? nullptr : found->get();
}

// Gives callers a control even for an unknown id, so they need no null check. The next unknown id
// replaces and destroys the detached control, so a reference to it must not be kept.
Control& Dialog::item(int id) {
  if (Control* control = FindControl(id)) return *control;
  host_.ReportFault(Describe() + " has no control " + std::to_string(id));
  // A fresh detached control each time, so that nothing written to it is read back as state.
  static const ControlTemplate kNothing{};
  detached_ = std::make_unique<Control>(*this, kNothing, ControlKind::kText, Rect{});
  return *detached_;
}

// Both ends of the id range count. For 101 to 103 with id 102 the checks become 0, 1, 0; an id
// outside the range clears them all.
void Dialog::CheckRadioButton(int first, int last, int id) {
  for (const std::unique_ptr<Control>& control : controls_) {
    if (control->id() < first || control->id() > last) continue;
    control->SetCheck(control->id() == id ? 1 : 0);
  }
}

// A group runs from the nearest control at or before this one that has the group style, or else
// from the first control, up to the next with that style. It goes by the order of controls_, not
// by ids; an unlisted control gives an empty group.
std::vector<Control*> Dialog::RadioGroupOf(const Control& control) const {
  const auto at = std::find_if(controls_.begin(), controls_.end(),
                               [&](const std::unique_ptr<Control>& c) { return c.get() == &control; });
  if (at == controls_.end()) return {};
  auto first = at;
  while (first != controls_.begin() && !(*first)->HasStyle(style::kGroup)) --first;
  std::vector<Control*> group;
  for (auto it = first; it != controls_.end(); ++it) {
    if (it != first && (*it)->HasStyle(style::kGroup)) break;
    if ((*it)->kind() == ControlKind::kRadioButton) group.push_back(it->get());
  }
  return group;
}

Control* Dialog::NextTabStop(const Control* from, bool backward) const {
  const int count = static_cast<int>(controls_.size());
  if (count == 0) return nullptr;
  int index = -1;
  for (int i = 0; i < count; ++i) {
    if (controls_[static_cast<std::size_t>(i)].get() == from) index = i;
  }
  // An unlisted start is placed so that the first step lands on the first control going forward,
  // or the last going backward.
  if (index == -1) index = backward ? 0 : count - 1;
  for (int step = 1; step <= count; ++step) {
    // Adding count is needed because % keeps a negative sign: of 3 controls, one step back from 0
    // gives -1, then 2. The last step returns to the start, so a lone tab stop finds itself.
    const int next = ((backward ? index - step : index + step) % count + count) % count;
    Control* candidate = controls_[static_cast<std::size_t>(next)].get();
    if (candidate->IsTabStop() && candidate->IsUsable()) return candidate;
  }
  return nullptr;
}

// --- the window ----------------------------------------------------------------------------

void Dialog::Changed(DialogAspect aspect) {
  if (view_ != nullptr) view_->DialogChanged(aspect);
}

// The detached control from item() is not among the dialog's controls, so its changes stop here.
void Dialog::ControlChanged(Control& control, ControlAspect aspect) {
  if (view_ != nullptr && &control != detached_.get()) view_->ControlChanged(control, aspect);
}

void Dialog::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed(DialogAspect::kCaption);
}

// The status line is placed before the window and procedure hear of the size, so both find it in
// position. Returning on an equal size also ends the recursion when OnResize sets the same size
// again.
void Dialog::SetClientSize(Size size) {
  if (size == client_size_) return;
  client_size_ = size;
  PlaceStatusLine();
  Changed(DialogAspect::kSize);
  if (live()) procedure_.OnResize(*this, show_state_);
}

void Dialog::ShowWindow(ShowState state) {
  if (state == show_state_) return;
  show_state_ = state;
  Changed(DialogAspect::kShowState);
  if (live()) procedure_.OnResize(*this, state);
}

void Dialog::Center() { Changed(DialogAspect::kCenter); }

void Dialog::Raise() { Changed(DialogAspect::kRaise); }

void Dialog::SetIcon(std::string name) {
  icon_ = std::move(name);
  Changed(DialogAspect::kIcon);
}

void Dialog::SetDefaultButton(int id) {
  if (Control* previous = FindControl(default_id_)) previous->SetDefault(false);
  default_id_ = id;
  if (Control* next = FindControl(id)) next->SetDefault(true);
}

void Dialog::Refresh() { Changed(DialogAspect::kRepaint); }

void Dialog::RefreshControl(int id) { ControlChanged(item(id), ControlAspect::kRepaint); }

// --- focus ---------------------------------------------------------------------------------

bool Dialog::SetFocus(int id) {
  Control* control = FindControl(id);
  if (control == nullptr || !control->IsUsable() || !live()) return false;
  if (control == focus_) return true;
  focus_ = control;
  Changed(DialogAspect::kFocus);
  if (const auto help = field_help_.find(id); help != field_help_.end() && status_line_) {
    status_line_->SetText(help->second);
  }
  if (FieldProcedure* field = field_procedure(id)) field->OnFocus(*this, *control);
  // The field's own handler may have moved the focus or ended the dialog; the procedure is then
  // not told of a focus that is gone.
  if (focus_ == control && live()) procedure_.OnFocus(*this, id);
  return true;
}

// --- ending ----------------------------------------------------------------------------------

void Dialog::End(int result) {
  result_ = result;
  ended_ = true;
  Changed(DialogAspect::kEnded);
}

void Dialog::Initialize() {
  procedure_.OnInit(*this);
  // OnInit may have chosen the focus or ended the dialog already; either choice stands.
  if (focus_ != nullptr || ended_ || destroyed_) return;
  if (Control* first = NextTabStop(nullptr, false)) {
    if (first->kind() == ControlKind::kEdit || first->kind() == ControlKind::kNumber) {
      first->SetEditSelection(0, -1);
    }
    SetFocus(first->id());
  }
}

void Dialog::Destroy() {
  if (destroyed_) return;
  // Set before OnDestroy, so that a nested call returns above. live() is not asked, so an ended
  // dialog gets its OnDestroy too.
  destroyed_ = true;
  procedure_.OnDestroy(*this);
  Changed(DialogAspect::kDestroyed);
}

// --- hooks and status line ---------------------------------------------------------------------

void Dialog::SetFieldProcedure(int id, FieldProcedure* procedure) {
  if (FindControl(id) == nullptr) {
    item(id);  // reports the fault
    return;
  }
  if (procedure == nullptr) {
    field_procedures_.erase(id);
  } else {
    // Only the pointer is stored; the caller must keep the procedure alive as long as it is
    // registered.
    field_procedures_[id] = procedure;
  }
}

FieldProcedure* Dialog::field_procedure(int id) const {
  const auto found = field_procedures_.find(id);
  return found == field_procedures_.end() ? nullptr : found->second;
}

void Dialog::SetStatusLine(int id, int rows) {
  Control& control = item(id);
  // A detached control must not be remembered: the next unknown id would destroy it and leave
  // status_line_ dangling.
  if (&control == detached_.get()) return;
  status_line_ = &control;
  status_rows_ = std::max(rows, 1);
  PlaceStatusLine();
}

void Dialog::PlaceStatusLine() {
  if (status_line_ == nullptr) return;
  // One row with base_.y 16 gives 20 pixels, so in a client area 300 high the line starts at 280.
  const int height = status_rows_ * base_.y + kStatusPadding;
  status_line_->SetRect(Rect{0, client_size_.height - height, client_size_.width, height});
}

void Dialog::SetStatusText(std::string text) {
  if (status_line_ == nullptr) {
    host_.ReportFault(Describe() + ": status text \"" + text + "\" without a status line");
    return;
  }
  status_line_->SetText(std::move(text));
}

void Dialog::SetFieldHelp(int id, std::string text) {
  if (FindControl(id) == nullptr) {
    item(id);
    return;
  }
  field_help_[id] = std::move(text);
}

// Applies the parts in order: text, bitmap, table. A failure in a later part leaves the earlier
// ones applied.
bool Dialog::SetDisplayString(int id, std::string_view value) {
  Control& control = item(id);
  std::string error;
  const std::optional<DisplayString> parsed = ParseDisplayString(value, error);
  if (!parsed) {
    host_.ReportFault(Describe() + ", control " + std::to_string(id) + ": " + error);
    return false;
  }
  if (parsed->text) control.SetText(*parsed->text);
  if (parsed->bitmap) {
    if (control.kind() != ControlKind::kBitmap && control.kind() != ControlKind::kIcon) {
      host_.ReportFault(Describe() + ", control " + std::to_string(id) + " is a " +
                        std::string(ControlKindName(control.kind())) + ", not a bitmap");
      return false;
    }
    control.SetImage(*parsed->bitmap);
  }
  if (!parsed->table) return true;
  if (!control.IsList()) {
    host_.ReportFault(Describe() + ", control " + std::to_string(id) + " is a " +
                      std::string(ControlKindName(control.kind())) + ", not a table");
    return false;
  }
  TextDocument rows = ReadTextDocument(host_.machine(), *parsed->table);
  control.ResetContent();
  for (std::string& row : rows.lines) {
    // Columns of a row are separated by tabs here, whatever delimiter the file uses.
    std::replace(row.begin(), row.end(), parsed->delimiter, '\t');
    // A full list answers a negative code; the rows added so far stay.
    if (control.AddString(std::move(row)) < 0) return false;
  }
  return rows.ok();
}

// --- notifications -----------------------------------------------------------------------------

bool Dialog::RouteKey(const KeyStroke& stroke) {
  if (!live()) return true;
  if (accelerators_ != nullptr) {
    if (const std::optional<int> command = accelerators_->Translate(stroke)) {
      // The key is used up even when NotifyCommand drops the command as disabled.
      NotifyCommand(*command);
      return true;
    }
  }
  if (hook_ != nullptr && hook_->OnKey(*this, stroke)) return true;
  if (focus_ != nullptr) {
    if (FieldProcedure* field = field_procedure(focus_->id())) {
      if (field->OnKey(*this, *focus_, stroke)) return true;
    }
  }
  // live() is asked again because the hook or field handler may have ended the dialog and still
  // answered false.
  return live() && procedure_.OnKey(*this, focus_id(), stroke);
}

void Dialog::NotifyClicked(int id) {
  if (live()) procedure_.OnClicked(*this, id);
}

void Dialog::NotifyDoubleClicked(int id) {
  if (live()) procedure_.OnDoubleClicked(*this, id);
}

void Dialog::NotifyChanged(int id) {
  if (live()) procedure_.OnChanged(*this, id);
}

void Dialog::NotifySelectionChanged(int id) {
  if (live()) procedure_.OnSelectionChanged(*this, id);
}

void Dialog::NotifyCommand(int command) {
  if (!live()) return;
  // Only a command that the menu holds and has disabled is stopped; one known only to the
  // accelerators goes through.
  if (menu_ != nullptr && menu_->FindCommand(command) != nullptr &&
      !menu_->IsCommandEnabled(command)) {
    return;
  }
  procedure_.OnCommand(*this, command);
}

void Dialog::NotifyActivate() {
  if (live()) procedure_.OnActivate(*this);
}

bool Dialog::NotifySystemClose() { return live() && procedure_.OnSystemClose(*this); }

void Dialog::Close() {
  if (live() && procedure_.OnClose(*this)) CancelCommand();
}

void Dialog::CancelCommand() {
  // A disabled cancel button blocks cancelling with a beep; with no such button the click is still
  // reported to the procedure.
  const Control* cancel = FindControl(kIdCancel);
  if (cancel != nullptr && !cancel->enabled()) {
    host_.host().MessageBeep(Beep::kDefault);
    return;
  }
  NotifyClicked(kIdCancel);
}

// A dialog that is no longer live agrees without asking its procedure.
bool Dialog::NotifyQueryEnd() { return !live() || procedure_.OnQueryEnd(*this); }

}  // namespace vorn
