#include "editor/core/buffered_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace vorn {
namespace {

// Parts that fill the buffer past its end, one larger than the buffer, and numbers at its
// edge come out in order, as plain appends would give them.
TEST(BufferedText, GivesWhatPlainAppendsGive) {
  std::string expected = "kept|";
  std::string text = expected;
  {
    BufferedText out(text);
    for (int i = 0; i < 300; ++i) {
      const std::string part(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26));
      out.Append(part);
      out.Append('|');
      out.Number(i * 1000003L - 150000000L);
      out.Number(static_cast<std::uint32_t>(i) * 0x01010101u, 16);
      expected += part + "|" + std::to_string(i * 1000003L - 150000000L);
      char hex[16];
      std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(i) * 0x01010101u);
      expected += hex;
      if (i == 150) {
        const std::string long_part(1000, 'L');
        out.Append(long_part);
        expected += long_part;
      }
    }
  }
  EXPECT_EQ(text, expected);
}

TEST(BufferedText, FlushPutsEveryPartSoFarIntoTheText) {
  std::string text;
  BufferedText out(text);
  out.Append("ab");
  out.Number(-12);
  out.Flush();
  EXPECT_EQ(text, "ab-12");
}

}  // namespace
}  // namespace vorn
