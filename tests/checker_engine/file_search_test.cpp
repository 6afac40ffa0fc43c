/*
 * Checks how SearchFiles finds the files named in the version, monitor and validation lists. Full
 * paths are looked up directly; names still missing are then searched for on the fastpaths, in the
 * Windows directory and on the DOS path, and after that by walking the drives. Which places apply
 * is decided by the criteria of the environment file a group came from. When the search has run to
 * its end, entries that name the same file are linked. The last tests run the same search through
 * SearchAll and a checker context, including a cancel.
 */
#include "checker/engine/search/file_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "checker/engine/core/memory_allocator.h"
#include "checker/engine/core/progress.h"
#include "checker/engine/core/run_view.h"
#include "checker_fixture.h"
#include "loading_fixture.h"
#include "platform/file_services.h"

namespace vorn {
namespace {

using testing::LoadingMachine;
using testing::StrictHost;
using Paths = std::vector<std::string>;
namespace fs = std::filesystem;

// Thrown only by RecordingProgress below, so a test that catches it knows the search let the
// exception pass through unchanged.
struct Cancelled {};

// Records what the search shows; throws at a chosen directory as the progress display does
// on Cancel.
class RecordingProgress final : public SearchProgress {
 public:
  void ShowSearchText(const std::string& text) override { texts.push_back(text); }
  void ShowDirectory(const std::string& directory) override {
    // Recorded before the throw, so the directory at which the search was cancelled is still part
    // of the list.
    directories.push_back(directory);
    if (directory == cancel_at) throw Cancelled();
  }
  void RefreshFile() override { ++refreshes; }

  Paths texts;
  Paths directories;
  // Compared exactly with the text the search passes, so a directory of a drive walk needs its
  // trailing backslash, as in "C:\Z\".
  std::string cancel_at;
  int refreshes = 0;
};

// The index is stored in the group and again in its entries; it selects the element of the
// request's criteria that applies to them.
template <typename Entry>
Group<Entry> MakeGroup(int environment_index, const Paths& paths) {
  Group<Entry> group;
  group.environment_index = environment_index;
  group.entries.resize(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    group.entries[i].environment_index = environment_index;
    group.entries[i].path = paths[i];
  }
  return group;
}

// An empty list is useful too: the fastpath search is switched on, finds nothing and so leaves
// files missing, which is what starts a drive walk. Tests of the walk call Fastpaths({}) for this
// reason.
SearchCriteria Fastpaths(Paths directories) {
  SearchCriteria criteria;
  criteria.search_fastpaths = true;
  criteria.fastpaths = std::move(directories);
  return criteria;
}

// Permits a walk of the local drives but does not start one, unlike the empty fastpath list above
// combined with the same flag.
SearchCriteria LocalDrives() {
  SearchCriteria criteria;
  criteria.search_local_drives = true;
  return criteria;
}

class FileSearchTest : public ::testing::Test {
 protected:
  FileSearchTest() {
    // The three tests are selected by default; a test that wants a list ignored clears its flag
    // before searching.
    request_.versions = request_.changes = request_.validations = true;
    request_.work_directory = "C:\\VORN\\WORK\\";
    fixture_.MakeDirectory("C:\\VORN\\WORK");
  }

  // Returns the first entry of the new group, so the paths must not be empty. Tests keep the
  // reference across later appends, which works only as long as the list leaves earlier groups
  // where they are.
  VersionEntry& AddVersions(int environment_index, const Paths& paths) {
    return lists_.versions.Append(MakeGroup<VersionEntry>(environment_index, paths)).entries[0];
  }
  // Grows the vector up to the index, which gives any skipped environment file default criteria.
  // Setting only index 2, for example, makes three elements.
  void Criteria(int environment_index, SearchCriteria criteria) {
    if (request_.criteria.size() <= static_cast<std::size_t>(environment_index)) {
      request_.criteria.resize(static_cast<std::size_t>(environment_index) + 1);
    }
    request_.criteria[static_cast<std::size_t>(environment_index)] = std::move(criteria);
  }
  // May be called twice in one test; the recorded directories and texts then add up, while entries
  // keep what the first search found.
  void Search() { SearchFiles(fixture_.machine(), allocator_, lists_, request_, progress_); }
  // The directories the search looked into, in order.
  const Paths& Shown() const { return progress_.directories; }

