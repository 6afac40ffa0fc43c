/*
 * Exercises the comparison of monitored files with their archived copies, from single lines up to
 * whole runs. The line tests write two files, pass them through CompareLines and check the
 * findings as short texts. The run tests configure environment files, call RunChecks and then read
 * what a run leaves behind: the change log, the result files, the archived copies and the levels
 * of the entries. The last group calls CompareMonitorEntry and CompareMonitorList directly on
 * entries built by hand, so those tests set the run state and the entry status themselves.
 */
#include "checker/engine/changes/change_detection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "checker/engine/core/progress.h"
#include "checker/engine/logs/log_files.h"
#include "checker_engine/checks_fixture.h"

namespace vorn {
namespace {

using testing::ChecksFixture;
using testing::EntryHeader;
using testing::kChangeLog;
using testing::kEndMarker;
using testing::kWork;
using testing::Stamp;

// Numbered lines "line 1\n" ... "line n\n".
std::string Lines(int first, int last) {
  // Both ends are included, so Lines(1, 3) gives three lines; a last below first gives an empty
  // text.
  std::string text;
  for (int i = first; i <= last; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

class LineComparisonTest : public ::testing::Test, public ChecksFixture {
 protected:
  // The findings as "Del 2 text" and "New 3 text".
  std::vector<std::string> Compare(const std::string& archived, const std::string& current,
                                   int change_span = 50) {
    // Both files are overwritten by the next call, so one test can compare many pairs in turn.
    Write("C:\\A.TXT", archived);
    Write("C:\\C.TXT", current);
    LinePieceReader archived_reader(Host("C:\\A.TXT"));
    LinePieceReader current_reader(Host("C:\\C.TXT"));
    std::vector<std::string> findings;
    // The current file goes in first and the archived one second. Swapped, a line missing from the
    // current file would be reported as New instead of Del.
    const LineComparison result = CompareLines(
        current_reader, archived_reader, change_span,
        [&](LineChange change, long number, std::string_view text) {
          // The text arrives as a view, so it is copied into the finding, which outlives the
          // callback.
          findings.push_back((change == LineChange::kDeleted ? "Del " : "New ") +
                             std::to_string(number) + " " + std::string(text));
        });
    // The flag has to agree with the callback: changed is set exactly when at least one finding
    // was reported.
    EXPECT_EQ(result.changed, !findings.empty());
    EXPECT_FALSE(result.read_failed);
    return findings;
  }
};

// One pair of file texts, the span to search, and the findings in the order in which they must be
// reported.
struct LineCase {
  const char* name;
  std::string archived;
  std::string current;
  int change_span;
  std::vector<std::string> findings;
};

// Empty lines between matching lines are passed over but still counted: with two of them added
// after a, the new line d is reported as number 6 and the empty lines are not reported.
TEST_F(LineComparisonTest, FindsDeletedAndNewLines) {
  const std::string long_line(200, 'x');
  std::string long_changed = long_line;
  long_changed[150] = 'y';
  // The expectations follow from seeking an archived line up to change_span lines ahead in the
  // current file: lines passed over on the way to a match are new, and a line without a match is
  // deleted. With b, c archived against x, y, b, c and a span of 1, the search from x ends at y,
  // so b and c are deleted and the four current lines are new. A span of 50 reaches b, which
  // leaves just x and y as new.
  const std::vector<LineCase> cases = {
      {"unchanged", "a\nb\nc\n", "a\nb\nc\n", 50, {}},
      {"inserted in the middle", "a\nb\nc\n", "a\nx\nb\nc\n", 50, {"New 2 x"}},
      {"removed", "a\nb\nc\n", "a\nc\n", 50, {"Del 2 b"}},
      {"edited in place", "a\nb\nc\n", "a\nB\nc\n", 50, {"Del 2 b", "New 2 B"}},
      {"empty lines added shift the numbers", "a\nb\nc\n", "a\n\n\nb\nc\nd\n", 50, {"New 6 d"}},
      {"empty lines removed shift the numbers", "a\n\n\nb\nc\n", "a\nb\nc\nd\n", 50, {"New 4 d"}},
      {"truncated after line 10 of 20", Lines(1, 20), Lines(1, 10), 50,
       {"Del 11 line 11", "Del 12 line 12", "Del 13 line 13", "Del 14 line 14", "Del 15 line 15",
        "Del 16 line 16", "Del 17 line 17", "Del 18 line 18", "Del 19 line 19", "Del 20 line 20"}},
      // Two lines inserted after the first of three, looking one line ahead.
      {"change span of 1", "a\nb\nc\n", "a\nx\ny\nb\nc\n", 1,
       {"Del 2 b", "Del 3 c", "New 2 x", "New 3 y", "New 4 b", "New 5 c"}},
      {"the same with the default span", "a\nb\nc\n", "a\nx\ny\nb\nc\n", 50, {"New 2 x", "New 3 y"}},
      {"moved beyond the span", "m\n1\n2\n3\n4\n", "1\n2\n3\n4\nm\n", 2, {"Del 1 m", "New 5 m"}},
      {"a last line loses its line end", "a\nb\n", "a\nb", 50, {"Del 2 b", "New 2 b"}},
      {"CR LF and LF read alike", "a\r\nb\r\n", "a\nb\n", 50, {}},
      {"case counts", "Files=30\n", "FILES=30\n", 50, {"Del 1 Files=30", "New 1 FILES=30"}},
      {"a long line compares in pieces of 127", "a\n" + long_line + "\n", "a\n" + long_changed + "\n", 50,
       {"Del 3 " + long_line.substr(127), "New 3 " + long_changed.substr(127)}},
      {"the rest of an ended file is reported, empty lines too", "a\nb\n\nc\n", "a\n", 50,
       {"Del 2 b", "Del 3 ", "Del 4 c"}},
      {"new file from nothing", "", "a\n\nb\n", 50, {"New 1 a", "New 2 ", "New 3 b"}},
      {"both empty", "", "\n\n", 50, {}},
  };
  for (const LineCase& c : cases) {
    // A failed case does not stop the loop, and its name in the message tells which one it was.
    EXPECT_EQ(Compare(c.archived, c.current, c.change_span), c.findings) << c.name;
  }
}

TEST_F(LineComparisonTest, LineNumbersGoBeyondSixteenBits) {
  // 40000 is above 32767, the largest signed 16-bit number, so a line number held in such a type
  // would come out wrong here.
  const std::string archived = Lines(1, 40000);
  const std::string current = Lines(1, 39999) + "line forty thousand\n";
  EXPECT_EQ(Compare(archived, current),
            (std::vector<std::string>{"Del 40000 line 40000", "New 40000 line forty thousand"}));
}

// Numbered DOS lines of 40 to 119 characters, so that line ends fall at every offset of the
// file's read blocks.
std::vector<std::string> VariedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    // The fill is 35 to 114 characters long. With at most 10 characters of number text for counts
    // up to 9999, a line stays below the 127 at which it would be compared in pieces, so one line
    // gives one finding.
    line.append(static_cast<std::size_t>(35 + i * 37 % 80), static_cast<char>('a' + i % 26));
    lines.push_back(line);
  }
  return lines;
}

std::string DosText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The first line that ends past offset.
int LineEndingPast(const std::vector<std::string>& lines, std::size_t offset) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The 2 stands for the CR LF that DosText adds; both functions must agree on it. For two lines
    // of 10 characters the ends are 12 and 24, so offset 12 gives index 1.
    end += lines[i].size() + 2;
    if (end > offset) return static_cast<int>(i);
  }
  // An offset at or past the end of the text gives the line count, which is not a valid index;
  // callers need a text longer than the offset.
  return static_cast<int>(lines.size());
}

