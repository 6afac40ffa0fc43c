/*
 * Checks what happens when the configured work directory exists, is missing or cannot be made.
 * CheckWorkDirectory returns true at once for an existing directory; otherwise it asks, and the
 * answer leads to creating the path, picking another directory or giving up. CreateDirectoryPath,
 * which makes a path step by step, is also tested alone. Message boxes and picked directories are
 * queued on the host before the call that uses them.
 */
#include "checker/engine/settings/work_directory.h"

#include <gtest/gtest.h>

#include <string>

#include "checker_engine/checker_fixture.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

constexpr const char* kCaption = "VORN PRO - Invalid Work Directory";

class WorkDirectoryTest : public ::testing::Test, public CheckerFixture {};

// A root directory and a path in another letter case pass as well, and the empty event list shows
// that nothing was asked.
TEST_F(WorkDirectoryTest, ExistingDirectoryPassesUnchanged) {
  for (const char* directory : {"c:\\vorn\\work\\", "c:\\", "C:\\VORN\\"}) {
    // A fixture of its own for each case keeps settings and host events from carrying over.
    CheckerFixture fixture;
    fixture.MakeDirectory("C:\\VORN\\WORK");
    fixture.settings().work_directory = directory;
    EXPECT_TRUE(CheckWorkDirectory(fixture.context())) << directory;
    EXPECT_EQ(fixture.settings().work_directory, directory);
    EXPECT_TRUE(fixture.host().events().empty());
  }
}

// Both data and work are missing, so more than one step has to be created. The message drops the
// closing backslash, while the setting keeps it.
TEST_F(WorkDirectoryTest, YesCreatesTheWholePath) {
  settings().work_directory = "c:\\vorn\\data\\work\\";
  host().ExpectMessageBox(Answer::kYes, kCaption,
                          "VORN PRO was unable to locate the work directory c:\\vorn\\data\\work.  Do "
                          "you wish to create it?  Select yes to create it.  Select No to configure a "
                          "different directory.  Select Cancel to return to the VORN PRO main screen.");
  EXPECT_TRUE(CheckWorkDirectory(context()));
  EXPECT_TRUE(std::filesystem::is_directory(Host("C:\\VORN\\data\\work")));
  EXPECT_EQ(settings().work_directory, "c:\\vorn\\data\\work\\");
  const MessageBoxRequest box = host().boxes()[0].request;
  EXPECT_EQ(box.buttons, MessageButtons::kYesNoCancel);
  EXPECT_EQ(box.icon, MessageIcon::kExclamation);
  EXPECT_TRUE(box.owned);
  EXPECT_EQ(host().beeps(), std::vector<Beep>{Beep::kExclamation});
}

// WORK is a file, so nothing can be created below it. Yes therefore leads back to the same
// question, and only Cancel ends the loop, with the setting as it was.
TEST_F(WorkDirectoryTest, FailedCreationAsksAgain) {
  Write("C:\\VORN\\WORK", "a file where the directory should be");
  settings().work_directory = "c:\\vorn\\work\\sub\\";
  host().ExpectMessageBox(Answer::kYes, kCaption, "c:\\vorn\\work\\sub.");
  host().ExpectMessageBox(Answer::kCancel, kCaption, "c:\\vorn\\work\\sub.");
  EXPECT_FALSE(CheckWorkDirectory(context()));
  EXPECT_EQ(settings().work_directory, "c:\\vorn\\work\\sub\\");
}

TEST_F(WorkDirectoryTest, NoPicksAnotherDirectory) {
  struct Case {
    std::optional<std::string> picked;
    bool passes;
    const char* work_directory;
  };
  const Case cases[] = {
      {"D:\\OTHER", true, "D:\\OTHER\\"},
      {"D:\\", true, "D:\\"},
      {std::nullopt, false, "c:\\vorn\\work\\"},
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    fixture.host().ExpectMessageBox(Answer::kNo, kCaption);
    fixture.host().ExpectDirectory(c.picked);
    EXPECT_EQ(CheckWorkDirectory(fixture.context()), c.passes);
    EXPECT_EQ(fixture.settings().work_directory, c.work_directory);
    // The picker must be the last event, so no further question follows it; any other event type
    // gives a null pointer here.
    const auto* picker = std::get_if<DirectoryPickerEvent>(&fixture.host().events().back());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title, "Select directory");
    EXPECT_EQ(picker->initial_directory, "c:\\vorn\\work");
  }
}

TEST_F(WorkDirectoryTest, CancelFailsTheCheck) {
  host().ExpectMessageBox(Answer::kCancel, kCaption);
  EXPECT_FALSE(CheckWorkDirectory(context()));
  EXPECT_FALSE(Exists("C:\\VORN\\WORK"));
}

TEST_F(WorkDirectoryTest, CreateDirectoryPath) {
  struct Case {
    const char* path;
    bool created;
    const char* host_directory;  // what must exist afterwards
  };
  const Case cases[] = {
      {"C:\\ONE", true, "C:\\ONE"},
      {"C:\\A\\B\\C", true, "C:\\A\\B\\C"},
      {"c:\\vorn\\x\\y", true, "C:\\VORN\\x\\y"},  // existing parts found without regard to case
      {"C:\\FILE\\SUB", false, nullptr},            // a file is in the way
      {"E:\\X\\Y", false, nullptr},                 // drive not mapped
      {"X\\Y", false, nullptr},                     // no drive: only the one step is tried
      {"C:\\", true, "C:\\"},
  };
  for (const Case& c : cases) {
    CheckerFixture fixture;
    fixture.Write("C:\\FILE", "x");
    // Drive and directory are noted first because creating a path, even one that fails, must leave
    // both as they were.
    const int drive = fixture.machine().current_drive();
    const std::string current = fixture.machine().CurrentDirectory(drive);
    EXPECT_EQ(CreateDirectoryPath(fixture.machine(), c.path), c.created) << c.path;
    if (c.host_directory) {
      EXPECT_TRUE(std::filesystem::is_directory(fixture.Host(c.host_directory))) << c.path;
    }
    EXPECT_EQ(fixture.machine().current_drive(), drive);
    EXPECT_EQ(fixture.machine().CurrentDirectory(drive), current);
  }
}

}  // namespace
}  // namespace vorn
