#pragma once
// The checker's windows on the Qt offscreen platform: the machine of checker_machine.h, the
// Qt host with the checker's help pages and pictures. When VORN_SHOTS names a directory,
// every window shown is saved as a PNG in its subdirectory named after the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "checker/ui/checker_media.h"
#include "checker_ui/checker_machine.h"
#include "dialogs/qt/qt_dialog_host.h"
#include "dialogs/qt/qt_host.h"
#include "gui_fixture.h"

namespace vorn::testing {

// A mouse click in the middle of a widget, as the window system delivers it.
inline void ClickWidget(QWidget& widget) {
  const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
  const QPointF global = widget.mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &release);
}

class VornproGuiFixture : public ::testing::Test, public CheckerMachine {
 protected:
  VornproGuiFixture()
      : application_(Application()),
        host_(machine_, vorn_checker_help_pages()),
        images_(vorn_checker_images()),
        dialogs_(host_, machine_, templates_, images_) {
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << text; });
    // One directory per test, since every host numbers its pictures from 1.
    if (const char* shots = std::getenv("VORN_SHOTS"); shots != nullptr && *shots != '\0') {
      const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
      const std::filesystem::path directory =
          std::filesystem::path(shots) / (std::string(test->test_suite_name()) + "." + test->name());
      std::filesystem::create_directories(directory);
      dialogs_.SetShotDirectory(directory);
    }
  }

  QApplication& application_;
  QtHost host_;
  ImageLibrary images_;
  QtDialogHost dialogs_;
};

}  // namespace vorn::testing
