/*
 * Edits the written sample at one place and checks that ReadBackDifference reports the same offset
 * as a plain reference method. The reference, WholeDocumentDifference, reads the edited text into
 * a document, writes that again and looks for the first byte that differs. The table spreads its
 * edits over the header, the monitors, the records and the messages.
 */
#include "editor/core/read_back.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/document_writer.h"
#include "editor/core/save_document.h"
#include "editor_core/editor_fixture.h"
#include "editor_core/kor_samples.h"
#include "platform/ini_document.h"
#include "support/case_name.h"

namespace vorn {
namespace {

// The check as a whole document read back and written again, the record tree held whole.
std::size_t WholeDocumentDifference(const std::string& text, std::string_view stamp) {
  // The header keys come from the text before the FS_BEGIN line. Without that line find gives npos
  // and substr takes the whole text.
  const IniDocument keys(text.substr(0, text.find("\r\nFS_BEGIN\r\n")));
  Document reread;
  std::vector<LoadNote> notes;
  ReadDocumentText(text, keys, reread, notes);
  PrepareForSaving(reread);
  std::string again;
  WriteProblem problem;
  // The answer is not looked at. If a record cannot be written, whatever was left in again is what
  // gets compared.
  FormatDocument(reread, stamp, again, problem);
  if (again == text) return kReadsBackTheSame;
  // Both ends are passed, so the search stops at the shorter text. If text ends first, as when its
  // last line end is lost, the offset is text.size().
  return static_cast<std::size_t>(
      std::mismatch(text.begin(), text.end(), again.begin(), again.end()).first - text.begin());
}

// A row with equal find and replace leaves the text alone. The test derives the expected outcome
// from that, so the rows need no flag for it.
struct TextEdit {
  const char* what;
  const char* find;     // the edit is made at the first place of this in the written text
  const char* replace;  // what takes its place
};

class ReadBack : public ::testing::TestWithParam<TextEdit> {};

TEST_P(ReadBack, DiffersWhereTheWholeDocumentReadBackDiffers) {
  const TextEdit& edit = GetParam();
  const std::string stamp = NameStamp("RULES.KOR");
  std::string text = testing::Dos(testing::EditorWrittenKor("RULES.KOR"));
  const std::size_t at = text.find(edit.find);
  // Must stop the test: replace throws out_of_range when it is given npos as its position.
  ASSERT_NE(at, std::string::npos) << edit.find;
  text.replace(at, std::string_view(edit.find).size(), edit.replace);
  std::vector<LoadNote> notes;
  const std::size_t differs = ReadBackDifference(text, stamp, notes);
  EXPECT_EQ(differs, WholeDocumentDifference(text, stamp)) << text;
  // Every edit but none reads back otherwise.
  EXPECT_EQ(differs == kReadsBackTheSame, std::string_view(edit.find) == edit.replace);
}

// Some edits keep the meaning and still count as a difference. In "|t|OFF|00|0|0|" the field 00
// has the value 0 but is not written that way, so the texts part there. Others move a marker: an
// early VA_END cuts off the records behind it.
INSTANTIATE_TEST_SUITE_P(
    Edits, ReadBack,
    ::testing::Values(
        TextEdit{"unchanged", "VA_END", "VA_END"},
        TextEdit{"header_key_spaced", "KOR_VERSION=1.2", "KOR_VERSION = 1.2"},
        TextEdit{"lines_after_the_messages", "a comma\r\n", "a comma\r\nmore\r\n"},
        TextEdit{"last_line_end_lost", "a comma\r\n", "a comma"},
        TextEdit{"record_field_reads_otherwise", "|t|OFF|0|0|0|", "|t|OFF|00|0|0|"},
        TextEdit{"later_file_record", "20|o|1|0|[boot]|", "20|o|1|00|[boot]|"},
        TextEdit{"record_without_its_message", "10|r|2|1|", "10|r|2|9|"},
        TextEdit{"messages_header_among_monitors", "config.sys\r\nMN_END",
                 "[MESSAGES]\r\nMN_END"},
        TextEdit{"records_marker_among_monitors", "config.sys\r\nMN_END",
                 "VA_BEGIN\r\nMN_END"},
        TextEdit{"records_ended_early", "\r\n20|o|1|0|[boot]", "\r\nVA_END\r\n20|o|1|0|[boot]"},
        TextEdit{"no_records_left", "10|r|2|1|0|config.sys|0|0|0|0|", "; none"},
        TextEdit{"unwritable_record_read_back", "|shell|", "||"}),
    [](const ::testing::TestParamInfo<TextEdit>& info) {
      return test::CaseName(info, info.param.what);
    });

}  // namespace
}  // namespace vorn
