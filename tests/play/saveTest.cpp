// SPDX-License-Identifier: GPL-3.0-or-later
// Saving, resuming and the high score in config.ini, through the ways a
// player leaves and comes back to a game.
#include "playFixture.h"

namespace {

using SaveAndScore = PlayTest;

TEST_F(SaveAndScore, StoredHighScoreIsReadAndNeverNegative) {
  const std::pair<const char*, int> cases[] = {
      {"[game]\nhighscore=1234\n", 1234},
      {"[game]\nhighscore=-5\n", 0},
      {"[game]\ncrashed=0\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    WriteConfig(c.first);
    Start();
    EXPECT_EQ(game->highScore, c.second);
    EXPECT_EQ(menu->highScore, c.second) << "the menu shows it";
    TearDown();
  }
  // No settings file: 0, and the first high score makes one.
  std::filesystem::remove(folder.path + "/content/data/config.ini");
  Start();
  EXPECT_EQ(game->highScore, 0);
  game->grid->score = 10;
  game->UpdateHighScore();
  EXPECT_EQ(menu->highScore, 10);
  TearDown();
  Start();
  EXPECT_EQ(game->highScore, 10) << "kept across a restart";
}

// A high score that cannot be stored is logged with the file and told on
// the menu, whether config.ini is missing or cannot be replaced.
TEST_F(SaveAndScore, AHighScoreThatCannotBeStoredIsLoggedAndTold) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "config.ini missing" : "config.ini there");
    if (missing) std::filesystem::remove(folder.path + "/content/data/config.ini");
    std::filesystem::create_directories(folder.path + "/content/data/config.ini.tmp/x");  // no new file there
    // A file that is there is written in place instead; a read-only one (not
    // reachable as root) would fail as a missing one does, so only the
    // missing case must fail.
    Start();
    game->grid->score = 10;
    game->UpdateHighScore();
    if (missing) {
      EXPECT_NE(
          ErrorLog().find("unable to write the high score 10 to " + folder.path + "/content/data/config.ini"),
          std::string::npos)
          << ErrorLog();
      EXPECT_NE(menu->Notice().find("Could not save the high score"), std::string::npos);
    } else {
      EXPECT_NE(ReadConfig().find("highscore=10"), std::string::npos);
      EXPECT_EQ(menu->Notice(), "");
    }
    TearDown();
    std::filesystem::remove_all(folder.path + "/content/data/config.ini.tmp");
    WriteConfig("[game]\ncrashed=0\nhighscore=0\n");
  }
}

TEST_F(SaveAndScore, OnlyABetterScoreRewritesTheFile) {
  // "029" reads as 29; a rewrite would store it as "29".
  WriteConfig("[game]\ncrashed=0\nhighscore=029\n");
  Start();
  BeginPlay();
  Place(9, 0, 'c');
  Place(9, 1, 'a');
  PutFallingCube(9, 2, 't');
  ASSERT_TRUE(RunUntil(200, [&] { return game->grid->score > 0; }));
  ASSERT_EQ(game->grid->score, 16u) << "c 7 + a 4 + t 5";
  game->grid->score = 29;  // equal to the best
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  EXPECT_EQ(ReadConfig(), "[game]\ncrashed=0\nhighscore=029\n");

  // Beaten: written at once and shown by the menu.
  fakekit::SetKey(kKeyEscape, false);
  state = AppState::ResumeGame;
  ASSERT_TRUE(game->ResumeSavedGame(true));
  state = AppState::Playing;
  game->grid->score = 30;
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  EXPECT_EQ(ReadConfig(), "[game]\ncrashed=0\nhighscore=30\n");
  EXPECT_EQ(menu->highScore, 30);
}

