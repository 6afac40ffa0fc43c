#include "checker/engine/core/line_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "loading_fixture.h"

namespace vorn {
namespace {

constexpr const char* kLinesFile = "C:\\KOR\\LINES.KOR";

using Pieces = std::vector<std::string>;

Pieces ReadAll(LineReader& reader, int width) {
  Pieces pieces;
  while (const std::optional<std::string_view> piece = reader.ReadPiece(width)) {
    pieces.emplace_back(*piece);
  }
  return pieces;
}

// Bytes in memory are read exactly as the same bytes in a file: every line end, CR, Ctrl-Z
// and piece boundary alike.
TEST(LineReaderTest, TextInMemoryReadsAsTheSameFile) {
  const std::vector<std::string> texts = {
      "",
      "a",
      "abc\r\ndef\nghi",
      "abc\n",
      "abcd\r\n",        // full piece, then its CR LF
      "abc\r\nx",        // CR LF begins right after the last character that fits
      "ab\r\nx",         // CR is the last character that fits
      "abcd\n\n",        // full piece, then LF, then an empty line
      "ab\rcd\r",        // CRs without LF are data, also at the end
      "a\r\r\nb",        // a CR before CR LF
      "ab\x1a" "cd\n",   // Ctrl-Z ends the text
      "\r\n\r\n",
      "abcdefghij\r\n",  // several pieces
      std::string("a\0b\n", 4),
  };
  testing::LoadingMachine fixture;
  for (const std::string& text : texts) {
    for (int width : {1, 2, 4, 5, 128}) {
      fixture.Write(kLinesFile, text);
      LineReader file(fixture.machine(), kLinesFile);
      LineReader memory(text);
      EXPECT_EQ(ReadAll(memory, width), ReadAll(file, width))
          << "text \"" << text << "\", width " << width;
    }
  }
}

TEST(LineReaderTest, PiecesOfTextInMemory) {
  LineReader reader(std::string_view("abcd\r\nef\rg\n\x1aZ"));
  EXPECT_TRUE(reader.is_open());
  EXPECT_EQ(ReadAll(reader, 5), (Pieces{"abcd", "", "ef\rg", ""}));
}

}  // namespace
}  // namespace vorn
