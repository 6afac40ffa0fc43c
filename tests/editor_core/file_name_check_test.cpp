/*
 * Checks the numbers that the name checks give for DOS names, where 0 means that the name is
 * accepted. CheckPathName is run over two tables, once with its flag set for a path that ends in a
 * file name and once without, and CheckPlainFileName has a table of its own. The same text can get
 * different numbers from them, so each table states its own expectations. FindBadNameCharacter is
 * tested directly for the characters it lets through.
 */
#include "editor/core/file_name_check.h"

#include <gtest/gtest.h>

#include <string>
#include "support/case_name.h"

namespace vorn {
namespace {

struct NameCase {
  std::string text;
  int expected;
};

class PathWithFile : public ::testing::TestWithParam<NameCase> {};

TEST_P(PathWithFile, GivesItsNumber) {
  EXPECT_EQ(CheckPathName(GetParam().text, true), GetParam().expected) << GetParam().text;
}

// The number depends on the part at fault: a blank gives 631 in the name, 634 in the extension and
// 630 in a directory, while a wildcard gives 632 in all three. A blank before a drive gives 635,
// the number of a drive without its backslash. An empty text is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, PathWithFile,
    ::testing::Values(NameCase{"", 0}, NameCase{"AUTOEXEC.BAT", 0}, NameCase{"C:\\CONFIG.SYS", 0},
                      NameCase{"c:\\dos\\himem.sys", 0}, NameCase{"\\DOS\\X.EXE", 0},
                      NameCase{"C:CONFIG.SYS", 635}, NameCase{"A:AUTOEXEC.BAT", 635},
                      NameCase{"DOS\\X.EXE", 636}, NameCase{"C:\\DOS\\\\X.EXE", 629},
                      NameCase{"ABCDEFGHI.SYS", 623}, NameCase{"CONFIG.SYSX", 624},
                      NameCase{"*.BAT", 632}, NameCase{"AUTO?.BAT", 632},
                      NameCase{"CONFIG.SY*", 632}, NameCase{"CONFIG.S Y", 634},
                      NameCase{"C:\\DOS\\", 622}, NameCase{"AB CD.BAT", 631},
                      NameCase{"NET.WORK.DRV", 631},
                      NameCase{"C:\\ABCDEFGHIJKL\\A.B", 0},       // 12 characters, no dot
                      NameCase{"\\ABCDEFGHIJKL.X\\A.B", 628},     // 15 with its backslash
                      NameCase{"C:\\ABCDEFGHI.X\\A.B", 628},      // 9 before the dot
                      NameCase{"C:\\WINDOWS.OLDX\\A.B", 633}, NameCase{"C:\\DO*S\\A.B", 632},
                      NameCase{"C:\\DO S\\A.B", 630}, NameCase{" CONFIG.SYS", 631},
                      NameCase{" C:\\AUTOEXEC.BAT", 635}, NameCase{"\\A.B ", 634}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.text, p.expected);
    });

// The start has 12 characters, six directories of 9 bring it to 66, and the last part adds 13,
// which makes 79. The extra X also makes the extension four letters long, which gives 624 in a
// short path, so 626 shows that the total length takes precedence.
TEST(CheckPathName, MeasuresTheWholeText) {
  // 79 characters: the drive, the longest directory DOS keeps (65) and an 8.3 name.
  std::string path = "C:\\ABCDEFGHI";
  for (int i = 0; i < 6; ++i) path += "\\ABCDEFGH";
  path += "\\ABCDEFGH.BAT";
  ASSERT_EQ(path.size(), 79u);
  EXPECT_EQ(CheckPathName(path, true), 0);
  EXPECT_EQ(CheckPathName(path + "X", true), 626);
}

class PathWithoutFile : public ::testing::TestWithParam<NameCase> {};

TEST_P(PathWithoutFile, GivesItsNumber) {
  EXPECT_EQ(CheckPathName(GetParam().text, false), GetParam().expected) << GetParam().text;
}

// Here the last part is a directory, so a closing backslash gives 625 and not the 622 of a missing
// file name; only the root may keep it. A single relative name passes, but two joined by a
// backslash give 636.
INSTANTIATE_TEST_SUITE_P(Table, PathWithoutFile,
                         ::testing::Values(NameCase{"C:\\DOS", 0}, NameCase{"C:\\DOS\\", 625},
                                           NameCase{"C:\\", 0}, NameCase{"DOS", 0},
                                           NameCase{"\\NET\\BIN", 0}, NameCase{"DOS\\BIN", 636},
                                           NameCase{"C:\\A\\\\B", 629}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.text, p.expected);
    });

class PlainFileName : public ::testing::TestWithParam<NameCase> {};

TEST_P(PlainFileName, GivesItsNumber) {
  EXPECT_EQ(CheckPlainFileName(GetParam().text), GetParam().expected) << GetParam().text;
}

// A drive or backslash counts as a bad character here and gives 631. A leading blank has its own
// number, 641, where CheckPathName gives 631.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainFileName,
    ::testing::Values(NameCase{"", 0}, NameCase{"NETWORK.DRV", 0}, NameCase{"NETWORK", 0},
                      NameCase{"C:\\NET\\NETWORK.DRV", 631}, NameCase{"NET.WORK.DRV", 631},
                      NameCase{" NETWORK.DRV", 641}, NameCase{"NETWORKS1.DRV", 623},
                      NameCase{"NETWORK.DRVS", 624}, NameCase{"NET*.DRV", 632},
                      NameCase{"NETWORK.D?V", 632}, NameCase{"NETWORK.D V", 634},
                      NameCase{".DRV", 622}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.text, p.expected);
    });

// The answer is the offending character itself, or 0 if there is none. The flag marks a directory
// and admits the backslash and the dot; a byte above 127 is refused.
TEST(FindBadNameCharacter, AllowsTheDosPunctuationAndInDirectoriesBackslashAndDot) {
  EXPECT_EQ(FindBadNameCharacter("AZaz09~`!@#$%^&()_-{}'", false), 0);
  EXPECT_EQ(FindBadNameCharacter("A.B", false), '.');
  EXPECT_EQ(FindBadNameCharacter("\\A.B", true), 0);
  EXPECT_EQ(FindBadNameCharacter("A B", true), ' ');
  EXPECT_EQ(FindBadNameCharacter("A+B", false), '+');
  EXPECT_EQ(FindBadNameCharacter("\xE4", false), '\xE4');
}

}  // namespace
}  // namespace vorn
