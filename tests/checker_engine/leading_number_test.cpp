/*
 * Checks that LeadingNumber follows atol: blanks, one sign, then digits up to the first other
 * character.
 */
#include "checker/engine/core/leading_number.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vorn {
namespace {

TEST(LeadingNumberTest, TheAtolRule) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // A blank after the sign leaves no digits, so "- 5" gives 0; overflow stops at the INT64 limits.
  const Case cases[] = {
      {"771676200", 771676200}, {"  42abc", 42},  {"-7", -7},         {"+8", 8},
      {"abc", 0},               {"", 0},          {"\t 5 6", 5},      {"- 5", 0},
      {"99999999999999999999999", INT64_MAX},    {"-99999999999999999999999", INT64_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace vorn
