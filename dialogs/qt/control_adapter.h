#pragma once
// Keeps one widget and one control in step, both ways. The control's state is the truth:
// Sync puts it on the widget (with the widget's signals blocked, so that nothing echoes back),
// and a user's action on the widget goes to the dialog through user_input.h, after which
// the whole state is shown again, because the dialog procedure may have changed it or
// refused the action.
#include <QObject>
#include <QWidget>

#include "dialogs/control.h"

namespace vorn {

class Dialog;

class ControlAdapter {
 public:
  ControlAdapter(Control& control, QWidget* widget);
  virtual ~ControlAdapter() = default;
  ControlAdapter(const ControlAdapter&) = delete;
  ControlAdapter& operator=(const ControlAdapter&) = delete;

  Control& control() const { return control_; }
  QWidget* widget() const { return widget_; }
  void Sync(ControlAspect aspect);
  void SyncAll();

 protected:
  // The aspects particular to the kind (text, check, items, selection, scroll, edit state,
  // image, default look); geometry, enabled, visible and repaint are common.
  virtual void SyncKind(ControlAspect aspect) = 0;
  // The height the widget takes when the template's height means something else (a combo
  // box's includes its drop-down list); 0 keeps the control's height.
  virtual int FixedHeight() const { return 0; }
  Dialog& dialog() const;
  // Runs a user's action, then shows the state it left.
  template <typename Action>
  void OnUser(Action&& action) {
    action();
    SyncAll();
  }
  // Connections made with this context end with the adapter.
  QObject* context() { return &context_; }

 private:
  Control& control_;
  QWidget* widget_;
  QObject context_;
};

}  // namespace vorn
