/*
 * Tables of cases pin down how a value is cut out of a text and how two values are ordered.
 * ValueLength gives the number of leading characters that form a value, CompareValue the order of
 * two values, and a type letter selects the rule in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "checker/engine/validation/value_comparison.h"
#include "checker/engine/validation/value_extraction.h"

namespace vorn {
namespace {

struct ExtractionCase {
  char type;
  const char* text;
  const char* value;
};

TEST(ParameterValueTest, ExtractsByType) {
  const ExtractionCase cases[] = {
      {'t', "/L:1,16 x", "/L:1"},
      {'t', "word\tnext", "word"},
      {'n', "30K", "30"},
      {'n', "-5", ""},
      {'h', "0x1Fz", "0x1F"},
      {'h', "0X1f,", "0X1f"},
      {'h', "1fg", "1f"},
      {'p', "C:\\DOS\\HIMEM.SYS /T", "C:\\DOS\\HIMEM.SYS"},
      {'p', "a:~`!@#$%^&()_-{}\\'.x=y", "a:~`!@#$%^&()_-{}\\'.x"},
      {'p', "1:\\X", "1"},
      {'x', "anything", ""},
  };
  for (const ExtractionCase& c : cases) {
    const std::string_view text = c.text;
    // ValueLength returns a count, so the prefix is cut here: "30K" as 'n' gives 2 and leaves
    // "30", while "-5" gives 0.
    EXPECT_EQ(text.substr(0, ValueLength(c.type, text)), c.value) << c.type << " " << c.text;
  }
}

struct ComparisonCase {
  char type;
  const char* actual;
  const char* expected;
  int sign;
};

// The two 'p' rows are not symmetric: an expected bare file name matches an actual full path, but
// an actual bare name does not match an expected full path.
TEST(ParameterValueTest, ComparesByType) {
  const ComparisonCase cases[] = {
      {'h', "1f", "1F", 0},
      {'h', "0x1F", "1F", 0},
      {'h', "0X1f", "0x1F", 0},
      {'h', "20", "1F", 1},
      {'h', "FFFFFFFFF", "7FFFFFFF", 0},  // out of range stops at the limit
      {'n', "30", "30", 0},
      {'n', "9", "10", -1},
      {'n', "", "0", 0},
      {'t', "on", "ON", 0},
      {'t', "abc", "ABD", -1},
      {'t', "abcd", "ABC", 1},
      {'t', "_", "a", 1},  // letters fold to capitals, so '_' sorts after every letter
      {'p', "C:\\DOS\\HIMEM.SYS", "himem.sys", 0},
      {'p', "HIMEM.SYS", "C:\\DOS\\HIMEM.SYS", 1},
  };
  for (const ComparisonCase& c : cases) {
    const int compared = CompareValue(c.type, c.actual, c.expected);
    // Only the sign of the result is fixed, not its size: 7 becomes 1 - 0 = 1, and -7 becomes 0 -
    // 1 = -1.
    EXPECT_EQ((compared > 0) - (compared < 0), c.sign) << c.type << " " << c.actual << " " << c.expected;
  }
}

}  // namespace
}  // namespace vorn
