/*
 * Checks how name lists are taken out of record files: which heading and markers open and close a
 * block, how a line becomes a lower-cased name, and how the memory block holding the names grows.
 * The tests write text through the fixture, read it back in a given record list format and flatten
 * the result into a vector of strings to compare. The out-of-memory tests steer the allocator
 * through its failure seam and script the host's answer to the message box, so both must be set
 * before the read starts.
 */
#include "checker/engine/environment/name_list_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "checker/engine/core/memory_allocator.h"
#include "loading_fixture.h"

namespace vorn {
namespace {

using testing::LoadingMachine;
using testing::StrictHost;

constexpr const char* kFile = "C:\\KOR\\TEST.KOR";

class NameListReaderTest : public ::testing::Test {
 protected:
  // The names read from the file, or nullopt when the reader gave nothing.
  std::optional<std::vector<std::string>> Read(const std::string& text,
                                               const RecordListFormat& format) {
    fixture_.Write(kFile, text);
    return NamesOf(ReadNameList(fixture_.machine(), allocator_, kFile, format));
  }
  // As Read, checking that reading the same bytes in memory agrees.
  std::optional<std::vector<std::string>> ReadFileAndText(const std::string& text,
                                                          const RecordListFormat& format) {
    const std::optional<std::vector<std::string>> names = Read(text, format);
    // The version cases go through here, so the file reader and the in-memory reader cannot drift
    // apart on line splitting, markers or the nothing-found result.
    EXPECT_EQ(NamesOf(ReadNameListFromText(allocator_, text, format)), names);
    return names;
  }
  static std::optional<std::vector<std::string>> NamesOf(const std::optional<NameList>& list) {
    if (!list) return std::nullopt;
    std::vector<std::string> names;
    list->ForEach([&](std::string_view name) { names.emplace_back(name); });
    // Any test that flattens a list also checks here that the stored count agrees with the names
    // ForEach visits.
    EXPECT_EQ(list->count(), static_cast<int>(names.size()));
    return names;
  }

