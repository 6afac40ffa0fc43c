/*
 * Runs ParseDisplayString over tables of inputs. A well-formed value must give a text, a bitmap
 * name or a table path, plus a delimiter; a malformed one must give no result and a message that
 * holds the reason.
 */
#include "dialogs/display_string.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(DisplayStringTest, ReadsTextBitmapsAndTables) {
  struct Case {
    std::string value;
    std::optional<std::string> text;
    std::optional<std::string> bitmap;
    std::optional<std::string> table;
    char delimiter;
  };
  // An empty string is still a text, so that field holds "" and is not unset. The delimiter stays
  // a tab unless @DLM gives one; in @DLM()) the first ')' is the character itself and the second
  // closes the attribute.
  const Case cases[] = {
      {"Select tests", "Select tests", {}, {}, '\t'},
      {"", "", {}, {}, '\t'},
      {"@BITMAP(grnlite)", {}, "grnlite", {}, '\t'},
      {"@PRT()@BITMAP(redlite)", {}, "redlite", {}, '\t'},
      {"@DLM(\xFF)@TBL(C:\\VORN\\WORK\\CH0001.RES)", {}, {}, "C:\\VORN\\WORK\\CH0001.RES", '\xFF'},
      {"@DLM())@TBL(C:\\A (1)\\B.TXT)", {}, {}, "C:\\A (1)\\B.TXT", ')'},
      {"@TBL(C:\\X.TXT)", {}, {}, "C:\\X.TXT", '\t'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::string error;
    const std::optional<DisplayString> parsed = ParseDisplayString(c.value, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->text, c.text);
    EXPECT_EQ(parsed->bitmap, c.bitmap);
    EXPECT_EQ(parsed->table, c.table);
    EXPECT_EQ(parsed->delimiter, c.delimiter);
  }
}

TEST(DisplayStringTest, MalformedStringsAreRefusedWithTheReason) {
  // In the last case the parenthesis is there, but with plain text behind it the value is refused
  // as if it were not.
  const std::pair<const char*, const char*> cases[] = {
      {"@BLINK(1)", "unknown attribute @BLINK"},
      {"@BITMAP(grnlite", "')' missing"},
      {"@BITMAP", "'(' missing"},
      {"@DLM(ab)@TBL(x)", "@DLM takes one character"},
      {"@BITMAP(x) and text", "')' missing"},
  };
  for (const auto& [value, reason] : cases) {
    std::string error;
    EXPECT_FALSE(ParseDisplayString(value, error)) << value;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vorn