TEST_F(LineComparisonTest, EditsAroundTheReadBlocksOfALargeFile) {
  const std::vector<std::string> archived = VariedLines(6000);
  for (const std::size_t boundary : {std::size_t{64} * 1024, std::size_t{128} * 1024, std::size_t{256} * 1024}) {
    const int at_boundary = LineEndingPast(archived, boundary);
    // The edits fall well before the boundary, just before it, on the line that crosses or follows
    // it, and just after.
    for (const int index : {at_boundary - 50, at_boundary - 1, at_boundary, at_boundary + 1}) {
      // Indexes count from 0 and reported line numbers from 1.
      const std::string number = std::to_string(index + 1);
      const std::string& old_line = archived[static_cast<std::size_t>(index)];
      // Starting again from the archived lines keeps the edits apart, so a single difference is
      // expected each time.
      std::vector<std::string> edited = archived;
      edited[static_cast<std::size_t>(index)] = "changed " + number;
      EXPECT_EQ(Compare(DosText(archived), DosText(edited)),
                (std::vector<std::string>{"Del " + number + " " + old_line, "New " + number + " changed " + number}))
          << "edited line " << number;
      std::vector<std::string> inserted = archived;
      // The new line takes the place of the old one at index, hence the same number; the lines
      // after it shift by one and must still match.
      inserted.insert(inserted.begin() + index, "inserted");
      EXPECT_EQ(Compare(DosText(archived), DosText(inserted)),
                (std::vector<std::string>{"New " + number + " inserted"}))
          << "inserted before line " << number;
      std::vector<std::string> removed = archived;
      // The number reported for a removed line is its place in the archived file.
      removed.erase(removed.begin() + index);
      EXPECT_EQ(Compare(DosText(archived), DosText(removed)),
                (std::vector<std::string>{"Del " + number + " " + old_line}))
          << "removed line " << number;
    }
  }
}

