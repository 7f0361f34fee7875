// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded games: a game played with the keys is written as a recording,
// and watching it, at any frame rate, ends exactly as the game did.
#include <random>

#include "formats/replay.h"
#include "playFixture.h"

namespace {

const std::vector<std::string> kManyWords = {
    "the", "and", "ate", "eat", "tea", "ten", "net", "art", "rat", "tar", "ear", "era", "are", "sea",
    "see", "set", "tie", "one", "not", "ton", "rot", "sir", "its", "sit", "tin", "ant", "tan", "nor",
    "toe", "hen", "her", "hit", "hot", "his", "has", "ash", "oar", "ore", "roe", "sat", "ran", "rain"};

std::string Well(const Grid& grid) {
  std::string well;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = grid.CellAt(row, column);
      well += cell.empty ? '.' : static_cast<char>(cell.cube.FrontLetter() - 'a' + 'A');
    }
  return well;
}

std::vector<std::string> Words(const Grid& grid) {
  std::vector<std::string> words;
  for (const GameWord& w : grid.gameWords) words.push_back(w.word);
  return words;
}

using ReplayTest = PlayTest;

TEST_F(ReplayTest, AWatchedRecordingEndsAsItsGameDidAtAnyFrameRate) {
  Start();
  UseWords(kManyWords);
  BeginPlay();
  // A restless player: a key held for a few frames, then another.
  std::mt19937 random(1218);
  const int keys[] = {kKeyDown, kKeyLeft, kKeyRight, kKeyUp, kKeySpace, kKeyDown, kKeyDown};
  for (int frame = 0; frame < 60000 && !IsEndState(state); ++frame) {
    if (state == AppState::LevelIntro) {
      fakekit::ReleaseAllKeys();
      Tap(kKeyReturn);
      continue;
    }
    if (frame % 7 == 0) {
      fakekit::ReleaseAllKeys();
      if (random() % 3) fakekit::SetKey(keys[random() % 7], true);
    }
    Frame(frame % 3 ? 16 : 17);
  }
  fakekit::ReleaseAllKeys();
  ASSERT_EQ(state, AppState::GameOver);
  const uint32_t score = game->grid->score;
  const std::vector<std::string> words = Words(*game->grid);
  const std::string well = Well(*game->grid);
  ASSERT_FALSE(words.empty()) << "the game found words to check";

  Replay played;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(ReplaysFolderPath() + "/last.rpl", played, &error)) << error;
  EXPECT_EQ(played.score, score);
  EXPECT_EQ(played.ending, 1);
  EXPECT_EQ(played.well, well);
  std::printf("a game of %llu steps: %zu runs, %zu bytes\n", static_cast<unsigned long long>(played.TotalSteps()),
              played.runs.size(), EncodeReplay(played).size());

  for (uint32_t frameMs : {33u, 16u, 7u}) {
    SCOPED_TRACE(std::to_string(frameMs) + " ms frames");
    menu->ChooseReplay(played);
    state = AppState::WatchReplay;
    for (int frame = 0; frame < 400000 && !IsEndState(state); ++frame) Frame(frameMs);
    ASSERT_EQ(state, AppState::GameOver);
    EXPECT_EQ(game->grid->score, score);
    EXPECT_EQ(Words(*game->grid), words);
    EXPECT_EQ(Well(*game->grid), well);
    EXPECT_EQ(menu->Notice().find("did not end"), std::string::npos) << menu->Notice();
    Frame();  // the end screen waits for a release first
    ASSERT_EQ(Tap(kKeyReturn), AppState::Scores) << "a watch goes back to the scores";
  }
  Replay after;
  ASSERT_TRUE(ReadReplayFile(ReplaysFolderPath() + "/last.rpl", after, &error)) << error;
  EXPECT_EQ(EncodeReplay(after), EncodeReplay(played)) << "watching records nothing";
  EXPECT_FALSE(SaveExists());
}

}  // namespace
