// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/utcDate.h"

#include <cstdio>
#include <tuple>

#include "kit.h"

namespace {

// Converts calendar dates to day counts and back, and packs them as text, as a yyyymmdd number and
// as a seed. Day arithmetic runs through DayNumber and DateOfDayNumber, each the inverse of the
// other for real dates; AddDays and DateOfUnixSeconds build on them and check no range. ParseDate
// and DateOfNumber go through IsValidDate and write their output only once it passes, so a failed
// call leaves the caller's date alone.
constexpr int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, since it indexes the table; IsValidDate tests the month before it calls
// here.
int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool operator==(const UtcDate& a, const UtcDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
bool operator!=(const UtcDate& a, const UtcDate& b) { return !(a == b); }
bool operator<(const UtcDate& a, const UtcDate& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

bool IsValidDate(const UtcDate& date) {
  return date.year >= 2000 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= DaysInMonth(date.year, date.month);
}

// The civil-calendar conversions count in eras of 400 years, which repeat
// exactly, with the year starting in March so that the leap day comes last.
int64_t DayNumber(const UtcDate& date) {
  const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
  // Division rounds toward zero, so a negative year is first lowered by 399 to land in the era
  // below: year -1 gives era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Months count from March as 0, and (153 * m + 2) / 5 is the days before month m: 0, 31, 61, 92.
  // For 2000-02-29, m is 11 and the result 337 + 28 = 365, the last day of that shifted leap year.
  const int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

UtcDate DateOfDayNumber(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  // The corrections take out the leap days before the division by 365. On the era's last day they
  // give 146096 - 100 + 4 - 1 = 145999, so year 399; without the last term it would be 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  UtcDate date;
  date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

UtcDate AddDays(const UtcDate& date, int64_t days) { return DateOfDayNumber(DayNumber(date) + days); }

UtcDate DateOfUnixSeconds(uint64_t seconds) {
  return DateOfDayNumber(static_cast<int64_t>(seconds / kSecondsPerDay));
}

UtcDate TodayUtc() { return DateOfUnixSeconds(UnixSeconds()); }

std::string FormatDate(const UtcDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

bool ParseDate(const std::string& text, UtcDate& date) {
  // The length is tested first, so every index used below exists.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int value[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int part = 0; part < 3; ++part) {
    for (size_t i = starts[part]; i < starts[part] + lengths[part]; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      value[part] = value[part] * 10 + (text[i] - '0');
    }
  }
  const UtcDate parsed{value[0], value[1], value[2]};
  if (!IsValidDate(parsed)) return false;
  date = parsed;
  return true;
}

uint32_t DateNumber(const UtcDate& date) {
  return static_cast<uint32_t>(date.year * 10000 + date.month * 100 + date.day);
}

bool DateOfNumber(uint32_t number, UtcDate& date) {
  const UtcDate parsed{static_cast<int>(number / 10000), static_cast<int>(number / 100 % 100),
                       static_cast<int>(number % 100)};
  if (!IsValidDate(parsed)) return false;
  date = parsed;
  return true;
}

uint32_t DailySeed(const UtcDate& date) {
  // Each step up to the last line is one-to-one modulo 2^32 (the multipliers are odd), so two
  // dates cannot meet in the mixing itself.
  uint32_t x = DateNumber(date) * 0x9E3779B1u + 0x6A09E667u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return x ? x : 1u;
}
