// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a top-ten row's recording among the replays folder's files: the
// newest that matches, past damaged and foreign files, and no more read
// than the cap.
#include <gtest/gtest.h>

#include "fake/kitFake.h"
#include "formats/replay.h"
#include "formats/replayFiles.h"
#include "replaySamples.h"
#include "scratchFolder.h"

namespace {

class ReplayFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetExecutableFolder(folder.path);  // for the log
  }

  // A finished game's recording named by when it ended.
  void Recorded(uint64_t seconds, uint32_t score, uint32_t level, uint8_t ending) {
    Replay replay = replaysamples::SampleGame();
    replay.score = score;
    replay.level = level;
    replay.ending = ending;
    ASSERT_TRUE(WriteReplayFile(Path("game-" + std::to_string(seconds) + ".rpl"), replay));
  }
  std::string Path(const std::string& name) const { return folder.path + "/replays/" + name; }

  ScratchFolder folder;
};

TEST_F(ReplayFilesTest, ARowGetsTheNewestMatchingRecordingPastDamagedAndForeignFiles) {
  Recorded(1797500000, 500, 3, 1);
  Recorded(1797500100, 500, 3, 1);  // the same score again, later: this one
  Recorded(1797500200, 500, 4, 1);  // another level
  Recorded(1797500300, 500, 3, 2);  // won
  Recorded(900, 700, 2, 1);         // fewer digits, still older by its number
  // Newer than all, yet unreadable: cut short, and a file of garbage.
  const std::string whole = folder.Read("replays/game-1797500100.rpl");
  folder.Write("replays/game-1797600000.rpl", whole.substr(0, whole.size() / 2));
  folder.Write("replays/game-1797600001.rpl", "not a replay");
  // Names that are no finished game's are not read.
  for (const char* name : {"last.rpl", "game-.rpl", "game-12x.rpl", "game-1797700000.rpl.tmp", "notes.txt"})
    folder.Write(std::string("replays/") + name, "ignored");

  const std::vector<RecordedGame> games = ReadRecordedGames(folder.path + "/replays");
  ASSERT_EQ(games.size(), 5u) << "the damaged files are left out";
  EXPECT_EQ(games.front().seconds, 1797500300u) << "newest first";
  EXPECT_EQ(games.back().seconds, 900u);

  const struct {
    uint32_t score, level;
    bool won;
    const char* file;  // nullptr: none
  } cases[] = {
      {500, 3, false, "game-1797500100.rpl"}, {500, 3, true, "game-1797500300.rpl"},
      {500, 4, false, "game-1797500200.rpl"}, {500, 4, true, nullptr},
      {700, 2, false, "game-900.rpl"},        {501, 3, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " level " + std::to_string(c.level) + (c.won ? " won" : ""));
    const int found = FindRecording(games, c.score, c.level, c.won);
    if (!c.file) {
      EXPECT_EQ(found, -1);
      continue;
    }
    ASSERT_GE(found, 0);
    EXPECT_EQ(games[static_cast<size_t>(found)].path, Path(c.file));
  }
  const std::string log = folder.Read("errorLog.txt");
  EXPECT_NE(log.find("game-1797600000.rpl refused"), std::string::npos) << log;
  EXPECT_NE(log.find("game-1797600001.rpl refused"), std::string::npos) << log;
}

TEST_F(ReplayFilesTest, OnlyTheNewestFilesAreReadAndAMissingFolderHasNone) {
  for (uint64_t k = 0; k < 5; ++k) Recorded(1000 + k, static_cast<uint32_t>(k), 1, 1);
  const std::vector<RecordedGame> games = ReadRecordedGames(folder.path + "/replays", 3);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].score, 4u);
  EXPECT_EQ(games[2].score, 2u);
  EXPECT_EQ(FindRecording(games, 0, 1, false), -1) << "the oldest was not read";

  EXPECT_TRUE(ReadRecordedGames(folder.path + "/nowhere").empty());
  EXPECT_EQ(LastReplayPath(folder.path + "/replays"), Path("last.rpl"));
}

}  // namespace
