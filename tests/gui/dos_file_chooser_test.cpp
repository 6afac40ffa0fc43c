/*
 * Opens the file chooser through host_.GetOpenFileName and works it from inside its own modal
 * loop, then checks the FileDialogResult that comes back. A test first writes files to the scratch
 * machine and fills a request, then queues a WhenModal action. The action has to be queued before
 * the call, because the call returns only once the chooser is closed. What the action sees is kept
 * in locals and judged afterwards.
 */
#include "dialogs/qt/dos_file_chooser.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "gui_fixture.h"

namespace vorn {
namespace {

class DosFileChooserTest : public testing::GuiFixture {};

// Several files at once, Select All, a choice of the caller's and the file title.
TEST_F(DosFileChooserTest, SelectAllPicksEveryFileAndTheChoicesComeBack) {
  // OLD is a directory beside the two files, so the expected paths also show that Select All
  // leaves directories out. B.KOR is written first, so the expected order A, B is not the order of
  // creation.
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
  bool first_unchecked = false, second_checked = false;
  testing::WhenModal([&](QWidget& window) {
    auto& chooser = dynamic_cast<DosFileChooser&>(window);
    QPushButton* select_all = nullptr;
    for (QPushButton* button : chooser.findChildren<QPushButton*>()) {
      if (button->text() == "&Select All") select_all = button;
    }
    ASSERT_NE(select_all, nullptr);
    first_unchecked = !chooser.choice(0).isChecked();
    second_checked = chooser.choice(1).isChecked();
    // The request asked for {false, true}; this click turns the first box on, so the result must
    // be {true, true}.
    chooser.choice(0).click();
    select_all->click();
    chooser.accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  ASSERT_EQ(picked.status, FileDialogResult::Status::kPicked);
  EXPECT_TRUE(first_unchecked);
  EXPECT_TRUE(second_checked);
  EXPECT_EQ(picked.paths, (std::vector<std::string>{"C:\\KOR\\A.KOR", "C:\\KOR\\B.KOR"}));
  EXPECT_EQ(picked.path, "C:\\KOR\\A.KOR");
  EXPECT_EQ(picked.file_title, "A.KOR");
  EXPECT_EQ(picked.choices, (std::vector<bool>{true, true}));
}

// A plain request shows nothing more than the chooser's own controls.
TEST_F(DosFileChooserTest, APlainRequestAddsNothing) {
  scratch_.Write("UTIL.EXE", "x");
  FileDialogRequest request;
  request.initial_directory = "C:\\";
  // Both locals start with values the checks below reject, so the test cannot pass unless the
  // modal action ran.
  int boxes = -1;
  bool select_all = true;
  testing::WhenModal([&](QWidget& window) {
    auto& chooser = dynamic_cast<DosFileChooser&>(window);
    boxes = static_cast<int>(chooser.findChildren<QCheckBox*>().size());
    select_all = chooser.findChild<QPushButton*>("select all") != nullptr;
    chooser.name().setText("util.exe");
    chooser.accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  EXPECT_EQ(boxes, 0);
  EXPECT_FALSE(select_all);
  EXPECT_EQ(picked.paths, (std::vector<std::string>{"C:\\UTIL.EXE"}));
  EXPECT_EQ(picked.file_title, "UTIL.EXE");
  EXPECT_TRUE(picked.choices.empty());
}

}  // namespace
}  // namespace vorn
