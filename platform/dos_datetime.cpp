#include "platform/dos_datetime.h"

namespace vorn {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127;  // seven bits of years

DosDateTime Pack(int year, int month, int day, int hour, int minute, int second) {
  DosDateTime value;
  value.date = static_cast<std::uint16_t>(((year - kFirstYear) << 9) | (month << 5) | day);
  value.time = static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
  return value;
}

}  // namespace

DosDateTime ToDosDateTime(std::time_t host_time) {
  std::tm local{};
  // A time the host calendar cannot hold lies far outside the DOS range, on the side of its sign.
  if (::localtime_r(&host_time, &local) == nullptr) {
    return host_time < 0 ? Pack(kFirstYear, 1, 1, 0, 0, 0) : Pack(kLastYear, 12, 31, 23, 59, 58);
  }
  const int year = local.tm_year + 1900;
  if (year < kFirstYear) return Pack(kFirstYear, 1, 1, 0, 0, 0);
  if (year > kLastYear) return Pack(kLastYear, 12, 31, 23, 59, 58);
  // A leap second (tm_sec 60) still fits the five bits of seconds / 2.
  return Pack(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::time_t FromDosDateTime(DosDateTime value) {
  std::tm local{};
  local.tm_year = kFirstYear + (value.date >> 9) - 1900;
  local.tm_mon = ((value.date >> 5) & 0x0F) - 1;
  local.tm_mday = value.date & 0x1F;
  local.tm_hour = value.time >> 11;
  local.tm_min = (value.time >> 5) & 0x3F;
  local.tm_sec = (value.time & 0x1F) * 2;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace vorn
