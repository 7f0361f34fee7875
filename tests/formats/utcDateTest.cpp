// SPDX-License-Identifier: GPL-3.0-or-later
// UTC dates for the daily challenge, and the seed of a date with the cubes it
// deals.
#include <gtest/gtest.h>

#include "board/grid.h"
#include "fake/kitFake.h"
#include "util/utcDate.h"

namespace {

// Every day of four centuries, leap days and century years included: each
// is a valid date, one after the other, and every form of it reads back.
TEST(UtcDateTest, EveryDayConvertsBothWays) {
  const int64_t first = DayNumber({2000, 1, 1});
  EXPECT_EQ(first, 10957) << "days since 1970-01-01";
  UtcDate previous{1999, 12, 31};
  for (int64_t n = first; n < first + 146097; ++n) {
    const UtcDate d = DateOfDayNumber(n);
    ASSERT_TRUE(IsValidDate(d)) << n;
    ASSERT_TRUE(previous < d && AddDays(previous, 1) == d) << FormatDate(d);
    ASSERT_EQ(DayNumber(d), n);
    UtcDate back;
    ASSERT_TRUE(ParseDate(FormatDate(d), back) && back == d) << FormatDate(d);
    ASSERT_TRUE(DateOfNumber(DateNumber(d), back) && back == d) << DateNumber(d);
    previous = d;
  }
  EXPECT_EQ(FormatDate(previous), "2399-12-31");
}

TEST(UtcDateTest, TextAndClockReadings) {
  for (const char* bad :
       {"", "2026-02-29", "2100-02-29", "2026-13-01", "2026-00-10", "2026-12-32", "1999-12-31", "2026-1-17",
        "2026/12/17", "2026-12-17 ", "+026-12-17", "2026-12-1x"}) {
    UtcDate d{2026, 5, 5};
    EXPECT_FALSE(ParseDate(bad, d)) << bad;
    EXPECT_EQ(d, (UtcDate{2026, 5, 5})) << "a refused text leaves the date alone";
  }
  UtcDate d;
  EXPECT_TRUE(ParseDate("2000-02-29", d));
  EXPECT_FALSE(DateOfNumber(20270229, d));
  EXPECT_FALSE(DateOfNumber(0, d));

  const struct {
    uint64_t seconds;
    const char* date;
  } moments[] = {
      {0, "1970-01-01"},
      {951782400, "2000-02-29"},               // midnight UTC
      {1797508800 - 12 * 3600, "2026-12-17"},  // the first second of the day
      {1797508800 + 12 * 3600 - 1, "2026-12-17"},
      {1797508800 + 12 * 3600, "2026-12-18"},
  };
  for (const auto& m : moments) EXPECT_EQ(FormatDate(DateOfUnixSeconds(m.seconds)), m.date) << m.seconds;

  fakekit::Reset();
  EXPECT_EQ(FormatDate(TodayUtc()), "2026-12-17");
  fakekit::SetUnixSeconds(4102444800);  // 2100-01-01 00:00 UTC
  EXPECT_EQ(FormatDate(TodayUtc()), "2100-01-01");
  fakekit::Reset();
}

// The daily game of 2026-12-17 deals these cubes everywhere and in every
// version: a change here changes every date's cubes and breaks their replays.
TEST(DailySeedTest, TheSeedAndTheFirstCubesOfADateArePinned) {
  const UtcDate date{2026, 12, 17};
  EXPECT_EQ(DailySeed(date), 0x8C91B3C4u);
  EXPECT_NE(DailySeed(date), DailySeed(AddDays(date, 1)));
  EXPECT_NE(DailySeed(date), DailySeed({2027, 12, 17}));
  const char* const cubes[20] = {"onbuak", "egairs", "eubtcn", "xonspt", "lstxra", "cepigk", "etsdcm",
                                 "dlpfya", "rohecf", "cevari", "slabtk", "vieklo", "ubioda", "oisbuy",
                                 "hnlmik", "ajedho", "oltsaz", "eiyhsd", "oqrinc", "aozery"};
  Grid::SeedRandom(DailySeed(date));
  for (const char* expected : cubes) {
    LetterCube cube;
    cube.ChooseLetters(0);
    std::string letters;
    for (const CubeFace& face : cube.faces) letters += static_cast<char>('a' + face.tile % kTilesPerColour);
    EXPECT_EQ(letters, expected);
  }
}

}  // namespace
