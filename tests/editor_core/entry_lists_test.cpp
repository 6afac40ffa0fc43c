/*
 * Checks the order in which entries are kept: InsertEntry puts a name into one of two sorted
 * lists, with or without a path, and CompareEntryNames decides which of two names comes first. The
 * insertion tests read back names or source lines, while the table calls the comparison directly
 * with names long enough to reach past its first block.
 */
#include "editor/core/entry_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace vorn {
namespace {

template <typename Entry>
std::vector<std::string> Names(const std::vector<Entry>& list) {
  std::vector<std::string> names;
  for (const Entry& entry : list) names.push_back(entry.name);
  return names;
}

MonitorEntry Named(std::string name, int line = 0) {
  MonitorEntry entry;
  entry.name = std::move(name);
  entry.source_line = line;
  return entry;
}

TEST(InsertEntry, SortsEachListAndPutsNamesWithABackslashApart) {
  EntryLists<MonitorEntry> lists;
  for (const char* name : {"HIMEM.SYS", "c:\\dos\\emm386.exe", "ansi.sys", "C:\\AUTOEXEC.BAT"}) {
    InsertEntry(lists, Named(name));
  }
  // The lists hold the names in small letters, whatever case was inserted.
  EXPECT_EQ(Names(lists.without_path), (std::vector<std::string>{"ansi.sys", "himem.sys"}));
  EXPECT_EQ(Names(lists.with_path),
            (std::vector<std::string>{"c:\\autoexec.bat", "c:\\dos\\emm386.exe"}));
}

TEST(InsertEntry, ComparesWithLettersFoldedToCapitals) {
  // '_' sorts after the capitals but before the small letters.
  EntryLists<MonitorEntry> lists;
  InsertEntry(lists, Named("a_b.sys"));
  InsertEntry(lists, Named("aab.sys"));
  InsertEntry(lists, Named("azb.sys"));
  EXPECT_EQ(Names(lists.without_path),
            (std::vector<std::string>{"aab.sys", "azb.sys", "a_b.sys"}));
}

TEST(InsertEntry, PlacesAnEqualNameAfterEveryEntryOfThatName) {
  EntryLists<MonitorEntry> lists;
  for (int line : {1, 2, 3}) InsertEntry(lists, Named("b.sys", line));
  InsertEntry(lists, Named("a.sys", 4));
  InsertEntry(lists, Named("b.sys", 5));
  InsertEntry(lists, Named("c.sys", 6));
  std::vector<int> lines;
  for (const MonitorEntry& entry : lists.without_path) lines.push_back(entry.source_line);
  EXPECT_EQ(lines, (std::vector<int>{4, 1, 2, 3, 5, 6}));
}

// Long names, which are compared eight bytes at a time while they are the same: a difference
// of case only, or one that lies in a later block, a block's last byte or the tail after it.
struct NameOrder {
  const char* a;
  const char* b;
  int order;  // of a against b
};

class CompareEntryNamesTest : public ::testing::TestWithParam<NameOrder> {};

TEST_P(CompareEntryNamesTest, FoldsLettersToCapitalsWhereverTheNamesDiffer) {
  const NameOrder& c = GetParam();
  EXPECT_EQ(CompareEntryNames(c.a, c.b), c.order);
  // Swapping the names must give the exact negative, so the result is held to -1, 0 or 1 and not
  // just to a sign.
  EXPECT_EQ(CompareEntryNames(c.b, c.a), -c.order);
}

// In prog00003 against prog00010 the second block differs in its last two bytes, and the earlier
// one decides: 0 before 1 gives -1, although 3 is greater than 0. In abcdefg_ against abcdefgz the
// eighth byte decides, where '_' follows the folded 'Z'.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareEntryNamesTest,
    ::testing::Values(NameOrder{"c:\\windows\\win.ini", "C:\\WINDOWS\\WIN.INI", 0},
                    NameOrder{"c:\\WINDOWS\\a.ini", "C:\\windows\\b.ini", -1},
                    NameOrder{"c:\\windows\\a.ini", "c:\\windows\\a.ini.bak", -1},
                    NameOrder{"c:\\windowz", "c:\\windowsz", 1},
                    NameOrder{"c:\\windows\\a_b.ini", "c:\\windows\\aZb.ini", 1},
                    NameOrder{"c:\\app\\prog00003.exe", "c:\\app\\prog00010.exe", -1},
                    NameOrder{"abcdefg_", "abcdefgz", 1},
                    NameOrder{"abcdefgh", "ABCDEFGH", 0}),
    [](const ::testing::TestParamInfo<NameOrder>& info) {
      return test::CaseName(info, info.param.a, info.param.b);
    });

}  // namespace
}  // namespace vorn
