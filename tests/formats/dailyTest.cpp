// SPDX-License-Identifier: GPL-3.0-or-later
// The daily challenge's results file with its scored and practice games and
// streaks, and the line a player shares.
#include <gtest/gtest.h>

#include "fake/kitFake.h"
#include "formats/daily.h"
#include "scratchFolder.h"
#include "util/utcDate.h"

namespace {

// Checks the daily results by playing short histories into a DailyResults object and comparing
// what comes back as text, newest-first lists, streaks and files. Record takes a date, score, word
// count and longest word, and its return value tells whether that game scored; the text form then
// feeds Parse, Save and Load. Tests that touch the log or a file point the kit's double at a
// scratch folder first, so errorLog.txt lands where they can read it. The last test covers the
// shared line, which needs no stored results.
UtcDate Date(const char* text) {
  UtcDate date;
  EXPECT_TRUE(ParseDate(text, date)) << text;
  return date;
}

TEST(DailyResultsTest, TheFirstGameOfADateScoresAndTheRestArePractice) {
  ScratchFolder folder;  // for the log
  fakekit::Reset();
  fakekit::SetExecutableFolder(folder.path);
  DailyResults daily;
  EXPECT_TRUE(daily.Record(Date("2026-12-16"), 800, 9, "Quartz")) << "the first game of a date counts";
  EXPECT_FALSE(daily.Record(Date("2026-12-16"), 2000, 20, "zephyrs")) << "a second one is practice";
  EXPECT_TRUE(daily.Record(Date("2026-12-17"), 1234, 17, "cubes"));
  EXPECT_TRUE(daily.Record(Date("2026-12-15"), 10, 0, "")) << "a clock set back still gets its date";
  // Record also returns false for a practice game, so the log line and the absence of 1970 from
  // the expected text below are what show that this game was dropped.
  EXPECT_FALSE(daily.Record({1970, 1, 1}, 10, 1, "cat")) << "no daily game before 2000";
  EXPECT_NE(folder.Read("errorLog.txt").find("a daily game of 1970-01-01 is not kept"), std::string::npos);
  EXPECT_TRUE(daily.HasScored(Date("2026-12-16")));
  EXPECT_FALSE(daily.HasScored(Date("2026-12-18")));

  // Games were recorded in the order 16, 16, 17, 15 but are written by date, with a date's scored
  // game before its practice. Words are stored in lower case, and an empty longest word becomes
  // "-" so that the line keeps its five fields.
  const std::string expected =
      "glyphor daily 1\n"
      "2026-12-15 10 0 - scored\n"
      "2026-12-16 800 9 quartz scored\n"
      "2026-12-16 2000 20 zephyrs practice\n"
      "2026-12-17 1234 17 cubes scored\n";
  EXPECT_EQ(daily.Text(), expected);
  DailyResults back;
  ASSERT_TRUE(back.Parse(expected));
  EXPECT_EQ(back.Text(), expected);

  // Four games give three results, newest first, because practice is left out: last[1] is the 800
  // of the 16th, not the 2000.
  const std::vector<DailyResult> last = back.LastResults(30);
  ASSERT_EQ(last.size(), 3u);
  EXPECT_EQ(FormatDate(last[0].date), "2026-12-17");
  EXPECT_EQ(last[1].score, 800u) << "a date's scored game, not its better practice";
  EXPECT_EQ(back.LastResults(1).size(), 1u);
}

TEST(DailyResultsTest, StreaksEndTodayOrYesterday) {
  DailyResults daily;
  for (const char* date :
       {"2026-12-01", "2026-12-02", "2026-12-28", "2026-12-30", "2026-12-31", "2027-01-01"})
    daily.Record(Date(date), 100, 3, "cat");
  daily.Record(Date("2026-12-31"), 50, 1, "dog");  // practice counts no extra day
  // A streak may end yesterday, so 2027-01-02 still counts 30, 31 and 1, while a day later it is
  // 0. Dates after the given day are ignored: 2026-12-29 sees only the 28th.
  const struct {
    const char* today;
    int streak;
  } cases[] = {
      {"2027-01-01", 3}, {"2027-01-02", 3}, {"2027-01-03", 0}, {"2026-12-29", 1},
      {"2026-12-02", 2}, {"2026-12-03", 2}, {"2026-11-30", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(daily.Streak(Date(c.today)), c.streak) << c.today;
}

TEST(DailyResultsTest, TheFileKeepsTheLastDaysAndLimitsGamesADay) {
  DailyResults daily;
  const UtcDate start{2026, 1, 1};
  // The score equals the day number, so a kept result shows which day it came from: of days 0 to
  // 449, the last 400 begin at day 50.
  for (int day = 0; day < 450; ++day) daily.Record(AddDays(start, day), static_cast<uint32_t>(day), 1, "cat");
  const UtcDate last = AddDays(start, 449);
  for (uint32_t game = 0; game < 30; ++game) daily.Record(last, 1000 + game, 2, "dog");
  const std::vector<DailyResult>& kept = daily.Results();
  EXPECT_EQ(kept.front().date, AddDays(start, 50)) << "the last 400 dates played";
  ASSERT_EQ(kept.size(), 399 + DailyResults::kMostGamesADay);
  // Days 50 to 448 hold one game each and fill indexes 0 to 398, so the last date starts at 399.
  // Its practice scores run from 1000 to 1029; 1011 to 1029 remain, 19 games beside the scored
  // one.
  const DailyResult* lastDay = &kept[399];
  EXPECT_TRUE(lastDay[0].scored) << "the scored game of a date stays";
  EXPECT_EQ(lastDay[0].score, 449u);
  EXPECT_EQ(lastDay[1].score, 1011u) << "the oldest practice games go";
  EXPECT_EQ(kept.back().score, 1029u);
  EXPECT_EQ(daily.Streak(last), 400);
}

TEST(DailyResultsTest, ADamagedFileIsKeptAsideAndTheResultsStartEmpty) {
  const std::string good = "glyphor daily 1\n2026-12-16 800 9 quartz scored\n";
  const std::string damaged[] = {
      "",
      "glyphor daily 2\n",
      good + "2026-12-15 10 1 cat scored\n",          // older date after a newer one
      good + "2026-12-16 10 1 cat scored\n",          // a second scored game of a date
      good + "2026-12-17 10 1 cat practice\n",        // practice before any scored game
      good + "2026-12-17 10 1 Cat scored\n",          // capital letter
      good + "2026-12-17 10 1 abcdefghij scored\n",   // ten letters
      good + "2026-12-17 -10 1 cat scored\n",         // sign
      good + "2026-12-17 4294967296 1 cat scored\n",  // past 32 bits
      good + "2026-02-30 10 1 cat scored\n",          // no such day
      good + "2026-12-17 10 1 cat scored extra\n",
      good + "2026-12-17 10 1 cat\n",
      good + "2026-12-17 10 1 cat won\n",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    ScratchFolder folder;
    fakekit::Reset();
    fakekit::SetExecutableFolder(folder.path);
    folder.Write("daily.txt", text);
    const std::string path = folder.path + "/daily.txt";
    DailyResults daily;
    // Gives the object a result beforehand, so the empty check after the failed Load proves that
    // old results are cleared too.
    daily.Record(Date("2026-12-01"), 1, 1, "cat");
    EXPECT_FALSE(daily.Load(path));
    EXPECT_TRUE(daily.Results().empty());
    EXPECT_EQ(daily.SetAside(), path + ".damaged");
    EXPECT_EQ(folder.Read("daily.txt.damaged"), text) << "kept as it was";
    EXPECT_NE(folder.Read("errorLog.txt").find("kept as daily.txt.damaged"), std::string::npos);
    EXPECT_TRUE(daily.Record(Date("2026-12-17"), 5, 1, "cat"));
    ASSERT_TRUE(daily.Save(path));
    DailyResults again;
    EXPECT_TRUE(again.Load(path));
    EXPECT_EQ(again.Results().size(), 1u);
    EXPECT_EQ(folder.Read("daily.txt.damaged"), text);
  }
  ScratchFolder folder;
  DailyResults daily;
  // A missing file loads as an empty history, whereas the existing but empty file in the list
  // above counts as damaged.
  EXPECT_TRUE(daily.Load(folder.path + "/daily.txt")) << "no file yet is no damage";
  folder.Write("daily.txt", good + "\r\n\n");
  EXPECT_TRUE(daily.Load(folder.path + "/daily.txt"));
  EXPECT_EQ(daily.Results().size(), 1u);
}

TEST(DailyShareLineTest, NumbersAndWordsReadNaturally) {
  const UtcDate date{2026, 12, 17};
  const struct {
    uint32_t score, words;
    const char* longest;
    const char* line;
  } cases[] = {
      {1234, 17, "quartz", "Glyphor daily 2026-12-17: 1,234 points, 17 words, longest QUARTZ"},
      {1, 1, "cat", "Glyphor daily 2026-12-17: 1 point, 1 word, longest CAT"},
      {0, 0, "", "Glyphor daily 2026-12-17: 0 points, no words"},
      {999, 2, "", "Glyphor daily 2026-12-17: 999 points, 2 words"},
      {1000, 1000, "Zephyrs", "Glyphor daily 2026-12-17: 1,000 points, 1,000 words, longest ZEPHYRS"},
      {4294967295u, 3, "abc", "Glyphor daily 2026-12-17: 4,294,967,295 points, 3 words, longest ABC"},
  };
  // An empty longest word drops the whole "longest" part, even when words were found.
  for (const auto& c : cases) EXPECT_EQ(DailyShareLine(date, c.score, c.words, c.longest), c.line);
}

}  // namespace