  LoadingMachine fixture_;
  // host_ must stay declared before allocator_: members are constructed in declaration order, and
  // the allocator is given the host.
  StrictHost host_;
  MemoryAllocator allocator_{host_, "out of memory"};
};

using Names = std::vector<std::string>;

struct ListCase {
  const char* name;
  std::string text;
  // A block without a single name expects nullopt too, not an empty vector.
  std::optional<Names> names;
};

class VersionListTest : public NameListReaderTest,
                        public ::testing::WithParamInterface<ListCase> {};

TEST_P(VersionListTest, ReadsTheNames) {
  EXPECT_EQ(ReadFileAndText(GetParam().text, kVersionRecordList), GetParam().names);
}

// Three characters more than the 127 that one piece of a line holds, so the reader delivers 127
// and then 3.
const std::string kLong(130, 'a');

// The rows pin exact edge behaviour. An empty line gives no name, while a line holding one blank
// gives an empty name because the text is cut at the blank. "FS_END " with a trailing blank is not
// the end marker and becomes the name "fs_end", whereas "[FILES1] ; versions" still counts as the
// heading. A line of exactly 127 characters leaves an empty remainder, which is skipped like an
// empty line, so one name results. Bytes such as C1 and DA keep their value when letters are
// lower-cased.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionListTest,
    ::testing::Values(
        ListCase{"plain",
                 "[GENERAL]\r\nKOR_NAME=x\r\n[FILES1]\r\nENABLED=1\r\nFS_BEGIN\r\n"
                 "COMMAND.COM= 1, 0, 0, 54619, 2\r\nc:\\dos\\himem.sys= 0, 0, 0\r\nFS_END\r\n \r\n",
                 Names{"command.com", "c:\\dos\\himem.sys"}},
        ListCase{"names cut at blank, equals sign or tab",
                 "[FILES1]\nFS_BEGIN\nA.EXE = 1\nB.EXE=1\nC.EXE\t1\nD E.EXE\nFS_END\n",
                 Names{"a.exe", "b.exe", "c.exe", "d"}},
        ListCase{"comments and empty lines skipped, a blank line is a name",
                 "[FILES1]\nFS_BEGIN\n;X.EXE\n\nY.EXE\n \nFS_END\n", Names{"y.exe", ""}},
        ListCase{"markers compared as whole lines without regard to case",
                 "[files1]\nFS_BEGIN_X\n FS_BEGIN\nfs_begin\nA\nFS_END \nfs_end\nB\n",
                 Names{"a", "fs_end"}},
        ListCase{"only the ASCII letters of names of any length lower-cased",
                 "[FILES1]\nFS_BEGIN\nZ\n@AZ[\nABCDEFGH\n\xC1Z\xDA`{@[.EXE\n"
                 "ABCDEFGHIJKLMNOPQRSTUVWXYZ\nFS_END\n",
                 Names{"z", "@az[", "abcdefgh", "\xC1z\xDA`{@[.exe", "abcdefghijklmnopqrstuvwxyz"}},
        ListCase{"heading matched over its length", "[FILES1] ; versions\nFS_BEGIN\nA\nFS_END\n",
                 Names{"a"}},
        ListCase{"begin marker found in a later section",
                 "[FILES1]\nENABLED=1\n[MONITOR1]\nFS_BEGIN\nLATER.EXE\nFS_END\n",
                 Names{"later.exe"}},
        ListCase{"no end marker: the list runs to the end of the file", "[FILES1]\nFS_BEGIN\nA\nB",
                 Names{"a", "b"}},
        ListCase{"a line of 130 characters arrives as two names",
                 "[FILES1]\nFS_BEGIN\n" + kLong + "\nFS_END\n",
                 Names{std::string(127, 'a'), "aaa"}},
        ListCase{"a line of 127 characters is followed by an empty piece",
                 "[FILES1]\nFS_BEGIN\n" + std::string(127, 'b') + "\nFS_END\n",
                 Names{std::string(127, 'b')}},
        ListCase{"no section", "[FILES2]\nFS_BEGIN\nA\nFS_END\n", std::nullopt},
        ListCase{"no begin marker", "[FILES1]\nA\nFS_END\n", std::nullopt},
        ListCase{"no names", "[FILES1]\nFS_BEGIN\n;only a comment\nFS_END\n", std::nullopt}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a case name and needs the names
      // to be unique, so two descriptions that differ only in punctuation would collide. The cast
      // keeps isalnum within its defined range for negative char values.
      std::string name;
      for (char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST_F(NameListReaderTest, ValidationNamesAreTheSixthFieldOfTheFileRecords) {
  // The record number is compared as a number: 010 counts as 10, while 100 does not. The name is
  // cut at a blank as in the other lists, so "sys tem.ini" gives "sys". The long record has 11
  // characters before its 120 X's and the name still arrives whole, so the 127-character limit of
  // the version lists does not apply here.
  const std::string text =
      "[VALIDATE1]\nENABLED=1\nVA_BEGINX\n10|r|2|0|0|BEFORE.SYS|0|\nVA_BEGIN\n"
      "10|r|2|0|0|CONFIG.SYS|0|0|0|0|\n"
      "20\n"
      "30|r|2|0|2|HIMEM.SYS|\n"
      "40|r|2|0|2|0|k|/X|a|0|0|0|0|\n"
      "\n"
      " 10|o|1|0|0|C:\\WINDOWS\\WIN.INI|0|0|0|0|\n"
      "garbage\n"
      "010|o|1|0|0|sys tem.ini|0|\n"
      "100|r|2|0|0|NOT.ME|0|\n"
      ";10|r|2|0|0|COMMENT.SYS|0|\n"
      "10|r|2|0|0|" + std::string(120, 'X') + "|0|10|r|2|0|0|TAIL.SYS|\n"
      "10|r|2|0||AUTOEXEC.BAT|\n"
      "10|r|2|0||AUTOEXEC.BAT|0|0|0|0|\n"
      "10|r|2|0|0|\n"
      "VA_END\n"
      "10|r|2|0|0|AFTER.SYS|0|\n";
  fixture_.Write(kFile, text);
  // Only lines the validation takes for file records give names: a line that begins with a
  // blank, a stray line or a record of no known kind is passed over, the tail of a long line
  // is no record, and the block begins at the line that is VA_BEGIN as a whole. With the
  // empty fifth field collapsed, AUTOEXEC.BAT is the fifth field: the record gives no name,
  // or the field after it when there is one.
  EXPECT_EQ(NamesOf(ReadValidationNames(fixture_.machine(), allocator_, kFile)),
            (Names{"config.sys", "sys", std::string(120, 'x'), "0"}));
}

TEST_F(NameListReaderTest, AFileThatCannotBeOpenedGivesNothing) {
  EXPECT_FALSE(ReadNameList(fixture_.machine(), allocator_, "C:\\NONE\\X.KOR", kMonitorRecordList));
  EXPECT_FALSE(ReadNameList(fixture_.machine(), allocator_, "Q:\\X.KOR", kMonitorRecordList));
  // A file that cannot be opened is an ordinary result: the reader returns nothing and the host
  // sees no event.
  EXPECT_TRUE(host_.events().empty());
}

TEST_F(NameListReaderTest, TheNamesBlockStartsAt2048BytesAndDoubles) {
  std::string text = "[MONITOR1]\nMN_BEGIN\n";
  Names expected;
  for (int i = 0; i < 500; ++i) {
    expected.push_back("file" + std::to_string(i) + ".txt");
    text += "FILE" + std::to_string(i) + ".TXT\n";
  }
  text += "MN_END\n";
  int attempts = 0;
  // The seam is asked at each allocation attempt and fails it by returning true; here it only
  // counts.
  allocator_.SetFailureSeam([&] {
    ++attempts;
    return false;
  });
  EXPECT_EQ(Read(text, kMonitorRecordList), expected);
  // 5890 bytes of names and NULs: the first block of 2048 bytes, then 4096 and 8192.
  EXPECT_EQ(attempts, 3);
}

TEST_F(NameListReaderTest, FailingToGrowAfterCancelGivesNothing) {
  std::string text = "[MONITOR1]\nMN_BEGIN\n";
  // These names need 10*10 + 90*11 + 200*12 = 3490 bytes with their NULs. That is more than 2048
  // and less than 4096, so exactly one growth happens and attempt 2 is that growth.
  for (int i = 0; i < 300; ++i) text += "FILE" + std::to_string(i) + ".TXT\n";
  text += "MN_END\n";
  int attempt = 0;
  allocator_.SetFailureSeam([&] { return ++attempt == 2; });
  host_.ExpectMessageBox(Answer::kCancel, "", "out of memory");
  // The names already read into the first block are given up as well; the caller never gets a
  // shortened list.
  EXPECT_EQ(Read(text, kMonitorRecordList), std::nullopt);
  // Shows that the message box really came up and used the scripted answer.
  EXPECT_EQ(host_.unused_answers(), 0u);
}

TEST_F(NameListReaderTest, RetryAfterAFailedGrowthKeepsEveryName) {
  std::string text = "[MONITOR1]\nMN_BEGIN\n";
  for (int i = 0; i < 300; ++i) text += "FILE" + std::to_string(i) + ".TXT\n";
  text += "MN_END\n";
  int attempt = 0;
  // Only attempt 2 fails, so the attempt made after Retry succeeds. The names gathered before the
  // failure must survive it, which the count of 300 and the last name confirm.
  allocator_.SetFailureSeam([&] { return ++attempt == 2; });
  host_.ExpectMessageBox(Answer::kRetry);
  const std::optional<Names> names = Read(text, kMonitorRecordList);
  ASSERT_TRUE(names);
  EXPECT_EQ(names->size(), 300u);
  EXPECT_EQ(names->back(), "file299.txt");
}

}  // namespace
}  // namespace vorn