  LoadingMachine fixture_;
  StrictHost host_;
  // Members are constructed in the order of declaration, so the host has to stay above the
  // allocator that is built from it.
  MemoryAllocator allocator_{host_, "out of memory"};
  CheckerLists lists_;
  FileSearchRequest request_;
  RecordingProgress progress_;
};

TEST_F(FileSearchTest, FullPathsAreLookedUpDirectlyWithTheirDateTimeAndSize) {
  fixture_.Write("C:\\DOS\\HIMEM.SYS", "12345");
  FileServices files(fixture_.machine());
  // A DOS date holds the year since 1980 from bit 9 up, the month from bit 5 and the day in the
  // low five bits: 6656 + 192 + 15 = 6863. In the time below, hours start at bit 11 and minutes at
  // bit 5, and the seconds are left at zero.
  const std::uint16_t date = (13 << 9) | (6 << 5) | 15;  // 15 June 1993
  const std::uint16_t time = (6 << 11) | (30 << 5);      // 06:30
  ASSERT_EQ(files.SetFileDateTime("C:\\DOS\\HIMEM.SYS", DosDateTime{date, time}), 0);
  AddVersions(0, {"c:\\dos\\himem.sys", "c:\\dos\\missing.sys"});
  Criteria(0, Fastpaths({"C:\\DOS"}));
  Search();

  const Group<VersionEntry>& group = lists_.versions.head();
  EXPECT_TRUE(group.entries[0].found());
  EXPECT_EQ(group.entries[0].path, "c:\\dos\\himem.sys");
  EXPECT_EQ(group.entries[0].actual, (VersionDateTime{13, 6, 15, 6, 30}));
  EXPECT_EQ(group.entries[0].actual_size, 5u);
  // A full path that does not exist stays not found and causes no search by itself.
  EXPECT_FALSE(group.entries[1].found());
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(progress_.texts, Paths{"Searching for files..."});
  EXPECT_EQ(progress_.refreshes, 1);
}

TEST_F(FileSearchTest, AMissingFullPathIsSearchedByNameWhenAnotherEntryCausesASearch) {
  fixture_.Write("C:\\BIN\\HIMEM.SYS", "x");
  fixture_.Write("C:\\BIN\\EMM386.EXE", "x");
  AddVersions(0, {"c:\\dos\\himem.sys", "emm386.exe"});
  Criteria(0, Fastpaths({"C:\\BIN"}));
  Search();
  const Group<VersionEntry>& group = lists_.versions.head();
  // The new path joins the directory as the criteria spell it with the name as the entry spells
  // it, so the case of the file on disk does not show.
  EXPECT_EQ(group.entries[0].path, "C:\\BIN\\himem.sys");
  EXPECT_EQ(group.entries[1].path, "C:\\BIN\\emm386.exe");
  EXPECT_TRUE(group.entries[0].found() && group.entries[1].found());
}

// D:\LATE also holds zip.exe but is not looked into, because D:\TOOLS already supplied the last
// missing file.
TEST_F(FileSearchTest, DirectoriesAreSearchedInOrderUntilNothingIsMissing) {
  fixture_.Write("C:\\WINDOWS\\SYSTEM\\VGA.DRV", "x");
  fixture_.Write("D:\\TOOLS\\ZIP.EXE", "x");
  fixture_.Write("D:\\LATE\\ZIP.EXE", "x");
  AddVersions(0, {"vga.drv", "zip.exe"});
  SearchCriteria criteria = Fastpaths({"C:\\FAST1", "C:\\FAST2"});
  criteria.search_windows = true;
  criteria.search_dos_path = true;
  Criteria(0, criteria);
  request_.dos_path = {"C:\\DOS", "D:\\TOOLS", "D:\\LATE"};
  Search();

  // The fastpaths left files missing, which marks the search for a drive walk; the walk
  // ends at the first root, as no group may be searched on local drives.
  EXPECT_EQ(Shown(), (Paths{"C:\\FAST1", "C:\\FAST2", "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM",
                            "C:\\DOS", "D:\\TOOLS", "C:\\"}));
  const Group<VersionEntry>& group = lists_.versions.head();
  EXPECT_EQ(group.entries[0].path, "C:\\WINDOWS\\SYSTEM\\vga.drv");
  EXPECT_EQ(group.entries[1].path, "D:\\TOOLS\\zip.exe");
  EXPECT_EQ(progress_.texts,
            (Paths{"Searching for files...", "Searching for files...\nOn Fastpaths...",
                   "Searching for files...\nOn Fastpaths...\nIn Windows directory...",
                   "Searching for files...\nOn Fastpaths...\nIn Windows directory...\n"
                   "On the DOS path..."}));
}

TEST_F(FileSearchTest, EachEnvironmentFileSearchesItsOwnPlacesInIndexOrder) {
  fixture_.Write("C:\\ONE\\A.EXE", "x");
  fixture_.Write("C:\\TWO\\B.EXE", "x");
  // A second A.EXE lies in the directory of the other environment file. Entries with index 0 must
  // still get the copy from C:\ONE, in the version list as well as in the monitor list.
  fixture_.Write("C:\\TWO\\A.EXE", "x");
  AddVersions(0, {"a.exe"});
  lists_.monitors.Append(MakeGroup<MonitorEntry>(0, {"a.exe"}));
  lists_.validations.Append(MakeGroup<ValidationEntry>(1, {"b.exe"}));
  Criteria(0, Fastpaths({"C:\\ONE"}));
  Criteria(1, Fastpaths({"C:\\TWO"}));
  Search();
  EXPECT_EQ(Shown(), (Paths{"C:\\ONE", "C:\\TWO"}));
  EXPECT_EQ(lists_.versions.head().entries[0].path, "C:\\ONE\\a.exe");
  EXPECT_EQ(lists_.monitors.head().entries[0].path, "C:\\ONE\\a.exe");
  EXPECT_EQ(lists_.validations.head().entries[0].path, "C:\\TWO\\b.exe");
}

// The version entry matches a file that the search does find for the monitor list, but with its
// flag cleared it keeps both its name and its not found state.
TEST_F(FileSearchTest, TheListsOfTestsNotSelectedAreLeftAlone) {
  fixture_.Write("C:\\ONE\\A.EXE", "x");
  AddVersions(0, {"a.exe"});
  lists_.monitors.Append(MakeGroup<MonitorEntry>(0, {"a.exe"}));
  Criteria(0, Fastpaths({"C:\\ONE"}));
  request_.versions = false;
  Search();
  EXPECT_FALSE(lists_.versions.head().entries[0].found());
  EXPECT_EQ(lists_.versions.head().entries[0].path, "a.exe");
  EXPECT_TRUE(lists_.monitors.head().entries[0].found());
}

TEST_F(FileSearchTest, DrivesAreWalkedOnlyWhenADirectorySearchLeftFilesMissing) {
  fixture_.Write("D:\\DEEP\\ER\\X.EXE", "x");
  AddVersions(0, {"x.exe"});
  Criteria(0, LocalDrives());
  Search();
  // Local drives alone do not start a walk.
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(lists_.versions.head().entries[0].found());

  // Another environment file's fastpath search that misses something does.
  lists_.versions.Append(MakeGroup<VersionEntry>(1, {"y.exe"}));
  Criteria(1, Fastpaths({"C:\\NOWHERE"}));
  // The miss in C:\NOWHERE now starts a walk, and x.exe profits from it because its own criteria
  // permit local drives.
  Search();
  EXPECT_EQ(lists_.versions.head().entries[0].path, "D:\\DEEP\\ER\\x.exe");
  EXPECT_FALSE(lists_.versions.tail().entries[0].found());  // not allowed on local drives
  EXPECT_EQ(progress_.texts.back(),
            "Searching for files...\nOn Fastpaths...\nOn local drive(s)...");
}

// B is created first, yet the walk takes A and its subdirectory SUB before it. After y.exe is
// found in B nothing is missing, so C is not entered.
TEST_F(FileSearchTest, TheWalkGoesDepthFirstInListingOrderAndStopsWhenAllAreFound) {
  fixture_.Write("C:\\B\\Y.EXE", "x");
  fixture_.Write("C:\\A\\SUB\\X.EXE", "x");
  fixture_.MakeDirectory("C:\\C");
  AddVersions(0, {"x.exe", "y.exe"});
  SearchCriteria criteria = Fastpaths({});
  criteria.search_local_drives = true;
  Criteria(0, criteria);
  Search();
  EXPECT_EQ(Shown(), (Paths{"C:\\", "C:\\A\\", "C:\\A\\SUB\\", "C:\\B\\"}));
  EXPECT_EQ(lists_.versions.head().entries[0].path, "C:\\A\\SUB\\x.exe");
  EXPECT_EQ(lists_.versions.head().entries[1].path, "C:\\B\\y.exe");
}

TEST_F(FileSearchTest, RemoteDrivesAreWalkedWhenTheFixedDrivesLeaveFilesMissing) {
  fixture_.Write("N:\\SHARE\\NET.EXE", "x");
  AddVersions(0, {"net.exe"});
  SearchCriteria criteria = Fastpaths({});
  criteria.search_local_drives = true;
  criteria.search_network_drives = true;
  Criteria(0, criteria);
  Search();
  EXPECT_EQ(lists_.versions.head().entries[0].path, "N:\\SHARE\\net.exe");
  EXPECT_EQ(Shown().front(), "C:\\");
  EXPECT_EQ(Shown()[Shown().size() - 2], "N:\\");
  EXPECT_EQ(progress_.texts.back(),
            "Searching for files...\nOn Fastpaths...\nOn local drive(s)...\n"
            "On networked drive(s)...");
}

// The work directory is given in two spellings, with and without the trailing backslash and in
// different case, and both must be recognised. Otherwise the archived CONFIG.SYS would be taken
// for the real one. The walk still has to pass through it to reach SUB.
TEST_F(FileSearchTest, TheWorkDirectoryIsSkippedButNotItsSubdirectories) {
  fixture_.Write("C:\\VORN\\WORK\\CONFIG.SYS", "archived copy");
  fixture_.Write("C:\\VORN\\WORK\\SUB\\AUTOEXEC.BAT", "x");
  lists_.validations.Append(MakeGroup<ValidationEntry>(0, {"config.sys", "autoexec.bat"}));
  SearchCriteria criteria = Fastpaths({"c:\\vorn\\work", "C:\\VORN\\WORK\\"});
  criteria.search_local_drives = true;
  Criteria(0, criteria);
  Search();
  const Group<ValidationEntry>& group = lists_.validations.head();
  EXPECT_FALSE(group.entries[0].found());
  EXPECT_EQ(group.entries[0].path, "config.sys");
  EXPECT_EQ(group.entries[1].path, "C:\\VORN\\WORK\\SUB\\autoexec.bat");
  for (const std::string& directory : Shown()) EXPECT_NE(directory, "C:\\VORN\\WORK\\");
}

TEST_F(FileSearchTest, HiddenFilesDirectoriesAndWildcardsAreNeverFound) {
  fixture_.Write("C:\\BIN\\.secret", "x");
  fixture_.MakeDirectory("C:\\BIN\\TOOLS.DIR");
  fixture_.Write("C:\\BIN\\ANY.EXE", "x");
  // The dot file counts as hidden, both in the directory search and in the direct look-up of its
  // full path. TOOLS.DIR is a directory, and *.exe is taken as a plain name, so it does not match
  // ANY.EXE.
  lists_.monitors.Append(
      MakeGroup<MonitorEntry>(0, {".secret", "tools.dir", "*.exe", "c:\\bin\\.secret"}));
  Criteria(0, Fastpaths({"C:\\BIN"}));
  Search();
  for (const MonitorEntry& entry : lists_.monitors.head().entries)
    EXPECT_FALSE(entry.found()) << entry.path;
}

// The fastpath already ends in a backslash, and the resulting paths must not get a second one.
// They keep the lower case of the criteria and the spelling of the entries.
TEST_F(FileSearchTest, NamesAreFoundWithoutRegardToCase) {
  fixture_.Write("C:\\BIN\\Mixed.Exe", "x");
  fixture_.Write("C:\\BIN\\lower.exe", "x");
  AddVersions(0, {"mixed.exe", "LOWER.EXE"});
  Criteria(0, Fastpaths({"c:\\bin\\"}));
  Search();
  EXPECT_EQ(lists_.versions.head().entries[0].path, "c:\\bin\\mixed.exe");
  EXPECT_EQ(lists_.versions.head().entries[1].path, "c:\\bin\\LOWER.EXE");
}

// Needs a host file system that tells Tool.exe from TOOL.EXE. The files have 3, 1 and 2 bytes, so
// the size recorded in an entry tells which of them its name was resolved to.
TEST_F(FileSearchTest, ANameFindsTheFileTheMachineResolvesItTo) {
  fixture_.Write("C:\\BIN\\Tool.exe", "333");
  fixture_.Write("C:\\BIN\\TOOL.EXE", "1");
  fixture_.MakeDirectory("C:\\BIN\\dir.exe");
  fixture_.Write("C:\\BIN\\DIR.EXE", "22");
  std::filesystem::create_symlink(fixture_.Host("C:\\BIN\\Tool.exe"),
                                  fixture_.Host("C:\\BIN\\LINK.EXE"));
  std::filesystem::create_directory_symlink(fixture_.Host("C:\\WINDOWS"),
                                            fixture_.Host("C:\\BIN\\LDIR.EXE"));
  struct Case {
    const char* name;
    bool found;
    std::uint32_t size;
  };
  const Case cases[] = {
      {"Tool.exe", true, 3},  // the exact name first
      {"tool.exe", true, 1},  // else the first namesake in the fixed order: TOOL.EXE
      {"dir.exe", false, 0},  // resolves to the directory, though DIR.EXE is a file
      {"Dir.Exe", true, 2},   // resolves to DIR.EXE, the first in the fixed order
      {"link.exe", true, 3},  // a link to a file is that file
      {"ldir.exe", false, 0},
      {"c:\\bin\\dir.exe", false, 0},  // the direct look-up follows the same rule
  };
  Paths names;
  // The names go into the group in the order of the cases, so the same index reaches a case and
  // its entry in the loop below.
  for (const Case& c : cases) names.push_back(c.name);
  AddVersions(0, names);
  Criteria(0, Fastpaths({"C:\\BIN"}));
  Search();
  const Group<VersionEntry>& group = lists_.versions.head();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(group.entries[i].found(), cases[i].found) << cases[i].name;
    if (cases[i].found) {
      EXPECT_EQ(group.entries[i].actual_size, cases[i].size) << cases[i].name;
    }
  }
}

// A directory that does not exist, a plain file and the root of an absent drive come before the
// good one. They must count as empty and must not stop the search from reaching C:\BIN.
TEST_F(FileSearchTest, DirectoriesThatCannotBeListedYieldNothing) {
  fixture_.Write("C:\\FILE.TXT", "not a directory");
  fixture_.Write("C:\\BIN\\A.EXE", "x");
  AddVersions(0, {"a.exe"});
  Criteria(0, Fastpaths({"C:\\MISSING", "C:\\FILE.TXT", "Q:\\", "C:\\BIN"}));
  Search();
  EXPECT_EQ(lists_.versions.head().entries[0].path, "C:\\BIN\\a.exe");
}

// The first hit fills the entry itself, and the next one becomes a copy behind next_copy. The copy
// takes over the expected size, the checks and the level but has its own actual size: 4 bytes in
// C:\DOS against 2 in the root.
TEST_F(FileSearchTest, DuplicateSearchRecordsEveryFurtherCopyOnce) {
  fixture_.Write("C:\\COMMAND.COM", "12");
  fixture_.Write("C:\\DOS\\COMMAND.COM", "1234");
  VersionEntry& entry = AddVersions(0, {"command.com"});
  entry.checks = version_check::kSize;
  entry.expected_size = 1234;
  entry.size_level = 2;
  SearchCriteria criteria = Fastpaths({"C:\\", "C:\\DOS", "c:\\dos"});
  criteria.duplicate_search = true;
  Criteria(0, criteria);
  Search();

  EXPECT_EQ(entry.path, "C:\\command.com");
  EXPECT_EQ(entry.actual_size, 2u);
  ASSERT_NE(entry.next_copy, nullptr);
  const VersionEntry& copy = *entry.next_copy;
  EXPECT_EQ(copy.path, "C:\\DOS\\command.com");
  EXPECT_TRUE(copy.found());
  EXPECT_EQ(copy.actual_size, 4u);
  EXPECT_EQ(copy.checks, version_check::kSize);
  EXPECT_EQ(copy.expected_size, 1234u);
  EXPECT_EQ(copy.size_level, 2);
  EXPECT_EQ(copy.primary, nullptr);
  // c:\dos is the same place again: nothing more is recorded.
  EXPECT_EQ(copy.next_copy, nullptr);
}

// Without the duplicate search the walk would end in C:\, where the first copy lies. Here a found
// file still counts as wanted, so both drives are walked and the copies are chained in the order
// they were met.
TEST_F(FileSearchTest, DuplicateSearchKeepsAWalkGoingToTheEnd) {
  fixture_.Write("C:\\COMMAND.COM", "x");
  fixture_.Write("C:\\DOS\\COMMAND.COM", "x");
  fixture_.Write("D:\\OLD\\COMMAND.COM", "x");
  VersionEntry& entry = AddVersions(0, {"command.com"});
  SearchCriteria criteria = Fastpaths({});
  criteria.search_local_drives = true;
  criteria.duplicate_search = true;
  Criteria(0, criteria);
  Search();
  Paths copies;
  // The entry owns its first copy and a copy owns the next one, so the loop borrows plain pointers
  // and ends at the null after the last.
  for (const VersionEntry* e = &entry; e != nullptr; e = e->next_copy.get())
    copies.push_back(e->path);
  EXPECT_EQ(copies, (Paths{"C:\\command.com", "C:\\DOS\\command.com", "D:\\OLD\\command.com"}));
}

TEST_F(FileSearchTest, ACopyThatCannotBeAllocatedIsNotRecorded) {
  fixture_.Write("C:\\COMMAND.COM", "x");
  fixture_.Write("C:\\DOS\\COMMAND.COM", "x");
  VersionEntry& entry = AddVersions(0, {"command.com"});
  SearchCriteria criteria = Fastpaths({"C:\\", "C:\\DOS"});
  criteria.duplicate_search = true;
  Criteria(0, criteria);
  // From here on allocations through this allocator fail. The queued answer cancels the out of
  // memory question, and the search must then finish normally with just the first file recorded.
  allocator_.SetFailureSeam([] { return true; });
  host_.ExpectMessageBox(Answer::kCancel, "", "out of memory");
  Search();
  EXPECT_EQ(entry.path, "C:\\command.com");
  EXPECT_EQ(entry.next_copy, nullptr);
}

TEST_F(FileSearchTest, EntriesNamingTheSameFileAreLinked) {
  fixture_.Write("C:\\WINDOWS\\WIN.COM", "x");
  SearchCriteria criteria;
  criteria.search_windows = true;
  VersionEntry& first = AddVersions(0, {"win.com"});
  // This entry is found by its full path, without criteria of its own. Its spelling
  // c:\windows\win.com differs in case from the path the search builds for the first entry, so the
  // comparison for linking has to ignore case.
  VersionEntry& second = AddVersions(1, {"c:\\windows\\win.com"});
  VersionEntry& third = AddVersions(2, {"win.com", "gone.exe"});
  // Taken before the next append, after which tail() would return the group of GONE.EXE instead.
  VersionEntry& gone_first = lists_.versions.tail().entries[1];
  lists_.versions.Append(MakeGroup<VersionEntry>(3, {"GONE.EXE"}));
  Criteria(0, criteria);
  // The criteria now have elements 0 to 2, while the last group has index 3. The search must
  // accept a group without criteria; its entry simply stays not found.
  Criteria(2, criteria);
  Search();

  EXPECT_EQ(first.path, "C:\\WINDOWS\\win.com");
  EXPECT_EQ(first.primary, nullptr);
  EXPECT_EQ(second.primary, &first);
  EXPECT_EQ(third.primary, &first);
  // Each later namesake is put right after the first one: the chain reaches all of them.
  EXPECT_EQ(first.duplicate_link, &third);
  EXPECT_EQ(third.duplicate_link, &second);
  EXPECT_EQ(second.duplicate_link, nullptr);
  // Entries not found are linked by their name from the environment file.
  VersionEntry& gone = lists_.versions.tail().entries[0];
  EXPECT_EQ(gone.path, "GONE.EXE");
  EXPECT_EQ(gone.primary, &gone_first);
}

// The second entry names the same file as the copy in C:\B and not the one in C:\A. It must
// therefore be linked to the copy, whose results apply to it, and not to the entry that heads the
// chain.
TEST_F(FileSearchTest, CopiesTakePartInTheLinking) {
  fixture_.Write("C:\\A\\TOOL.EXE", "x");
  fixture_.Write("C:\\B\\TOOL.EXE", "x");
  SearchCriteria duplicates = Fastpaths({"C:\\A", "C:\\B"});
  duplicates.duplicate_search = true;
  VersionEntry& first = AddVersions(0, {"tool.exe"});
  VersionEntry& second = AddVersions(1, {"tool.exe"});
  Criteria(0, duplicates);
  Criteria(1, Fastpaths({"C:\\B"}));
  Search();
  ASSERT_NE(first.next_copy, nullptr);
  EXPECT_EQ(first.next_copy->path, "C:\\B\\tool.exe");
  EXPECT_EQ(second.path, "C:\\B\\tool.exe");
  EXPECT_EQ(second.primary, first.next_copy.get());
}

// one.exe is found in C:\A for both groups before the walk reaches C:\Z and throws. The found
// paths stay, but the linking and the final refresh come after the search and are not reached.
TEST_F(FileSearchTest, CancelStopsAtOnceKeepingWhatWasFoundAndLinkingNothing) {
  fixture_.Write("C:\\A\\ONE.EXE", "x");
  fixture_.Write("C:\\Z\\TWO.EXE", "x");
  SearchCriteria criteria = Fastpaths({});
  criteria.search_local_drives = true;
  VersionEntry& first = AddVersions(0, {"one.exe", "two.exe"});
  VersionEntry& second = AddVersions(1, {"one.exe"});
  Criteria(0, criteria);
  Criteria(1, criteria);
  progress_.cancel_at = "C:\\Z\\";
  EXPECT_THROW(Search(), Cancelled);
  EXPECT_EQ(first.path, "C:\\A\\one.exe");
  EXPECT_EQ(second.path, "C:\\A\\one.exe");
  EXPECT_EQ(second.primary, nullptr);
  EXPECT_EQ(first.duplicate_link, nullptr);
  EXPECT_EQ(progress_.refreshes, 0);
}

TEST_F(FileSearchTest, ASymbolicLinkLoopIsWalkedOnce) {
  fixture_.Write("C:\\TREE\\LEAF\\X.TXT", "x");
  // UP points back to the directory two levels above it, and SIDE below is a second way into the
  // same tree. A walk that did not remember the real directories it had visited would not end.
  std::filesystem::create_directory_symlink(fixture_.Host("C:\\TREE"),
                                            fixture_.Host("C:\\TREE\\LEAF\\UP"));
  std::filesystem::create_directory_symlink(fixture_.Host("C:\\TREE\\LEAF"),
                                            fixture_.Host("C:\\SIDE"));
  // This name exists nowhere, so the walk cannot stop early and has to show the whole tree.
  lists_.monitors.Append(MakeGroup<MonitorEntry>(0, {"never.txt"}));
  SearchCriteria criteria = Fastpaths({});
  criteria.search_local_drives = true;
  Criteria(0, criteria);
  Search();
  // C:\SIDE is TREE\LEAF, so TREE is entered through SIDE\UP and not again under its own
  // name; the remote drive is looked at, but no group may be searched there.
  EXPECT_EQ(Shown(), (Paths{"C:\\", "C:\\SIDE\\", "C:\\SIDE\\UP\\", "C:\\VORN\\", "C:\\WINDOWS\\",
                            "C:\\WINDOWS\\SYSTEM\\", "D:\\", "N:\\"}));
}

TEST_F(FileSearchTest, TheWalkNeverFollowsALinkOutOfTheDrive) {
  fixture_.Write("D:\\APPS\\OUT.EXE", "x");
  fixture_.Write("C:\\INSIDE\\IN.EXE", "x");
  fs::create_directory(fixture_.Host("C:\\LOOP"));
  // The links are made through the host file system, as a target such as the host root has no DOS
  // path. This one leaves the machine altogether, TO_D leads to another drive, and ALIAS stays on
  // C:.
  fs::create_directory_symlink("/", fixture_.Host("C:\\LOOP") / "ROOT");
  fs::create_directory_symlink(fixture_.Host("D:\\APPS"), fixture_.Host("C:\\") / "TO_D");
  fs::create_directory_symlink(fixture_.Host("C:\\INSIDE"), fixture_.Host("C:\\") / "ALIAS");
  // never.exe stays missing on purpose; without it the walk would stop in D:\APPS and not show
  // what follows.
  AddVersions(0, {"out.exe", "in.exe", "never.exe"});
  SearchCriteria criteria = Fastpaths({});
  criteria.search_local_drives = true;
  Criteria(0, criteria);
  Search();
  // Neither the host root nor drive D: is entered from C:; the link that stays inside C: is
  // walked (before its target, in listing order), and its target is not walked again. The
  // remote drive is looked at, but no group may be searched there.
  EXPECT_EQ(Shown(), (Paths{"C:\\", "C:\\ALIAS\\", "C:\\LOOP\\", "C:\\VORN\\", "C:\\WINDOWS\\",
                            "C:\\WINDOWS\\SYSTEM\\", "D:\\", "D:\\APPS\\", "N:\\"}));
  const auto& entries = lists_.versions.head().entries;
  EXPECT_EQ(entries[0].path, "D:\\APPS\\out.exe");
  EXPECT_EQ(entries[1].path, "C:\\ALIAS\\in.exe");
  EXPECT_FALSE(entries[2].found());
}

TEST_F(FileSearchTest, TheWalkPassesOverHostNamesThatDosCannotHold) {
  // The directories and files are created with host calls, because these names cannot be written
  // as DOS paths. Each directory holds a DEEP.EXE, so entering just one of them would make the
  // entry deep.exe found.
  for (const std::string odd : {"new\nline", "back\\slash", "pipe|"}) {
    fs::create_directories(fixture_.Host("C:\\") / odd);
    std::ofstream(fixture_.Host("C:\\") / odd / "DEEP.EXE") << "x";
    std::ofstream(fixture_.Host("C:\\") / (odd + ".EXE")) << "x";
  }
  AddVersions(0, {"deep.exe", "new\nline.exe", "pipe|.exe"});
  SearchCriteria criteria = Fastpaths({});
  criteria.search_local_drives = true;
  Criteria(0, criteria);
  Search();
  EXPECT_EQ(Shown(),
            (Paths{"C:\\", "C:\\VORN\\", "C:\\WINDOWS\\", "C:\\WINDOWS\\SYSTEM\\", "D:\\", "N:\\"}));
  for (const VersionEntry& entry : lists_.versions.head().entries) EXPECT_FALSE(entry.found()) << entry.path;
}

// Two groups ask for the same 40 names in the same directory, which makes 80 look-ups. They must
// share one reading of its listing, or the cost would grow with the number of entries.
TEST_F(FileSearchTest, EachDirectoryIsReadOnceForAllItsNames) {
  for (int i = 0; i < 20; ++i) fixture_.Write("C:\\BIN\\F" + std::to_string(i) + ".EXE", "x");
  Paths names;
  for (int i = 0; i < 40; ++i) names.push_back("f" + std::to_string(i) + ".exe");
  AddVersions(0, names);
  lists_.monitors.Append(MakeGroup<MonitorEntry>(1, names));
  Criteria(0, Fastpaths({"C:\\BIN"}));
  Criteria(1, Fastpaths({"C:\\BIN"}));
  // Taken after the files are written, so that listings read during the preparation do not count.
  const int before = fixture_.machine().listings_read();
  Search();
  EXPECT_EQ(fixture_.machine().listings_read() - before, 1);
  // F0 to F19 exist, so index 19 is the last name found and index 20 the first one missing.
  EXPECT_TRUE(lists_.monitors.head().entries[19].found());
  EXPECT_FALSE(lists_.monitors.head().entries[20].found());
}

// The search of a run, through the checker's context.
class SearchAllTest : public ::testing::Test {
 protected:
  SearchAllTest() {
    // The run has to count as running, since the cancel test below ends the search by changing
    // this state.
    context_.run.state = RunState::kRunning;
    context_.run.selected = {true, false, true};
    context_.settings.work_directory = "C:\\VORN\\WORK\\";
    context_.settings.dos_path = {"C:\\DOS", "C:\\UTIL"};
    SearchCriteria criteria;
    // zip.exe lies on the DOS path but unzip.exe does not. The miss on the path starts the walk
    // that finds the second file on drive D:.
    criteria.search_dos_path = true;
    criteria.search_local_drives = true;
    context_.settings.environment_files.push_back({0, "3.00", "C:\\KOR\\A.KOR", criteria});
    checker_.Write("C:\\UTIL\\ZIP.EXE", "x");
    checker_.Write("D:\\APPS\\DEEP\\UNZIP.EXE", "x");
    context_.lists.versions.Append(MakeGroup<VersionEntry>(0, {"zip.exe", "unzip.exe"}));
    context_.lists.validations.Append(MakeGroup<ValidationEntry>(0, {"zip.exe"}));
  }