// The first line moved to the end with a span that reaches it: the look-ahead of every line
// runs to the end of a file larger than the reader's blocks.
TEST_F(LineComparisonTest, LookAheadAcrossAWholeLargeFile) {
  const std::vector<std::string> archived = VariedLines(2500);
  std::vector<std::string> moved(archived.begin() + 1, archived.end());
  moved.push_back(archived.front());
  std::vector<std::string> expected;
  for (std::size_t i = 1; i < archived.size(); ++i) expected.push_back("New " + std::to_string(i) + " " + archived[i]);
  for (std::size_t i = 1; i < archived.size(); ++i) {
    expected.push_back("Del " + std::to_string(i + 1) + " " + archived[i]);
  }
  EXPECT_EQ(Compare(DosText(archived), DosText(moved), 3000), expected);
}

constexpr const char* kMonitorRules =
    "[GENERAL]\nKOR_FORMAT=3.00\n"
    "[MONITOR1]\nENABLED=1\nMN_BEGIN\nC:\\CONFIG.SYS\nC:\\AUTOEXEC.BAT\nMN_END\n";
constexpr const char* kHeading = "\r\nThe following changes have been found using C:\\KOR\\RULES.KOR:\r\n";

class ChangeDetectionTest : public ::testing::Test, public ChecksFixture {
 protected:
  void SetUp() override {
    // Just the second test is selected, the change detection; its outcome is therefore read from
    // outcomes[1].
    settings().selected = {0, 1, 0};
    // This file gets environment index 0; a test that configures another one gets index 1 for it.
    Configure("C:\\KOR\\RULES.KOR", kMonitorRules);
    WriteStamped("C:\\CONFIG.SYS", "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=30\r\nBUFFERS=20\r\n",
                 Stamp(1994, 6, 1, 8, 30));
    WriteStamped("C:\\AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n", Stamp(1994, 5, 2, 9, 0));
  }
  // The group follows the order of the configured files, the index the order of the lines between
  // MN_BEGIN and MN_END. A new run replaces the lists, so a reference must be fetched again after
  // RunChecks.
  MonitorEntry& Entry(std::size_t group, std::size_t index) {
    auto it = context().lists.monitors.begin();
    std::advance(it, group);
    return it->entries.at(index);
  }
  std::string ResultsOf(const MonitorEntry& entry) {
    return Read(std::string(kWork) + entry.result_file_name);
  }
};

