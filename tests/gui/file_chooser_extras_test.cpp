/*
 * Checks what a FileDialogRequest adds to a QFileDialog: a Select All button and the caller's
 * check boxes, or nothing for a plain request. The WhenModal action is queued first, then
 * host_.GetOpenFileName blocks while the action works the picker and accepts it. The picker deals
 * in host paths, while the result is expected in DOS paths.
 */
#include "dialogs/qt/file_chooser_extras.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>

#include "gui_fixture.h"

namespace vorn {
namespace {

class FileChooserExtrasTest : public testing::GuiFixture {};

// Several files at once, Select All, a choice of the caller's and the file title.
TEST_F(FileChooserExtrasTest, SelectAllPicksEveryFileAndTheChoicesComeBack) {
  std::filesystem::create_directories(scratch_ / "KOR" / "OLD");
  scratch_.Write("KOR/B.KOR", "x");
  scratch_.Write("KOR/A.KOR", "x");
  FileDialogRequest request;
  request.title = "Add Environment File";
  request.filters = ParseFileFilter("Environment Files(*.kor)|*.kor|");
  request.initial_directory = "C:\\KOR";
  request.allow_multiple = true;
  request.options.file_must_exist = true;
  request.select_all_text = "&Select All";
  request.choices = {{"&Copy Files to VORN PRO Directory", false}, {"&Other", true}};
  testing::WhenModal([&](QWidget& window) {
    auto& picker = dynamic_cast<QFileDialog&>(window);
    QPushButton* select_all = nullptr;
    for (QPushButton* button : picker.findChildren<QPushButton*>()) {
      if (button->text() == "&Select All") select_all = button;
    }
    ASSERT_NE(select_all, nullptr);
    // The boxes are expected in the order of request.choices: index 0 starts unchecked and index 1
    // checked.
    const QList<QCheckBox*> boxes = picker.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_FALSE(boxes[0]->isChecked());
    EXPECT_TRUE(boxes[1]->isChecked());
    boxes[0]->click();
    // The directory's listing arrives later; Select All takes what is listed by then.
    for (int i = 0; i < 200 && picker.selectedFiles().size() < 2; ++i) {
      // Handling events lets the listing come in before the next click. The loop ends when both
      // files are selected, or after 200 rounds, so a listing that never arrives fails the test
      // instead of hanging it.
      QApplication::processEvents();
      select_all->click();
    }
    // QFileDialog::accept is protected; through the QDialog base it is public and still calls the
    // override.
    static_cast<QDialog&>(picker).accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  ASSERT_EQ(picked.status, FileDialogResult::Status::kPicked);
  std::vector<std::string> paths = picked.paths;
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\KOR\\A.KOR", "C:\\KOR\\B.KOR"}));
  EXPECT_EQ(picked.path, picked.paths.front());
  // Dropping the seven characters of "C:\KOR\" leaves the file name, whichever of the two files
  // came first.
  EXPECT_EQ(picked.file_title, picked.path.substr(7));
  EXPECT_EQ(picked.choices, (std::vector<bool>{true, true}));
}

// A plain request shows nothing more than the chooser's own controls.
TEST_F(FileChooserExtrasTest, APlainRequestAddsNothing) {
  scratch_.Write("UTIL.EXE", "x");
  FileDialogRequest request;
  request.initial_directory = "C:\\";
  int boxes = -1;
  testing::WhenModal([&](QWidget& window) {
    auto& picker = dynamic_cast<QFileDialog&>(window);
    boxes = static_cast<int>(picker.findChildren<QCheckBox*>().size());
    // The picker is given the file's host path inside the scratch directory; the result must name
    // the same file as C:\UTIL.EXE.
    picker.selectFile(QString::fromStdString((scratch_ / "UTIL.EXE").string()));
    static_cast<QDialog&>(picker).accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(picked.paths, (std::vector<std::string>{"C:\\UTIL.EXE"}));
  EXPECT_EQ(picked.file_title, "UTIL.EXE");
  EXPECT_TRUE(picked.choices.empty());
}

}  // namespace
}  // namespace vorn