  testing::CheckerFixture checker_;
  // Refers into checker_, which therefore has to be declared first and must live as long as this
  // reference.
  CheckerContext& context_ = checker_.context();
};

// Both lists contain zip.exe and find the same file. Linking stays within one list, so the
// validation entry has no primary.
TEST_F(SearchAllTest, SearchesTheSelectedListsAndShowsTheSearchText) {
  EXPECT_TRUE(SearchAll(context_));
  const Group<VersionEntry>& versions = context_.lists.versions.head();
  EXPECT_EQ(versions.entries[0].path, "C:\\UTIL\\zip.exe");
  EXPECT_EQ(versions.entries[1].path, "D:\\APPS\\DEEP\\unzip.exe");
  EXPECT_EQ(context_.lists.validations.head().entries[0].primary, nullptr);  // another list
  EXPECT_EQ(checker_.view().items[processing_item::kEnvironmentText],
            "Searching for files...\nOn the DOS path...\nOn local drive(s)...");
  EXPECT_EQ(checker_.view().items[processing_item::kProgressText], "\n");
}

TEST_F(SearchAllTest, CancelDuringTheDriveWalkEndsTheSearchAtOnce) {
  int pumps = 0;
  // The hook runs whenever the host pumps messages, which is how a press of Cancel reaches a
  // running search. The fifth pump comes after zip.exe was found and before the walk has reached
  // unzip.exe.
  checker_.host().SetPumpHook([&] {
    if (++pumps == 5) context_.run.state = RunState::kCancelled;
  });
  EXPECT_FALSE(SearchAll(context_));
  const Group<VersionEntry>& versions = context_.lists.versions.head();
  EXPECT_EQ(versions.entries[0].path, "C:\\UTIL\\zip.exe");
  EXPECT_FALSE(versions.entries[1].found());
  // The count stays at five, so the search does not pump again once it has seen the cancelled
  // state. SearchAll reports the cancel by returning false and throws nothing to its caller.
  EXPECT_EQ(pumps, 5);
}

}  // namespace
}  // namespace vorn
