// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded games: a game played with the keys is written as a recording,
// and watching it, at any frame rate, ends exactly as the game did.
#include <random>

#include "formats/replay.h"
#include "playFixture.h"

namespace {

// Every three letters of the commonest eight: words come often, even to a
// player who presses keys at random.
std::vector<std::string> ManyWords() {
  const std::string common = "etaoinsr";
  std::vector<std::string> words;
  for (char a : common)
    for (char b : common)
      for (char c : common) words.push_back({a, b, c});
  return words;
}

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

class ReplayTest : public PlayTest {
 protected:
  // A restless player: a key held for a few frames, then another, through
  // the level intros, until the game ends or the frames run out.
  void PlayRestlessly(std::mt19937& random, int frames) {
    const int keys[] = {kKeyDown, kKeyLeft, kKeyRight, kKeyUp, kKeySpace, kKeyDown, kKeyDown};
    for (int frame = 0; frame < frames && !IsEndState(state); ++frame) {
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
  }

  Replay LastRecording() {
    Replay played;
    std::string error;
    EXPECT_TRUE(ReadReplayFile(ReplaysFolderPath() + "/last.rpl", played, &error)) << error;
    return played;
  }

  // Watches a recording to its end screen with frames of frameMs.
  void Watch(const Replay& recording, uint32_t frameMs) {
    menu->ChooseReplay(recording);
    state = AppState::WatchReplay;
    for (int frame = 0; frame < 400000 && !IsEndState(state); ++frame) Frame(frameMs);
  }
};

TEST_F(ReplayTest, AWatchedRecordingEndsAsItsGameDidAtAnyFrameRate) {
  Start();
  UseWords(ManyWords());
  BeginPlay();
  std::mt19937 random(1218);
  PlayRestlessly(random, 60000);
  fakekit::ReleaseAllKeys();
  ASSERT_EQ(state, AppState::GameOver);
  const uint32_t score = game->grid->score;
  const std::vector<std::string> words = Words(*game->grid);
  const std::string well = Well(*game->grid);
  ASSERT_FALSE(words.empty()) << "the game found words to check";

  const Replay played = LastRecording();
  EXPECT_EQ(played.score, score);
  EXPECT_EQ(played.ending, 1);
  EXPECT_EQ(played.well, well);
  std::printf("a game of %llu steps: %zu runs, %zu bytes\n",
              static_cast<unsigned long long>(played.TotalSteps()), played.runs.size(),
              EncodeReplay(played).size());

  for (uint32_t frameMs : {33u, 16u, 7u}) {
    SCOPED_TRACE(std::to_string(frameMs) + " ms frames");
    Watch(played, frameMs);
    ASSERT_EQ(state, AppState::GameOver);
    EXPECT_EQ(game->grid->score, score);
    EXPECT_EQ(Words(*game->grid), words);
    EXPECT_EQ(Well(*game->grid), well);
    EXPECT_EQ(menu->Notice().find("did not end"), std::string::npos) << menu->Notice();
    Frame();  // the end screen waits for a release first
    ASSERT_EQ(Tap(kKeyReturn), AppState::Scores) << "a watch goes back to the scores";
  }
  EXPECT_EQ(EncodeReplay(LastRecording()), EncodeReplay(played)) << "watching records nothing";
  EXPECT_FALSE(SaveExists());
}

TEST_F(ReplayTest, AGameLeftAndResumedStaysOneRecordingFromItsFirstCube) {
  Start();
  UseWords(ManyWords());
  BeginPlay();
  std::mt19937 random(27);
  PlayRestlessly(random, 2500);
  ASSERT_EQ(state, AppState::Playing);
  const uint32_t scoreLeft = game->grid->score;
  ASSERT_EQ(Tap(kKeyEscape), AppState::MainMenu);
  ASSERT_TRUE(SaveExists());
  const uint64_t stepsLeft = LastRecording().TotalSteps();
  const size_t wordsLeft = game->grid->gameWords.size();
  ASSERT_GT(wordsLeft, 0u) << "words found before leaving";
  EXPECT_EQ(LastRecording().ending, 0);

  state = AppState::ResumeGame;
  ASSERT_EQ(Frame(), AppState::Playing);
  EXPECT_EQ(game->grid->score, scoreLeft);
  EXPECT_EQ(game->grid->gameWords.size(), wordsLeft) << "the words before the leave are played again";
  PlayRestlessly(random, 60000);
  ASSERT_EQ(state, AppState::GameOver);
  const Replay played = LastRecording();
  EXPECT_GT(played.TotalSteps(), stepsLeft) << "the recording goes on after the resume";
  const uint32_t score = game->grid->score;
  const std::vector<std::string> words = Words(*game->grid);
  EXPECT_GT(words.size(), wordsLeft);

  Watch(played, 16);
  ASSERT_EQ(state, AppState::GameOver);
  EXPECT_EQ(game->grid->score, score);
  EXPECT_EQ(Words(*game->grid), words);
  EXPECT_EQ(Well(*game->grid), played.well);
}

// A game played in the real program under Xvfb (left once and resumed), kept
// as its recording. It is watched with a word list of the words it found, so
// that a change of the built word list does not change the test.
TEST_F(ReplayTest, ARealGameWatchedAtThirtySixtyAndAHundredAndFortyFourFramesEndsAsPlayed) {
  Replay real;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(std::string(GLYPHOR_TEST_DATA) + "/realGame.rpl", real, &error)) << error;
  ASSERT_EQ(real.ending, 1);
  const double seconds = static_cast<double>(real.TotalSteps()) * real.stepMs / 1000.0;
  const size_t bytes = EncodeReplay(real).size();
  std::printf("a real game of %.0f s: %zu runs, %zu bytes (%.1f KB for ten minutes at that rate)\n", seconds,
              real.runs.size(), bytes, bytes * 600.0 / seconds / 1024.0);
  std::vector<std::string> found;
  for (const ReplayWord& w : real.words) found.push_back(w.word);
  Start();
  UseWords(found);
  for (uint32_t frameMs : {33u, 17u, 7u}) {
    SCOPED_TRACE(std::to_string(frameMs) + " ms frames");
    Watch(real, frameMs);
    ASSERT_EQ(state, AppState::GameOver);
    EXPECT_EQ(game->grid->score, real.score);
    EXPECT_EQ(Words(*game->grid), found);
    EXPECT_EQ(Well(*game->grid), real.well);
    Frame();
    ASSERT_EQ(Tap(kKeyReturn), AppState::Scores);
  }
}

// A watch is sped up and slowed down with Right and Left, or by a click on
// its speed, paused with P and left with Escape, back to the scores.
TEST_F(ReplayTest, AWatchChangesSpeedPausesAndLeavesByKeyAndByClick) {
  Replay real;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(std::string(GLYPHOR_TEST_DATA) + "/realGame.rpl", real, &error)) << error;
  Start();
  menu->ChooseReplay(real);
  state = AppState::WatchReplay;
  ASSERT_TRUE(RunUntil(200, [&] { return state == AppState::Playing; })) << "the intro goes on by itself";
  const auto boardMsOfAFrame = [&] {
    const uint32_t before = game->grid->Now();
    Frame(20);
    return game->grid->Now() - before;
  };
  EXPECT_EQ(boardMsOfAFrame(), 20u);
  Tap(kKeyRight);
  EXPECT_EQ(boardMsOfAFrame(), 40u);
  Tap(kKeyRight);
  Tap(kKeyRight);
  EXPECT_EQ(boardMsOfAFrame(), 80u) << "4 times at most";
  Tap(kKeyLeft);
  EXPECT_EQ(boardMsOfAFrame(), 40u);

  // The speed on the line under the well: a click goes round 1, 2 and 4.
  fakekit::SetPointer(250, 472);
  fakekit::SetMouseButtons(true, false);
  Frame(20);
  fakekit::SetMouseButtons(false, false);
  Frame(20);
  EXPECT_EQ(boardMsOfAFrame(), 80u) << "a click on the speed";

  ASSERT_EQ(Tap(kKeyP), AppState::Paused);
  fakekit::SetKey(kKeyEscape, true);
  Frame();
  fakekit::SetKey(kKeyEscape, false);
  EXPECT_EQ(RunUntil(5, [&] { return state == AppState::Scores; }), true)
      << "leaving a watch goes back to the scores";
  EXPECT_FALSE(SaveExists()) << "a watch left is not a game to resume";
}

}  // namespace
