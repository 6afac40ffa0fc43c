#include "checker/engine/changes/line_piece_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "platform/scratch_directory.h"
#include "support/case_name.h"

namespace vorn {
namespace {

// A piece as fgets gives it: its text and its line end.
struct Piece {
  std::string text;
  long after = 0;  // the offset told after it
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Piece& piece) {
  return out << '"' << piece.text << "\" then " << piece.after;
}

class LinePieceReaderTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& bytes) {
    scratch_.Write("TEXT.TXT", bytes);
    return scratch_ / "TEXT.TXT";
  }
  // Every piece of the file as the text-mode reader reads it with a 128-byte buffer.
  static std::vector<Piece> ByTextReader(const std::filesystem::path& path) {
    TextReader reader(path);
    std::vector<Piece> pieces;
    while (std::optional<std::string> line = reader.ReadLine(128)) pieces.push_back({*line, reader.Tell()});
    EXPECT_EQ(reader.error(), 0);
    return pieces;
  }
  static Piece Read(LinePieceReader& reader, const LinePiece& piece) {
    return {std::string(reader.Text(piece)) + (piece.line_end ? "\n" : ""), reader.Tell()};
  }
  static std::vector<Piece> ByPieceReader(const std::filesystem::path& path) {
    LinePieceReader reader(path);
    EXPECT_TRUE(reader.is_open());
    std::vector<Piece> pieces;
    LinePiece piece;
    while (reader.Next(piece)) {
      pieces.push_back(Read(reader, piece));
      reader.KeepFrom(reader.Tell());
    }
    EXPECT_EQ(reader.error(), 0);
    return pieces;
  }

  testing::ScratchDirectory scratch_;
};

struct TextCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const TextCase& text, std::ostream* out) { *out << text.name; }

class PiecesLikeTextMode : public LinePieceReaderTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(PiecesLikeTextMode, SameAsTheTextReader) {
  const std::filesystem::path path = Write(GetParam().bytes);
  EXPECT_EQ(ByPieceReader(path), ByTextReader(path));
}

std::string Chars(std::size_t count) { return std::string(count, 'x'); }

// size bytes of 99-character lines ended by CR LF, the last one cut short.
std::string Lines(std::size_t size) {
  std::string text;
  while (text.size() < size) text += text.size() % 101 == 99 ? '\r' : text.size() % 101 == 100 ? '\n' : 'y';
  return text;
}

// Lines of every length up to 300 with CR LF, LF, lone CRs and empty lines, over several read
// blocks, and a Ctrl-Z near the end.
std::string RandomText() {
  std::mt19937 random(7);
  std::string text;
  while (text.size() < 600 * 1024) {
    const int length = static_cast<int>(random() % 300);
    for (int i = 0; i < length; ++i) text.push_back(random() % 40 == 0 ? '\r' : static_cast<char>('a' + random() % 26));
    text += random() % 3 == 0 ? "\n" : "\r\n";
  }
  return text + "tail\r\x1A" + "after the end\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PiecesLikeTextMode,
    ::testing::Values(TextCase{"empty", ""}, TextCase{"cr_lf_and_lf", "a\r\nb\nc\r\n"},
                      TextCase{"empty_lines", "\r\n\n\r\na\n"}, TextCase{"lone_cr_is_data", "a\rb\r\n\r"},
                      TextCase{"cr_cr_lf", "a\r\r\nb\r\r\r\n"}, TextCase{"no_last_line_end", "a\r\nlast"},
                      TextCase{"line_of_126_and_cr_lf", Chars(126) + "\r\nb\r\n"},
                      TextCase{"line_of_127_and_lf", Chars(127) + "\nb\n"},
                      TextCase{"line_of_127_and_cr_lf", Chars(127) + "\r\nb\r\n"},
                      TextCase{"line_of_128_and_cr_lf", Chars(128) + "\r\n"},
                      TextCase{"line_of_126_and_a_lone_cr", Chars(126) + "\r" + Chars(3) + "\r\n"},
                      TextCase{"line_of_300_without_end", Chars(300)},
                      TextCase{"ctrl_z_ends_the_text", "a\r\nb\x1A" "c\r\n"},
                      TextCase{"cr_before_ctrl_z", "a\r\x1A\n"}, TextCase{"ctrl_z_first", "\x1A" "a\r\n"},
                      TextCase{"random_over_several_blocks", RandomText()},
                      // Around the end of the first read (16 KiB): a file read whole by it, one
                      // byte longer, and a CR LF split by it.
                      TextCase{"exactly_the_first_read", Lines(16 * 1024)},
                      TextCase{"one_past_the_first_read", Lines(16 * 1024 + 1)},
                      TextCase{"cr_lf_across_the_first_read", Lines(16 * 1024 - 1) + "\r\nlast\r\n"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return test::CaseName(info, info.param.name); });

TEST_F(LinePieceReaderTest, GoesBackToAnyKeptPieceAfterReadingBlocksAhead) {
  const std::filesystem::path path = Write(RandomText());
  const std::vector<Piece> expected = ByTextReader(path);
  LinePieceReader reader(path);
  LinePiece piece;
  // Every 500th piece is kept; the next 3,000 are read, then the reader goes back to it.
  for (std::size_t kept = 0; kept < expected.size(); kept += 500) {
    ASSERT_TRUE(reader.Next(piece));
    const LinePiece first = piece;
    reader.KeepFrom(first.offset);
    for (std::size_t i = kept + 1; i < kept + 3000 && i < expected.size(); ++i) {
      ASSERT_TRUE(reader.Next(piece));
      ASSERT_EQ(Read(reader, piece), expected[i]) << "piece " << i;
    }
    reader.Seek(first.offset);
    ASSERT_TRUE(reader.Next(piece));
    EXPECT_EQ(Read(reader, piece), expected[kept]) << "piece " << kept;
    for (std::size_t i = kept + 1; i < kept + 500 && i < expected.size(); ++i) ASSERT_TRUE(reader.Next(piece));
  }
  EXPECT_FALSE(reader.Next(piece));
  EXPECT_EQ(reader.error(), 0);
}

TEST_F(LinePieceReaderTest, DirectoryAndMissingFileDoNotOpen) {
  LinePieceReader directory(scratch_.path());
  EXPECT_FALSE(directory.is_open());
  EXPECT_EQ(directory.error(), EISDIR);
  LinePieceReader missing(scratch_ / "MISSING.TXT");
  EXPECT_FALSE(missing.is_open());
  EXPECT_EQ(missing.error(), ENOENT);
  LinePiece piece;
  EXPECT_FALSE(missing.Next(piece));
}

}  // namespace
}  // namespace vorn
