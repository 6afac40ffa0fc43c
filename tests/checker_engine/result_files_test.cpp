#include "checker/engine/core/result_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "checker_engine/checker_fixture.h"
#include "platform/dos_path.h"

namespace vorn {
namespace {

using testing::CheckerFixture;

class ResultFilesTest : public ::testing::Test, public CheckerFixture {
 protected:
  // Makes one result file in C:\VORN\WORK, then has another program take, in lower case, the
  // name the namer would give later files further; the DOS path of that name.
  std::string NameTakenAfterTheFirst(unsigned further) {
    MakeDirectory("C:\\VORN\\WORK");
    settings().work_directory = "C:\\VORN\\WORK\\";
    int error = -1;
    const std::string first = MakeResultFileName(context(), error);
    EXPECT_EQ(error, 0);
    const unsigned number = std::stoul(first.substr(first.size() - 8, 4), nullptr, 16);
    char taken[16];
    std::snprintf(taken, sizeof taken, "~kor%04x.tmp", (number + further) & 0xFFFF);
    Write(std::string("C:\\VORN\\WORK\\") + taken, "another program's");
    // Its change may fall in the clock tick of the namer's own: make it tell.
    SetDate("C:\\VORN\\WORK", 2001, 2, 3, 4, 5);
    return std::string("C:\\VORN\\WORK\\") + taken;
  }
};

TEST_F(ResultFilesTest, NamesAreNewFilesInTheWorkDirectory) {
  MakeDirectory("C:\\VORN\\WORK");
  for (const char* work_directory : {"c:\\vorn\\work\\", "C:\\"}) {
    settings().work_directory = work_directory;
    int error = -1;
    const std::string first = MakeResultFileName(context(), error);
    EXPECT_EQ(error, 0);
    const std::string second = MakeResultFileName(context(), error);
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
      ASSERT_EQ(name.size(), std::string(work_directory).size() + 12) << name;
      EXPECT_EQ(name.rfind(work_directory, 0), 0u) << name;
      const std::string file = name.substr(std::string(work_directory).size());
      EXPECT_EQ(file.substr(0, 4), "~KOR") << name;
      EXPECT_EQ(file.substr(8), ".TMP") << name;
      EXPECT_EQ(file.substr(4, 4).find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
      EXPECT_TRUE(files().Stat(name).error == 0) << name;  // created, so the name stays ours
    }
  }
}

// The namer keeps the work directory's names between files; a name another program made, in
// another spelling, is seen once the directory's time says it changed.
TEST_F(ResultFilesTest, NameAnotherProgramTookInAnotherCaseIsPassedOver) {
  const std::string taken = NameTakenAfterTheFirst(1);
  int error = -1;
  const std::string second = MakeResultFileName(context(), error);
  ASSERT_EQ(error, 0);
  EXPECT_NE(second, ToUpperAscii(taken));
  EXPECT_EQ(Read(taken), "another program's");
}

// A result file made open is written through the descriptor of its making.
TEST_F(ResultFilesTest, FileMadeOpenIsWrittenWhereItsNameSays) {
  MakeDirectory("C:\\VORN\\WORK");
  settings().work_directory = "C:\\VORN\\WORK\\";
  int error = -1;
  ResultFile file;
  const std::string path = MakeResultFile(context(), file, error);
  ASSERT_EQ(error, 0);
  ASSERT_TRUE(file.is_open());
  EXPECT_EQ(Read(path), "");
  file.WriteRecord(4, 0, 0, 1, "text");
  EXPECT_EQ(file.length(), 14);
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Read(path), "4,0,0,1,text\r\n");
  EXPECT_NE(MakeResultFile(context(), file, error), path);
}

// Files made ahead are handed out in the order of their making, each new and open; those not
// handed out are deleted when the pass ends, as after a cancel, and making goes on as before.
TEST_F(ResultFilesTest, FilesMadeAheadAreHandedOutAndTheRestDeletedAtTheEnd) {
  MakeDirectory("C:\\VORN\\WORK");
  settings().work_directory = "C:\\VORN\\WORK\\";
  std::vector<std::string> made;
  {
    const ResultFilesAhead ahead(context(), 20);
    for (int file = 0; file < 3; ++file) {
      int error = -1;
      ResultFile result;
      made.push_back(MakeResultFile(context(), result, error));
      ASSERT_EQ(error, 0);
      ASSERT_TRUE(result.is_open());
      result.WriteRecord(file, 0, 0, 0, "ahead");
      ASSERT_EQ(result.Close(), 0);
      EXPECT_EQ(Read(made.back()), std::to_string(file) + ",0,0,0,ahead\r\n");
    }
  }
  std::vector<std::string> expected;
  for (const std::string& path : made) expected.push_back(DosFileName(path));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names("C:\\VORN\\WORK"), expected);
  int error = -1;
  const std::string after = MakeResultFileName(context(), error);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(std::count(made.begin(), made.end(), after), 0);
}

