#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <regex>
#include <set>

#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/mdi_frame.h"
#include "editor/ui/editor_media.h"
#include "editor/ui/frame/status_line.h"
#include "editor/ui/frame/toolbar.h"
#include "editor_ui/editor_ui_fixture.h"
#include "gui_fixture.h"

namespace vorn {
namespace {

using testing::RecordingProcedure;

// The editor's windows on the Qt offscreen platform, in the MDI frame. When VORN_SHOTS names
// a directory, every window shown is saved in its subdirectory named after the test.
class VorneditGuiTest : public ::testing::Test, public testing::DosMachineDirectory {
 protected:
  VorneditGuiTest()
      : application_(testing::Application()),
        zone_("UTC"),
        machine_(LoadMachine({})),
        profiles_(machine_),
        clock_(testing::kJune15th1994),
        host_(machine_, vorn_editor_help_pages()),
        images_(vorn_editor_images()),
        dialogs_(host_, machine_, testing::EditorTemplates(), images_),
        frame_(machine_) {
    dialogs_.SetFaultHandler([](const std::string& text) { ADD_FAILURE() << text; });
    dialogs_.SetMdiFrame(&frame_);
    frame_.resize(820, 600);
    if (const char* shots = std::getenv("VORN_SHOTS"); shots != nullptr && *shots != '\0') {
      const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
      const std::filesystem::path directory =
          std::filesystem::path(shots) / (std::string(test->test_suite_name()) + "." + test->name());
      std::filesystem::create_directories(directory);
      dialogs_.SetShotDirectory(directory);
    }
  }
  ~VorneditGuiTest() override { dialogs_.SetMdiFrame(nullptr); }

  EditorPlatform Platform() {
    return EditorPlatform{machine_, profiles_, clock_, testing::EditorStringTable(), dialogs_, frame_, {}};
  }
  static QStringList Titles(const QMenuBar& bar) {
    QStringList titles;
    for (const QAction* action : bar.actions()) titles.push_back(action->text());
    return titles;
  }

  QApplication& application_;
  testing::ScopedTimeZone zone_;
  Machine machine_;
  Profiles profiles_;
  FixedClock clock_;
  QtHost host_;
  ImageLibrary images_;
  QtDialogHost dialogs_;
  MdiFrame frame_;
};

// Every window of the editor shows each of its controls inside the window (but the text search
// controls of dialog 600, which lie outside it on purpose), and every picture it names is one
// the program carries.
TEST_F(VorneditGuiTest, EveryTemplateRendersWithAllItsControlsInsideTheWindow) {
  std::set<std::string> shown;
  for (const DialogTemplate& source : testing::EditorTemplates().dialogs) {
    SCOPED_TRACE(source.name.Describe());
    RecordingProcedure procedure;
    Dialog* dialog = dialogs_.ShowModeless(source.name, procedure, nullptr, Placement::kWindow);
    ASSERT_NE(dialog, nullptr);
    DialogWindow* window = dialogs_.WindowOf(*dialog);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    const QRect client = window->client()->rect();
    for (const std::unique_ptr<Control>& control : dialog->controls()) {
      const bool outside = source.name.Matches(600) && control->id() >= 121 && control->id() <= 125;
      const QWidget* widget = window->WidgetOf(control->id());
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(client.contains(widget->geometry()), !outside) << "control " << control->id();
      if (control->kind() == ControlKind::kBitmap) {
        EXPECT_TRUE(images_.Has(control->image())) << control->image();
      }
    }
    shown.insert(source.name.Describe());
    dialogs_.DestroyDialog(*dialog);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"100", "200", "300", "400", "500", "600", "700", "800", "900", "1000",
                                          "1200", "1300", "1400", "1500", "1537", "1600", "1700", "1800",
                                          "ABOUT"}));
  for (const char* picture : {"PV_NEW", "PV_OPEN", "PV_SAVE", "MBADD", "MBNOADD", "MBEDIT", "MBNOEDIT", "MBDEL",
                              "MBNODEL", "KORFILES", "KORMON", "KORVALID", "ABOUT", "EDITOR", "VERSION", "MONITOR",
                              "VALIDATE"}) {
    EXPECT_TRUE(images_.Has(picture)) << picture;
  }
}

TEST_F(VorneditGuiTest, EveryHelpContextHasItsPage) {
  for (const int context : {1, 30, 45, 48, 55, 58, 63, 66, 69, 75, 78, 84, 87, 94, 97, 106, 109, 169, 171, 172,
                            173, 174, 175}) {
    EXPECT_TRUE(host_.WinHelp("VORNEDIT.HLP", HelpCommand::kContext, context)) << context;
    EXPECT_EQ(host_.help_window().current_page(), "vornedit-" + std::to_string(context) + ".html");
    EXPECT_FALSE(host_.help_window().browser().toPlainText().contains("No help topic")) << context;
  }
  host_.WinHelp("VORNEDIT.HLP", HelpCommand::kQuit, 0);
  std::set<std::string> pages;
  for (const EmbeddedFile& page : vorn_editor_help_pages()) pages.insert(std::string(page.name));
  const std::regex link("href=\"([^\"]*)\"");
  for (const EmbeddedFile& page : vorn_editor_help_pages()) {
    const std::string text(page.bytes);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
      EXPECT_TRUE(pages.count((*it)[1].str())) << page.name << " links to " << (*it)[1].str();
    }
  }
}

