#include "platform/dos_datetime.h"

#include <gtest/gtest.h>

#include "platform/scoped_time_zone.h"

namespace vorn {
namespace {

TEST(DosDateTimeTest, PacksLocalTimeIntoDateAndTimeWords) {
  const testing::ScopedTimeZone utc("UTC");
  struct Case {
    std::time_t host;
    std::uint16_t date, time;
  };
  const Case cases[] = {
      {771676200, 0x1CCF, 0x53C0},   // 1994-06-15 10:30:00
      {771676201, 0x1CCF, 0x53C0},   // odd seconds round down to the two-second step
      {315532800, 0x0021, 0x0000},   // 1980-01-01, the first DOS day
      {951868799, 0x285D, 0xBF7D},   // 2000-02-29 23:59:59
      {1704438489, 0x5825, 0x3904},  // 2024-01-05 07:08:09
      {4354819199, 0xFF9F, 0xBF7D},  // 2107-12-31 23:59:59, the last DOS day
      {315532799, 0x0021, 0x0000},   // 1979 becomes the first DOS day
      {0, 0x0021, 0x0000},
      {-86400, 0x0021, 0x0000},
      {4354819200, 0xFF9F, 0xBF7D},  // 2108 becomes the last DOS day
  };
  for (const Case& c : cases) {
    const DosDateTime value = ToDosDateTime(c.host);
    EXPECT_EQ(value.date, c.date) << c.host;
    EXPECT_EQ(value.time, c.time) << c.host;
  }
}

TEST(DosDateTimeTest, UsesTheLocalTimeZone) {
  const testing::ScopedTimeZone two_hours_east("XYZ-2");
  const DosDateTime value = ToDosDateTime(771676200);  // 10:30 UTC
  EXPECT_EQ(value.time, (12 << 11) | (30 << 5));
  EXPECT_EQ(FromDosDateTime(value), 771676200);
}

TEST(DosDateTimeTest, WordsTurnBackIntoTheSameHostTime) {
  const testing::ScopedTimeZone utc("UTC");
  for (const std::time_t host : {std::time_t{315532800}, std::time_t{771676200},
                                 std::time_t{951868798}, std::time_t{4354819198}}) {
    EXPECT_EQ(FromDosDateTime(ToDosDateTime(host)), host) << host;
  }
  // Fields beyond their range carry over as the C library normalises them.
  EXPECT_EQ(FromDosDateTime(DosDateTime{static_cast<std::uint16_t>((14 << 9) | (13 << 5) | 1), 0}),
            FromDosDateTime(DosDateTime{static_cast<std::uint16_t>((15 << 9) | (1 << 5) | 1), 0}));
}

}  // namespace
}  // namespace vorn
