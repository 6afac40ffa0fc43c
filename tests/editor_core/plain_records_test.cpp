/*
 * Checks that the shortcut judging a document by its records never contradicts a real read of the
 * written text. Each case reads the sample, makes one edit, prepares the document and formats it,
 * while a callback collects whether the file rules are plain. That flag goes to ReadsBackPlainly
 * and to the ReadBackDifference overload that takes the document. The overload that works from the
 * text alone serves as the reference for both.
 */
#include "editor/core/plain_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/core/document_reader.h"
#include "editor/core/document_writer.h"
#include "editor/core/load_notes.h"
#include "editor/core/read_back.h"
#include "editor/core/save_document.h"
#include "editor/core/version_entry_text.h"
#include "editor_core/editor_fixture.h"
#include "editor_core/kor_samples.h"
#include "platform/ini_document.h"
#include "support/case_name.h"

namespace vorn {
namespace {

// The edit is a bare function pointer, so the lambdas in the table cannot capture anything and
// must reach their target through the document.
struct DocumentEdit {
  const char* what;
  void (*edit)(Document& document);
  bool plain;  // whether the shortcut may answer for the edited document
};

// Returns a reference, so an assignment through it changes the document itself. The indexes are
// not checked: the sample must hold a file with a section, a line and a parameter.
ParameterRule& FirstParameter(Document& document) {
  return document.files[0].sections[0].lines[0].parameters[0];
}

class PlainRecords : public ::testing::TestWithParam<DocumentEdit> {};

// Whichever the shortcut answers, the save's check answers as reading the text back does.
TEST_P(PlainRecords, AnswersOnlyWhereReadingBackGivesTheText) {
  // The writer and both read-backs must get this same stamp, otherwise they would not be working
  // on the same text.
  const std::string stamp = NameStamp("RULES.KOR");
  const IniDocument keys(testing::Dos(testing::EditorWrittenKor("RULES.KOR")));
  Document document;
  std::vector<LoadNote> notes;
  ReadDocumentText(keys.text(), keys, document, notes);
  GetParam().edit(document);
  // Runs after the edit, so the writer and the shortcut both see the document in the state a save
  // would give it.
  PrepareForSaving(document);
  std::string text;
  WriteProblem problem;
  // Starts true, so a document without file rules counts as plain. One rule that is not plain
  // turns it false for good, and later rules are then no longer examined.
  bool files_plain = true;
  const auto plain = [&files_plain](const FileRule& file) {
    files_plain = files_plain && PlainFileRule(file);
  };
  // Stops here on failure, as there would be no complete text to compare. The message shows the
  // line that could not be written.
  ASSERT_TRUE(FormatDocument(document, stamp, text, problem, plain)) << problem.line;

  EXPECT_EQ(ReadsBackPlainly(document, files_plain, text, stamp), GetParam().plain);
  // Two separate lists, so the notes of one read-back cannot hide what the other found. They are
  // compared by whether any note loses data, not note by note.
  std::vector<LoadNote> read_notes, checked_notes;
  const std::size_t read = ReadBackDifference(text, stamp, read_notes);
  EXPECT_EQ(ReadBackDifference(document, files_plain, text, stamp, checked_notes), read) << text;
  EXPECT_EQ(AnyNoteLosesData(checked_notes), AnyNoteLosesData(read_notes));
  // A yes from the shortcut is held to more: the real read must find no difference and leave no
  // note. Nothing is asserted for the other rows, since the shortcut may decline a document that
  // reads back well.
  if (GetParam().plain) {
    EXPECT_EQ(read, kReadsBackTheSame) << text;
    EXPECT_TRUE(read_notes.empty());
  }
}

// Numbers are picked to cross a limit: 40000 is above 32767, the top of a signed 16-bit value, and
// 70000 is above 65535, the top of an unsigned one. 15 << 5 is 0x1E0, which fills bits 5 to 8 of
// the date and makes the month 15. The Ctrl-Z text is split into two literals because \x1Ab would
// be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Edits, PlainRecords,
    ::testing::Values(
        DocumentEdit{"as_read", [](Document&) {}, true},
        DocumentEdit{"seconds_not_written",
                     [](Document& d) { d.versions.with_path[0].time |= 0x0007; }, true},
        DocumentEdit{"negative_level", [](Document& d) { FirstParameter(d).level = -7; }, true},
        DocumentEdit{"no_values", [](Document& d) { FirstParameter(d).value_count = 0; }, true},
        DocumentEdit{"text_search_offset",
                     [](Document& d) { d.versions.without_path[3].search_offset = 12; }, true},
        DocumentEdit{"name_with_a_capital",
                     [](Document& d) { d.versions.without_path[0].name = "Driver.bin"; }, false},
        DocumentEdit{"list_out_of_order",
                     [](Document& d) {
                       // Neither entry changes, only their order, and that alone must make the
                       // shortcut decline.
                       std::swap(d.versions.without_path[0], d.versions.without_path[1]);
                     },
                     false},
        DocumentEdit{"month_the_reader_corrects",
                     [](Document& d) { d.versions.with_path[0].date |= 15 << 5; }, false},
        DocumentEdit{"kept_value",
                     [](Document& d) { d.versions.without_path[1].kept_value = "1,0,0"; }, false},
        DocumentEdit{"name_like_a_section_header",
                     [](Document& d) { d.monitors.without_path.push_back({"[messages]"}); }, false},
        DocumentEdit{"name_like_a_marker",
                     [](Document& d) { d.monitors.without_path.push_back({"va_end"}); }, false},
        DocumentEdit{"level_beyond_16_bits",
                     [](Document& d) { FirstParameter(d).level = 40000; }, false},
        DocumentEdit{"word_beyond_16_bits",
                     [](Document& d) { d.files[0].reserved_word1 = 70000; }, false},
        DocumentEdit{"text_the_reader_cuts",
                     [](Document& d) { FirstParameter(d).name = std::string(21, 'n'); }, false},
        DocumentEdit{"kept_fields",
                     [](Document& d) { d.files[0].kept_fields = {"10", "r", "2"}; }, false},
        DocumentEdit{"first_section_named",
                     [](Document& d) {
                       // Erasing moves the later sections up by one, so index 0 now holds a
                       // section that the reader had put further down.
                       d.files[0].sections.erase(d.files[0].sections.begin());
                     },
                     false},
        DocumentEdit{"message_with_a_bar",
                     [](Document& d) { d.messages[0].text = "left|right"; }, false},
        DocumentEdit{"header_text_trimmed",
                     [](Document& d) { d.header.general.description = " padded"; }, false},
        DocumentEdit{"ctrl_z_in_a_text",
                     [](Document& d) { d.files[0].sections[0].lines[0].text = "a\x1A" "b"; },
                     false}),
    [](const ::testing::TestParamInfo<DocumentEdit>& info) {
      return test::CaseName(info, info.param.what);
    });

}  // namespace
}  // namespace vorn
