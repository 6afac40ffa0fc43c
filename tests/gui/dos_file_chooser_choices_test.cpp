/*
 * Runs the file chooser through the host's open request and checks the optional parts a caller can
 * ask for: several files, a button that selects them all and extra check boxes. A script works the
 * chooser while GetOpenFileName waits, and the assertions then read the result. The second test
 * makes sure that a request without these parts shows no check boxes and returns no choices.
 */
#include "dialogs/qt/dos_file_chooser.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "gui_fixture.h"

namespace vorn {
namespace {

class DosFileChooserChoicesTest : public testing::GuiFixture {};

// Several files at once, Select All, a choice of the caller's and the file title.
TEST_F(DosFileChooserChoicesTest, SelectAllPicksEveryFileAndTheChoicesComeBack) {
  // The OLD directory must not be among the files that Select All picks.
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
  // Each choice has a text and a starting state; the chooser makes one check box for each, in this
  // order.
  request.choices = {{"&Copy Files to VORN PRO Directory", false}, {"&Other", true}};
  testing::WhenModal([&](QWidget& window) {
    auto& picker = dynamic_cast<DosFileChooser&>(window);
    auto* select_all = picker.findChild<QPushButton*>(QStringLiteral("select all"));
    ASSERT_NE(select_all, nullptr);
    EXPECT_EQ(select_all->text(), "&Select All");
    ASSERT_EQ(picker.findChildren<QCheckBox*>().size(), 2);
    EXPECT_FALSE(picker.choice(0).isChecked());
    EXPECT_TRUE(picker.choice(1).isChecked());
    // Switches the first choice on, so both must come back as true.
    picker.choice(0).click();
    select_all->click();
    picker.accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  ASSERT_EQ(picked.status, FileDialogResult::Status::kPicked);
  std::vector<std::string> paths = picked.paths;
  // A sorted copy is compared, so the order of the picks does not matter here; path and file_title
  // below refer to the unsorted first pick.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\KOR\\A.KOR", "C:\\KOR\\B.KOR"}));
  EXPECT_EQ(picked.path, picked.paths.front());
  // "C:\KOR\" is 7 characters long, so the rest is the bare file name.
  EXPECT_EQ(picked.file_title, picked.path.substr(7));
  EXPECT_EQ(picked.choices, (std::vector<bool>{true, true}));
}

// A plain request shows nothing more than the chooser's own controls.
TEST_F(DosFileChooserChoicesTest, APlainRequestAddsNothing) {
  scratch_.Write("UTIL.EXE", "x");
  FileDialogRequest request;
  request.initial_directory = "C:\\";
  // Stays -1 if the script does not run, which the check for 0 would then reveal.
  int boxes = -1;
  testing::WhenModal([&](QWidget& window) {
    auto& picker = dynamic_cast<DosFileChooser&>(window);
    boxes = static_cast<int>(picker.findChildren<QCheckBox*>().size());
    // Only the name is typed; the initial directory supplies the rest of the path.
    picker.name().setText(QStringLiteral("UTIL.EXE"));
    picker.accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(picked.paths, (std::vector<std::string>{"C:\\UTIL.EXE"}));
  EXPECT_EQ(picked.file_title, "UTIL.EXE");
  EXPECT_TRUE(picked.choices.empty());
}

}  // namespace
}  // namespace vorn
