/*
 * Feeds texts to CheckParameterValue and checks both its answer and what it leaves in a
 * ParameterRule. The first table pairs a condition and a text with an expected code, and for
 * accepted texts it also compares the stored slots. Two single tests look at what a refused text
 * does to a record that is already in use or partly filled. The last table sends accepted records
 * on to FormatParameterValue, so storing and showing are tested as a pair.
 */
#include "editor/core/parameter_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "support/case_name.h"

namespace vorn {
namespace {

// An expected 0 means accepted and anything else is the error code. Rows with an error leave
// values empty, as it is not compared for them.
struct ValueCase {
  char condition;
  std::string text;
  int expected;
  std::vector<std::string> values;  // "type:text" of the stored slots, when accepted
  // When true, the items are taken as file names and stored with type p. A wildcard then gives 632
  // and a path 631.
  bool path_prefix = false;
};

// Reads no further than value_count, so text left in later slots does not show up. A slot of type
// h with text 1F becomes "h:1F".
std::vector<std::string> Stored(const ParameterRule& record) {
  std::vector<std::string> values;
  for (int i = 0; i < record.value_count; ++i) {
    values.push_back(std::string(1, record.values[i].type) + ":" + record.values[i].text);
  }
  return values;
}

class ValueSyntax : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueSyntax, StoresTypedValuesOrNamesTheError) {
  const ValueCase& c = GetParam();
  ParameterRule record;
  EXPECT_EQ(CheckParameterValue(record, c.condition, c.text, c.path_prefix), c.expected)
      << c.condition << " " << c.text;
  // Slots are not compared after an error, because a refused text can still leave some counted.
  if (c.expected == 0) {
    EXPECT_EQ(Stored(record), c.values) << c.text;
  }
}

// The rows sit close to the limits. A number range must rise, so 5..5 gives 355, while the equal
// texts AAA..AAA pass. Hex is stored without its 0x and accepted at 7FFFFFFF but not at 80000000.
// Length counts as well as value: 0x000000001 has nine digits and gives 359, and 00000000001 has
// eleven and gives 358. A list refuses one item and eleven items alike with 357.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueSyntax,
    ::testing::Values(
        ValueCase{'a', "", 0, {}}, ValueCase{'n', "5", 0, {}}, ValueCase{'=', "", 350, {}},
        ValueCase{'=', "   ", 350, {}}, ValueCase{'=', "5", 0, {"n:5"}},
        ValueCase{'r', "5..22", 0, {"n:5", "n:22"}}, ValueCase{'r', "5,22", 0, {"n:5", "n:22"}},
        ValueCase{'r', "22..5", 355, {}}, ValueCase{'r', "5..5", 355, {}},
        ValueCase{'r', "AAA..AAA", 0, {"t:AAA", "t:AAA"}}, ValueCase{'r', "AAB..AAA", 355, {}},
        ValueCase{'r', "5..ABC", 354, {}}, ValueCase{'r', "5", 353, {}},
        ValueCase{'r', "1,2,3", 353, {}}, ValueCase{'r', "0x10..0x1F", 0, {"h:10", "h:1F"}},
        ValueCase{'r', "0x1F..0x10", 355, {}},
        ValueCase{'l', "1, 6, 8", 0, {"n:1", "n:6", "n:8"}}, ValueCase{'l', "1", 357, {}},
        ValueCase{'l', "1,2,3,4,5,6,7,8,9,10,11", 357, {}},
        ValueCase{'=', "1,2,3,4,5,6,7,8,9,10,11", 347, {}}, ValueCase{'=', "1,2", 347, {}},
        ValueCase{'=', "\"two words\"", 0, {"t:\"two words\""}},
        ValueCase{'=', "'two words'", 0, {"t:'twowords'"}},
        ValueCase{'=', "\"a,b\"", 0, {"t:\"a,b\""}}, ValueCase{'=', "\"open", 364, {}},
        ValueCase{'=', "0x1F", 0, {"h:1F"}}, ValueCase{'=', "0X7FFFFFFF", 0, {"h:7FFFFFFF"}},
        ValueCase{'=', "0x80000000", 359, {}}, ValueCase{'=', "0x000000001", 359, {}},
        ValueCase{'=', "0x0", 0, {"h:0"}}, ValueCase{'=', "0x1G", 351, {}},
        ValueCase{'=', "0x", 351, {}}, ValueCase{'=', "2000000000", 0, {"n:2000000000"}},
        ValueCase{'=', "2000000001", 358, {}}, ValueCase{'=', "00000000001", 358, {}},
        ValueCase{'=', "-5", 0, {"t:-5"}}, ValueCase{'=', "12K", 0, {"t:12K"}},
        ValueCase{'=', "ABCDEFGHIJKLMNOPQRSTU", 360, {}},
        ValueCase{'l', "1,,3", 349, {}}, ValueCase{'l', "1,2,", 349, {}},
        ValueCase{'r', "5..", 349, {}},
        ValueCase{'l', "network.drv, netbios.com", 0, {"p:network.drv", "p:netbios.com"}, true},
        ValueCase{'=', "net*.drv", 632, {}, true}, ValueCase{'=', "c:\\net.drv", 631, {}, true},
        ValueCase{'=', "a.drv,b.drv", 347, {}, true}),
    [](const auto& info) {
      // Test names must be unique within a suite. Texts such as "5" and the eleven-item list occur
      // under two conditions, so the condition goes into the name too.
      const auto& p = info.param;
      return test::CaseName(info, p.condition, p.text);
    });

TEST(CheckParameterValue, StoresNothingForTooManyItems) {
  ParameterRule record;
  // Starts from a used record, so that a count of 0 afterwards proves it was reset.
  record.value_count = 3;
  record.values[0].text = "old";
  EXPECT_EQ(CheckParameterValue(record, 'l', "1,2,3,4,5,6,7,8,9,10,11", false), 357);
  EXPECT_EQ(record.value_count, 0);
  EXPECT_EQ(record.values[0].text, "old");
}

TEST(CheckParameterValue, CountsOnlyTheFileNamesThatPassed) {
  ParameterRule record;
  // The second name fails on its wildcard, so the count stops at 1 for a.drv and c.drv is not
  // counted.
  EXPECT_EQ(CheckParameterValue(record, 'l', "a.drv,b*.drv,c.drv", true), 632);
  EXPECT_EQ(record.value_count, 1);
}

struct DisplayCase {
  char condition;
  std::string text;
  std::string shown;
};

class ValueDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(ValueDisplay, ShowsWhatWasTyped) {
  ParameterRule record;
  // FormatParameterValue gets nothing but the record, so the condition has to be set there as well
  // as passed to the check.
  record.condition = GetParam().condition;
  ASSERT_EQ(CheckParameterValue(record, record.condition, GetParam().text, false), 0);
  EXPECT_EQ(FormatParameterValue(record), GetParam().shown);
}

// Blanks around items are not kept, so "1, 6, 0x8" shows as "1,6,0x8". The 0x that storing took
// off comes back.
INSTANTIATE_TEST_SUITE_P(Table, ValueDisplay,
                         ::testing::Values(DisplayCase{'=', "0x1F", "0x1F"},
                                           DisplayCase{'<', " 5", "5"},
                                           DisplayCase{'l', "1, 6, 0x8", "1,6,0x8"},
                                           DisplayCase{'r', "5..22", "5..22"},
                                           DisplayCase{'a', "", ""}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.condition, p.text);
    });

}  // namespace
}  // namespace vorn
