#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "dialogs/qt/dialog_window.h"
#include "dialogs/user_input.h"
#include "vornpro_gui_fixture.h"

namespace vorn {
namespace {

// The settings dialogs in their real windows: a number field that takes digits only, a
// check box that shows another, a drop-down list, and what OK leaves in the settings.
class VornproSettingsTest : public testing::VornproGuiFixture {
 protected:
  void Open() {
    // An earlier test's checker ended the application's loop when its window went, and Qt
    // then ends every loop at once until the application's loop runs again: let it run.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    WriteSettingsFiles();
    session_ = CheckerSession::Open(Platform(dialogs_, nullptr));
    ASSERT_NE(session_, nullptr);
    ASSERT_TRUE(session_->Start(StartOptions()));
  }
  // Chooses the menu command; script acts in the dialog's window.
  void Choose(int command, std::function<void(DialogWindow&)> script) {
    testing::WhenModal([script](QWidget& modal) {
      auto* window = dynamic_cast<DialogWindow*>(&modal);
      ASSERT_NE(window, nullptr);
      script(*window);
    });
    ASSERT_TRUE(ChooseCommand(*session_->windows().main_window(), command));
  }
  // Types into the edit itself, one key press a character, whichever widget the window
  // system has focused by then.
  static void TypeInto(DialogWindow& window, int id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(window.WidgetOf(id));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    for (const QChar c : text) {
      const Qt::Key key = c.isDigit() ? static_cast<Qt::Key>(Qt::Key_0 + (c.unicode() - '0'))
                                      : static_cast<Qt::Key>(Qt::Key_A + (c.toUpper().unicode() - 'A'));
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &release);
    }
  }
  std::unique_ptr<CheckerSession> session_;
};

TEST_F(VornproSettingsTest, LoggingSizesTakeDigitsOnly) {
  Open();
  QString shown;
  Choose(1007, [&shown](DialogWindow& window) {
    TypeInto(window, 110, "7x0000");
    shown = qobject_cast<QLineEdit*>(window.WidgetOf(110))->text();
    testing::ClickWidget(*window.WidgetOf(1));
  });
  EXPECT_EQ(shown, "70000");
  EXPECT_EQ(session_->context().settings.logs[1].max_size, 4464);
  EXPECT_TRUE(session_->context().settings.configuration_changed);
}

TEST_F(VornproSettingsTest, RunMinimizedShowsWithRunAtStartupAndTheListsPick) {
  Open();
  bool hidden_at_first = false;
  bool shown_after = false;
  Choose(1008, [&](DialogWindow& window) {
    hidden_at_first = window.WidgetOf(106)->isHidden();
    testing::ClickWidget(*window.WidgetOf(105));
    QApplication::processEvents();
    shown_after = !window.WidgetOf(106)->isHidden();
    auto* versions = qobject_cast<QComboBox*>(window.WidgetOf(108));
    ASSERT_NE(versions, nullptr);
    ASSERT_EQ(versions->count(), 5);
    versions->setCurrentIndex(4);
    emit versions->activated(4);
    testing::ClickWidget(*window.WidgetOf(1));
  });
  EXPECT_TRUE(hidden_at_first);
  EXPECT_TRUE(shown_after);
  EXPECT_EQ(session_->context().settings.run_at_windows_startup, 1);
  EXPECT_EQ(session_->context().settings.schedules[0], "never");
}

}  // namespace
}  // namespace vorn
