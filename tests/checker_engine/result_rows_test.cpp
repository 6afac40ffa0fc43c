// The result views' rows: file lists, the merged and ordered tables read from the result
// files, and the status-line texts.
#include "checker/engine/results/result_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checker_engine/checker_fixture.h"
#include "platform/text_file.h"

namespace vorn::testing {
namespace {

constexpr std::string_view kResults = "C:\\WORK\\~KOR0001.TMP";

class ResultRowsTest : public CheckerFixture, public ::testing::Test {
 protected:
  // Two configured files give the tests two valid environment indexes: 0 stands for ONE.KOR and 1
  // for TWO.KOR. An index such as 5 lies outside the list.
  ResultRowsTest() {
    for (const char* path : {"C:\\KOR\\ONE.KOR", "C:\\KOR\\TWO.KOR"}) {
      ConfiguredEnvironmentFile file;
      file.path = path;
      settings().environment_files.push_back(file);
    }
  }

  // Writes blocks of records (each block followed by an empty line, CR LF line ends) and
  // returns the offset each block starts at.
  std::vector<std::int32_t> WriteResults(const std::vector<std::string>& blocks) {
    std::string file;
    std::vector<std::int32_t> offsets;
    for (const std::string& block : blocks) {
      // The offset is taken before the block is appended, so it is the position of the block's
      // first byte.
      offsets.push_back(static_cast<std::int32_t>(file.size()));
      // The added line feed makes the empty line that ends the block. The conversion comes before
      // the size is next read, so later offsets count the CR bytes too.
      file += ToDosText(block + "\n");
    }
    Write(kResults, file);
    return offsets;
  }

