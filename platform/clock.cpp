#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace vorn {

namespace {

// The host calendar of a time; false when the time is outside what it can represent.
bool ToLocalTime(std::int64_t time, std::tm& local) {
  const std::time_t host_time = static_cast<std::time_t>(time);
  return ::localtime_r(&host_time, &local) != nullptr;
}

}  // namespace

std::int64_t SystemClock::Now() const { return static_cast<std::int64_t>(std::time(nullptr)); }

CalendarFields LocalCalendar(std::int64_t time) {
  std::tm local{};
  if (!ToLocalTime(time, local)) return {};
  CalendarFields fields;
  fields.year = local.tm_year + 1900;
  fields.month = local.tm_mon;
  fields.day = local.tm_mday;
  fields.day_of_year = local.tm_yday;
  fields.day_of_week = local.tm_wday;
  fields.hour = local.tm_hour;
  fields.minute = local.tm_min;
  fields.second = local.tm_sec;
  return fields;
}

std::string CtimeText(std::int64_t time) {
  // ctime's names are English whatever the locale; strftime's would follow setlocale.
  static constexpr char kDays[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  if (!ToLocalTime(time, local)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[local.tm_wday],
                kMonths[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                local.tm_year + 1900);
  return text;
}

}  // namespace vorn
