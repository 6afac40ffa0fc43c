#pragma once
// DOS date and time words, in local time.
//   date: bits 9-15 year since 1980, bits 5-8 month 1-12, bits 0-4 day 1-31
//   time: bits 11-15 hour, bits 5-10 minute, bits 0-4 seconds / 2
#include <cstdint>
#include <ctime>

namespace vorn {

struct DosDateTime {
  std::uint16_t date = 0;
  std::uint16_t time = 0;
};

// Host time before 1980 gives 1 January 1980 00:00; after 2107 gives the last DOS day
// (31 December 2107 23:59:58). Odd seconds round down to the two-second step.
DosDateTime ToDosDateTime(std::time_t host_time);
// Fields beyond their range carry over as mktime normalises them (month 13 is January of the
// next year).
std::time_t FromDosDateTime(DosDateTime value);

}  // namespace vorn
