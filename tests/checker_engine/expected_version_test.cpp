/*
 * Runs ParseExpectedVersion over a table of value strings and compares every parsed field with the
 * row. A value starts with three flags for size, date and time. After them come the size and its
 * level if the size is checked, then year, month and day if the date is checked, hour and minute
 * if the time is checked too, and last the levels for older, same and newer. Rows with too few
 * fields show which status bit is set and which fields survive.
 */
#include "checker/engine/environment/expected_version.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include "support/case_name.h"

namespace vorn {
namespace {

// One row: the string to parse and the state the entry must have afterwards. Parts that the flags
// leave out are expected to be zero.
struct VersionCase {
  const char* value;
  std::uint16_t checks;
  std::uint16_t status;
  std::uint32_t size;
  std::int16_t size_level;
  VersionDateTime expected;  // year counted from 1980
  std::int16_t older, same, newer;
};

class ExpectedVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ExpectedVersionTest, ParsesTheValue) {
  const VersionCase& c = GetParam();
  // The entry is new for every row, so a field the parser does not reach still shows its initial
  // value.
  VersionEntry entry;
  ParseExpectedVersion(c.value, entry);
  EXPECT_EQ(entry.checks, c.checks);
  EXPECT_EQ(entry.status, c.status);
  EXPECT_EQ(entry.expected_size, c.size);
  EXPECT_EQ(entry.size_level, c.size_level);
  EXPECT_EQ(entry.expected, c.expected);
  EXPECT_EQ(entry.older_level, c.older);
  EXPECT_EQ(entry.same_level, c.same);
  EXPECT_EQ(entry.newer_level, c.newer);
}

// Short names for the bits keep the rows of the table readable; the first three say what is
// checked, the last three what was cut short.
constexpr std::uint16_t kSize = version_check::kSize;
constexpr std::uint16_t kDate = version_check::kDate;
constexpr std::uint16_t kTime = version_check::kTime;
constexpr std::uint16_t kSizeBad = entry_status::kSizeIncomplete;
constexpr std::uint16_t kDateBad = entry_status::kDateIncomplete;
constexpr std::uint16_t kTimeBad = entry_status::kTimeIncomplete;

// As an example, "1, 1, 1, 300, 1, 100, 03, 10, 03, 10, 2, 0, 1" sets all three flags, then gives
// size 300 with level 1, year 100 - 80 = 20, 10 March, 03:10 and the levels 2, 0 and 1. The
// wrapped year -1 gives 65535 - 80 = 65455, and the level 65538 keeps 65538 - 65536 = 2. A missing
// level after the date sets the time bit, even when the time is not checked.
INSTANTIATE_TEST_SUITE_P(
    Values, ExpectedVersionTest,
    ::testing::Values(
        // Existence only.
        VersionCase{"", 0, 0, 0, 0, {}, 0, 0, 0}, VersionCase{"1, 0", 0, 0, 0, 0, {}, 0, 0, 0},
        VersionCase{"0, 0, 0", 0, 0, 0, 0, {}, 0, 0, 0},
        // The time is ignored without the date.
        VersionCase{"0, 0, 1, 6, 0", 0, 0, 0, 0, {}, 0, 0, 0},
        VersionCase{"1, 0, 0, 54619, 2", kSize, 0, 54619, 2, {}, 0, 0, 0},
        VersionCase{"1,0,0,4294967295,1", kSize, 0, 4294967295u, 1, {}, 0, 0, 0},
        VersionCase{"0, 1, 1, 93, 6, 15, 6, 0, 1, 0, 2",
                    kDate | kTime,
                    0,
                    0,
                    0,
                    {13, 6, 15, 6, 0},
                    1,
                    0,
                    2},
        VersionCase{"0, 1, 0, 93, 6, 15, 1, 0, 2", kDate, 0, 0, 0, {13, 6, 15, 0, 0}, 1, 0, 2},
        VersionCase{"1, 1, 1, 300, 1, 100, 03, 10, 03, 10, 2, 0, 1",
                    kSize | kDate | kTime,
                    0,
                    300,
                    1,
                    {20, 3, 10, 3, 10},
                    2,
                    0,
                    1},
        // Runs of blanks and commas separate; atol reads a token's leading number only.
        VersionCase{"  0,,1 ,, 0 93x 6 15 1 0 2", kDate, 0, 0, 0, {13, 6, 15, 0, 0}, 1, 0, 2},
        // Clamps: a year below 80 is 1980 (05 is not 2005), month and day 0 or too large
        // are 1, hour and minute too large are 0.
        VersionCase{
            "0, 1, 1, 05, 0, 0, 24, 60, 0, 0, 0", kDate | kTime, 0, 0, 0, {0, 1, 1, 0, 0}, 0, 0, 0},
        VersionCase{"0, 1, 1, 79, 13, 32, 23, 59, 0, 0, 0",
                    kDate | kTime,
                    0,
                    0,
                    0,
                    {0, 1, 1, 23, 59},
                    0,
                    0,
                    0},
        // Unsigned 16-bit comparisons: -1 is 65535, neither below 80 nor a valid month.
        VersionCase{"0, 1, 0, -1, -1, 31, 0, 0, 0", kDate, 0, 0, 0, {65455, 1, 31, 0, 0}, 0, 0, 0},
        // Only the low 16 bits of a level are kept.
        VersionCase{"1, 0, 0, 10, 65538", kSize, 0, 10, 2, {}, 0, 0, 0},
        // Incomplete data: the bit of the part, the fields read before it stay.
        VersionCase{"1, 0, 0", kSize, kSizeBad, 0, 0, {}, 0, 0, 0},
        VersionCase{"1, 1, 0, 500", kSize, kSizeBad, 500, 0, {}, 0, 0, 0},
        VersionCase{"0, 1, 0, 93, 6", kDate, kDateBad, 0, 0, {13, 6, 0, 0, 0}, 0, 0, 0},
        VersionCase{
            "0, 1, 1, 93, 6, 15, 6", kDate | kTime, kTimeBad, 0, 0, {13, 6, 15, 6, 0}, 0, 0, 0},
        VersionCase{"0, 1, 0, 93, 6, 15, 1, 0", kDate, kTimeBad, 0, 0, {13, 6, 15, 0, 0}, 1, 0, 0},
        VersionCase{
            "0, 1, 1, 93, 6, 15", kDate | kTime, kTimeBad, 0, 0, {13, 6, 15, 0, 0}, 0, 0, 0}),
    [](const auto& info) {
      const auto& p = info.param;
      return test::CaseName(info, p.value);
    });

// The incomplete bit has to be added to the status and not assigned, or an entry already marked as
// found would lose that mark during parsing.
TEST(ExpectedVersion, KeepsOtherStatusBits) {
  VersionEntry entry;
  entry.status = entry_status::kFound;
  ParseExpectedVersion("1, 0, 0", entry);
  EXPECT_EQ(entry.status, entry_status::kFound | entry_status::kSizeIncomplete);
}

}  // namespace
}  // namespace vorn
