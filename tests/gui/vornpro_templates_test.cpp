#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <regex>
#include <set>

#include "dialogs/qt/dialog_window.h"
#include "vornpro_gui_fixture.h"

namespace vorn {
namespace {

using testing::RecordingProcedure;

class VornproTemplatesTest : public testing::VornproGuiFixture {};

// Every window of the checker shows each of its controls, whole, inside the window, and every
// picture it names is one the program carries.
TEST_F(VornproTemplatesTest, EveryTemplateRendersWithAllItsControlsInsideTheWindow) {
  std::set<int> shown;
  for (const DialogTemplate& source : templates_.dialogs) {
    SCOPED_TRACE(source.name.Describe());
    RecordingProcedure procedure;
    Dialog* dialog = dialogs_.ShowModeless(source.name, procedure, nullptr, Placement::kWindow);
    ASSERT_NE(dialog, nullptr);
    DialogWindow* window = dialogs_.WindowOf(*dialog);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), source.caption);
    const QRect client = window->client()->rect();
    const QList<QWidget*> widgets = window->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(static_cast<std::size_t>(widgets.size()), source.controls.size());
    for (const QWidget* widget : widgets) {
      EXPECT_TRUE(client.contains(widget->geometry()))
          << widget->metaObject()->className() << " at " << widget->geometry().x() << ","
          << widget->geometry().y() << " " << widget->width() << "x" << widget->height()
          << " outside " << client.width() << "x" << client.height();
    }
    for (const std::unique_ptr<Control>& control : dialog->controls()) {
      if (control->kind() != ControlKind::kBitmap) continue;
      EXPECT_TRUE(images_.Has(control->image())) << control->image();
      const auto* label = dynamic_cast<const QLabel*>(window->WidgetOf(control->id()));
      ASSERT_NE(label, nullptr);
      EXPECT_FALSE(label->pixmap().isNull()) << control->image();
    }
    shown.insert(source.name.number());
    dialogs_.DestroyDialog(*dialog);
  }
  EXPECT_EQ(shown, (std::set<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1200, 1300, 1400, 1500,
                                  1537, 1600, 1700}));
  EXPECT_TRUE(images_.Has("fancy"));
  for (const char* light : {"blklite", "grnlite", "yellite", "redlite"}) EXPECT_TRUE(images_.Has(light)) << light;
}

TEST_F(VornproTemplatesTest, EveryHelpContextHasItsPage) {
  for (const int context : {1, 10, 21, 25, 26, 29, 32, 35, 38, 41, 43, 47, 49, 51, 62, 67, 68}) {
    EXPECT_TRUE(host_.WinHelp("VORNPRO.HLP", HelpCommand::kContext, context)) << context;
    EXPECT_EQ(host_.help_window().current_page(), "vornpro-" + std::to_string(context) + ".html");
    EXPECT_FALSE(host_.help_window().browser().toPlainText().contains("No help topic")) << context;
  }
  host_.WinHelp("VORNPRO.HLP", HelpCommand::kQuit, 0);

  // Every link between the pages leads to a page there is.
  std::set<std::string> pages;
  for (const EmbeddedFile& page : vorn_checker_help_pages()) pages.insert(std::string(page.name));
  const std::regex link("href=\"([^\"]*)\"");
  for (const EmbeddedFile& page : vorn_checker_help_pages()) {
    const std::string text(page.bytes);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
      EXPECT_TRUE(pages.count((*it)[1].str())) << page.name << " links to " << (*it)[1].str();
    }
  }
}

// A link followed, then Back and Forward: the title is always the page's own.
TEST_F(VornproTemplatesTest, TheHelpWindowTitleFollowsLinksBackAndForward) {
  ASSERT_TRUE(host_.WinHelp("VORNPRO.HLP", HelpCommand::kContents, 0));
  HelpWindow& help = host_.help_window();
  EXPECT_EQ(help.windowTitle().toStdString(), "VORN PRO Help Contents");
  EXPECT_FALSE(help.back().isEnabled());
  help.browser().setSource(QUrl("vornpro-21.html"));  // what a click on the link does
  EXPECT_EQ(help.current_page(), "vornpro-21.html");
  EXPECT_EQ(help.windowTitle().toStdString(), "The VORN PRO Main Window");
  ASSERT_TRUE(help.back().isEnabled());
  help.back().click();
  EXPECT_EQ(help.windowTitle().toStdString(), "VORN PRO Help Contents");
  ASSERT_TRUE(help.forward().isEnabled());
  help.forward().click();
  EXPECT_EQ(help.windowTitle().toStdString(), "The VORN PRO Main Window");
  EXPECT_FALSE(help.forward().isEnabled());
  host_.WinHelp("VORNPRO.HLP", HelpCommand::kQuit, 0);
}

// Opened for the first time, the help window is put on the middle of the screen, where no
// window manager can leave part of it beyond an edge; moved, it stays where it was put.
TEST_F(VornproTemplatesTest, TheHelpWindowOpensOnTheMiddleOfTheScreen) {
  ASSERT_TRUE(host_.WinHelp("VORNPRO.HLP", HelpCommand::kContents, 0));
  HelpWindow& help = host_.help_window();
  const QRect screen = help.screen()->availableGeometry();
  EXPECT_LE((help.frameGeometry().center() - screen.center()).manhattanLength(), 16);
  help.move(screen.topLeft());
  const QPoint moved = help.pos();
  ASSERT_TRUE(host_.WinHelp("VORNPRO.HLP", HelpCommand::kContext, 21));
  EXPECT_EQ(help.pos(), moved);
  host_.WinHelp("VORNPRO.HLP", HelpCommand::kQuit, 0);
}

// Every control of every window carries its template id as its object name, and every
// window says what it is to screen readers: the main window a frame, the others dialogs.
TEST_F(VornproTemplatesTest, EveryControlIsNamedByItsIdAndEveryWindowHasItsRole) {
  for (const DialogTemplate& source : templates_.dialogs) {
    SCOPED_TRACE(source.name.Describe());
    RecordingProcedure procedure;
    Dialog* dialog = dialogs_.ShowModeless(source.name, procedure, nullptr, Placement::kWindow);
    ASSERT_NE(dialog, nullptr);
    DialogWindow* window = dialogs_.WindowOf(*dialog);
    ASSERT_NE(window, nullptr);
    for (const std::unique_ptr<Control>& control : dialog->controls()) {
      EXPECT_EQ(window->WidgetOf(control->id())->objectName().toStdString(), std::to_string(control->id()));
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), source.name.number() == 700 ? QAccessible::Window : QAccessible::Dialog);
    dialogs_.DestroyDialog(*dialog);
  }
}

}  // namespace
}  // namespace vorn
