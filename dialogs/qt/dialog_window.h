#pragma once
// The Qt window of one dialog: every control of the template as a widget at its place (the
// template's dialog units turned into pixels through the dialog font), the menu bar, and the
// keyboard of the dialog library.
//
// Keys first go to the dialog (accelerators, message hook, field procedure, procedure); Tab,
// Enter and Esc then get the library's meaning; every other key is the widget's own, and what
// it changes comes back to the dialog through the adapters. The window's close button, its
// show state, size and activation are reported to the dialog as the user's; changes the
// program makes come back through DialogView.
#include <QEventLoop>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/qt/control_adapter.h"
#include "dialogs/qt/image_library.h"

namespace vorn {

class DialogWindow : public QWidget, public DialogView {
 public:
  DialogWindow(Dialog& dialog, const ImageLibrary& images, const QFont& font, QWidget* parent,
               Placement placement);
  ~DialogWindow() override;

  Dialog& dialog() const { return dialog_; }
  QWidget* client() const { return client_; }
  // The widget of a control; nullptr when the dialog has none of that id.
  QWidget* WidgetOf(int id) const;
  // Shows the window in the dialog's show state with the focus where the dialog has it.
  void ShowFirstTime();
  // The modal loop to end when the dialog is ended.
  void SetLoop(QEventLoop* loop) { loop_ = loop; }
  // From now on the window reports nothing to its dialog and never touches it again (the
  // host is going away with the dialog and perhaps its procedure).
  void Detach();

  // The dialog's client size with the menu bar: what a frame around the window makes room for.
  QSize sizeHint() const override;

  void ControlChanged(Control& control, ControlAspect aspect) override;
  void DialogChanged(DialogAspect aspect) override;

 protected:
  // The window's own events come here too (it filters itself once it is built, since Qt
  // sends some while the widget is still being made).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls(const ImageLibrary& images);
  void SetBuddies();
  void BuildMenu();
  void ApplyClientSize();
  void ApplyShowState();
  void ApplyFocus();
  bool HandleKey(QKeyEvent& event);
  bool HandleOwnEvent(QEvent& event);
  Control* ControlOf(QObject* object) const;

  Dialog& dialog_;
  const ImageLibrary& images_;
  Placement placement_;
  bool resizable_;
  QWidget* client_;
  QMenuBar* menu_bar_ = nullptr;
  std::vector<std::unique_ptr<ControlAdapter>> adapters_;
  std::map<const Control*, ControlAdapter*> by_control_;
  std::map<const QObject*, Control*> by_widget_;
  QPointer<QEventLoop> loop_;
  bool applying_ = false;  // a change of the program is being shown
  bool detached_ = false;
};

}  // namespace vorn
