// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten table and the statistics: places, ties, the eleventh score, and
// files that are damaged or cannot be written.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/atomicFile.h"
#include "fake/kitFake.h"
#include "formats/scoreTable.h"
#include "scratchFolder.h"

namespace {

ScoreEntry Entry(const char* name, uint32_t score) { return {name, score, 3, "2026-12-15", "quartz"}; }

std::vector<std::string> Names(const ScoreTable& t) {
  std::vector<std::string> out;
  for (const ScoreEntry& e : t.Entries()) out.push_back(e.name);
  return out;
}

TEST(ScoreTableTest, InsertKeepsOrderTiesKeepTheEarlierAndTheEleventhDropsOut) {
  ScoreTable t;
  EXPECT_EQ(t.Insert(Entry("ann", 500)), 0);
  EXPECT_EQ(t.Insert(Entry("bob", 900)), 0);
  EXPECT_EQ(t.Insert(Entry("cy", 500)), 2) << "a tie goes below the earlier entry";
  EXPECT_EQ(Names(t), (std::vector<std::string>{"bob", "ann", "cy"}));
  EXPECT_EQ(t.Insert(Entry("zero", 0)), -1) << "a game without points does not enter";

  for (int i = 0; i < 7; ++i) t.Insert(Entry("low", 100));
  ASSERT_EQ(t.Entries().size(), 10u);
  EXPECT_EQ(t.PlaceFor(100), -1) << "equal to the last entry of a full table does not enter";
  EXPECT_EQ(t.Insert(Entry("dan", 101)), 3);
  EXPECT_EQ(t.Entries().size(), 10u);
  EXPECT_EQ(t.Entries().back().name, "low");
  EXPECT_EQ(t.Entries()[3].name, "dan");
}

TEST(ScoreTableTest, StatisticsCountEveryGameAndSurviveTheFile) {
  ScoreTable t;
  t.Record({1200, 4, false, 300, {{"cat", 30}, {"zephyrs", 400}, {"quartzes", 350}}});
  t.Record({900, 6, true, 200, {{"dogs", 40}}});
  ScoreTable back;
  ASSERT_TRUE(back.Parse(t.Text()));
  const ScoreStatistics& s = back.Statistics();
  EXPECT_EQ(s.played, 2u);
  EXPECT_EQ(s.won, 1u);
  EXPECT_EQ(s.bestScore, 1200u);
  EXPECT_EQ(s.seconds, 500u);
  EXPECT_EQ(s.longestWord, "quartzes");
  EXPECT_EQ(s.valuableWord, "zephyrs");
  EXPECT_EQ(s.valuablePoints, 400u);
  EXPECT_EQ(s.byLength, (std::array<uint32_t, 7>{1, 1, 0, 0, 1, 1, 0}));
  EXPECT_EQ(ScoreTable::BestWord({{"cat", 30}, {"dog", 30}, {"bird", 30}}), "bird");
}

TEST(ScoreTableTest, DamagedFileGivesAnEmptyTableAndIsKeptAside) {
  ScoreTable good;
  good.Insert(Entry("ann", 500));
  const std::string valid = good.Text();
  const std::string damaged[] = {
      "",                                                       // empty
      "glyphor scores 2\n",                                     // unknown version
      valid + "entry 600 3 2026-12-15 bob quartz\n",            // higher score below a lower one
      valid + "entry 400 9 2026-12-15 bob quartz\n",            // level 9
      valid + "entry 400 3 2026-12-15 Bob quartz\n",            // capital letter
      valid + "entry 400 3 2026-12-15 abcdefghijklm quartz\n",  // name of 13 letters
      valid + "entry 400 3 15.12.2026 bob quartz\n",            // date
      valid + "entry -400 3 2026-12-15 bob quartz\n",           // sign
      valid + "played 99999999999999999999\n",                  // overflow
      valid + "lengths 1 2 3\n",                                // cut short
      valid + "played 3 4\n",                                   // extra field
      valid + "colour blue\n",                                  // unknown key
  };
  std::vector<std::string> cut;  // the valid file cut at each of its line ends
  for (size_t end = valid.find('\n'); end + 1 < valid.size(); end = valid.find('\n', end + 1))
    cut.push_back(valid.substr(0, end + 1));
  std::vector<std::string> all(std::begin(damaged), std::end(damaged));
  all.insert(all.end(), cut.begin(), cut.end());
  for (const std::string& text : all) {
    SCOPED_TRACE(text);
    ScratchFolder folder;
    folder.Write("scores.txt", text);
    const std::string path = folder.path + "/scores.txt";
    ScoreTable t;
    t.Insert(Entry("old", 1));
    EXPECT_FALSE(t.Load(path));
    EXPECT_TRUE(t.Entries().empty());
    EXPECT_EQ(folder.Read("scores.txt.damaged"), text) << "the damaged file is kept as it was";
    EXPECT_FALSE(std::filesystem::exists(path));
    // The next save writes a fresh file and leaves the damaged one alone.
    t.Insert(Entry("new", 10));
    ASSERT_TRUE(t.Save(path));
    EXPECT_EQ(folder.Read("scores.txt.damaged"), text);
  }
}

// A second damaged file never replaces the copy of the first, and the log
// names where each went, its damaged text shown as plain characters.
TEST(ScoreTableTest, EveryDamagedFileIsKeptUnderANameOfItsOwnAndLoggedPlainly) {
  ScratchFolder folder;
  fakekit::Reset();
  fakekit::SetExecutableFolder(folder.path);
  const std::string path = folder.path + "/scores.txt";
  const char firstBytes[] = "glyphor scores 1\nentry \x1b[2J\0x\n";
  const std::string first(firstBytes, sizeof firstBytes - 1);
  const std::string second = "glyphor scores 1\nplayed\n";
  ScoreTable t;
  folder.Write("scores.txt", first);
  EXPECT_FALSE(t.Load(path));
  EXPECT_EQ(t.SetAside(), path + ".damaged");
  folder.Write("scores.txt", second);
  EXPECT_FALSE(t.Load(path));
  EXPECT_EQ(t.SetAside(), path + ".damaged.2");
  EXPECT_EQ(folder.Read("scores.txt.damaged"), first);
  EXPECT_EQ(folder.Read("scores.txt.damaged.2"), second);
  const std::string log = folder.Read("errorLog.txt");
  EXPECT_NE(log.find("entry \\x1b[2J\\x00x\"); kept as scores.txt.damaged\tfile: "), std::string::npos)
      << log;
  EXPECT_NE(log.find("kept as scores.txt.damaged.2\t"), std::string::npos) << log;
  EXPECT_EQ(log.find('\x1b'), std::string::npos) << "no escape sequence reaches the log";
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

// A file far beyond any table is set aside without being read whole.
TEST(ScoreTableTest, AHugeFileIsRefusedBeforeItIsRead) {
  ScratchFolder folder;
  fakekit::Reset();
  fakekit::SetExecutableFolder(folder.path);
  const std::string path = folder.path + "/scores.txt";
  folder.Write("scores.txt", "glyphor scores 1\n");
  std::filesystem::resize_file(path, 64u << 20);  // sparse: no disk taken
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  ScoreTable t;
  EXPECT_FALSE(t.Load(path));
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024) << "peak memory grew by KB";
  EXPECT_EQ(std::filesystem::file_size(path + ".damaged"), 64u << 20);
}

TEST(ScoreTableTest, MissingFileIsAnEmptyTableAndSavesRoundTrip) {
  ScratchFolder folder;
  const std::string path = folder.path + "/scores.txt";
  ScoreTable t;
  EXPECT_TRUE(t.Load(path));
  EXPECT_TRUE(t.Entries().empty());
  t.Insert(Entry("ann", 500));
  t.Record({500, 3, false, 61, {{"quartz", 500}}});
  ASSERT_TRUE(t.Save(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  ScoreTable back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(back.Text(), t.Text());
  EXPECT_FALSE(t.Save(folder.path + "/missing/scores.txt")) << "an unwritable place fails without crashing";
}

// Names as typed and won games live in the second form; the first form, all
// that older versions read, keeps its letters-only names, and a table an
// older version wrote since is taken as it is.
TEST(ScoreTableTest, WholeNamesAndWonGamesSurviveAndOlderVersionsStillReadTheTable) {
  ScratchFolder folder;
  const std::string path = folder.path + "/scores.txt";
  ScoreTable t;
  ScoreEntry tester{"Tester-2.0", 900, 6, "2026-12-15", "quartz"};
  tester.won = true;
  t.Insert(tester);
  t.Insert(ScoreEntry{"Ann Lee", 500, 3, "2026-12-14", ""});
  t.Insert(ScoreEntry{"007", 400, 2, "2026-12-13", "cat"});
  ASSERT_TRUE(t.Save(path));

  ScoreTable back;
  ASSERT_TRUE(back.Load(path));
  EXPECT_EQ(Names(back), (std::vector<std::string>{"Tester-2.0", "Ann Lee", "007"}));
  EXPECT_TRUE(back.Entries()[0].won);
  EXPECT_FALSE(back.Entries()[1].won);

  // The first form as an older reader meets it: names folded, nothing new.
  std::ifstream first(path);
  const std::string firstText((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
  EXPECT_NE(firstText.find("glyphor scores 1\n"), std::string::npos);
  EXPECT_NE(firstText.find("entry 900 6 2026-12-15 tester quartz\n"), std::string::npos) << firstText;
  EXPECT_NE(firstText.find("entry 400 2 2026-12-13 player cat\n"), std::string::npos) << firstText;

  // An older version adds a game: its table counts, with its folded names.
  ScoreTable older;
  ASSERT_TRUE(older.Parse(firstText));
  older.Insert(ScoreEntry{"zed", 700, 4, "2026-12-16", "dog"});
  ASSERT_TRUE(WriteFileAtomically(path, older.Text()));
  ScoreTable after;
  ASSERT_TRUE(after.Load(path));
  EXPECT_EQ(Names(after), (std::vector<std::string>{"tester", "zed", "annlee", "player"}));

  for (const char* bad : {"", " ann", "ann ", "an_n", "thirteen char", "a\tb"})
    EXPECT_FALSE(ScoreTable::IsName(bad)) << '"' << bad << '"';
}

}  // namespace
