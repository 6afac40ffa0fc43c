#include "dialogs/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <array>

#include "gui_fixture.h"

namespace vorn {
namespace {

class QtHostTest : public testing::GuiFixture {};

TEST_F(QtHostTest, MessageBoxesShowTheRequestAndAnswerTheButtonPressed) {
  MessageBoxRequest request;
  request.text = "You have made changes.  Save them?";
  request.caption = "Save Configuration Changes";
  request.buttons = MessageButtons::kYesNoCancel;
  request.icon = MessageIcon::kQuestion;
  request.default_button = 2;
  QString seen_caption;
  QString seen_text;
  bool no_is_default = false;
  testing::WhenModal([&](QWidget& window) {
    auto& box = dynamic_cast<QMessageBox&>(window);
    seen_caption = box.windowTitle();
    seen_text = box.text();
    no_is_default = box.defaultButton() == box.button(QMessageBox::No);
    box.button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(host_.MessageBox(request), Answer::kCancel);
  EXPECT_EQ(seen_caption, "Save Configuration Changes");
  EXPECT_EQ(seen_text, "You have made changes.  Save them?");
  EXPECT_TRUE(no_is_default);

  request.caption.clear();  // the platform's caption
  request.buttons = MessageButtons::kRetryCancel;
  testing::WhenModal([&](QWidget& window) {
    auto& box = dynamic_cast<QMessageBox&>(window);
    seen_caption = box.windowTitle();
    box.button(QMessageBox::Retry)->click();
  });
  EXPECT_EQ(host_.MessageBox(request), Answer::kRetry);
  EXPECT_EQ(seen_caption, "Error");
}

// The pickers browse the drives' host directories and answer DOS paths.
TEST_F(QtHostTest, FilePickersAnswerDosPaths) {
  std::filesystem::create_directories(scratch_ / "KOR");
  scratch_.Write("KOR/RULES.KOR", "x");
  FileDialogRequest request;
  request.title = "Add Environment File";
  request.filters = ParseFileFilter("Environment Files(*.kor)|*.kor|");
  request.initial_directory = "C:\\KOR";
  request.options.file_must_exist = true;
  QStringList filters;
  testing::WhenModal([&](QWidget& window) {
    auto& picker = dynamic_cast<QFileDialog&>(window);
    filters = picker.nameFilters();
    picker.selectFile(QString::fromStdString((scratch_ / "KOR" / "RULES.KOR").string()));
    static_cast<QDialog&>(picker).accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  EXPECT_EQ(picked.status, FileDialogResult::Status::kPicked);
  EXPECT_EQ(picked.path, "C:\\KOR\\RULES.KOR");
  EXPECT_EQ(filters, QStringList{"Environment Files(*.kor) (*.kor)"});

  testing::WhenModal([](QWidget& window) { dynamic_cast<QFileDialog&>(window).reject(); });
  EXPECT_EQ(host_.GetOpenFileName(request).status, FileDialogResult::Status::kCancelled);

  testing::WhenModal([&](QWidget& window) {
    auto& picker = dynamic_cast<QFileDialog&>(window);
    picker.selectFile(QString::fromStdString((scratch_ / "KOR").string()));
    static_cast<QDialog&>(picker).accept();
  });
  EXPECT_EQ(host_.PickDirectory("Select directory", "C:\\"), "C:\\KOR");
}

TEST_F(QtHostTest, AFileOutsideTheMachineIsRefusedAndThePickerReturns) {
  const testing::ScratchDirectory elsewhere;
  elsewhere.Write("OUT.TXT", "x");
  scratch_.Write("IN.TXT", "x");
  FileDialogRequest request;
  request.options.file_must_exist = true;
  int shown = 0;
  QString refusal;
  std::function<void(QWidget&)> answer = [&](QWidget& window) {
    auto* picker = dynamic_cast<QFileDialog*>(&window);
    if (picker == nullptr) {  // the refusal on top of the picker
      auto& box = dynamic_cast<QMessageBox&>(window);
      refusal = box.text();
      box.button(QMessageBox::Ok)->click();
      testing::WhenModal(answer);
      return;
    }
    ++shown;
    picker->selectFile(QString::fromStdString(
        (shown == 1 ? elsewhere / "OUT.TXT" : scratch_ / "IN.TXT").string()));
    if (shown == 1) testing::WhenModal(answer);
    static_cast<QDialog*>(picker)->accept();
  };
  testing::WhenModal(answer);
  const FileDialogResult picked = host_.GetOpenFileName(request);
  EXPECT_EQ(picked.path, "C:\\IN.TXT");
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(refusal.endsWith("is not on a drive of this machine.")) << refusal.toStdString();
}

TEST_F(QtHostTest, HelpShowsThePageOfTheContext) {
  const std::array<EmbeddedFile, 3> pages = {
      EmbeddedFile{"vornpro-1.html", "<html><head><title>Contents</title></head><body>"
                                     "<a href=\"vornpro-21.html\">Main window</a></body></html>"},
      EmbeddedFile{"vornpro-21.html", "<html><head><title>Main window</title></head><body>"
                                      "Select tests</body></html>"},
      EmbeddedFile{"other.txt", "x"},
  };
  QtHost host(machine_, pages);
  EXPECT_TRUE(host.WinHelp("C:\\VORN\\VORNPRO.HLP", HelpCommand::kContext, 21));
  EXPECT_EQ(host.help_window().current_page(), "vornpro-21.html");
  EXPECT_EQ(host.help_window().windowTitle(), "Main window");
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kContents, 0));
  EXPECT_EQ(host.help_window().current_page(), "vornpro-1.html");
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kHelpOnHelp, 0));
  EXPECT_EQ(host.help_window().current_page(), "helponhelp.html");
  // a context without a page says so; a help file without pages is not there
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kContext, 99));
  EXPECT_TRUE(host.help_window().browser().toPlainText().contains("VORNPRO.HLP has no topic 99"));
  EXPECT_FALSE(host.WinHelp("VORNEDIT.HLP", HelpCommand::kContext, 30));
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kQuit, 0));
  EXPECT_FALSE(host.help_window().isVisible());
}

}  // namespace
}  // namespace vorn
