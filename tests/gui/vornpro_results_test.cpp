// The result views as real windows after a real run: Results, then Validations, Details and
// Changes, clicked through as a user would.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>

#include "checker_ui/result_views_machine.h"
#include "dialogs/qt/dialog_window.h"
#include "vornpro_gui_fixture.h"

namespace vorn {
namespace {

class VornproResultsTest : public testing::VornproGuiFixture {
 protected:
  VornproResultsTest() { cfg_ = testing::LayOutResultViewsMachine(*this); }

  static std::vector<std::string> Rows(const DialogWindow& window, int id) {
    std::vector<std::string> rows;
    const auto* list = qobject_cast<const QListWidget*>(window.WidgetOf(id));
    if (list == nullptr) return rows;
    for (int row = 0; row < list->count(); ++row) rows.push_back(list->item(row)->text().toStdString());
    return rows;
  }
  static int CurrentRow(const DialogWindow& window, int id) {
    const auto* list = qobject_cast<const QListWidget*>(window.WidgetOf(id));
    return list == nullptr ? -2 : list->currentRow();
  }
  // The titles of the viewer windows on the screen, in opening order.
  std::vector<std::string> ViewerTitles() {
    std::vector<std::string> titles;
    for (int viewer = 1; viewer < 10; ++viewer) {
      if (QWidget* window = dialogs_.ViewerWindow(viewer); window != nullptr && window->isVisible()) {
        titles.push_back(window->windowTitle().toStdString());
      }
    }
    return titles;
  }
  // Runs action on the next modal window, which must be a dialog captioned caption.
  void WhenDialog(const std::string& caption, std::function<void(DialogWindow&)> action) {
    testing::WhenModal([caption, action](QWidget& modal) {
      auto* window = dynamic_cast<DialogWindow*>(&modal);
      ASSERT_NE(window, nullptr);
      ASSERT_EQ(window->windowTitle().toStdString(), caption);
      action(*window);
    });
  }
};

// After a run, View Results → Validations shows C:\CONFIG.SYS, which both environment files
// validate, once, with the findings of both in line order and the Critical one selected;
// Details shows the file, taking input while the view runs, and the view closes it. Changes
// opens its three viewers, which close with it.
TEST_F(VornproResultsTest, ValidationsShowAFileOfTwoEnvironmentFilesOnceInLineOrder) {
  WriteSettingsFiles();
  std::unique_ptr<CheckerSession> session = CheckerSession::Open(Platform(dialogs_, nullptr));
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->Start(StartOptions()));
  Dialog& main_dialog = *session->windows().main_window();
  DialogWindow* main = dialogs_.WindowOf(main_dialog);
  ASSERT_NE(main, nullptr);

  std::vector<std::string> files;
  std::vector<std::string> table;
  int selected = -1;
  std::vector<std::string> file_viewer;
  bool viewer_takes_input = false;
  bool viewer_fixed_pitch = false;
  bool viewer_unwrapped = false;
  std::vector<std::string> changes_viewers;
  std::vector<std::string> after_views;
  bool done = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done || session->context().run.state != RunState::kIdle || !main->WidgetOf(102)->isEnabled()) return;
    done = true;
    WhenDialog("View Results", [&](DialogWindow& results) {
      WhenDialog("Validation Results", [&](DialogWindow& view) {
        files = Rows(view, 102);
        table = Rows(view, 104);
        selected = CurrentRow(view, 104);
        dialogs_.Shoot(view, "1000-validations");
        testing::ClickWidget(*view.WidgetOf(107));
        file_viewer = ViewerTitles();
        if (QWidget* viewer = dialogs_.ViewerWindow(1)) {
          // A window of the modal view's own is not blocked by it.
          viewer_takes_input = viewer->parentWidget() == &view && viewer->isWindow();
          const QFontMetrics metrics(viewer->font());
          viewer_fixed_pitch = metrics.horizontalAdvance(QLatin1Char('i')) == metrics.horizontalAdvance(QLatin1Char('W'));
          if (auto* text = qobject_cast<QPlainTextEdit*>(viewer)) {
            viewer_unwrapped = text->lineWrapMode() == QPlainTextEdit::NoWrap && text->isReadOnly();
          }
          dialogs_.Shoot(*viewer, "1000-details");
        }
        testing::ClickWidget(*view.WidgetOf(105));
      });
      testing::ClickWidget(*results.WidgetOf(103));
      WhenDialog("Changes", [&](DialogWindow& view) {
        dialogs_.Shoot(view, "400-changes");
        testing::ClickWidget(*view.WidgetOf(107));
        changes_viewers = ViewerTitles();
        testing::ClickWidget(*view.WidgetOf(105));
      });
      testing::ClickWidget(*results.WidgetOf(102));
      after_views = ViewerTitles();
      dialogs_.Shoot(results, "800-results");
      testing::ClickWidget(*results.WidgetOf(104));
    });
    testing::ClickWidget(*main->WidgetOf(102));
    main_dialog.NotifyCommand(1005);
  });
  poll.start(5);
  QTimer::singleShot(0, [&] { testing::ClickWidget(*main->WidgetOf(1)); });
  QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });

  EXPECT_EQ(session->Run(), 0);
  ASSERT_TRUE(done);
  EXPECT_EQ(files, (std::vector<std::string>{" Critical\tc:\\config.sys"}));
  EXPECT_EQ(table, testing::ConfigSysValidationTable());
  EXPECT_EQ(selected, 8);
  EXPECT_EQ(file_viewer, (std::vector<std::string>{"c:\\config.sys"}));
  EXPECT_TRUE(viewer_takes_input);
  EXPECT_TRUE(viewer_fixed_pitch);
  EXPECT_TRUE(viewer_unwrapped);
  EXPECT_EQ(changes_viewers, (std::vector<std::string>{"Changes found", "Archived version", "c:\\autoexec.bat"}));
  EXPECT_TRUE(after_views.empty());
}

}  // namespace
}  // namespace vorn