// The frame opens a file into its windows; Ins in the versions window runs the file dialog,
// typed into with the keyboard; Ctrl+S saves; Exit ends the program.
TEST_F(VorneditGuiTest, AnEntryAddedWithTheKeyboardIsSavedFromTheFrame) {
  Write("C:\\KOR\\DEMO.KOR", testing::KorFile("HIMEM.SYS= 1, 0, 0, 29136, 2\r\n", "WIN.INI\r\n"));
  std::unique_ptr<EditorSession> session = EditorSession::Open(Platform());
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->Start(EditorStart{"C:\\KOR\\DEMO.KOR"}));
  EditorFrame& frame = session->frame();
  bool checked = false;
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(frame_.ChildWindows().size(), 2u);
    DialogWindow* versions = frame_.ActiveChildWindow();
    ASSERT_NE(versions, nullptr);
    EXPECT_EQ(versions->windowTitle(), "Version Checking");
    EXPECT_EQ(frame_.windowTitle(), "VORN PRO Rules Editor - C:\\KOR\\DEMO.KOR");
    EXPECT_EQ(Titles(*frame_.menuBar()), (QStringList{"&File", "Ve&rsions", "&View", "&Window", "&Help"}));
    QMenu* window_menu = frame_.menuBar()->actions()[3]->menu();
    EXPECT_TRUE(window_menu->actions().back()->text().contains("Version Checking"));
    const DialogWindow* toolbar = dialogs_.WindowOf(*frame.toolbar().dialog());
    for (int button = toolbar_button::kNew; button <= toolbar_button::kValidations; ++button) {
      EXPECT_FALSE(qobject_cast<const QPushButton*>(toolbar->WidgetOf(button))->icon().isNull()) << button;
    }
    EXPECT_EQ(frame.status_line().Field(status_field::kMessage), "Fastpath= C:\\DOS");
    frame_.activateWindow();
    QApplication::processEvents();
    versions->WidgetOf(102)->setFocus();
    testing::WhenModal([&](QWidget& modal) {
      modal.activateWindow();
      QApplication::processEvents();
      auto* dialog = dynamic_cast<DialogWindow*>(&modal);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Version Check - Add File");
      EXPECT_EQ(QApplication::focusWidget(), dialog->WidgetOf(102));
      testing::TypeKeys("ANSI");
      testing::PressKey(Qt::Key_Period, Qt::NoModifier, ".");
      testing::TypeKeys("SYS");
      testing::PressKey(Qt::Key_Return);
    });
    testing::PressKey(Qt::Key_Insert);
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (checked || frame.editor().document.versions.size() != 2) return;
    checked = true;
    dialogs_.Shoot(frame_, "frame");
    EXPECT_EQ(frame.status_line().Field(status_field::kModified), "Modified");
    frame_.activateWindow();
    QApplication::processEvents();
    frame_.ActiveChildWindow()->WidgetOf(102)->setFocus();
    testing::PressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(frame.status_line().Field(status_field::kMessage), "File saved");
    QTimer::singleShot(0, [&] { frame.Command(3005); });
  });
  poll.start(5);
  QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(session->Run(), 0);
  EXPECT_TRUE(checked);
  const std::string saved = Read("C:\\KOR\\DEMO.KOR");
  EXPECT_NE(saved.find("ansi.sys= 0, 1, 1, 94, 06, 15, 10, 30, 2, 0, 1"), std::string::npos) << saved;
  EXPECT_NE(saved.find("CHECKSUM="), std::string::npos);
}

// Shrunk until the status line cuts through the open windows, the frame relays them out: a
// list then ends 6 pixels under the status line's top edge; grown again, 2 pixels above the
// bottom of its window.
TEST_F(VorneditGuiTest, AShrunkFrameEndsTheListsJustUnderTheStatusLinesTopEdge) {
  Write("C:\\KOR\\DEMO.KOR", testing::KorFile("HIMEM.SYS= 1, 0, 0, 29136, 2\r\n", "WIN.INI\r\n"));
  std::unique_ptr<EditorSession> session = EditorSession::Open(Platform());
  ASSERT_NE(session, nullptr);
  ASSERT_TRUE(session->Start(EditorStart{"C:\\KOR\\DEMO.KOR"}));
  frame_.show();
  const auto settle = [] {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  };
  settle();
  const DialogWindow* status = dialogs_.WindowOf(*session->frame().status_line().dialog());
  ASSERT_NE(status, nullptr);
  const auto status_top = [&] { return status->mapTo(&frame_, QPoint(0, 0)).y(); };
  const auto list_bottom = [&](const DialogWindow* child) {
    const QWidget* list = child->WidgetOf(102);
    return list->mapTo(&frame_, QPoint(0, list->height())).y();
  };
  const auto client_bottom = [&](const DialogWindow* child) {
    return child->client()->mapTo(&frame_, QPoint(0, child->client()->height())).y();
  };
  const std::vector<DialogWindow*> children = frame_.ChildWindows();
  ASSERT_EQ(children.size(), 2u);

  frame_.resize(820, 260);
  settle();
  int cut = 0;
  for (const DialogWindow* child : children) {
    SCOPED_TRACE(child->windowTitle().toStdString());
    const int list_top = child->client()->mapTo(&frame_, QPoint(0, 7)).y();
    if (client_bottom(child) - 2 <= status_top() + 6) continue;
    ++cut;
    // A window wholly under the status line keeps a list of no height.
    EXPECT_EQ(list_bottom(child), std::max(status_top() + 6, list_top));
  }
  EXPECT_GT(cut, 0);

  frame_.resize(820, 900);
  settle();
  for (const DialogWindow* child : children) {
    SCOPED_TRACE(child->windowTitle().toStdString());
    EXPECT_EQ(list_bottom(child), client_bottom(child) - 2);
  }
  dialogs_.Shoot(frame_, "frame");
}

}  // namespace
}  // namespace vorn