  static std::vector<std::string> Texts(const std::vector<ResultRow>& rows) {
    std::vector<std::string> texts;
    for (const ResultRow& row : rows) texts.push_back(row.text);
    return texts;
  }
};

TEST_F(ResultRowsTest, ValidationTableMergesTheDuplicateChainInViewOrder) {
  const std::vector<std::int32_t> offsets = WriteResults({
      "5,-1,0,0,FILES=30\n"
      "5,1,2,0,'files' not in range '40'..'99'.\n"
      "-1,-1,0,0,LASTDRIVE\n"
      "-1,3,0,0,Required line not found.\n"
      "3,-1,0,0,BUFFERS=20\n"
      "3,0,0,0,'buffers' is greater than '14'.\n",
      "5,-1,0,1,FILES=30\n"
      "5,2,7,1,'NOEMS' not allowed.\n"
      "5,0,0,1,'files' is defined.\n",
  });
  ValidationEntry first;
  first.path = "c:\\config.sys";
  first.result_offset = offsets[0];
  ValidationEntry second;
  second.path = "c:\\config.sys";
  second.result_offset = offsets[1];
  second.primary = &first;
  // The table follows this link from the first entry to the second, which is how the second
  // block's records get into the first entry's table.
  first.duplicate_link = &second;

  const std::vector<ResultRow> rows = ResultTableRows(machine(), context().strings, kResults, first);
  EXPECT_EQ(Texts(rows), (std::vector<std::string>{
                             "c:\\config.sys",
                             " ",
                             "Line ?????:\tLASTDRIVE",
                             " \tCritical:\tRequired line not found.",
                             "Line 00003:\tBUFFERS=20",
                             " \tOK:\t'buffers' is greater than '14'.",
                             "Line 00005:\tFILES=30",
                             " \tError:\t'NOEMS' not allowed.",
                             " \tWarning:\t'files' not in range '40'..'99'.",
                             " \tOK:\t'files' is defined.",
                         }));
  // Row 7 is the 'NOEMS' finding, written as 5,2,7,1. Its level, message number and environment
  // index must survive the merge, because the extended message is looked up from them later.
  EXPECT_EQ(rows[7].level, 2);
  EXPECT_EQ(rows[7].message, 7u);
  EXPECT_EQ(rows[7].environment_index, 1);
  // The path row comes from the entry and not from a record, so it is no finding and has no
  // environment file, shown by -1.
  EXPECT_FALSE(rows[0].finding());
  EXPECT_EQ(rows[0].environment_index, -1);

  // The second entry's own table starts at its block and has no chain after it.
  EXPECT_EQ(ResultTableRows(machine(), context().strings, kResults, second).size(), 5u);
}

// The record "2,1,0,0" has no text field and ends the block, so the well-formed record after it is
// not shown. The overlong first line loses its tail, but the tail is not taken for a record of its
// own: the next row is the finding that follows it.
TEST_F(ResultRowsTest, BlockEndsAtAnEmptyOrMalformedLineAndLongLinesAreCut) {
  const std::string long_text(200, 'x');
  const std::vector<std::int32_t> offsets = WriteResults({
      "1,-1,0,0," + long_text + "\n"
      "1,1,0,0,after the long line\n"
      "2,1,0,0\n"
      "3,1,0,0,never read\n",
  });
  ValidationEntry entry;
  entry.path = "c:\\autoexec.bat";
  entry.result_offset = offsets[0];
  const std::vector<std::string> texts =
      Texts(ResultTableRows(machine(), context().strings, kResults, entry));
  ASSERT_EQ(texts.size(), 4u);
  // The cut applies to the whole record at 127 characters. The leading "1,-1,0,0," takes 9 of
  // them, which leaves 118 of the 200 x characters.
  EXPECT_EQ(texts[2], "Line 00001:\t" + long_text.substr(0, 127 - 9));
  EXPECT_EQ(texts[3], " \tWarning:\tafter the long line");

  // A result file that is not there shows the path and the blank row.
  EXPECT_EQ(ResultTableRows(machine(), context().strings, "C:\\WORK\\NONE.TMP", entry).size(), 2u);
}

TEST_F(ResultRowsTest, VersionTableShowsHeadingsAsTheirText) {
  const std::vector<std::int32_t> offsets = WriteResults({
      "2,-1,0,0,Size: 99\n"
      "2,1,0,0,Expected: 100, Actual size is different.\n"
      "3,-1,0,0,Datestamp: 09-30-93 06:20\n"
      "3,7,0,0,Expected: 09-30-94 06:20, Actual datestamp is lower.\n",
  });
  VersionEntry entry;
  entry.path = "c:\\dos\\himem.sys";
  entry.result_offset = offsets[0];
  EXPECT_EQ(Texts(ResultTableRows(machine(), context().strings, kResults, entry)),
            (std::vector<std::string>{
                "c:\\dos\\himem.sys",
                " ",
                "Size: 99",
                " \tWarning:\tExpected: 100, Actual size is different.",
                "Datestamp: 09-30-93 06:20",
                " \t7:\tExpected: 09-30-94 06:20, Actual datestamp is lower.",
            }));
}

TEST_F(ResultRowsTest, OneKeptReaderGivesEveryTableAsAReaderOfItsOwn) {
  // Blocks far apart, so that going back and forth leaves the block the reader holds, and a
  // last record without its line end.
  std::vector<std::string> blocks;
  // Each block holds 60 records of roughly 27 bytes, about 1,600 bytes, so the 40 blocks spread
  // over some 60 KB.
  for (int block = 0; block < 40; ++block) {
    std::string records;
    for (int line = 0; line < 60; ++line) {
      records += std::to_string(line) + ",1,0,0,block " + std::to_string(block) + " finding\n";
    }
    blocks.push_back(records);
  }
  const std::vector<std::int32_t> offsets = WriteResults(blocks);
  const std::string unended = "1,2,0,0,unended";
  const std::string text = Read(kResults);
  Write(kResults, text + unended);
  // The vector gets its full size at once, because a pointer to one of its elements is stored
  // below and growth would invalidate it. The two extra entries are for the odd offsets.
  std::vector<ValidationEntry> entries(offsets.size() + 2);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    entries[i].path = "c:\file" + std::to_string(i);
    // 17 and 40 share no factor, so each block is visited once but out of order: 0, 17, 34, 11, 28
    // and so on. The reader has to jump both forwards and backwards.
    entries[i].result_offset = offsets[(i * 17) % offsets.size()];
  }
  // A negative offset points at no block. The check is that the kept reader and a fresh one give
  // the same rows for it.
  entries[offsets.size()].result_offset = -5;
  // The old length of the file is exactly where the appended record without a line end begins.
  entries[offsets.size() + 1].result_offset = static_cast<std::int32_t>(text.size());
  // Entry 3 starts at block 11 (3 * 17 = 51, less 40), and its chain leads on to the last record,
  // so one table needs two distant places in the file.
  entries[3].duplicate_link = &entries[offsets.size() + 1];

  ResultFileReader kept(machine(), kResults);
  // The same reader serves every entry in turn, so anything left over from one table would show as
  // a difference in the next.
  for (const ValidationEntry& entry : entries) {
    EXPECT_EQ(Texts(ResultTableRows(context().strings, kept, entry)),
              Texts(ResultTableRows(machine(), context().strings, kResults, entry)))
        << entry.result_offset;
  }
  const std::vector<std::string> chained = Texts(ResultTableRecords(kept, entries[3]));
  // Exactly one such row shows both that a record ended by the end of the file is read and that
  // the chain adds it a single time.
  EXPECT_EQ(std::count(chained.begin(), chained.end(), "unended"), 1);

