#include "checker/engine/validation/real_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "tests/platform/scratch_directory.h"

namespace vorn {
namespace {

// What a validation pass sees: every line with the position before it, after seeking to a
// remembered position or to the start.
std::vector<std::string> Passes(RealFileLines& lines) {
  std::vector<std::string> seen;
  auto read = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const long position = lines.Tell();
      const std::string* line = lines.Next();
      seen.push_back(std::to_string(position) + (line != nullptr ? ":" + *line : " end"));
      if (line == nullptr) return;
    }
  };
  read(3);
  const long remembered = lines.Tell();
  read(100);
  EXPECT_TRUE(lines.Seek(remembered));
  read(2);
  EXPECT_TRUE(lines.Seek(0));
  read(100);
  return seen;
}

// A file too large to copy is read from the disk at each pass and gives the same lines at
// the same positions as the copy does.
TEST(RealFileLinesTest, AFileReadFromTheDiskReadsAsItsCopy) {
  testing::ScratchDirectory scratch;
  using namespace std::string_literals;
  scratch.Write("CONFIG.SYS", "FILES=30\r\n"
                              "\tDEVICE=C:\\DOS\\HIMEM.SYS\r\n"
                              "lf only\n"s +
                                  std::string(300, 'x') +
                                  "\r\n"
                                  "nul\0cut\r\n"
                                  "lone\rcr\r\n"
                                  "\r\n"
                                  "last\x1A"
                                  "after the end\r\n"s);
  RealFileLines copied(TextReader(scratch / "CONFIG.SYS"));
  RealFileLines streamed(TextReader(scratch / "CONFIG.SYS"), 0);
  ASSERT_TRUE(copied.is_open());
  ASSERT_TRUE(streamed.is_open());
  const std::vector<std::string> expected = Passes(copied);
  EXPECT_EQ(Passes(streamed), expected);
  // 10 lines: the long one in three pieces, nothing after the Ctrl-Z.
  ASSERT_EQ(expected.size(), 3u + 8u + 2u + 11u);
  EXPECT_EQ(expected[1], "10: DEVICE=C:\\DOS\\HIMEM.SYS");
  EXPECT_EQ(expected[3], "44:" + std::string(127, 'x'));
  EXPECT_EQ(expected[6], "346:nul");
  EXPECT_EQ(expected[10], "370 end");
}

}  // namespace
}  // namespace vorn
