/*
 * Checks that a document is written in one fixed layout and that reading the result and writing it
 * again changes nothing. The round-trip tests put a text on a scratch machine, read it with
 * ReadDocument, write it with WriteDocumentFile and compare what is then on disk, so reader and
 * writer are tested against each other. The FormatDocument tests build documents in memory and
 * look at the text or, on refusal, at the WriteProblem. LargeDocument gives the last tests enough
 * records that the result depends on joining parts in the right order.
 */
#include "editor/core/document_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/save_document.h"
#include "editor_core/editor_fixture.h"
#include "editor_core/kor_samples.h"
#include "platform/ini_document.h"

namespace vorn {
namespace {

class DocumentRoundTrip : public ::testing::Test {
 protected:
  DocumentRoundTrip() : profiles_(scratch_.machine()) { scratch_.MakeDirectory("C:\\KOR"); }

  // Reads path into a fresh document and writes it back; returns what is on disk then.
  std::string LoadAndSave(const std::string& path, std::vector<LoadNote>* notes = nullptr) {
    Document document;
    std::vector<LoadNote> found;
    // The checks in here are EXPECT because a failing ASSERT returns without a value, which a
    // function that returns a string cannot do.
    EXPECT_EQ(ReadDocument(scratch_.machine(), profiles_, path, document, found), 0);
    if (notes != nullptr) *notes = found;
    const DocumentWrite write = WriteDocumentFile(scratch_.machine(), document, path);
    EXPECT_EQ(write.outcome, DocumentWrite::Outcome::kWritten) << write.line;
    return scratch_.Read(path);
  }