  ResultFileReader missing(machine(), "C:\\WORK\\NONE.TMP");
  EXPECT_EQ(ResultTableRows(context().strings, missing, entries[0]).size(), 2u);
}

// An entry with a primary is a duplicate and is left out of the list. The further copies of an
// entry are listed directly after it, so the two rows here are the first entry and its copy.
TEST_F(ResultRowsTest, FileListsShowPrimaryEntriesAndVersionCopies) {
  VersionList versions;
  Group<VersionEntry> group;
  group.entries.resize(2);
  group.entries[0].path = "c:\\windows\\system\\vbrun300.dll";
  group.entries[0].level = 0;
  group.entries[0].next_copy = std::make_unique<VersionEntry>();
  group.entries[0].next_copy->path = "c:\\office\\vbrun300.dll";
  group.entries[0].next_copy->level = 2;
  group.entries[1].path = "c:\\windows\\system\\vbrun300.dll";
  Group<VersionEntry>& appended = versions.Append(std::move(group));
  // The link is set after the append, so that it points at the entry inside the list and not into
  // the local group that was moved from.
  appended.entries[1].primary = &appended.entries[0];

  const std::vector<const VersionEntry*> listed = ListedEntries(versions);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], &appended.entries[0]);
  EXPECT_EQ(listed[1], appended.entries[0].next_copy.get());

  StringLoader& strings = context().strings;
  // The changes view puts a colon after the level word and the other two views do not. Levels
  // above 0 get a leading blank, while OK starts at the margin.
  EXPECT_EQ(FileListRow(strings, ResultView::kVersions, 0, "c:\\a"), "OK\tc:\\a");
  EXPECT_EQ(FileListRow(strings, ResultView::kValidations, 3, "c:\\a"), " Critical\tc:\\a");
  EXPECT_EQ(FileListRow(strings, ResultView::kChanges, 0, "c:\\a"), "OK:\tc:\\a");
  EXPECT_EQ(FileListRow(strings, ResultView::kChanges, 1, "c:\\a"), " Warning:\tc:\\a");
}

TEST_F(ResultRowsTest, ExtendedMessageNamesTheEnvironmentFileAndItsMessage) {
  Write("C:\\KOR\\ONE.KOR", "[GENERAL]\n[MESSAGES]\n1,Load HIMEM.SYS first.\n");
  ResultRow row;
  row.level = 2;
  row.message = 1;
  row.environment_index = 0;
  // The row is captured by reference, so the changes made to it below take effect in the later
  // calls.
  const auto extended = [&](ResultView view) {
    return ExtendedMessage(machine(), context().strings, context().messages, settings(), view, row);
  };
  EXPECT_EQ(extended(ResultView::kValidations), "ONE: Load HIMEM.SYS first.");
  // The versions view gives the name of the environment file alone, although the row's message
  // number exists in that file.
  EXPECT_EQ(extended(ResultView::kVersions), "ONE");
  // Number 9 is not in the [MESSAGES] section, so the stock sentence takes the place of the
  // message text.
  row.message = 9;
  EXPECT_EQ(extended(ResultView::kValidations), "ONE: No further information available.");
  // Two environment files are configured, so index 5 names none of them and the whole text is
  // empty.
  row.environment_index = 5;
  EXPECT_EQ(extended(ResultView::kValidations), "");
}

TEST_F(ResultRowsTest, ChangesTableIsTheResultFileAndNamesItsEnvironmentFiles) {
  Write("C:\\WORK\\~KOR0002.TMP", "c:\\config.sys\r\n\r\nDel line 2:\t\"FILES=30\"\r\n");
  MonitorEntry first;
  first.path = "c:\\config.sys";
  first.result_file_name = "~KOR0002.TMP";
  first.environment_index = 0;
  MonitorEntry second;
  second.environment_index = 1;
  second.primary = &first;
  first.duplicate_link = &second;
  // The directory is passed with its closing backslash and the entry's result file name follows
  // it. The lines come back as they stand, the empty one included.
  EXPECT_EQ(ChangeTableRows(machine(), "C:\\WORK\\", first),
            (std::vector<std::string>{"c:\\config.sys", "", "Del line 2:\t\"FILES=30\""}));
  // The second entry has no result file name, and its table is empty even though its primary has
  // one.
  EXPECT_TRUE(ChangeTableRows(machine(), "C:\\WORK\\", second).empty());
  EXPECT_EQ(MonitoredByText(settings(), first),
            "This file was monitored as the result of the following KOR files: ONE.KOR;TWO.KOR;");

  // The names stop before the text would reach 128 characters.
  settings().environment_files[1].path = "C:\\KOR\\" + std::string(60, 'N') + ".KOR";
  // The lead-in takes 66 characters and "ONE.KOR;" 8 more, which makes 74. The long name would add
  // 65 and reach 139, so it is dropped whole and not cut.
  EXPECT_EQ(MonitoredByText(settings(), first),
            "This file was monitored as the result of the following KOR files: ONE.KOR;");
}

}  // namespace
}  // namespace vorn::testing
