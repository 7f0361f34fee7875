// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar days in UTC, for the daily challenge: everyone on the same UTC
// date gets the same cubes, wherever they play.
#pragma once

#include <cstdint>
#include <string>

struct UtcDate {
  int year = 1970, month = 1, day = 1;
};

bool operator==(const UtcDate& a, const UtcDate& b);
bool operator!=(const UtcDate& a, const UtcDate& b);
bool operator<(const UtcDate& a, const UtcDate& b);

// A real day of the Gregorian calendar in the years 2000..9999 (what a
// daily game can carry; earlier clocks are wrong clocks).
bool IsValidDate(const UtcDate& date);
// The UTC day of a moment given in seconds since 1970-01-01 00:00 UTC.
UtcDate DateOfUnixSeconds(uint64_t seconds);
// Today in UTC by the kit's wall clock.
UtcDate TodayUtc();
// Days since 1970-01-01, and back; a day and the next differ by one.
int64_t DayNumber(const UtcDate& date);
UtcDate DateOfDayNumber(int64_t days);
UtcDate AddDays(const UtcDate& date, int64_t days);

// "2026-12-17", and back (exactly that form, a valid date, or false).
std::string FormatDate(const UtcDate& date);
bool ParseDate(const std::string& text, UtcDate& date);
// 20261217, and back (false when it is no valid date).
uint32_t DateNumber(const UtcDate& date);
bool DateOfNumber(uint32_t number, UtcDate& date);

// The letter generator's seed of a date's daily game: the number yyyymmdd
// mixed by a fixed recipe that never changes (changing it would deal other
// cubes for dates already played and break their replays):
//   x = yyyymmdd * 0x9E3779B1 + 0x6A09E667, then x ^= x >> 16; x *= 0x85EBCA6B;
//   x ^= x >> 13; x *= 0xC2B2AE35; x ^= x >> 16 (all modulo 2^32); 1 if x is 0.
uint32_t DailySeed(const UtcDate& date);
