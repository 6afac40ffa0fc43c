/*
 * Checks multiple selection and caller-defined check boxes in the DosFileChooser, without relying
 * on the order of the picked paths. The request goes to host_.GetOpenFileName, and the WhenModal
 * action queued before it clicks the widgets and accepts. The result is then compared with the
 * files on the scratch machine.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "dialogs/qt/dos_file_chooser.h"
#include "gui_fixture.h"

namespace vorn {
namespace {

class FileChooserChoicesTest : public testing::GuiFixture {};

// What Add Environment File asks of the open chooser: several files, Select All, a check box
// whose state comes back, and the file title.
TEST_F(FileChooserChoicesTest, SelectAllPicksEveryFileAndTheChoicesComeBack) {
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
  bool first_unchecked = false;
  bool second_checked = false;
  testing::WhenModal([&](QWidget& window) {
    auto& chooser = dynamic_cast<DosFileChooser&>(window);
    // Looked up by object name, so the caption from the request can be checked separately on the
    // next lines.
    auto* select_all = chooser.findChild<QPushButton*>("select all");
    ASSERT_NE(select_all, nullptr);
    EXPECT_EQ(select_all->text(), "&Select All");
    first_unchecked = !chooser.choice(0).isChecked();
    second_checked = chooser.choice(1).isChecked();
    chooser.choice(0).click();
    select_all->click();
    chooser.accept();
  });
  const FileDialogResult picked = host_.GetOpenFileName(request);
  ASSERT_EQ(picked.status, FileDialogResult::Status::kPicked);
  std::vector<std::string> paths = picked.paths;
  // Only the set of paths is fixed here, so a sorted copy is compared; picked.paths stays as it
  // was for the check of its front.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{"C:\\KOR\\A.KOR", "C:\\KOR\\B.KOR"}));
  EXPECT_EQ(picked.path, picked.paths.front());
  // "C:\KOR\" is seven characters long, so substr(7) leaves the bare name, such as A.KOR.
  EXPECT_EQ(picked.file_title, picked.path.substr(7));
  EXPECT_TRUE(first_unchecked);
  EXPECT_TRUE(second_checked);
  EXPECT_EQ(picked.choices, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace vorn
