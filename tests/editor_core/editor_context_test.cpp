/*
 * Checks how the editor shows its modified state, finds its profile and exchanges the work keys
 * with it, and how a path is split into directory and file. The fixture tests judge the outcome by
 * the recorded view calls, the settings and the profile files.
 */
#include "editor/core/editor_context.h"

#include <gtest/gtest.h>

#include <string>

#include "editor_core/editor_fixture.h"

namespace vorn {
namespace {

class EditorContextTest : public testing::EditorFixture {};

TEST_F(EditorContextTest, SetModifiedShowsOnlyChanges) {
  SetModified(editor_, false);
  SetModified(editor_, true);
  SetModified(editor_, true);
  SetModified(editor_, false);
  // The fixture starts unmodified, so the first call shows nothing, nor does the repeated true.
  // The unmodified text is a single blank, which gives the second record two blanks at its end.
  EXPECT_EQ(view_.calls, (std::vector<std::string>{"modified Modified", "modified  "}));
}

TEST_F(EditorContextTest, ReadsTheKeysFromTheProfileWinIniNames) {
  scratch_.Write("C:\\WINDOWS\\WIN.INI", "[vorn]\r\nvorn_ini=C:\\VORN\\MY.INI\r\n");
  scratch_.Write("C:\\VORN\\MY.INI", "[editor]\r\nwork_dir=C:\\KOR\r\nWORK_FILE=RULES.KOR\r\n");
  // Clears the fixture's C:\VORN, so that the directory checked below has to come from the
  // profile.
  editor_.settings.work_directory.clear();
  ReadEditorKeys(editor_);
  EXPECT_EQ(editor_.settings.profile_path, "C:\\VORN\\MY.INI");
  EXPECT_EQ(editor_.settings.work_directory, "C:\\KOR");
  EXPECT_EQ(editor_.settings.work_file, "RULES.KOR");

  editor_.settings.work_file = "OTHER.KOR";
  ASSERT_TRUE(WriteEditorKeys(editor_));
  EXPECT_EQ(profiles_.GetPrivateProfileString("EDITOR", "WORK_FILE", "", 14, "C:\\VORN\\MY.INI"),
            "OTHER.KOR");
}

TEST_F(EditorContextTest, FallsBackToVornIniAndTheEditorsOwnDirectory) {
  // The named profile does not exist, so the path becomes plain vorn.ini and the directory is that
  // of program_path.
  scratch_.Write("C:\\WINDOWS\\WIN.INI", "[VORN]\r\nVORN_INI=C:\\VORN\\MISSING.INI\r\n");
  editor_.settings.work_directory.clear();
  ReadEditorKeys(editor_);
  EXPECT_EQ(editor_.settings.profile_path, "vorn.ini");
  EXPECT_EQ(editor_.settings.work_directory, "C:\\VORN");
  EXPECT_EQ(editor_.settings.work_file, "");
}

TEST(DirectoryOfPath, KeepsTheBackslashOfARootOnly) {
  EXPECT_EQ(DirectoryOfPath("C:\\KOR\\RULES.KOR"), "C:\\KOR");
  EXPECT_EQ(DirectoryOfPath("C:\\RULES.KOR"), "C:\\");
  EXPECT_EQ(DirectoryOfPath("RULES.KOR"), "");
  EditorSettings settings;
  SetWorkPath(settings, "D:\\A\\B\\X.KOR");
  EXPECT_EQ(settings.work_directory, "D:\\A\\B");
  EXPECT_EQ(settings.work_file, "X.KOR");
}

}  // namespace
}  // namespace vorn
