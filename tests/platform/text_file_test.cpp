/*
 * Checks TextReader and TextWriter, which translate between DOS text files and strings whose lines
 * end in a bare LF. The reader returns pieces limited as fgets limits them, drops the CR of a CR
 * LF pair, stops at Ctrl-Z and reports positions as raw byte offsets. The writer adds missing CRs,
 * buffers its output and keeps its first error. The tests put bytes on disk through
 * ScratchDirectory, run one class over them and compare the pieces or the resulting bytes.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/scratch_directory.h"

namespace vorn {
namespace {

using testing::ScratchDirectory;

// Collects pieces until ReadLine gives nullopt. Since nullopt comes both at the end and after a
// failure, error() is checked to tell the two apart.
std::vector<std::string> ReadAll(const std::filesystem::path& path, int max_chars) {
  TextReader reader(path);
  EXPECT_TRUE(reader.is_open());
  std::vector<std::string> pieces;
  while (auto piece = reader.ReadLine(max_chars)) pieces.push_back(*piece);
  EXPECT_EQ(reader.error(), 0);
  return pieces;
}

struct PieceCase {
  const char* name;
  std::string bytes;
  // Counts a terminator as fgets does, so a piece holds at most max_chars - 1 characters.
  int max_chars;
  std::vector<std::string> pieces;
};

TEST(TextReaderTest, ReadsLikeFgetsInDosTextMode) {
  const std::vector<PieceCase> cases = {
      {"CR LF and LF both end lines", "abc\r\ndef\nghi\r\n", 80, {"abc\n", "def\n", "ghi\n"}},
      {"last line without line end", "abc\r\nxyz", 80, {"abc\n", "xyz"}},
      {"lone CR is data", "a\rb\r\n", 80, {"a\rb\n"}},
      {"CR at end of file is data", "ab\r", 80, {"ab\r"}},
      {"doubled CR keeps one", "ab\r\r\n", 80, {"ab\r\n"}},
      {"Ctrl-Z ends the file", "abc\r\n\x1A" "def\r\n", 80, {"abc\n"}},
      {"Ctrl-Z inside a line", "ab\x1A" "cd\r\n", 80, {"ab"}},
      {"Ctrl-Z first", "\x1A" "abc", 80, {}},
      {"empty file", "", 80, {}},
      {"empty lines", "\r\n\n\r\n", 80, {"\n", "\n", "\n"}},
      {"line that just fits with its line end", "ab\r\ncd\r\n", 4, {"ab\n", "cd\n"}},
      {"line of n-1 characters: line end comes alone", "abc\r\nd", 4, {"abc", "\n", "d"}},
      {"same with LF only", "abc\nd\n", 4, {"abc", "\n", "d\n"}},
      {"long line in pieces", "abcdefgh\r\nz\r\n", 4, {"abc", "def", "gh\n", "z\n"}},
      {"CR LF split by the piece limit", "ab\r\n", 3, {"ab", "\n"}},
      {"smallest buffer: one character a call", "ab\r\n", 2, {"a", "b", "\n"}},
  };
  ScratchDirectory dir;
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("case.txt", c.bytes);
    EXPECT_EQ(ReadAll(dir / "case.txt", c.max_chars), c.pieces);
  }
}

// CR LF pairs and the piece limit falling on the boundaries of the reader's blocks.
TEST(TextReaderTest, LineEndsAcrossBlockBoundaries) {
  ScratchDirectory dir;
  std::string bytes;
  std::vector<std::string> expected;
  // The lengths run 1, 8, 57, 400, 2801, 9635 and so on, which scatters the line ends over the
  // file. The remainder keeps them at 9973 or less, so with a limit of 20000 each line comes back
  // as one piece.
  for (int length = 1; bytes.size() < 300000; length = length * 7 % 9973 + 1) {
    std::string line(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26));
    bytes += line + "\r\n";
    expected.push_back(line + "\n");
  }
  dir.Write("blocks.txt", bytes);
  EXPECT_EQ(ReadAll(dir / "blocks.txt", 20000), expected);
}

// The reader starts with a small read and grows it: a CR LF split by the first read, again
// after a seek back.
TEST(TextReaderTest, LineEndSplitByTheFirstRead) {
  ScratchDirectory dir;
  // After 4095 letters the CR is the 4096th byte and the LF the 4097th, so a first read of 4096
  // bytes ends between them.
  const std::string first(4095, 'a');
  dir.Write("split.txt", first + "\r\nb\r\n");
  TextReader reader(dir / "split.txt");
  // The second pass repeats the checks after the end was reached and Seek(0) went back.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(reader.ReadLine(10000), first + "\n");
    EXPECT_EQ(reader.Tell(), 4097);
    EXPECT_EQ(reader.ReadLine(10000), "b\n");
    EXPECT_EQ(reader.ReadLine(10000), std::nullopt);
    ASSERT_TRUE(reader.Seek(0));
  }
}

// A regular file is read at its offsets; a pipe is read as it comes and cannot seek.
TEST(TextReaderTest, PipeIsReadAsItComes) {
  ScratchDirectory dir;
  const std::filesystem::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO blocks until the other side opens it too, so the writer needs its own thread.
  // The temporary stream closes at the end of the statement, which gives the reader its end of
  // file.
  std::thread writer([&fifo] { std::ofstream(fifo, std::ios::binary) << "one\r\ntwo\n"; });
  TextReader reader(fifo);
  ASSERT_TRUE(reader.is_open());
  EXPECT_EQ(reader.ReadLine(80), "one\n");
  EXPECT_EQ(reader.ReadLine(80), "two\n");
  EXPECT_EQ(reader.ReadLine(80), std::nullopt);
  EXPECT_EQ(reader.error(), 0);
  EXPECT_FALSE(reader.Seek(100));
  writer.join();
}

TEST(TextReaderTest, HugeLineStreamsInPieces) {
  ScratchDirectory dir;
  const std::size_t size = 5 * 1024 * 1024;
  dir.Write("huge.txt", std::string(size, 'x') + "\r\nend\r\n");
  TextReader reader(dir / "huge.txt");
  std::size_t total = 0;
  std::size_t pieces = 0;
  std::string piece;
  while (auto next = reader.ReadLine(512)) {
    piece = *next;
    ASSERT_LE(piece.size(), 511u);
    total += piece.size();
    ++pieces;
  }
  EXPECT_EQ(piece, "end\n");
  // The CR is dropped, so the long line adds one character for its end, and "end\n" adds four.
  EXPECT_EQ(total, size + 1 + 4);
  // 5242880 is 10260 times 511 plus 20: 10260 full pieces, then 20 characters with the line end,
  // then "end", 10262 in all.
  EXPECT_EQ(pieces, size / 511 + 2);  // 10261 full pieces, the rest with its line end, "end"
}

TEST(TextReaderTest, TellAndSeekAreByteOffsets) {
  ScratchDirectory dir;
  std::string far_line(100000, 'f');
  dir.Write("seek.txt", "ab\r\ncd\r\n" + far_line + "\r\nlast\x1A" "junk");
  TextReader reader(dir / "seek.txt");
  EXPECT_EQ(reader.Tell(), 0);
  EXPECT_EQ(reader.ReadLine(80), "ab\n");
  EXPECT_EQ(reader.Tell(), 4);  // the CR counts
  long second = reader.Tell();
  EXPECT_EQ(reader.ReadLine(80), "cd\n");

  while (reader.ReadLine(80)) {
  }
  // The first two lines take 8 bytes, so this is 8 + 100000 + 2 + 4 = 100014. The position stays
  // on the Ctrl-Z, not behind it.
  EXPECT_EQ(reader.Tell(), static_cast<long>(8 + far_line.size() + 2 + 4));  // at the Ctrl-Z

  ASSERT_TRUE(reader.Seek(second));
  EXPECT_EQ(reader.ReadLine(80), "cd\n");
  ASSERT_TRUE(reader.Seek(static_cast<long>(8 + far_line.size() + 2)));
  EXPECT_EQ(reader.ReadLine(80), "last");
  EXPECT_EQ(reader.ReadLine(80), std::nullopt);
  // Offset 1 lies inside the first line; reading starts at exactly that byte.
  ASSERT_TRUE(reader.Seek(1));
  EXPECT_EQ(reader.ReadLine(80), "b\n");
  EXPECT_FALSE(reader.Seek(-1));
}

// The end found by a short read is not asked again, but a seek forgets it: what another
// program added meanwhile is read.
TEST(TextReaderTest, GrowthAfterTheEndIsReadAfterASeek) {
  ScratchDirectory dir;
  dir.Write("grows.txt", "one\r\n");
  TextReader reader(dir / "grows.txt");
  EXPECT_EQ(reader.ReadLine(80), "one\n");
  dir.Write("grows.txt", "one\r\ntwo\r\n");
  // The file already holds a second line here, but the remembered end still answers.
  EXPECT_EQ(reader.ReadLine(80), std::nullopt);
  EXPECT_EQ(reader.error(), 0);
  // Offset 5 is just past "one\r\n", where the added line begins.
  ASSERT_TRUE(reader.Seek(5));
  EXPECT_EQ(reader.ReadLine(80), "two\n");
  EXPECT_EQ(reader.ReadLine(80), std::nullopt);
}

TEST(TextReaderTest, UnopenableFilesReportTheirError) {
  ScratchDirectory dir;
  TextReader missing(dir / "missing.txt");
  EXPECT_FALSE(missing.is_open());
  EXPECT_EQ(missing.error(), ENOENT);
  EXPECT_EQ(missing.ReadLine(80), std::nullopt);

  // POSIX lets a directory be opened for reading, so the reader has to refuse it itself to report
  // EISDIR at this point.
  TextReader directory(dir.path());
  EXPECT_FALSE(directory.is_open());
  EXPECT_EQ(directory.error(), EISDIR);
}

TEST(TextReaderTest, MovedReaderContinuesWhereTheOldOneStood) {
  ScratchDirectory dir;
  dir.Write("move.txt", "one\r\ntwo\r\n");
  TextReader first(dir / "move.txt");
  EXPECT_EQ(first.ReadLine(80), "one\n");
  TextReader second = std::move(first);
  EXPECT_FALSE(first.is_open());
  // The move carries the position along, so the second line is neither lost nor repeated.
  EXPECT_EQ(second.ReadLine(80), "two\n");
}

TEST(TextWriterTest, WritesEveryLineEndAsCrLf) {
  ScratchDirectory dir;
  TextWriter writer(dir / "out.txt", TextWriter::Mode::kCreate);
  ASSERT_TRUE(writer.is_open());
  EXPECT_TRUE(writer.Write("a\nb\r\nc"));
  EXPECT_TRUE(writer.Write("\r"));
  // Pairing works across calls, so the writer must remember the last character written. The first
  // LF completes the CR and the second gets a CR of its own.
  EXPECT_TRUE(writer.Write("\n\n"));  // the CR of the previous write pairs with this LF
  EXPECT_TRUE(writer.Close());
  EXPECT_EQ(dir.Read("out.txt"), "a\r\nb\r\nc\r\n\r\n");
}

TEST(TextWriterTest, DosTextIsWrittenAsItStandsAndFullBuffersReachTheFile) {
  ScratchDirectory dir;
  TextWriter writer(dir / "out.txt", TextWriter::Mode::kCreate);
  ASSERT_TRUE(writer.is_open());
  EXPECT_TRUE(writer.WriteDosText("a\r\n\r"));
  EXPECT_TRUE(writer.Write("\nb\n"));  // the CR written as it stood pairs with this LF
  EXPECT_EQ(dir.Read("out.txt"), "");  // still in the buffer
  const std::string line(99, 'x');
  for (int i = 0; i < 1000; ++i) EXPECT_TRUE(writer.Write(line + "\n"));
  EXPECT_GE(dir.Read("out.txt").size(), 64u * 1024);  // what filled the buffer is in the file
  EXPECT_TRUE(writer.Close());
  // The opening text takes 8 bytes, "a\r\n\r\n" and "b\r\n"; each line is 99 letters plus CR LF,
  // 101 bytes.
  EXPECT_EQ(dir.Read("out.txt").size(), 8 + 1000 * 101u);
  EXPECT_TRUE(dir.Read("out.txt").starts_with("a\r\n\r\nb\r\nxxx"));
}

TEST(TextWriterTest, CreateTruncatesAndAppendAppends) {
  ScratchDirectory dir;
  dir.Write("log.txt", "old\r\n");
  {
    TextWriter append(dir / "log.txt", TextWriter::Mode::kAppend);
    // No Close() is called in these blocks: the destructor has to bring the buffered text to the
    // file before it is read back.
    EXPECT_TRUE(append.Write("more\n"));
  }
  EXPECT_EQ(dir.Read("log.txt"), "old\r\nmore\r\n");
  {
    TextWriter create(dir / "log.txt", TextWriter::Mode::kCreate);
    EXPECT_TRUE(create.Write("new\n"));
  }
  EXPECT_EQ(dir.Read("log.txt"), "new\r\n");
  {
    TextWriter append_new(dir / "fresh.txt", TextWriter::Mode::kAppend);
    EXPECT_TRUE(append_new.Write("x\n"));
  }
  EXPECT_EQ(dir.Read("fresh.txt"), "x\r\n");
}

TEST(TextWriterTest, FullDiskIsReportedOnClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextWriter writer("/dev/full", TextWriter::Mode::kAppend);
  ASSERT_TRUE(writer.is_open());
  // /dev/full fails writes with ENOSPC, but this short line is only buffered, so the error appears
  // when Close() flushes it.
  writer.Write("a line that stays in the buffer\n");
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(writer.error(), ENOSPC);
  EXPECT_FALSE(writer.Write("more\n"));
  EXPECT_EQ(writer.error(), ENOSPC);  // the first failure stays
}

TEST(TextWriterTest, LargeWriteOnFullDiskFailsAtOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TextWriter writer("/dev/full", TextWriter::Mode::kCreate);
  // One mebibyte is more than the buffer holds, so the device is reached within Write itself.
  EXPECT_FALSE(writer.Write(std::string(1 << 20, 'x')));
  EXPECT_EQ(writer.error(), ENOSPC);
  EXPECT_FALSE(writer.Close());
}

TEST(TextWriterTest, OpenFailureIsReportedAndWritesFail) {
  ScratchDirectory dir;
  TextWriter writer(dir / "missing" / "out.txt", TextWriter::Mode::kCreate);
  EXPECT_FALSE(writer.is_open());
  EXPECT_EQ(writer.error(), ENOENT);
  EXPECT_FALSE(writer.Write("x\n"));
  // Close() also reports the failed open, so a caller who checks only its result still learns of
  // it.
  EXPECT_FALSE(writer.Close());
}

TEST(TextFileTest, ToDosTextAndStripLineEnd) {
  EXPECT_EQ(ToDosText("a\nb\r\n\nc"), "a\r\nb\r\n\r\nc");
  // The LF already has a CR before it, so nothing is added and the extra CR stays.
  EXPECT_EQ(ToDosText("\r\r\n"), "\r\r\n");
  EXPECT_EQ(ToDosText(""), "");
  EXPECT_EQ(StripLineEnd("abc\n"), "abc");
  EXPECT_EQ(StripLineEnd("abc"), "abc");
  EXPECT_EQ(StripLineEnd("\n"), "");
}

}  // namespace
}  // namespace vorn
