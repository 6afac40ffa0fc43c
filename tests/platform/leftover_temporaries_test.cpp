#include "platform/leftover_temporaries.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_services.h"
#include "platform/safe_write.h"
#include "platform/scratch_machine.h"
#include "platform/temporary_names.h"

namespace vorn {
namespace {

// The records of this test live in its scratch directory, not in the user's home.
class LeftoverTemporariesTest : public ::testing::Test {
 protected:
  LeftoverTemporariesTest() {
    ::setenv("XDG_STATE_HOME", (scratch_.scratch().path() / "state").c_str(), 1);
    scratch_.MakeDirectory("C:\\WORK");
    scratch_.MakeDirectory("C:\\VORN");
  }
  ~LeftoverTemporariesTest() override { ::unsetenv("XDG_STATE_HOME"); }

  // A run that makes two DOS temporary files, one in the work directory and one beside the
  // logs, and is killed in the middle of a safe write of VORN.INI. Returns its pid.
  pid_t KilledRun() {
    const pid_t child = ::fork();
    if (child == 0) {
      FileServices files(scratch_.machine());
      files.GetTempFileName("C:\\WORK", "kor");
      files.GetTempFileName("C:\\VORN", "kor");
      SafeWriteSteps steps = SafeWriteSteps::Real();
      steps.rename = [](const char*, const char*) { return ::kill(::getpid(), SIGKILL); };
      SafeWriteFile(scratch_.Host("C:\\VORN\\VORN.INI"), "[general]\r\n", steps);
      std::_Exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return child;
  }

  std::vector<std::string> Names(std::string_view dos_directory) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_.Host(dos_directory))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<std::filesystem::path> Directories() const {
    return {scratch_.Host("C:\\WORK"), scratch_.Host("C:\\VORN")};
  }

  testing::ScratchMachine scratch_;
};

TEST_F(LeftoverTemporariesTest, ANextStartRemovesWhatAKilledRunLeft) {
  KilledRun();
  ASSERT_EQ(Names("C:\\WORK").size(), 1u);
  ASSERT_EQ(Names("C:\\VORN").size(), 2u);  // a DOS temporary file and the safe write's

  EXPECT_EQ(RemoveLeftoverTemporaries(Directories()), 3);
  EXPECT_TRUE(Names("C:\\WORK").empty());
  EXPECT_TRUE(Names("C:\\VORN").empty());
  EXPECT_EQ(RemoveLeftoverTemporaries(Directories()), 0);
}

TEST_F(LeftoverTemporariesTest, LeavesEverybodyElsesFiles) {
  const pid_t dead = KilledRun();
  // The killed run's DOS temporary file was replaced by another program's file of that name.
  const std::string taken = Names("C:\\WORK")[0];
  // (made before the old one goes, so that it cannot get the old one's inode).
  scratch_.Write("C:\\WORK\\NEW", "another program's");
  std::filesystem::rename(scratch_.Host("C:\\WORK\\NEW"), scratch_.Host("C:\\WORK\\" + taken));
  // Files no record names, a live writer's, a backup copy, another user's.
  scratch_.Write("C:\\WORK\\~KOR0001.TMP", "not recorded");
  const std::string live = SafeWriteTemporaryName("VORN.INI", ::getpid(), 1);
  const std::string backup = SafeWriteBackupName("VORN.INI", dead, 2);
  const std::string foreign = SafeWriteTemporaryName("VORN.CFG", dead, 3);
  scratch_.Write("C:\\VORN\\" + live, "x");
  scratch_.Write("C:\\VORN\\" + backup, "the only whole copy");
  scratch_.Write("C:\\VORN\\" + foreign, "x");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(scratch_.Host("C:\\VORN\\" + foreign).c_str(), 4242, 4242), 0);
  }
  const std::vector<std::string> kept_work = Names("C:\\WORK");

  const int removed = RemoveLeftoverTemporaries(Directories());

  EXPECT_EQ(Names("C:\\WORK"), kept_work);
  const std::vector<std::string> vorn = Names("C:\\VORN");
  EXPECT_NE(std::find(vorn.begin(), vorn.end(), live), vorn.end());
  EXPECT_NE(std::find(vorn.begin(), vorn.end(), backup), vorn.end());
  EXPECT_EQ(std::find(vorn.begin(), vorn.end(), foreign) != vorn.end(), ::geteuid() == 0);
  // The killed run's two in C:\VORN, and the planted one of a dead pid where it is ours.
  EXPECT_EQ(removed, ::geteuid() == 0 ? 2 : 3);
}

TEST(TemporaryNamesTest, OnlyASafeWritesTemporaryNameNamesItsWriter) {
  EXPECT_EQ(SafeWriteTemporaryOwner(SafeWriteTemporaryName("VORN.INI", 1234, 0xabcdef01)), 1234);
  EXPECT_EQ(SafeWriteTemporaryOwner(SafeWriteTemporaryName("a.~vorn9.00000000~", 77, 5)), 77);
  for (const std::string& name :
       {SafeWriteBackupName("VORN.INI", 1234, 1), std::string(".VORN.INI.12345678~"),
        std::string("VORN.INI.~vorn12.12345678~"), std::string(".VORN.INI.~vorn.12345678~"),
        std::string(".VORN.INI.~vorn12.1234567~"), std::string("~KOR0001.TMP")}) {
    EXPECT_FALSE(SafeWriteTemporaryOwner(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace vorn
