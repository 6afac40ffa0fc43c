#pragma once
// The Qt host on the offscreen platform, with the sample templates on a scratch machine.
// When VORN_SHOTS names a directory, every dialog window shown is saved there as a PNG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_host.h"

namespace vorn::testing {

// One application for the whole test program, on the offscreen platform unless told otherwise.
// It is never deleted: Qt's own globals may go first at exit.
inline QApplication& Application() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "gui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// A key press and release as the window system delivers them, to the widget with the focus.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = QString()) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no widget has the focus";
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target,
                          &release);
}

inline void TypeKeys(const QString& text) {
  for (const QChar c : text) {
    const Qt::Key key = c.isLetter() ? static_cast<Qt::Key>(Qt::Key_A + (c.toUpper().unicode() - 'A'))
                        : c.isDigit() ? static_cast<Qt::Key>(Qt::Key_0 + (c.unicode() - '0'))
                                      : Qt::Key_unknown;
    PressKey(key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
  }
}

// Runs action as soon as the next modal window is up (message boxes, modal dialogs, pickers).
inline void WhenModal(std::function<void(QWidget&)> action) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [action, poll] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      action(*modal);
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(1, *poll);
  };
  QTimer::singleShot(0, *poll);
}

class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture()
      : application_(Application()),
        machine_(ScratchMachine(scratch_)),
        host_(machine_, {}),
        dialogs_(host_, machine_, templates_) {
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << text; });
    if (const char* shots = std::getenv("VORN_SHOTS"); shots != nullptr && *shots != '\0') {
      dialogs_.SetShotDirectory(shots);
    }
  }
  QApplication& application_;
  ScratchDirectory scratch_;
  Machine machine_;
  ResourceTemplates templates_ = SampleTemplates();
  QtHost host_;
  QtDialogHost dialogs_;
};

}  // namespace vorn::testing
