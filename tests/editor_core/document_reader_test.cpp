/*
 * Checks how the text of a document becomes its lists, its rule tree and its notes. The list tests
 * hand lines directly to ReadDocumentLists through Lists, without a file, and look at the document
 * and the notes that come back together; line numbers in the notes count from 1. The format tests
 * write a file to a scratch machine and read it through Profiles, since ReadKorFormat takes a
 * path. The whole-file cases take their expected value from IniDocument, which is given the same
 * text in full.
 */
#include "editor/core/document_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_core/editor_fixture.h"
#include "platform/ini_document.h"
#include "support/case_name.h"

namespace vorn {
namespace {

struct Read {
  Document document;
  std::vector<LoadNote> notes;
};

// Starts from an empty document and no notes each time, so what a test finds comes from its own
// lines.
Read Lists(const std::vector<std::string>& lines) {
  Read read;
  ReadDocumentLists(lines, read.document, read.notes);
  return read;
}

std::vector<LoadNoteKind> Kinds(const std::vector<LoadNote>& notes) {
  std::vector<LoadNoteKind> kinds;
  for (const LoadNote& note : notes) kinds.push_back(note.kind);
  return kinds;
}

TEST(ReadDocumentLists, FindsTheMarkersWithoutRegardToCaseAndPastOtherSections) {
  const Read read = Lists({"[files1] comment", "[MONITOR1]", "[OTHER]", "fs_begin", "a.exe= 1, 0, 0, 5, 1",
                           "fs_end", "[monitor1]", "Mn_Begin", "WIN.INI", "mn_end"});
  ASSERT_EQ(read.document.versions.without_path.size(), 1u);
  EXPECT_EQ(read.document.versions.without_path[0].size, 5u);
  ASSERT_EQ(read.document.monitors.without_path.size(), 1u);
  EXPECT_EQ(read.document.monitors.without_path[0].name, "win.ini");
}

TEST(ReadDocumentLists, DropsAListWithoutItsEndMarker) {
  const Read read = Lists({"[FILES1]", "FS_BEGIN", "a.exe= 1, 0, 0, 5, 1", "[MONITOR1]",
                           "MN_BEGIN", "win.ini"});
  EXPECT_TRUE(read.document.versions.empty());  // MN_BEGIN and win.ini were entries of it
  EXPECT_TRUE(read.document.monitors.empty());
  // One note for each list: the first runs to the end of the text, and the second is still looked
  // for at its own section. The note names the line of the begin marker, here 2.
  EXPECT_EQ(Kinds(read.notes),
            (std::vector<LoadNoteKind>{LoadNoteKind::kListNotEnded, LoadNoteKind::kListNotEnded}));
  EXPECT_EQ(read.notes[0].line, 2);
  EXPECT_TRUE(AnyNoteLosesData(read.notes));
}

TEST(ReadDocumentLists, ReadsTheVersionValueForms) {
  const Read read = Lists({"[FILES1]", "FS_BEGIN", "size.exe= 1, 0, 0, 300, 1",
                           "date.exe= 0, 1, 0, 100, 2, 29, 2, 0, 1",
                           "time.exe= 0, 1, 1, 93, 03, 10, 23, 59, 1, 1, 1",
                           "none.exe= 0, 0, 0", "text.exe= \"abc, def\", 1", "byte.bin= 0x7, 2, 9",
                           "FS_END"});
  const std::vector<VersionEntry>& list = read.document.versions.without_path;
  // The list is sorted by name, so the indexes follow the alphabet and not the lines: byte, date,
  // none, size, text, time.
  ASSERT_EQ(list.size(), 6u);
  const VersionEntry& byte = list[0];
  EXPECT_EQ(byte.form, VersionEntryForm::kByteSearch);
  // 0x7 is one byte given by a single digit; the 9 after the level is the offset.
  EXPECT_EQ(byte.search, std::string("\x07"));
  EXPECT_EQ(byte.search_offset, 9);
  const VersionEntry& date = list[1];
  EXPECT_TRUE(date.date_check);
  EXPECT_FALSE(date.time_check);
  // A DOS date packs the years since 1980, the month and the day. The file counts years from 1900:
  // 100 is 2000, so 20 goes into the upper bits, and the result is 10240 + 64 + 29 = 10333.
  EXPECT_EQ(date.date, (20 << 9) | (2 << 5) | 29);  // 29 February 2000
  const VersionEntry& none = list[2];
  // The line ends after its three zeros, so these levels are defaults.
  EXPECT_EQ(none.older_level, 2);
  EXPECT_EQ(none.same_level, 0);
  EXPECT_EQ(none.newer_level, 1);
  EXPECT_EQ(none.size_level, 1);
  EXPECT_EQ(list[3].size, 300u);
  const VersionEntry& text = list[4];
  EXPECT_EQ(text.form, VersionEntryForm::kTextSearch);
  EXPECT_EQ(text.search, "abc, def");
  // -1 stands for an offset that the line does not give.
  EXPECT_EQ(text.search_offset, -1);
  EXPECT_EQ(text.search_level, 1);
  const VersionEntry& time = list[5];
  // A DOS time packs hours, minutes and seconds in units of two; the file gives no seconds, so the
  // low five bits stay 0.
  EXPECT_EQ(time.time, (23 << 11) | (59 << 5));
  EXPECT_TRUE(read.notes.empty());
}

TEST(ReadDocumentLists, BuildsTheTreeWithTheUnnamedSectionAndPositions) {
  const Read read = Lists({"[VALIDATE1]", "VA_BEGIN",
                           "10|r|2|0|0|a.sys|0|0|0|0|",
                           "20|r|2|0|[x]|0|0|0|",
                           "30|r|2|0|0|L|x|0|0|0|",
                           "40|r|2|0|2|0|p|one|a|0|0|0|0|",
                           "40|r|2|0|2|0|k|/K|a|0|0|0|0|",
                           "40|r|2|0|2|0|p|two|a|0|0|0|0|",
                           "40|r|2|0|2|0|p|three|a|0|0|0|0|",
                           "",
                           "10|r|2|0|0|b.sys|0|0|0|0|",
                           "20",
                           "20|r|2|0|[y]|0|0|0|",
                           "VA_END"});
  const std::vector<FileRule>& files = read.document.files;
  ASSERT_EQ(files.size(), 2u);
  // A file has an unnamed section before the ones it names, even without a bare 20; its
  // requirement stays '\0' as no record gave one.
  ASSERT_EQ(files[0].sections.size(), 2u);
  EXPECT_TRUE(files[0].sections[0].name.empty());
  EXPECT_EQ(files[0].sections[0].requirement, '\0');
  const std::vector<ParameterRule>& parameters = files[0].sections[1].lines[0].parameters;
  ASSERT_EQ(parameters.size(), 4u);
  // Only p parameters are counted: one, two and three get 1, 2 and 3, while the k parameter
  // between them gets 0 and uses up no number.
  EXPECT_EQ(parameters[0].position, 1);
  EXPECT_EQ(parameters[1].position, 0);
  EXPECT_EQ(parameters[2].position, 2);
  EXPECT_EQ(parameters[3].position, 3);
  ASSERT_EQ(files[1].sections.size(), 2u);  // no second unnamed section
  EXPECT_TRUE(read.notes.empty());
}

TEST(ReadDocumentLists, PassesOverStrayRecordsAndLinesThatAreNoRecordsAsTheCheckerDoes) {
  const Read read = Lists({"[VALIDATE1]", "VA_BEGIN",
                           "20|r|2|0|[before any file]|0|0|0|",
                           "10|r|2|0|0|a.sys|0|0|0|0|",
                           " 20 begins with a blank and is passed over",
                           "30|r|2|0|0|no section|x|0|0|0|",
                           "20",
                           "99|unknown kind",
                           "30|r|2|0|0|L|x|0|0|0|",
                           "; a comment",
                           "garbage",
                           "30|r|2|0|0|M|x|0|0|0|",
                           "10|r|2|0|0|b.sys|0|0|0|0|",
                           "VA_END"});
  ASSERT_EQ(read.document.files.size(), 2u);
  ASSERT_EQ(read.document.files[0].sections.size(), 1u);
  EXPECT_EQ(read.document.files[0].sections[0].lines.size(), 2u);
  EXPECT_EQ(Kinds(read.notes),
            (std::vector<LoadNoteKind>{LoadNoteKind::kRecordSkipped, LoadNoteKind::kRecordSkipped,
                                       LoadNoteKind::kLineNotRecord, LoadNoteKind::kLineNotRecord,
                                       LoadNoteKind::kLineNotRecord}));
  EXPECT_EQ(read.notes[0].line, 3);
  EXPECT_EQ(read.notes[1].line, 6);
  EXPECT_EQ(read.notes[2].line, 8);
  EXPECT_EQ(read.notes[3].line, 10);
  EXPECT_EQ(read.notes[4].line, 11);
}

TEST(ReadDocumentLists, ResolvesMessageNumbersReadBeforeTheRecords) {
  const Read read = Lists({"[VALIDATE1]", "VA_BEGIN", "10|r|2|7|0|a.sys|0|0|0|0|",
                           "20|r|2|4|[s]|0|0|0|", "VA_END", "[MESSAGES]", "4,Four"});
  const FileRule& file = read.document.files[0];
  EXPECT_EQ(file.message, kNoMessage);
  ASSERT_EQ(read.document.messages.size(), 1u);
  // Index 1, because index 0 is the unnamed section.
  EXPECT_EQ(file.sections[1].message, read.document.messages[0].id);
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes[0].kind, LoadNoteKind::kMessageMissing);
  EXPECT_EQ(read.notes[0].detail, "7");
}

TEST(ReadDocumentLists, ReadsWholeLinesOfAnyLength) {
  const std::string name(300, 'n');
  const Read read = Lists({"[FILES1]", "FS_BEGIN", name + "= 1, 0, 0, 1, 1", "FS_END"});
  ASSERT_EQ(read.document.versions.size(), 1u);
  // Only the name is cut, from 300 to 255 characters; the values behind it are still read, which
  // the size 1 shows.
  EXPECT_EQ(read.document.versions.without_path[0].name.size(), 255u);
  EXPECT_EQ(read.document.versions.without_path[0].size, 1u);
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_EQ(read.notes[0].kind, LoadNoteKind::kTextCut);
}

struct FormatCase {
  std::string line;  // the KOR_FORMAT line, or none
  KorFormat expected;
};

class KorFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(KorFormats, AreReadFromGeneral) {
  testing::ScratchMachine scratch;
  Profiles profiles(scratch.machine());
  scratch.Write("C:\\A.KOR", "[GENERAL]\r\n" + GetParam().line + "\r\n");
  std::string value;
  EXPECT_EQ(ReadKorFormat(profiles, "C:\\A.KOR", value), GetParam().expected) << GetParam().line;
}

// The version must match character for character: 3.0 and 3.000 are not 3.00. Blanks round the =
// and the case of the key do not matter.
INSTANTIATE_TEST_SUITE_P(Table, KorFormats,
                         ::testing::Values(FormatCase{"KOR_FORMAT=3.00", KorFormat::kCurrent},
                                           FormatCase{"kor_format = 2.00", KorFormat::kOlder},
                                           FormatCase{"KOR_FORMAT=3.0", KorFormat::kUnsupported},
                                           FormatCase{"KOR_FORMAT=3.000", KorFormat::kUnsupported},
                                           FormatCase{"", KorFormat::kUnsupported}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.line.empty() ? "none" : p.line);
    });