  // profiles_ is built from scratch_, and members are initialised in the order of their
  // declaration, so scratch_ must stay declared first.
  testing::ScratchMachine scratch_;
  Profiles profiles_;
};

TEST_F(DocumentRoundTrip, AFileTheEditorWroteComesBackByteForByte) {
  const std::string text = testing::Dos(testing::EditorWrittenKor("RULES.KOR"));
  scratch_.Write("C:\\KOR\\RULES.KOR", text);
  std::vector<LoadNote> notes;
  EXPECT_EQ(LoadAndSave("C:\\KOR\\RULES.KOR", &notes), text);
  EXPECT_TRUE(notes.empty());
}

TEST_F(DocumentRoundTrip, WritesEverySectionAndKeyInTheEditorsLayout) {
  // The input has names in another case, entries out of order, dates and times out of range, keys
  // and a section the layout does not have, and message numbers 5 and 9 with gaps.
  scratch_.Write("C:\\KOR\\MESSY.KOR",
                 "; written by hand\n"
                 "[general]\n"
                 "KOR_NAME = NETWORKKIT-EXTENDED-NAME\n"
                 "KOR_FORMAT=2.00\n"
                 "KOR_DLL=KIT.DLL\n"
                 "EXEC_SUCCESS=-3\n"
                 "CHECKSUM=garbage\n"
                 "[Provider]\n"
                 "COMPANY_NAME=Acme\n"
                 "[files1]\n"
                 "GROUP_TITLE=Old title\n"
                 "ENABLED=0\n"
                 "fs_begin\n"
                 "HIMEM.SYS = 1, 0, 0, 300, 1\n"
                 "ANSI.SYS=0,1,0,79,13,00,2,0,1\n"
                 "C:\\DOS\\EMM386.EXE= 0, 1, 1, 100, 12, 31, 24, 60, 2, 0, 1\n"
                 "FS_END\n"
                 "[MONITOR1]\n"
                 "MN_BEGIN\n"
                 "WIN.INI\n"
                 "C:\\AUTOEXEC.BAT\n"
                 "MN_END\n"
                 "[UNKNOWN]\n"
                 "X=1\n"
                 "[VALIDATE1]\n"
                 "ENABLED=0\n"
                 "VA_BEGIN\n"
                 "10|r|2|9|0|CONFIG.SYS|0|0|0|0|\n"
                 "20|r|2|5|[named]|0|0|0|\n"
                 "30|r|2|9|0|FILES|x|0|0|0|\n"
                 "40|r|2|5|2|5|p|first|=|1|n|20|0|0|0|\n"
                 "40|r|2|0|2|0|k|/K|a|0|0|0|0|\n"
                 "40|r|2|0|0|7|p|second|=|1|n|3|0|0|0|\n"
                 "VA_END\n"
                 "[MESSAGES]\n"
                 "5,Five\n"
                 "9,Nine\n");
  std::vector<LoadNote> notes;
  const std::string written = LoadAndSave("C:\\KOR\\MESSY.KOR", &notes);
  // The name is cut to 16 characters, ENABLED becomes 1 because each list has entries, and
  // CHECKSUM is replaced by the stamp of the file name. Year 79 becomes 80, month 13 and day 00
  // become 01, hour 24 and minute 60 become 00. Messages are numbered anew from 1 in their order,
  // so 5 is 1 and 9 is 2 in the records too, and the missing 7 is written as 0. A bare 20 is
  // written for the unnamed section although the input had none.
  EXPECT_EQ(written, testing::Dos("[GENERAL]\n"
                                  "KOR_NAME=NETWORKKIT-EXTEN\n"
                                  "KOR_EXTENDED_NAME=\n"
                                  "KOR_VERSION=\n"
                                  "CHECKSUM=" + NameStamp("MESSY.KOR") + "\n"
                                  "APP_NAME=\n"
                                  "APP_VERSION=\n"
                                  "KOR_FORMAT=3.00\n"
                                  "EXEC_SUCCESS=-3\n"
                                  "FASTPATH=\n"
                                  "DUP_SEARCH=0\n"
                                  "FASTPATHS=1\n"
                                  "WINDOWS=1\n"
                                  "PATH=1\n"
                                  "LOCAL_DRIVES=0\n"
                                  "NET_DRIVES=0\n"
                                  " \n"
                                  "[PROVIDER]\n"
                                  "COMPANY_NAME=Acme\n"
                                  "COMPANY_ADDR1=\n"
                                  "COMPANY_ADDR2=\n"
                                  "COMPANY_ADDR3=\n"
                                  "COMPANY_SUPPORT=\n"
                                  "COMPANY_SALES=\n"
                                  " \n"
                                  "[FILES1]\n"
                                  "GROUP_TITLE=Old title\n"
                                  "ENABLED=1\n"
                                  "CORRECTION=0\n"
                                  "UPDATE=0\n"
                                  "SUBDIRS=0\n"
                                  "INDICATOR=\n"
                                  "SOURCE=\n"
                                  "FS_BEGIN\n"
                                  "c:\\dos\\emm386.exe= 0, 1, 1, 100, 12, 31, 00, 00, 2, 0, 1\n"
                                  "ansi.sys= 0, 1, 0, 80, 01, 01, 2, 0, 1\n"
                                  "himem.sys= 1, 0, 0, 300, 1\n"
                                  "FS_END\n"
                                  " \n"
                                  "[MONITOR1]\n"
                                  "ENABLED=1\n"
                                  "MN_BEGIN\n"
                                  "c:\\autoexec.bat\n"
                                  "win.ini\n"
                                  "MN_END\n"
                                  " \n"
                                  "[VALIDATE1]\n"
                                  "ENABLED=1\n"
                                  "VA_BEGIN\n"
                                  "10|r|2|2|0|CONFIG.SYS|0|0|0|0|\n"
                                  "20\n"
                                  "20|r|2|1|[named]|0|0|0|\n"
                                  "30|r|2|2|0|FILES|x|0|0|0|\n"
                                  "40|r|2|1|2|1|p|first|=|1|n|20|0|0|0|\n"
                                  "40|r|2|0|2|0|k|/K|a|0|0|0|0|\n"
                                  "40|r|2|0|2|0|p|second|=|1|n|3|0|0|0|\n"
                                  "\n"
                                  "VA_END\n"
                                  "\n"
                                  "[MESSAGES]\n"
                                  "1,Five\n"
                                  "2,Nine\n"));
  // Nothing of what the file said is dropped beyond what the layout leaves out; the one note
  // is the message number 7 that names no message.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].kind, LoadNoteKind::kMessageMissing);
  EXPECT_EQ(notes[0].line, 33);
}

TEST_F(DocumentRoundTrip, KeepsWhatTheEditorCannotHoldAndReadsItBackUnchanged) {
  // Lines that do not fit the usual forms: too few values, no values at all, records that stop
  // early, and year 300, which is 2200 and past 2107, where a DOS date ends.
  scratch_.Write("C:\\KOR\\ODD.KOR",
                 "[GENERAL]\nKOR_FORMAT=3.00\n[FILES1]\nFS_BEGIN\n"
                 "bad.exe= 1, 0\n"
                 "text.exe=\"two words\" 2 16\n"
                 "bytes.bin=0xABC,1\n"
                 "empty.exe\n"
                 "year.exe= 0, 1, 0, 300, 1, 1, 2, 0, 1\n"
                 "FS_END\n[VALIDATE1]\nVA_BEGIN\n"
                 "10|r|2|0|0|config.sys|\n"
                 "20|o|1|3|\n"
                 "30|r|2|3|\n"
                 "40|r|2|0|2|0|p|n|=|1|n|1|0|0|0|\n"
                 "40|r|2|3|2|3|p|count|l|12|n|1|0|0|0|\n"
                 "VA_END\n[MESSAGES]\n3,Three\n");
  std::vector<LoadNote> notes;
  const std::string first = LoadAndSave("C:\\KOR\\ODD.KOR", &notes);
  // Notes are allowed here, but none that tells of lost data.
  EXPECT_FALSE(AnyNoteLosesData(notes));
  EXPECT_NE(first.find("bad.exe= 1, 0\r\n"), std::string::npos);
  // Values may be separated by blanks when read; they are written with commas.
  EXPECT_NE(first.find("text.exe= \"two words\", 2, 16\r\n"), std::string::npos);
  // Two digits make a byte, so 0xABC is written with a leading zero as 0x0ABC.
  EXPECT_NE(first.find("bytes.bin= 0x0ABC, 1\r\n"), std::string::npos);
  EXPECT_NE(first.find("empty.exe= \r\n"), std::string::npos);
  EXPECT_NE(first.find("year.exe= 0, 1, 0, 300, 1, 1, 2, 0, 1\r\n"), std::string::npos);
  // Even the records that stop early have their message number 3 changed to 1; otherwise they
  // would name a number that is gone once [MESSAGES] is numbered anew.
  EXPECT_NE(first.find("VA_BEGIN\r\n10|r|2|0|0|config.sys|\r\n20|o|1|1|\r\n30|r|2|1|\r\n"
                       "40|r|2|0|2|0|p|n|=|1|n|1|0|0|0|\r\n"
                       "40|r|2|1|2|1|p|count|l|12|n|1|0|0|0|\r\n\r\nVA_END"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("[MESSAGES]\r\n1,Three\r\n"), std::string::npos);
  // Read back, the kept records are what they were, and a second save changes nothing.
  EXPECT_EQ(LoadAndSave("C:\\KOR\\ODD.KOR"), first);
}

TEST_F(DocumentRoundTrip, AnEmptyDocumentHasEveryKeyAndEmptyLists) {
  Document document;
  document.header.general.format_version = "3.00";
  std::string text;
  WriteProblem problem;
  PrepareForSaving(document);
  ASSERT_TRUE(FormatDocument(document, "stamp", text, problem));
  // ENABLED is 0 here because the lists are empty, where a list with entries gets 1 in the messy
  // file above.
  EXPECT_NE(text.find("[FILES1]\r\nGROUP_TITLE=\r\nENABLED=0\r\n"), std::string::npos);
  // The sections are parted by a line with one blank, but [MESSAGES] by an empty line.
  EXPECT_NE(text.find("FS_BEGIN\r\nFS_END\r\n \r\n[MONITOR1]\r\nENABLED=0\r\nMN_BEGIN\r\nMN_END\r\n"
                      " \r\n[VALIDATE1]\r\nENABLED=0\r\nVA_BEGIN\r\nVA_END\r\n\r\n[MESSAGES]\r\n"),
            std::string::npos);
  EXPECT_TRUE(text.ends_with("[MESSAGES]\r\n"));
}

TEST(FormatDocument, RefusesALineLongerThan298CharactersAndNamesIt) {
  Document document;
  VersionEntry entry;
  // 294 characters of name and the 9 of "= 0, 0, 0" make 303, more than 298.
  entry.name = std::string(290, 'a') + ".exe";
  document.versions.without_path.push_back(entry);
  // Not empty at first, so the last check shows that a refusal clears the text.
  std::string text = "old";
  WriteProblem problem;
  EXPECT_FALSE(FormatDocument(document, "", text, problem));
  EXPECT_EQ(problem.kind, WriteProblem::Kind::kLineTooLong);
  EXPECT_TRUE(problem.line.starts_with(entry.name + "= 0, 0, 0"));
  EXPECT_TRUE(text.empty());
}

struct UnwritableCase {
  std::string what;
  Document document;
};

// The smallest tree that carries one parameter: file, section, line, parameter. The caller varies
// one thing at a time.
Document WithParameterValue(std::string value) {
  Document document;
  document.files.resize(1);
  document.files[0].name = "config.sys";
  document.files[0].sections.resize(1);
  document.files[0].sections[0].lines.resize(1);
  document.files[0].sections[0].lines[0].text = "X";
  ParameterRule parameter;
  parameter.name = "/A";
  parameter.values[0].text = std::move(value);
  document.files[0].sections[0].lines[0].parameters.push_back(parameter);
  return document;
}

TEST(FormatDocument, RefusesARecordThatWouldNotReadBackAsItIs) {
  std::vector<UnwritableCase> cases;
  cases.push_back({"empty value", WithParameterValue("")});
  // The bar separates fields, so a|b would be read back as two of them.
  cases.push_back({"bar in a value", WithParameterValue("a|b")});
  Document line_text = WithParameterValue("1");
  line_text.files[0].sections[0].lines[0].text.clear();
  cases.push_back({"empty line text", line_text});
  Document monitor;
  MonitorEntry end;
  // Begins with the end marker MN_END in another case, so the reader would end the list there.
  end.name = "mn_end.txt";
  monitor.monitors.without_path.push_back(end);
  cases.push_back({"monitor name that ends its list", monitor});
  Document version;
  VersionEntry blank;
  blank.name = "my file.exe";
  version.versions.without_path.push_back(blank);
  cases.push_back({"version name with a blank", version});
  for (const UnwritableCase& c : cases) {
    std::string text;
    WriteProblem problem;
    EXPECT_FALSE(FormatDocument(c.document, "", text, problem)) << c.what;
    EXPECT_EQ(problem.kind, WriteProblem::Kind::kUnwritable) << c.what;
  }
}

// Large enough for some of its records to be written from the back in a thread of its own.
Document LargeDocument() {
  const IniDocument keys(testing::Dos(testing::EditorWrittenKor("RULES.KOR")));
  Document document;
  std::vector<LoadNote> notes;
  ReadDocumentText(keys.text(), keys, document, notes);
  // A copy, since push_back may move the vector's elements and would leave a reference to files[0]
  // dangling.
  const FileRule file = document.files[0];
  for (int i = 0; i < 2000; ++i) {
    // The copies are told apart by name alone, so a wrong order shows in the text.
    document.files.push_back(file);
    document.files.back().name = "f" + std::to_string(i) + ".sys";
  }
  return document;
}

TEST(FormatDocument, WritesALargeDocumentAsItsPartsOneAfterTheOther) {
  const Document document = LargeDocument();
  std::string text;
  WriteProblem problem;
  std::vector<std::string> seen;
  // The callback is given the rules whose records were written; their order is not checked, as
  // some may be written from the back.
  ASSERT_TRUE(FormatDocument(document, "STAMP", text, problem,
                             [&seen](const FileRule& file) { seen.push_back(file.name); }));
  std::string expected;
  std::size_t records_at = 0;
  // records_at receives the place in the text where the records belong, so inserting them there
  // gives the whole.
  ASSERT_TRUE(FormatDocumentAroundRecords(document, "STAMP", expected, records_at, problem));
  std::string records;
  std::vector<std::string> names;
  const MessageNumbers numbers = IndexMessageNumbers(document.messages);
  for (const FileRule& file : document.files) {
    // Adds to the end of records, so the loop joins the files in their order.
    ASSERT_TRUE(FormatFileRecords(file, numbers, records, problem));
    names.push_back(file.name);
  }
  expected.insert(records_at, records);
  EXPECT_EQ(text, expected);
  std::sort(seen.begin(), seen.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(seen, names);  // each once
}

TEST(FormatDocument, NamesTheFirstUnwritableLineOfALargeDocument) {
  Document document = LargeDocument();
  // Both rules are unwritable, and a writer that starts from the back meets 1950 before 1900. The
  // earlier one in the document must be reported.
  document.files[1900].name = "later|half";
  document.files[1950].name.clear();
  std::string text;
  WriteProblem problem;
  EXPECT_FALSE(FormatDocument(document, "STAMP", text, problem));
  EXPECT_TRUE(problem.line.starts_with("10|r|2|1|0|later|half|")) << problem.line;
  document.files[10].name = "earlier|half";
  // The same text and problem are used again: the new, still earlier rule must replace the line
  // reported before.
  EXPECT_FALSE(FormatDocument(document, "STAMP", text, problem));
  EXPECT_TRUE(problem.line.starts_with("10|r|2|1|0|earlier|half|")) << problem.line;
  EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace vorn