TEST_F(SaveAndScore, ALeftGameResumesAtItsLevelModeAndScoreWithoutCounting) {
  Start(true);
  BeginPlay();
  LandGoalWord();
  ASSERT_TRUE(RunUntil(1000, [&] { return state == AppState::LevelIntro; }));
  Frame();
  Frame();
  ASSERT_EQ(Tap(kKeyReturn), AppState::Playing);
  ASSERT_EQ(game->level, 2u);
  Tap(kKeySpace);
  ASSERT_FALSE(game->rotateMode);
  const uint32_t score = game->grid->score;
  const float played = game->playedSeconds;
  ASSERT_GT(played, 1.0f);
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  fakekit::SetKey(kKeyEscape, false);

  // The next run of the program.
  TearDown();
  Start(true);
  EXPECT_TRUE(game->HasResumableSave());
  ASSERT_TRUE(game->ResumeSavedGame(true));
  EXPECT_EQ(game->level, 2u);
  EXPECT_FALSE(game->rotateMode);
  EXPECT_EQ(game->grid->score, score);
  EXPECT_EQ(game->counter.shown, static_cast<float>(score)) << "shown at once";
  EXPECT_NEAR(game->playedSeconds, played, 1.0f) << "the time played before the restart still counts";
  state = AppState::Playing;
  fakekit::ClearSounds();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(), AppState::Playing);
  EXPECT_EQ(CountSounds("Score.ogg"), 0) << "nothing to count";
  EXPECT_EQ(CountSounds("level.ogg", fakekit::SoundEvent::StreamPlay), 1) << "the level tune starts";
}

TEST_F(SaveAndScore, AGameNotYetAtLevelOneIsNeverSavedOverAGoodSave) {
  Start();
  BeginPlay();
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  fakekit::SetKey(kKeyEscape, false);
  const std::string goodSave = folder.Read("content/data/save.dat");
  ASSERT_FALSE(goodSave.empty());

  // New Game, and the window closes in that very frame: the main loop saves.
  state = AppState::NewGame;
  ASSERT_EQ(Frame(), AppState::LevelIntro);
  ASSERT_EQ(game->level, 0u);
  game->SaveGame();
  EXPECT_EQ(folder.Read("content/data/save.dat"), goodSave);
  EXPECT_TRUE(game->HasResumableSave());
}

TEST_F(SaveAndScore, ASaveThatCannotBeWrittenDoesNotOfferResume) {
  Start();
  BeginPlay();
  // A folder where the file should go: nothing can be written there.
  std::filesystem::create_directories(folder.path + "/content/data/save.dat");
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  EXPECT_FALSE(menu->resumeAvailable);
  EXPECT_FALSE(game->HasResumableSave());
  EXPECT_NE(ErrorLog().find("unable to write the saved game"), std::string::npos);
}

TEST_F(SaveAndScore, AnUnreadableSaveSendsThePlayerBackToTheMenuWithTheReason) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", "", "unable to open the saved game"},
      {"shorter than its header", std::string("\0\0\0\0\1", 5), "unable to resume the saved game"},
      {"cut short", std::string(9 + 100, '\0').replace(4, 1, "\1"), "unable to resume the saved game"},
      {"not resumable", std::string("\1\0\0\0\1\0\0\0\1", 9), "unable to resume the saved game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder.path + "/errorLog.txt");
    std::filesystem::remove(folder.path + "/content/data/save.dat");
    if (!c.bytes.empty()) folder.Write("content/data/save.dat", c.bytes);
    Start();
    menu->resumeAvailable = true;
    game->grid->score = 77;
    EXPECT_FALSE(game->ResumeSavedGame(true));
    EXPECT_FALSE(menu->resumeAvailable);
    EXPECT_EQ(game->grid->score, 77u) << "the board is untouched";
    EXPECT_NE(ErrorLog().find(c.reason), std::string::npos) << ErrorLog();
    TearDown();
  }
}

TEST_F(SaveAndScore, TheEndScreensDeleteTheSaveAndDisableResume) {
  Start();
  BeginPlay();
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  fakekit::SetKey(kKeyEscape, false);
  ASSERT_TRUE(SaveExists());
  ASSERT_TRUE(menu->resumeAvailable);
  ASSERT_TRUE(game->ResumeSavedGame(true));
  state = AppState::Playing;
  for (int row = 1; row < kRows; ++row) Place(row, 4, row % 2 ? 'q' : 'x');
  PutFallingCube(0, 4, 'z');
  ASSERT_TRUE(RunUntil(400, [&] { return state == AppState::GameOver; }));
  Frame();
  EXPECT_FALSE(SaveExists());
  EXPECT_FALSE(menu->resumeAvailable);
  EXPECT_FALSE(game->HasResumableSave());
}

}  // namespace
