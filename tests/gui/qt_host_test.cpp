/*
 * Drives the host's message boxes, file and directory choosers and help window through their real
 * widgets. The modal calls block, so a WhenModal action is queued before each of them; it reads
 * the widgets into locals, then presses a button or accepts or rejects, which lets the call return
 * its answer. The help test needs no such action, because WinHelp returns while its window stays
 * up.
 */
#include "dialogs/qt/qt_host.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <array>

#include "dialogs/qt/dos_file_chooser.h"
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
  // Counted from 1: of Yes, No and Cancel, the second is No, which the action checks below.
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

  // With an empty caption the box must be titled "Error".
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
// The chooser shows the machine's drives and DOS paths only, the file types as the caller
// wrote them, and answers the DOS path of what was chosen.
TEST_F(QtHostTest, FilePickersShowAndAnswerDosPaths) {
  std::filesystem::create_directories(scratch_ / "KOR" / "OLD");
  // The first file type is *.kor, so RULES.KOR should be listed and NOTES.TXT, in the same
  // directory, should not.
  scratch_.Write("KOR/RULES.KOR", "x");
  scratch_.Write("KOR/NOTES.TXT", "x");
  FileDialogRequest request;
  request.title = "Add Environment File";
  request.filters = ParseFileFilter("Environment Files(*.kor)|*.kor|All Files(*.*)|*.*|");
  request.initial_directory = "C:\\KOR";
  request.options.file_must_exist = true;
  QString directory, drives, types, files, directories;
  testing::WhenModal([&](QWidget& window) {
    auto& chooser = dynamic_cast<DosFileChooser&>(window);
    directory = chooser.current_directory();
    for (int i = 0; i < chooser.drives().count(); ++i) drives += chooser.drives().itemText(i) + " ";
    for (int i = 0; i < chooser.types().count(); ++i) types += chooser.types().itemText(i) + "|";
    for (int i = 0; i < chooser.files().count(); ++i) files += chooser.files().item(i)->text() + " ";
    for (int i = 0; i < chooser.directories().count(); ++i) directories += chooser.directories().item(i)->text() + " ";
    // Row 0 is rules.kor, the one file listed; the answer gives it in upper case with its drive
    // and directory.
    chooser.files().setCurrentRow(0);
    chooser.accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  EXPECT_EQ(picked.status, FileDialogResult::Status::kPicked);
  EXPECT_EQ(picked.path, "C:\\KOR\\RULES.KOR");
  EXPECT_EQ(directory, "c:\\kor");
  EXPECT_EQ(drives, "c: ");
  EXPECT_EQ(types, "Environment Files(*.kor)|All Files(*.*)|");
  EXPECT_EQ(files, "rules.kor ");
  EXPECT_EQ(directories, "[..] [old] ");

  testing::WhenModal([](QWidget& window) { dynamic_cast<QDialog&>(window).reject(); });
  EXPECT_EQ(host_.GetOpenFileName(request).status, FileDialogResult::Status::kCancelled);

  // Up a directory by its row, into another by its typed name, and OK there.
  testing::WhenModal([&](QWidget& window) {
    auto& chooser = dynamic_cast<DosFileChooser&>(window);
    // Row 0 is the "[..]" entry. Emitting the signal does what activating the row would, without
    // needing mouse or focus.
    emit chooser.directories().itemActivated(chooser.directories().item(0));
    chooser.name().setText("kor");
    // This accept deals with the typed name, and the one after it with the directory then shown,
    // so current_directory is read in between.
    chooser.accept();
    directory = chooser.current_directory();
    chooser.accept();
  });
  EXPECT_EQ(host_.PickDirectory("Select directory", "C:\\KOR\\OLD"), "C:\\KOR");
  EXPECT_EQ(directory, "c:\\kor");
}

// What cannot be the answer is refused with a message, and the chooser stays for another try.
TEST_F(QtHostTest, AMissingFileOrOneTooLongIsRefusedAndTheChooserStays) {
  scratch_.Write("IN.TXT", "x");
  FileDialogRequest request;
  request.options.file_must_exist = true;
  // Long enough for both names tried first: C:\OUT.TXT has 10 characters and C:\IN.TXT has 9. The
  // refusal of out.txt is therefore about the missing file and not about length.
  request.max_length = 12;
  std::vector<QString> refusals;
  const auto refusal = [&](QWidget& window) {
    auto& box = dynamic_cast<QMessageBox&>(window);
    refusals.push_back(box.text());
    box.button(QMessageBox::Ok)->click();
  };
  const auto type = [&](DosFileChooser& chooser, const char* name, bool refused) {
    // Queued before accept, because the message box comes up inside that call. When the timer
    // fires, the box and not the chooser is the active modal window.
    if (refused) testing::WhenModal(refusal);
    chooser.name().setText(name);
    chooser.accept();
  };
  testing::WhenModal([&](QWidget& window) {
    auto& chooser = dynamic_cast<DosFileChooser&>(window);
    type(chooser, "out.txt", true);
    type(chooser, "in.txt", false);
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  EXPECT_EQ(picked.path, "C:\\IN.TXT");
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_TRUE(refusals[0].contains("File not found.")) << refusals[0].toStdString();

  // A limit of 8 leaves 7 characters for the path, as the message says, and C:\IN.TXT needs 9. The
  // file exists, so length is the one reason to refuse it.
  request.max_length = 8;
  refusals.clear();
  testing::WhenModal([&](QWidget& window) {
    auto& chooser = dynamic_cast<DosFileChooser&>(window);
    type(chooser, "in.txt", true);
    // The refusal leaves the chooser open, so it has to be closed here for GetOpenFileName to
    // return.
    chooser.reject();
  });
  EXPECT_EQ(host_.GetOpenFileName(request).status, FileDialogResult::Status::kCancelled);
  ASSERT_EQ(refusals.size(), 1u);
  EXPECT_TRUE(refusals[0].endsWith("at most 7 characters fit.")) << refusals[0].toStdString();
}

TEST_F(QtHostTest, HelpShowsThePageOfTheContext) {
  const std::array<EmbeddedFile, 3> pages = {
      EmbeddedFile{"vornpro-1.html", "<html><head><title>Contents</title></head><body>"
                                     "<a href=\"vornpro-21.html\">Main window</a></body></html>"},
      EmbeddedFile{"vornpro-21.html", "<html><head><title>Main window</title></head><body>"
                                      "Select tests</body></html>"},
      EmbeddedFile{"other.txt", "x"},
  };
  // The fixture's host_ is built without pages, so this test makes a host of its own.
  QtHost host(machine_, pages);
  // The help file may be given with or without its directory. VORNPRO.HLP and context 21 lead to
  // vornpro-21.html, and the window takes its title from that page.
  EXPECT_TRUE(host.WinHelp("C:\\VORN\\VORNPRO.HLP", HelpCommand::kContext, 21));
  EXPECT_EQ(host.help_window().current_page(), "vornpro-21.html");
  EXPECT_EQ(host.help_window().windowTitle(), "Main window");
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kContents, 0));
  EXPECT_EQ(host.help_window().current_page(), "vornpro-1.html");
  // This page is not among those passed in above, so the host has to supply it itself.
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kHelpOnHelp, 0));
  EXPECT_EQ(host.help_window().current_page(), "helponhelp.html");
  // a context without a page says so; a help file without pages is not there
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kContext, 99));
  EXPECT_TRUE(host.help_window().browser().toPlainText().contains("VORNPRO.HLP has no topic 99"));
  // No page in the array belongs to VORNEDIT, so the call reports failure, unlike the missing
  // topic 99 of a help file that does have pages.
  EXPECT_FALSE(host.WinHelp("VORNEDIT.HLP", HelpCommand::kContext, 30));
  // Quitting counts as success and takes the help window off the screen.
  EXPECT_TRUE(host.WinHelp("VORNPRO.HLP", HelpCommand::kQuit, 0));
  EXPECT_FALSE(host.help_window().isVisible());
}

}  // namespace
}  // namespace vorn