TEST_F(ChangeDetectionTest, TwoRunsInARow) {
  RunChecks();
  // Kept for the second run, whose entry is written in front of this one.
  const std::string first_entry = EntryHeader() + kHeading +
                                  "\r\n\tc:\\config.sys\r\n"
                                  "\t\tThere is no prior record of this file.\r\n"
                                  "\r\n\tc:\\autoexec.bat\r\n"
                                  "\t\tThere is no prior record of this file.\r\n" +
                                  std::string(kEndMarker);
  EXPECT_EQ(Read(kChangeLog), first_entry);
  EXPECT_EQ(Entry(0, 0).level, 0);
  EXPECT_EQ(Entry(0, 1).level, 0);
  EXPECT_EQ(context().run.outcomes[1], 0);
  EXPECT_EQ(ResultsOf(Entry(0, 0)), "c:\\config.sys\r\n\r\nThere is no prior record of this file.\r\n");
  // The first archived copies are the files as they were, with their date and time.
  EXPECT_EQ(ReadOnMachine("C:\\VORN\\WORK\\CONFIG.SYS"), Read("C:\\CONFIG.SYS"));
  EXPECT_EQ(files().Stat("C:\\VORN\\WORK\\CONFIG.SYS").stamp.date, Stamp(1994, 6, 1, 8, 30).date);
  EXPECT_EQ(files().Stat("C:\\VORN\\WORK\\CONFIG.SYS").stamp.time, Stamp(1994, 6, 1, 8, 30).time);
  EXPECT_EQ(files().Stat("C:\\VORN\\WORK\\AUTOEXEC.BAT").stamp.date, Stamp(1994, 5, 2, 9, 0).date);
  // Copied by value, because the second run discards the entry that holds the name.
  const std::string first_results = Entry(0, 0).result_file_name;

  Write("C:\\CONFIG.SYS",
        "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=40\r\nBUFFERS=20\r\nDEVICE=C:\\DOS\\EMM386.EXE\r\n");
  clock().Advance(24 * 60 * 60);
  RunChecks();
  EXPECT_EQ(Read(kChangeLog), EntryHeader("Thu Jun 16 10:30:00 1994") + kHeading +
                                  "\r\n\tc:\\config.sys\r\n"
                                  "\t\tDel line 2:\t\"FILES=30\"\r\n"
                                  "\t\tNew line 2:\t\"FILES=40\"\r\n"
                                  "\t\tNew line 4:\t\"DEVICE=C:\\DOS\\EMM386.EXE\"\r\n"
                                  "\r\n\tc:\\autoexec.bat\r\n"
                                  "\t\tFile has not changed since it was last archived.\r\n" +
                                  std::string(kEndMarker) + first_entry);
  EXPECT_EQ(ResultsOf(Entry(0, 0)),
            "c:\\config.sys\r\n\r\n"
            "Del line 2:\t\"FILES=30\"\r\n"
            "New line 2:\t\"FILES=40\"\r\n"
            "New line 4:\t\"DEVICE=C:\\DOS\\EMM386.EXE\"\r\n");
  EXPECT_EQ(ResultsOf(Entry(0, 1)),
            "c:\\autoexec.bat\r\n\r\nFile has not changed since it was last archived.\r\n");
  // Level 1 means that differences were found; an unchanged file, like one without a prior record,
  // stays at 0. The outcome of the test is the higher of the two levels.
  EXPECT_EQ(Entry(0, 0).level, 1);
  EXPECT_TRUE(Entry(0, 0).changed);
  EXPECT_EQ(Entry(0, 1).level, 0);
  EXPECT_FALSE(Entry(0, 1).changed);
  EXPECT_EQ(context().run.outcomes[1], 1);
  EXPECT_EQ(view().outcomes.back().overall, 1);
  // Comparing renews no copy; the first run's result files went with its lists.
  EXPECT_EQ(ReadOnMachine("C:\\VORN\\WORK\\CONFIG.SYS"), "DEVICE=C:\\DOS\\HIMEM.SYS\r\nFILES=30\r\nBUFFERS=20\r\n");
  EXPECT_FALSE(Exists(std::string(kWork) + first_results));
  // The result names come from the run, so their place among the copies is not known beforehand
  // and the list is sorted. Comparing the whole directory also shows that no other file was left
  // in it.
  std::vector<std::string> expected = {"autoexec.bat", "config.sys", Entry(0, 0).result_file_name,
                                       Entry(0, 1).result_file_name};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(kWork), expected);
}