// Files made ahead and all handed out leave the namer where the helper left the directory:
// the files after them need no new reading of it, until another program changes it.
TEST_F(ResultFilesTest, FilesMadeAheadLeaveTheDirectoryKnown) {
  MakeDirectory("C:\\VORN\\WORK");
  settings().work_directory = "C:\\VORN\\WORK\\";
  std::vector<std::string> made;
  int error = -1;
  {
    const ResultFilesAhead ahead(context(), 4);
    for (int file = 0; file < 4; ++file) made.push_back(MakeResultFileName(context(), error));
  }
  const int read = machine().listings_read();
  made.push_back(MakeResultFileName(context(), error));
  ASSERT_EQ(error, 0);
  EXPECT_EQ(machine().listings_read(), read);
  const std::string last = made.back();
  std::sort(made.begin(), made.end());
  EXPECT_EQ(std::unique(made.begin(), made.end()), made.end());
  const unsigned number = std::stoul(last.substr(last.size() - 8, 4), nullptr, 16);
  char taken[16];
  std::snprintf(taken, sizeof taken, "~kor%04x.tmp", (number + 1) & 0xFFFF);
  Write(std::string("C:\\VORN\\WORK\\") + taken, "another program's");
  SetDate("C:\\VORN\\WORK", 2001, 2, 3, 4, 5);
  for (int file = 0; file < 3; ++file) {
    EXPECT_NE(MakeResultFileName(context(), error),
              ToUpperAscii(std::string("C:\\VORN\\WORK\\") + taken));
  }
}

// Files made ahead start from the directory as it is: a name another program took since the
// namer last looked, in another spelling, is passed over by them too.
TEST_F(ResultFilesTest, NameAnotherProgramTookIsPassedOverByFilesMadeAhead) {
  const std::string taken = NameTakenAfterTheFirst(5);
  const ResultFilesAhead ahead(context(), 10);
  int error = -1;
  for (int file = 0; file < 10; ++file) {
    const std::string made = MakeResultFileName(context(), error);
    ASSERT_EQ(error, 0);
    EXPECT_NE(made, ToUpperAscii(taken));
  }
  EXPECT_EQ(Read(taken), "another program's");
}

TEST_F(ResultFilesTest, MissingWorkDirectoryGivesNoName) {
  settings().work_directory = "c:\\nowhere\\";
  int error = 0;
  EXPECT_EQ(MakeResultFileName(context(), error), "");
  EXPECT_EQ(error, 3);
}

TEST_F(ResultFilesTest, RecordsAndOffsetsInTheFileAsWritten) {
  ResultFile file;
  ASSERT_EQ(file.Open(machine(), "C:\\R.TMP"), 0);
  EXPECT_EQ(file.length(), 0);
  file.WriteRecord(1, -1, 0, 2, "c:\\dos\\command.com");
  const long second = file.length();
  file.WriteRecord(2, 3, 65535, 19, "Expected: 54619, Actual size is different.");
  file.Write("\n");
  EXPECT_EQ(second, 29);
  ASSERT_EQ(file.Close(), 0);
  const std::string bytes = Read("C:\\R.TMP");
  EXPECT_EQ(bytes,
            "1,-1,0,2,c:\\dos\\command.com\r\n"
            "2,3,65535,19,Expected: 54619, Actual size is different.\r\n"
            "\r\n");
  EXPECT_EQ(file.length(), static_cast<long>(bytes.size()));
  EXPECT_EQ(file.Close(), 0);  // closing again is harmless
}

TEST_F(ResultFilesTest, ReopeningTruncates) {
  Write("C:\\R.TMP", "old records\r\n");
  ResultFile file;
  ASSERT_EQ(file.Open(machine(), "C:\\R.TMP"), 0);
  file.WriteRecord(7, 0, 0, 0, "x");
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(Read("C:\\R.TMP"), "7,0,0,0,x\r\n");
}

TEST_F(ResultFilesTest, FileThatCannotBeOpenedWritesNothing) {
  ResultFile file;
  EXPECT_EQ(file.Open(machine(), "E:\\R.TMP"), 15);
  EXPECT_NE(file.Open(machine(), "C:\\NOWHERE\\R.TMP"), 0);
  file.WriteRecord(1, 0, 0, 0, "lost");
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(file.length(), 0);
}

}  // namespace
}  // namespace vorn
