#pragma once
// Time as the programs see it: seconds since 1 January 1970, local calendar fields, and the
// C ctime text. Tests set the time with FixedClock.
#include <cstdint>
#include <string>

namespace vorn {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t Now() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t Now() const override;
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::int64_t now) : now_(now) {}
  std::int64_t Now() const override { return now_; }
  void Set(std::int64_t now) { now_ = now; }
  void Advance(std::int64_t seconds) { now_ += seconds; }

 private:
  std::int64_t now_;
};

struct CalendarFields {
  int year = 0;         // e.g. 1994
  int month = 0;        // 0-11
  int day = 0;          // day of the month, 1-31
  int day_of_year = 0;  // 0-365
  int day_of_week = 0;  // 0 Sunday - 6
  int hour = 0, minute = 0, second = 0;
};

// All fields 0 for a time beyond what the host calendar can hold.
CalendarFields LocalCalendar(std::int64_t time);
// "Wed Jun 15 10:30:00 1994\n", as ctime() writes it, in English whatever the locale; an empty
// string for a time beyond what the host calendar can hold.
std::string CtimeText(std::int64_t time);

}  // namespace vorn
