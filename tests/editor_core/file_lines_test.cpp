/*
 * Holds the two fast line splitters, ReadFileLines on a file and SplitFileLines on text in memory,
 * to the result of the platform's TextReader. Each sample is written to a scratch directory, read
 * in all three ways and compared, so the expected lines are computed and not spelled out. The last
 * test covers paths that cannot be read as files.
 */
#include "editor/core/file_lines.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scratch_directory.h"
#include "platform/text_file.h"

namespace vorn {
namespace {

using testing::ScratchDirectory;

// The lines as the platform's text mode reads them, piece by piece.
std::vector<std::string> TextModeLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  TextReader reader(path);
  std::string line;
  bool open_line = false;
  // The small limit makes long lines arrive in several pieces, which are joined until one ends in
  // a line feed.
  while (std::optional<std::string> piece = reader.ReadLine(7)) {
    const bool ended = piece->back() == '\n';
    line += StripLineEnd(*piece);
    open_line = !ended;
    if (ended) {
      lines.push_back(line);
      line.clear();
    }
  }
  // Adds a last line that has no line end. After "one\ntwo" this adds "two", but after a final CR
  // LF no empty line follows.
  if (open_line) lines.push_back(line);
  return lines;
}

TEST(FileLines, SplitAsThePlatformsTextModeReads) {
  const ScratchDirectory dir;
  // The literal is split after \x1A because a hex escape would also take in the letters a and f of
  // "after".
  const std::vector<std::string> files = {
      "",
      "one",
      "one\r\ntwo\r\n",
      "one\ntwo",
      "\r\n\r\n\n",
      "cr\ralone\r\n",
      "two crs\r\r\nlast",
      "ends in cr\r",
      "cr before ctrl-z\r\x1A" "after\r\n",
      "stops\x1A" "here\r\nnot read\r\n",
      "\x1A",
      "a line longer than the pieces the reader is asked for\r\nb",
      std::string("nul \0 inside\r\n", 15),
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    const std::filesystem::path path = dir / ("f" + std::to_string(i));
    dir.Write(path.filename().string(), files[i]);
    const std::vector<std::string> expected = TextModeLines(path);
    std::vector<std::string> read;
    EXPECT_EQ(ReadFileLines(path, read), 0);
    EXPECT_EQ(read, expected);
    const std::vector<std::string_view> split = SplitFileLines(files[i]);
    EXPECT_EQ(std::vector<std::string>(split.begin(), split.end()), expected);
  }
}

TEST(FileLines, AFileThatCannotBeReadGivesItsError) {
  const ScratchDirectory dir;
  std::filesystem::create_directory(dir / "sub");
  // The old entry shows that a failed read empties the list instead of leaving earlier lines in
  // it.
  std::vector<std::string> lines = {"old"};
  EXPECT_EQ(ReadFileLines(dir / "missing", lines), ENOENT);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(ReadFileLines(dir / "sub", lines), EISDIR);
  EXPECT_TRUE(lines.empty());
  // A FIFO without a writer would block a plain open for reading.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(ReadFileLines(dir / "fifo", lines), EINVAL);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vorn
