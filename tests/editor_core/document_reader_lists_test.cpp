// The reader's lists as a whole: placement of a file out of order, messages wherever their
// section stands, and a file read once for keys and lists.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/entry_lists.h"
#include "platform/profile.h"
#include "platform/scratch_machine.h"

namespace vorn {
namespace {

// Reduces a list to the line numbers its entries came from, so that entries with the same name
// stay distinguishable and the order of a whole list can be compared at once.
template <typename Entry>
std::vector<int> SourceLines(const std::vector<Entry>& list) {
  std::vector<int> lines;
  for (const Entry& entry : list) lines.push_back(entry.source_line);
  return lines;
}

TEST(ReadDocumentLists, PlacesAFileOutOfOrderAsInsertingEachEntryWould) {
  const std::vector<std::string> lines = {
      "[FILES1]",       "FS_BEGIN",         "b.exe= 0, 0, 0",    "A.EXE= 0, 0, 0",
      "c:\\z.exe= 0, 0, 0", "a_b.exe= 0, 0, 0", "a.exe= 0, 0, 0", "C:\\A.EXE= 0, 0, 0",
      "B.exe= 0, 0, 0", "a.exe= 0, 0, 0",   "FS_END",            "[MONITOR1]",
      "MN_BEGIN",       "WIN.INI",          "c:\\x.ini",         "system.ini",
      "win.ini",        "C:\\X.INI",        "MN_END"};
  Document read;
  std::vector<LoadNote> notes;
  ReadDocumentLists(lines, read, notes);
  EXPECT_TRUE(notes.empty());

  Document inserted;  // the same entries placed one by one, in file order
  // n is the source line, so its text is at n - 1: n = 3 takes lines[2], b.exe.
  for (int n = 3; n <= 10; ++n) {
    const std::string& line = lines[static_cast<std::size_t>(n - 1)];
    VersionEntry entry;
    entry.name = line.substr(0, line.find('='));
    entry.source_line = n;
    InsertEntry(inserted.versions, entry);
  }
  for (int n = 14; n <= 18; ++n) {
    MonitorEntry entry;
    entry.name = lines[static_cast<std::size_t>(n - 1)];
    entry.source_line = n;
    InsertEntry(inserted.monitors, entry);
  }
  // Names compare without regard to case and equal ones stay in file order: the three a.exe from
  // 4, 7 and 10, then a_b.exe because '.' sorts before '_', then b.exe from 3 and 9. Names with a
  // path form a list of their own.
  EXPECT_EQ(SourceLines(read.versions.without_path), (std::vector<int>{4, 7, 10, 6, 3, 9}));
  EXPECT_EQ(SourceLines(read.versions.without_path), SourceLines(inserted.versions.without_path));
  EXPECT_EQ(SourceLines(read.versions.with_path), (std::vector<int>{8, 5}));
  EXPECT_EQ(SourceLines(read.versions.with_path), SourceLines(inserted.versions.with_path));
  EXPECT_EQ(SourceLines(read.monitors.without_path), (std::vector<int>{16, 14, 17}));
  EXPECT_EQ(SourceLines(read.monitors.without_path), SourceLines(inserted.monitors.without_path));
  EXPECT_EQ(SourceLines(read.monitors.with_path), (std::vector<int>{15, 18}));
  EXPECT_EQ(read.monitors.with_path[1].name, "c:\\x.ini");
}

TEST(ReadDocumentLists, ReadsTheMessagesWhereverTheirSectionStands) {
  // [MESSAGES] inside the version list's lines, then again after the validation records
  // (where only the first section counts).
  const std::vector<std::string> lines = {"[FILES1]",     "[Messages]", "FS_BEGIN",
                                          "7,seven",      "FS_END",     "[VALIDATE1]",
                                          "1,one",        "VA_BEGIN",   "VA_END",
                                          "[MESSAGES]",   "2,two"};
  Document read;
  std::vector<LoadNote> notes;
  ReadDocumentLists(lines, read, notes);
  ASSERT_EQ(read.messages.size(), 1u);
  EXPECT_EQ(read.messages[0].number, 7);
  EXPECT_EQ(read.messages[0].text, "seven");
  EXPECT_EQ(read.messages[0].source_line, 4);
  // Only the skipped message lines are picked out; other notes do not matter here.
  std::vector<int> skipped;
  for (const LoadNote& note : notes) {
    if (note.kind == LoadNoteKind::kMessageLineSkipped) skipped.push_back(note.line);
  }
  EXPECT_EQ(skipped, (std::vector<int>{3, 5}));  // FS_BEGIN and FS_END have no number
  ASSERT_EQ(read.versions.size(), 1u);           // 7,seven is an entry of the list as well
}

TEST(ReadDocumentLists, ReadsALargeFileAsASmallOneWithTheNotesInTheirOrder) {
  // Large enough for its entry lists to be read beside its rules, and its rules in two
  // halves; a note in every part.
  std::vector<std::string> lines = {"[FILES1]", "FS_BEGIN", "= 1, 0, 0", "a.exe= 0, 0, 0",
                                    "FS_END", "[MONITOR1]", "MN_BEGIN"};
  for (int i = 0; i < 9000; ++i) lines.push_back("m" + std::to_string(i) + ".ini");
  for (const char* line : {"MN_END", "[VALIDATE1]", "VA_BEGIN", "stray"}) lines.push_back(line);
  // The stray was pushed last, so the size is its line number counted from 1: 7 + 9000 + 4 = 9011.
  const int first_stray = static_cast<int>(lines.size());
  for (int i = 0; i < 10000; ++i) {
    lines.push_back("10|r|2|1|0|f" + std::to_string(i) + ".sys|0|0|0|0|");
    if (i == 7000) lines.push_back("stray");
  }
  // Records 0 to 7000 are 7001 lines after the first stray, and the second stray follows them:
  // 9011 + 7002 = 16013.
  const int second_stray = first_stray + 7002;
  for (const char* line : {"VA_END", "[MESSAGES]", "x,no number", "1,one"}) lines.push_back(line);
  Document read;
  std::vector<LoadNote> notes;
  ReadDocumentLists(lines, read, notes);
  // The entry without a name is dropped with a note, so only a.exe remains.
  EXPECT_EQ(read.versions.size(), 1u);
  EXPECT_EQ(read.monitors.size(), 9000u);
  ASSERT_EQ(read.messages.size(), 1u);
  ASSERT_EQ(read.files.size(), 10000u);
  // The order of the names shows that the parts were joined in file order; message 1 stands after
  // the records and must still be resolved to its id in each of them.
  for (int i = 0; i < 10000; ++i) {
    const FileRule& file = read.files[static_cast<std::size_t>(i)];
    ASSERT_EQ(file.name, "f" + std::to_string(i) + ".sys");
    ASSERT_EQ(file.message, read.messages[0].id);
  }
  std::vector<std::pair<LoadNoteKind, int>> kinds;
  for (const LoadNote& note : notes) kinds.emplace_back(note.kind, note.line);
  // The notes follow the parts, not the line numbers: versions, messages, then rules. The message
  // line is 19015, past the 2999 records left after the second stray, VA_END and [MESSAGES]: 16013
  // + 3002.
  EXPECT_EQ(kinds, (std::vector<std::pair<LoadNoteKind, int>>{
                       {LoadNoteKind::kEntryNameMissing, 3},
                       {LoadNoteKind::kMessageLineSkipped, second_stray + 10000 - 7000 + 2},
                       {LoadNoteKind::kLineNotRecord, first_stray},
                       {LoadNoteKind::kLineNotRecord, second_stray}}));
}

TEST(ReadDocument, NotesALargeFileInTheOrderOfItsParts) {
  // The header's notes and the Ctrl-Z's come before the lists', though the lists of a large
  // file are read first and in parts side by side; the monitor entries' between the version
  // entries' and the rules'.
  std::string text = "[GENERAL]\r\nEXEC_SUCCESS=300\r\n[FILES1]\r\nFS_BEGIN\r\n= 1, 0, 0\r\n"
                     "FS_END\r\n[MONITOR1]\r\nMN_BEGIN\r\n" +
                     std::string(300, 'm') + "\r\n";
  for (int i = 0; i < 9000; ++i) text += "m" + std::to_string(i) + ".ini\r\n";
  text += "MN_END\r\n[VALIDATE1]\r\nVA_BEGIN\r\nstray\r\n";
  // Message number 0 names no message, so the records add no note.
  for (int i = 0; i < 10000; ++i) text += "10|r|2|0|0|f" + std::to_string(i) + ".sys|0|0|0|0|\r\n";
  text += "VA_END\r\n[MESSAGES]\r\n1,one\r\n\x1A more";
  testing::ScratchMachine scratch;
  Profiles profiles(scratch.machine());
  scratch.Write("C:\\KOR\\LARGE.KOR", text);
  Document document;
  std::vector<LoadNote> notes;
  ASSERT_EQ(ReadDocument(scratch.machine(), profiles, "C:\\KOR\\LARGE.KOR", document, notes), 0);
  EXPECT_EQ(document.files.size(), 10000u);
  // Twelve lines besides the 9000 names stand before the stray: eight up to MN_BEGIN, the one of
  // 300 letters, MN_END, [VALIDATE1] and VA_BEGIN.
  const int stray = 9000 + 13;
  // After the 10000 records come VA_END, [MESSAGES], 1,one and the line that begins with Ctrl-Z,
  // hence 4.
  const int ctrl_z = stray + 10000 + 4;
  std::vector<std::pair<LoadNoteKind, int>> kinds;
  for (const LoadNote& note : notes) kinds.emplace_back(note.kind, note.line);
  EXPECT_EQ(kinds, (std::vector<std::pair<LoadNoteKind, int>>{
                       {LoadNoteKind::kNumberKept, 2},
                       {LoadNoteKind::kTextAfterCtrlZ, ctrl_z},
                       {LoadNoteKind::kEntryNameMissing, 5},
                       {LoadNoteKind::kTextCut, 9},
                       {LoadNoteKind::kLineNotRecord, stray}}));
}

TEST(ReadDocument, TakesKeysAndListsFromTheFileAndTellsWhyItCannot) {
  testing::ScratchMachine scratch;
  Profiles profiles(scratch.machine());
  scratch.Write("C:\\KOR\\A.KOR",
                "[GENERAL]\r\nKOR_NAME=Name\r\n[FILES1]\r\nGROUP_TITLE=Group\r\nFS_BEGIN\r\n"
                "a.exe= 1, 0, 0, 5, 1\r\nFS_END\r\n[MONITOR1]\r\nMN_BEGIN\r\nwin.ini\r\nMN_END\r\n"
                "[MESSAGES]\r\n1,First\r\n");
  Document document;
  std::vector<LoadNote> notes;
  // The file was written under an upper-case path; opening it in lower case must reach the same
  // one.
  ASSERT_EQ(ReadDocument(scratch.machine(), profiles, "c:\\kor\\a.kor", document, notes), 0);
  EXPECT_EQ(document.header.general.name, "Name");
  EXPECT_EQ(document.header.version_group.title, "Group");
  ASSERT_EQ(document.versions.size(), 1u);
  EXPECT_EQ(document.versions.without_path[0].size, 5u);
  EXPECT_EQ(document.monitors.size(), 1u);
  ASSERT_EQ(document.messages.size(), 1u);
  EXPECT_EQ(document.messages[0].text, "First");
  EXPECT_TRUE(notes.empty());

  scratch.MakeDirectory("C:\\KOR\\DIR.KOR");
  Document missing;
  // A failure comes back as an errno value and adds no note.
  EXPECT_EQ(ReadDocument(scratch.machine(), profiles, "C:\\KOR\\NONE.KOR", missing, notes), ENOENT);
  EXPECT_EQ(missing.header.search.windows, 1);  // the keys' defaults all the same
  EXPECT_TRUE(missing.versions.empty());
  Document directory;
  EXPECT_EQ(ReadDocument(scratch.machine(), profiles, "C:\\KOR\\DIR.KOR", directory, notes), EISDIR);
  EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace vorn