TEST_F(ChangeDetectionTest, MissingFileAndAFileNamedTwice) {
  Configure("C:\\KOR\\OTHER.KOR",
            "[GENERAL]\nKOR_FORMAT=3.00\n[MONITOR1]\nENABLED=1\nMN_BEGIN\nC:\\GONE.TXT\nC:\\CONFIG.SYS\nMN_END\n");
  RunChecks();
  MonitorEntry& gone = Entry(1, 0);
  MonitorEntry& again = Entry(1, 1);
  EXPECT_EQ(gone.level, 2);
  EXPECT_EQ(gone.environment_index, 1);
  EXPECT_EQ(ResultsOf(gone), "c:\\gone.txt\r\n\r\nError:\tFile not found.\r\n");
  // The second mention of CONFIG.SYS points to the first entry instead of being compared again: it
  // has no result file, and the log lists the file once.
  EXPECT_EQ(again.primary, &Entry(0, 0));
  EXPECT_EQ(again.environment_index, 1);
  EXPECT_EQ(again.level, 0);
  EXPECT_TRUE(again.result_file_name.empty());
  // The missing file's level 2 outweighs the zeros of the other entries.
  EXPECT_EQ(context().run.outcomes[1], 2);
  // Both headings are written while loading, before any file is compared.
  EXPECT_EQ(Read(kChangeLog),
            EntryHeader() + kHeading +
                "\r\nThe following changes have been found using C:\\KOR\\OTHER.KOR:\r\n"
                "\r\n\tc:\\config.sys\r\n\t\tThere is no prior record of this file.\r\n"
                "\r\n\tc:\\autoexec.bat\r\n\t\tThere is no prior record of this file.\r\n"
                "\r\n\tc:\\gone.txt\r\nError:\tFile not found.\r\n" +
                std::string(kEndMarker));
}

TEST_F(ChangeDetectionTest, ArchiveCopyThatCannotBeMadeIsCritical) {
  MakeDirectory("C:\\VORN\\WORK\\CONFIG.SYS");  // stands where the copy would go
  RunChecks();
  EXPECT_EQ(Entry(0, 0).level, 3);
  EXPECT_EQ(ResultsOf(Entry(0, 0)),
            "c:\\config.sys\r\n\r\nThere is no prior record of this file.\r\n"
            "Unable to create archive copy of c:\\config.sys\r\n");
  // Searched for rather than compared whole, because the log also holds the entry for
  // AUTOEXEC.BAT.
  EXPECT_NE(Read(kChangeLog).find("\r\n\tc:\\config.sys\r\n"
                                  "\t\tThere is no prior record of this file.\r\n"
                                  "\t\tUnable to create archive copy of c:\\config.sys\r\n"),
            std::string::npos);
  EXPECT_EQ(context().run.outcomes[1], 3);
}

