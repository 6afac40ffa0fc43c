#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "checker/ui/checker_dialogs.h"
#include "checker/ui/directory_selection_dialog.h"
#include "dialogs/context_help_hook.h"
#include "dialogs/help_contexts.h"
#include "dialogs/qt/dialog_window.h"
#include "layout_faults.h"
#include "platform/string_loader.h"
#include "vornpro_gui_fixture.h"

namespace vorn {
namespace {

class VornproDialogsTest : public testing::VornproGuiFixture {
 protected:
  static std::string LabelText(DialogWindow& window, int id) {
    auto* label = qobject_cast<QLabel*>(window.WidgetOf(id));
    return label != nullptr ? label->text().toStdString() : "<no label>";
  }
  static void TypeInto(DialogWindow& window, int id, const QString& text) {
    QWidget* edit = window.WidgetOf(id);
    ASSERT_NE(edit, nullptr);
    window.activateWindow();
    edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    testing::TypeKeys(text);
  }
};

// The directory selection as its procedure fills it: the status line shows its text whole on
// its one line, and nothing else is cut or covered either.
TEST_F(VornproDialogsTest, TheDirectorySelectionShowsEveryTextWhole) {
  StringLoader strings(table_, host_, "resource failure");
  HelpContexts help(help_context::kMainWindow);
  ContextHelpHook help_hook(host_, help, "VORNPRO.HLP");
  CheckerDialogs checker_dialogs{dialogs_, strings, help, help_hook};
  std::vector<std::string> faults;
  std::string status;
  std::function<void(QWidget&)> check = [&](QWidget& modal) {
    auto* window = dynamic_cast<DialogWindow*>(&modal);
    if (window == nullptr || window->dialog().source().name.number() != 500) {
      testing::WhenModal(check);  // not up yet
      return;
    }
    faults = testing::LayoutFaults(*window);
    status = LabelText(*window, directory_item::kStatusLine);
    testing::ClickWidget(*window->WidgetOf(kIdCancel));
  };
  testing::WhenModal(check);
  EXPECT_FALSE(SelectDirectory(checker_dialogs, "C:\\VORN", nullptr));
  EXPECT_EQ(status, "Press Enter or double-click on an entry to select a directory.");
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// The user identification at start and About from the Help menu, typed and clicked through
// their real windows.
TEST_F(VornproDialogsTest, TheUserIsAskedAtStartAndAboutShowsTheProvider) {
  ini_ = "[general]\nwork_directory=c:\\vorn\\work\n";
  WriteSettingsFiles();
  std::unique_ptr<CheckerSession> session = CheckerSession::Open(Platform(dialogs_, nullptr));
  ASSERT_NE(session, nullptr);
  std::string version;
  testing::WhenModal([&](QWidget& modal) {
    auto* window = dynamic_cast<DialogWindow*>(&modal);
    ASSERT_NE(window, nullptr);
    version = LabelText(*window, 106);
    TypeInto(*window, 102, "Grace");
    TypeInto(*window, 104, "Desk");
    testing::ClickWidget(*window->WidgetOf(1));
  });
  ASSERT_TRUE(session->Start(StartOptions()));
  EXPECT_EQ(version, "Version 2.00.06");
  EXPECT_EQ(session->context().settings.user_name, "Grace");
  EXPECT_EQ(Key("general", "machine_name", "C:\\VORN\\VORN.INI"), "Desk");

  std::string provider, support;
  testing::WhenModal([&](QWidget& modal) {
    auto* window = dynamic_cast<DialogWindow*>(&modal);
    ASSERT_NE(window, nullptr);
    provider = LabelText(*window, 104);
    support = LabelText(*window, 106);
    testing::ClickWidget(*window->WidgetOf(1));
  });
  DialogWindow* main = dialogs_.WindowOf(*session->windows().main_window());
  ASSERT_NE(main, nullptr);
  QAction* about = nullptr;
  for (QAction* top : main->findChild<QMenuBar*>()->actions()) {
    if (top->text() != "&Help") continue;
    for (QAction* item : top->menu()->actions()) {
      if (item->text() == "&About VORN PRO...") about = item;
    }
  }
  ASSERT_NE(about, nullptr);
  about->trigger();
  EXPECT_EQ(provider, "Vorn Ltd\n1 Main Street\nSpringfield\n");
  EXPECT_EQ(support, "Call 555-0100");
}

}  // namespace
}  // namespace vorn
