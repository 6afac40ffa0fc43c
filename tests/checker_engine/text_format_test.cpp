/*
 * Checks that FormatText puts text arguments in place of simple percent conversions, in order.
 */
#include "checker/engine/core/text_format.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(TextFormatTest, FillsPlainConversionsInOrder) {
  struct Case {
    const char* format;
    std::initializer_list<std::string_view> arguments;
    const char* text;
  };
  // A conversion without an argument stays in the text, surplus arguments are dropped, and an
  // unsupported "%x" or a lone "%" is copied as it is.
  const Case cases[] = {
      {"%s is already configured.", {"X.KOR"}, "X.KOR is already configured."},
      {"%s: %s, %s\n", {"User", "Ada", "PC7"}, "User: Ada, PC7\n"},
      {"\nsize: %li bytes.\n", {"32000"}, "\nsize: 32000 bytes.\n"},
      {"%d-%i-%u-%lu-%ld", {"1", "2", "3", "4", "5"}, "1-2-3-4-5"},
      {"100%% of %s", {"c:\\100%s"}, "100% of c:\\100%s"},  // arguments are never formats
      {"%s and %s", {"one"}, "one and %s"},
      {"none", {"dropped"}, "none"},
      {"odd %x %", {"a"}, "odd %x %"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, c.arguments), c.text) << c.format;
}

}  // namespace
}  // namespace vorn
