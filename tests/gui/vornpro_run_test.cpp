/*
 * Drives one complete run of the checker through its real windows and checks what the user is left
 * looking at. The timers are set up first and act once session->Run() turns the event loop: one
 * clicks Process, one polls for the outcome and one bounds the wait. The poll copies the light and
 * the label states before it triggers Exit, because the main window is gone when Run returns; the
 * checks after Run use those copies.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "dialogs/qt/dialog_window.h"
#include "vornpro_gui_fixture.h"

namespace vorn {
namespace {

class VornproRunTest : public testing::VornproGuiFixture {
 protected:
  // Texts are compared exactly, shortcut ampersand included, so "File" would not find "&File".
  // Null means that the menu bar, the menu or the command was not found.
  QAction* MenuCommand(DialogWindow& window, const QString& menu, const QString& command) {
    auto* bar = window.findChild<QMenuBar*>();
    if (bar == nullptr) return nullptr;
    for (QAction* top : bar->actions()) {
      if (top->text() != menu || top->menu() == nullptr) continue;
      for (QAction* item : top->menu()->actions()) {
        if (item->text() == command) return item;
      }
    }
    return nullptr;
  }
};

// Process clicked on the main window; the processing window comes and goes; the light turns
// red with Error lit; Exit from the File menu ends the program.
TEST_F(VornproRunTest, ARunClickedThroughTheWindowsEndsWithTheRightLight) {
  ExpectVersionOutcome(2);
  WriteSettingsFiles();
  std::unique_ptr<CheckerSession> session = CheckerSession::Open(Platform(dialogs_, nullptr));
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->Start(StartOptions()));
  DialogWindow* main = dialogs_.WindowOf(*session->windows().main_window());
  ASSERT_NE(main, nullptr);
  auto* process = qobject_cast<QPushButton*>(main->WidgetOf(1));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(main->windowTitle(), "VORN PRO");

  bool processing_shown = false;
  bool finished = false;
  QImage light;
  std::vector<bool> labels;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // finished has to be tested first: after Exit main_window() can be null, and the last term
    // dereferences it.
    if (finished || session->context().run.state != RunState::kIdle ||
        session->windows().main_window()->item(106).image() == "blklite") {
      return;
    }
    finished = true;
    light = qobject_cast<QLabel*>(main->WidgetOf(106))->pixmap().toImage();
    for (const int label : {107, 108, 109}) labels.push_back(main->WidgetOf(label)->isEnabled());
    dialogs_.Shoot(*main, "700-outcome");
    QAction* exit = MenuCommand(*main, "&File", "E&xit");
    // A failed ASSERT leaves only this lambda. As finished is already set, no later poll tries
    // again and the 30-second timer ends the loop.
    ASSERT_NE(exit, nullptr);
    exit->trigger();
  });
  poll.start(5);
  QTimer::singleShot(0, [&] {
    testing::ClickWidget(*process);
    // The run waits for the queue to be empty; its window is up at once.
    if (Dialog* processing = session->windows().processing_window()) {
      processing_shown = dialogs_.WindowOf(*processing)->isVisible();
    }
  });
  QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });

  EXPECT_EQ(session->Run(), 0);
  EXPECT_TRUE(processing_shown);
  ASSERT_TRUE(finished);
  EXPECT_EQ(light, images_.Find("redlite", light.size()).toImage());
  EXPECT_EQ(labels, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(session->windows().main_window(), nullptr);
  // With position 0, rfind can match at index 0 alone, so this asks that the log begins with the
  // line.
  EXPECT_EQ(Read("C:\\LOGS\\VERSIONS.LOG").rfind("VORN - Version 2.00.06\r\n", 0), 0u);
}

}  // namespace
}  // namespace vorn