// Files whose [GENERAL] section is not simply their first lines: the format is read as the
// profile rules read the whole file, though the file is read only as far as decides it.
struct GeneralCase {
  const char* what;
  std::string text;
};

class KorFormatsOfWholeFiles : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(KorFormatsOfWholeFiles, AreWhatTheWholeFileGives) {
  const std::string& text = GetParam().text;
  testing::ScratchMachine scratch;
  Profiles profiles(scratch.machine());
  scratch.Write("C:\\A.KOR", text);
  std::string value;
  ReadKorFormat(profiles, "C:\\A.KOR", value);
  const IniDocument whole(text);
  // A missing key counts as 1, and a value is cut to five characters. 3.000 has exactly five, so
  // it stays distinct from 3.00.
  EXPECT_EQ(value, whole.Value("GENERAL", "KOR_FORMAT").value_or("1").substr(0, 5));
}

// Lines of another section that fill more than one block of reading.
std::string Filler() {
  std::string lines = "[PROVIDER]\r\n";
  while (lines.size() < 150 * 1024) lines += "COMPANY_NAME=a company of a long name\r\n";
  return lines;
}

// In key_across_a_block the header line has 11 bytes, and with 65522 semicolons and a line end
// that makes 65535, so K is the last byte of the first 64 KiB and the rest of the key follows in
// the next. In ctrl_z_inside the literal is split after \x1A, as F would otherwise be read as a
// further hex digit.
INSTANTIATE_TEST_SUITE_P(
    Table, KorFormatsOfWholeFiles,
    ::testing::Values(
        GeneralCase{"first", "[GENERAL]\r\nKOR_FORMAT=3.00\r\n[FILES1]\r\nKOR_FORMAT=2.00\r\n"},
        GeneralCase{"later_one_ignored",
                    "[GENERAL]\r\nKOR_NAME=x\r\n[FILES1]\r\n[GENERAL]\r\nKOR_FORMAT=2.00\r\n"},
        GeneralCase{"after_another", "[PROVIDER]\r\nKOR_FORMAT=3.00\r\n[ general ]\r\n"
                                     "kor_format=2.00\r\n"},
        GeneralCase{"after_blocks", Filler() + "[GENERAL]\r\nKOR_FORMAT=2.00\r\n[FILES1]\r\n"},
        GeneralCase{"across_blocks", Filler() + "[GENERAL]\r\n" + Filler() +
                                         "[GENERAL]\r\nKOR_FORMAT=3.00\r\n"},
        GeneralCase{"key_across_a_block",
                    "[GENERAL]\r\n" + std::string(64 * 1024 - 14, ';') + "\r\nKOR_FORMAT=3.00\r\n"},
        GeneralCase{"header_without_bracket",
                    "[GENERAL]\r\n[FILES1\r\nKOR_FORMAT=3.00\r\n[FILES2]\r\n"},
        GeneralCase{"comment_and_key_like_headers",
                    "[GENERAL]\r\n; [FILES1]\r\nX=[FILES1]\r\nKOR_FORMAT=2.00\r\n"},
        GeneralCase{"ctrl_z_before", "[FILES1]\r\n\x1A[GENERAL]\r\nKOR_FORMAT=3.00\r\n"},
        GeneralCase{"ctrl_z_inside", "[GENERAL]\r\nKOR_\x1A" "FORMAT=3.00\r\n"},
        GeneralCase{"lf_alone",
                    "[FILES1]\n[GENERAL]\nKOR_FORMAT=3.00\n[FILES2]\nKOR_FORMAT=2.00\n"},
        GeneralCase{"no_last_line_end", "[GENERAL]\r\nKOR_FORMAT=2.00"},
        GeneralCase{"no_general", Filler()}),
    [](const auto& info) { return test::CaseName(info, info.param.what); });

}  // namespace
}  // namespace vorn
