/*
 * Drives the file selection dialog through SelectFiles and checks what the dialog shows as well as
 * what the call returns. Each test queues its script with ExpectDialog before calling SelectFiles,
 * because the script has to be waiting when the dialog opens. The returned optional must hold a
 * value before its files are examined.
 */
#include <gtest/gtest.h>

#include "dialogs/user_input.h"
#include "editor/ui/files/file_selection.h"
#include "editor/ui/frame/editor_commands.h"
#include "editor_ui/editor_ui_fixture.h"

namespace vorn {
namespace {

using testing::EditorUiFixture;

class FileSelectionTest : public EditorUiFixture {
 protected:
  void SetUp() override {
    // Written before Start. The selection test needs EMM386.EXE at row 1 of list 1120, so an added
    // file that lands above it would shift the rows.
    Write("C:\\DOS\\ANSI.SYS", "1");
    Write("C:\\DOS\\EMM386.EXE", "2");
    Write("C:\\DOS\\README.TXT", "3");
    ASSERT_TRUE(Start());
  }
};

// Selecting two rows, the second one last, in the dialog asked for one file or for several.
TEST_F(FileSelectionTest, OnlyTheSelectionAskedForCanBeMade) {
  for (const bool multiple : {false, true}) {
    dialogs_.ExpectDialog(editor_dialog::kFileSelection, [multiple](Dialog& files) {
      ASSERT_EQ(files.item(1120).GetText(1), "emm386.exe");
      // Asked for one file, the list keeps row 1, selected last; asked for several, it keeps both,
      // and field 1152 joins their names with a blank.
      ASSERT_TRUE(SetSelectedRows(files, 1120, {0, 1}, 1));
      EXPECT_EQ(files.item(1120).GetSelItems(), multiple ? (std::vector<int>{0, 1}) : (std::vector<int>{1}));
      EXPECT_EQ(files.GetDlgItemText(1152), multiple ? "ansi.sys emm386.exe" : "emm386.exe");
      ASSERT_TRUE(Click(files, kIdOk));
    });
    const std::optional<FileSelection> chosen =
        SelectFiles(frame(), nullptr, FilePurpose::kVersionChecking, multiple, "C:\\DOS", "");
    ASSERT_TRUE(chosen) << multiple;
    ASSERT_EQ(chosen->files.size(), multiple ? 2u : 1u);
    EXPECT_EQ(chosen->files.back().name, "emm386.exe");
  }
}

// Two names typed where one file is asked for name no file; several may be typed when asked for.
TEST_F(FileSelectionTest, TwoTypedNamesAreOneFileNotFoundWhenOneIsAskedFor) {
  dialogs_.ExpectDialog(editor_dialog::kFileSelection, [](Dialog& files) {
    ASSERT_TRUE(EditText(files, 1152, "ansi.sys emm386.exe"));
    ASSERT_TRUE(Click(files, kIdOk));
    // The refusal leaves the dialog open, so the same script can correct the field and press OK
    // again.
    EXPECT_FALSE(files.ended());
    EXPECT_EQ(files.status_line()->text(), "C:\\DOS\\ansi.sys emm386.exe: file not found");
    // The blanks around the name are dropped: the result is emm386.exe.
    ASSERT_TRUE(EditText(files, 1152, " emm386.exe "));
    ASSERT_TRUE(Click(files, kIdOk));
  });
  const std::optional<FileSelection> chosen =
      SelectFiles(frame(), nullptr, FilePurpose::kVersionChecking, false, "C:\\DOS", "");
  ASSERT_TRUE(chosen);
  ASSERT_EQ(chosen->files.size(), 1u);
  EXPECT_EQ(chosen->files.front().name, "emm386.exe");
}

}  // namespace
}  // namespace vorn