class ChangeEntryTest : public ::testing::Test, public ChecksFixture {
 protected:
  // The change log written around the comparison of one entry.
  std::string LogOf(MonitorEntry& entry, std::int16_t& level) {
    // Set by hand, since no PerformRun is involved; the log must be started before the comparison
    // and ended after it for the entry to stand between header and end marker.
    context().run.state = RunState::kRunning;
    EXPECT_TRUE(StartLog(context(), TestKind::kChanges));
    level = CompareMonitorEntry(context(), entry);
    EXPECT_TRUE(EndLog(context(), TestKind::kChanges));
    return Read(kChangeLog);
  }
};

TEST_F(ChangeEntryTest, TargetThatCannotBeOpened) {
  // A directory under the target's name makes opening it fail, while the archived copy beside it
  // rules out the answer for a file without a prior record.
  MakeDirectory("C:\\DATA.TXT");
  Write("C:\\VORN\\WORK\\DATA.TXT", "old\n");
  MonitorEntry entry;
  entry.path = "C:\\DATA.TXT";
  entry.status = entry_status::kFound;
  // A value the comparison is not expected to return, so the check below proves that level was
  // set.
  std::int16_t level = -1;
  EXPECT_EQ(LogOf(entry, level), EntryHeader() + "\r\n\tC:\\DATA.TXT\r\n\t\tUnable to open target file.\r\n" +
                                     std::string(kEndMarker));
  EXPECT_EQ(level, 2);
  EXPECT_EQ(Read(std::string(kWork) + entry.result_file_name),
            "C:\\DATA.TXT\r\n\r\nUnable to open target file.\r\n");
}

TEST_F(ChangeEntryTest, ResultFileThatCannotBeMadeWritesNothing) {
  // This directory does not exist, so the result file cannot be created there. The level is then
  // 3, and the log holds nothing between header and end marker.
  settings().work_directory = "C:\\NOWHERE\\";
  Write("C:\\DATA.TXT", "new\n");
  MonitorEntry entry;
  entry.path = "C:\\DATA.TXT";
  entry.status = entry_status::kFound;
  std::int16_t level = -1;
  EXPECT_EQ(LogOf(entry, level), EntryHeader() + std::string(kEndMarker));
  EXPECT_EQ(level, 3);
  EXPECT_TRUE(entry.result_file_name.empty());
  EXPECT_FALSE(entry.changed);
}

TEST_F(ChangeEntryTest, CancelAbandonsTheRestOfTheList) {
  Write("C:\\ONE.TXT", "1\n");
  Write("C:\\TWO.TXT", "2\n");
  Group<MonitorEntry> group;
  group.environment_index = 4;
  group.entries.resize(2);
  group.entries[0].path = "C:\\ONE.TXT";
  group.entries[1].path = "C:\\TWO.TXT";
  // CompareMonitorList is called without the loading step, so the entries are marked as found
  // here.
  for (MonitorEntry& entry : group.entries) entry.status = entry_status::kFound;
  context().run.state = RunState::kRunning;
  // The first entry is compared whole before the Cancel button is pressed.
  host().SetPumpHook([&] {
    // Waiting for both the result name and the archived copy lets the first entry finish;
    // cancelling at the first pump could stop it halfway.
    if (!group.entries[0].result_file_name.empty() && Exists("C:\\VORN\\WORK\\ONE.TXT")) {
      context().run.state = RunState::kCancelled;
    }
  });
  // Cancelling leaves the list by an exception: the first entry keeps its results and the group's
  // index, and the second has neither result file nor copy.
  EXPECT_THROW(CompareMonitorList(context(), group), RunCancelled);
  EXPECT_EQ(group.entries[0].environment_index, 4);
  EXPECT_FALSE(group.entries[0].result_file_name.empty());
  EXPECT_TRUE(group.entries[1].result_file_name.empty());
  EXPECT_FALSE(Exists("C:\\VORN\\WORK\\TWO.TXT"));
}

}  // namespace
}  // namespace vorn
