// SPDX-License-Identifier: GPL-3.0-or-later
// The play states frame by frame: new game, intro, play, level end, the last
// level, game over, Escape, the pause and its latches, the control modes.
#include "formats/scoreTable.h"
#include "playFixture.h"

namespace {

using Flow = PlayTest;

TEST_F(Flow, NewGameGoesThroughTheIntroThatWaitsForARelease) {
  Start();
  // Return still held from the menu's New Game must not skip the intro.
  fakekit::SetKey(kKeyReturn, true);
  state = AppState::NewGame;
  EXPECT_EQ(Frame(), AppState::LevelIntro);
  EXPECT_EQ(game->level, 0u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(), AppState::LevelIntro);
  EXPECT_EQ(game->level, 1u);
  fakekit::SetKey(kKeyReturn, false);
  EXPECT_EQ(Frame(), AppState::LevelIntro);
  fakekit::SetKey(kKeyReturn, true);
  EXPECT_EQ(Frame(), AppState::Playing);
  EXPECT_TRUE(game->rotateMode);
  EXPECT_EQ(game->grid->score, 0u);
}

TEST_F(Flow, TheKeyThatStartsOrResumesPlayIsNotReadAgainWhileHeld) {
  Start();
  state = AppState::NewGame;
  Frame();
  Frame();
  fakekit::SetKey(kKeyP, true);
  EXPECT_EQ(Frame(), AppState::Playing);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), AppState::Playing) << "P that started the level";
  fakekit::SetKey(kKeyP, false);
  Frame();
  EXPECT_EQ(Tap(kKeyP), AppState::Paused);
  fakekit::SetKey(kKeySpace, true);
  EXPECT_EQ(Frame(), AppState::Playing);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(game->rotateMode) << "Space that resumed play";
  fakekit::SetKey(kKeySpace, false);
  Frame();
  Tap(kKeySpace);
  EXPECT_FALSE(game->rotateMode) << "the next press switches";
}

TEST_F(Flow, LevelEndsOnlyWhenTheCounterHasCaughtUp) {
  Start();
  BeginPlay();
  LandGoalWord();
  ASSERT_TRUE(RunUntil(200, [&] { return game->grid->levelComplete != 0; }));
  EXPECT_EQ(state, AppState::Playing) << "the counter is still counting";
  const uint32_t score = game->grid->score;
  EXPECT_GT(score, 0u);
  int frames = 1;
  while (Frame() == AppState::Playing && frames < 1000) ++frames;
  ASSERT_EQ(state, AppState::LevelIntro);
  EXPECT_EQ(game->counter.shown, static_cast<float>(score));
  EXPECT_GT(frames, 30) << "a gap of " << score << " points takes more than half a second";
  // Levels 1 to 5 do not touch the high score.
  EXPECT_NE(ReadConfig().find("highscore=0"), std::string::npos);

  // The next intro starts level 2 with the 25-point level bonus counting up.
  Frame();
  EXPECT_EQ(game->level, 2u);
  EXPECT_EQ(game->grid->score, score + 25);
  EXPECT_EQ(game->grid->colourIndex, 1);
}

TEST_F(Flow, CompletingLevelSixWinsAndTheEndScreenLeadsToTheSummary) {
  Start();
  BeginPlay();
  const char* words[6] = {"garden", "planet", "orange", "silver", "winter", "castle"};
  for (uint32_t level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_EQ(game->level, level);
    LandGoalWord(words[level - 1]);
    ASSERT_TRUE(RunUntil(1000, [&] { return state != AppState::Playing; }));
    if (level < 6) {
      ASSERT_EQ(state, AppState::LevelIntro);
      Frame();
      ASSERT_EQ(Tap(kKeySpace), AppState::Playing);
      ASSERT_TRUE(RunUntil(120, [&] { return game->grid->pieceState == PieceState::Idle; }));
    }
  }
  ASSERT_EQ(state, AppState::GameWon);
  EXPECT_EQ(game->level, 6u) << "there is no level 7";
  // The win updates the high score before the end screen.
  EXPECT_NE(ReadConfig().find("highscore=" + std::to_string(game->grid->score)), std::string::npos);
  EXPECT_EQ(menu->highScore, static_cast<int>(game->grid->score));

  // The end screen waits for a release, then a key leads to the summary.
  fakekit::SetKey(kKeyReturn, true);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), AppState::GameWon);
  // The end screen counted the game, with every word of all six levels in order.
  ScoreTable table;
  ASSERT_TRUE(table.Load(folder.path + "/content/data/scores.txt"));
  EXPECT_EQ(table.Statistics().played, 1u);
  EXPECT_EQ(table.Statistics().won, 1u);
  EXPECT_EQ(table.Statistics().byLength[3], 6u) << "six words of six letters";
  std::vector<std::string> found;
  for (const GameWord& w : game->lastGame.words) found.push_back(w.word);
  EXPECT_EQ(found, std::vector<std::string>(words, words + 6));
  fakekit::SetKey(kKeyReturn, false);
  EXPECT_EQ(Frame(), AppState::GameWon);
  fakekit::SetKey(kKeyReturn, true);
  EXPECT_EQ(Frame(), AppState::Summary);
  EXPECT_FALSE(game->media.loaded);
}

TEST_F(Flow, ABlockedCentreColumnEndsTheGame) {
  Start();
  BeginPlay();
  // A column of letters that spell nothing, up to the row below the spawn cell.
  for (int row = 1; row < kRows; ++row) Place(row, 4, row % 2 ? 'q' : 'x');
  PutFallingCube(0, 4, 'z');
  game->grid->score = 40;  // a score worth keeping
  ASSERT_TRUE(RunUntil(400, [&] { return state != AppState::Playing; }));
  EXPECT_EQ(state, AppState::GameOver);
  EXPECT_NE(ReadConfig().find("highscore=40"), std::string::npos);
  EXPECT_EQ(Frame(), AppState::GameOver);
}

TEST_F(Flow, EscapeSavesUpdatesTheHighScoreAndReturnsToTheMenu) {
  Start();
  BeginPlay();
  LandGoalWord();
  ASSERT_TRUE(RunUntil(200, [&] { return game->grid->score > 0; }));
  const uint32_t score = game->grid->score;
  fakekit::SetKey(kKeyEscape, true);
  EXPECT_EQ(Frame(), AppState::MainMenu);
  EXPECT_TRUE(SaveExists());
  EXPECT_TRUE(menu->resumeAvailable);
  EXPECT_TRUE(game->HasResumableSave());
  EXPECT_NE(ReadConfig().find("highscore=" + std::to_string(score)), std::string::npos);
  EXPECT_EQ(menu->highScore, static_cast<int>(score));
  EXPECT_FALSE(game->media.loaded);
}

TEST_F(Flow, PauseAndResumeWithTheHeldTriggerLatch) {
  Start();
  BeginPlay();
  fakekit::SetKey(kKeyP, true);
  EXPECT_EQ(Frame(), AppState::Paused);
  // P still held from the pause does not resume at once.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), AppState::Paused);
  fakekit::SetKey(kKeyP, false);
  EXPECT_EQ(Frame(), AppState::Paused);
  fakekit::SetKey(kKeyP, true);
  EXPECT_EQ(Frame(), AppState::Playing);
  // P held while play resumes does not pause again until it is let go.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), AppState::Playing);
  fakekit::SetKey(kKeyP, false);
  EXPECT_EQ(Frame(), AppState::Playing);
  fakekit::SetKey(kKeyP, true);
  EXPECT_EQ(Frame(), AppState::Paused);
}

TEST_F(Flow, EachPauseTriggerPausesAndTheBackgroundIgnoresInput) {
  struct Trigger {
    const char* what;
    std::function<void(bool)> set;
  };
  const Trigger triggers[] = {
      {"P", [](bool on) { fakekit::SetKey(kKeyP, on); }},
      {"Pause key", [](bool on) { fakekit::SetKey(kKeyPause, on); }},
      {"joystick button 2", [](bool on) { fakekit::SetJoystick(false, false, false, false, on ? 2 : 0); }},
      {"window in the background", [](bool on) { fakekit::SetForeground(!on); }},
  };
  fakekit::SetJoystickPresent(true);
  Start();
  BeginPlay();
  for (const Trigger& t : triggers) {
    SCOPED_TRACE(t.what);
    t.set(true);
    EXPECT_EQ(Frame(), AppState::Paused);
    t.set(false);
    EXPECT_EQ(Frame(), AppState::Paused);
    // In the background a key does nothing.
    fakekit::SetForeground(false);
    fakekit::SetKey(kKeyA, true);
    EXPECT_EQ(Frame(), AppState::Paused);
    fakekit::SetKey(kKeyA, false);
    fakekit::SetForeground(true);
    EXPECT_EQ(Frame(), AppState::Paused);
    EXPECT_EQ(Tap(kKeyA), AppState::Playing);
  }
}

TEST_F(Flow, SpaceTogglesTheModeOnceAndEachNewCubeComesInRotating) {
  fakekit::SetJoystickPresent(true);
  Start();
  BeginPlay();
  fakekit::SetKey(kKeySpace, true);
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_FALSE(game->rotateMode) << "held Space toggles once";
  fakekit::SetKey(kKeySpace, false);
  Frame();
  fakekit::SetJoystick(false, false, false, false, 1);
  Frame();
  EXPECT_TRUE(game->rotateMode) << "joystick button 1 works as Space";
  fakekit::SetJoystick(false, false, false, false, 0);
  Frame();
  Tap(kKeySpace);
  ASSERT_FALSE(game->rotateMode);

  // Up does nothing in Move mode; Left moves one cell at a time while held.
  const float x = game->grid->currentCube.x;
  fakekit::SetKey(kKeyUp, true);
  Frame();
  EXPECT_EQ(game->grid->pieceState, PieceState::Idle);
  fakekit::SetKey(kKeyUp, false);
  fakekit::SetKey(kKeyLeft, true);
  ASSERT_TRUE(RunUntil(200, [&] { return game->grid->currentCube.x <= x - 64.0f; }));
  fakekit::SetKey(kKeyLeft, false);

  // Dropped in Move mode, the cube lands; the next one arrives in Rotate mode.
  fakekit::SetKey(kKeyDown, true);
  ASSERT_TRUE(RunUntil(500, [&] { return game->rotateMode; }));
  fakekit::SetKey(kKeyDown, false);
  EXPECT_LT(game->grid->currentCube.y, 32.0f) << "a new cube at the top";
}

TEST_F(Flow, JoystickDirectionsTurnTheCubeLikeTheArrowKeys) {
  fakekit::SetJoystickPresent(true);
  Start();
  BeginPlay();
  game->grid->pace.fallInterval = 1e9f;
  struct Case {
    const char* what;
    bool left, right, up, down;
  };
  const Case cases[] = {
      {"left", true, false, false, false},
      {"right", false, true, false, false},
      {"up", false, false, true, false},
      {"down", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RunUntil(100, [&] { return game->grid->pieceState == PieceState::Idle; }));
    const int front = game->grid->currentCube.frontFace;
    fakekit::SetJoystick(c.left, c.right, c.up, c.down, 0);
    Frame();
    fakekit::SetJoystick(false, false, false, false, 0);
    EXPECT_EQ(game->grid->pieceState, PieceState::Turning);
    ASSERT_TRUE(RunUntil(100, [&] { return game->grid->pieceState == PieceState::Idle; }));
    EXPECT_NE(game->grid->currentCube.frontFace, front) << "a quarter turn shows another face";
  }
}

// The Quit button during the intro or the pause leads to the menu through the
// main loop; whatever those screens latched must not carry into the next game.
TEST_F(Flow, ScreensLeftByTheQuitButtonLeaveNoLatchBehind) {
  Start();
  state = AppState::NewGame;
  Frame();
  Frame();
  EXPECT_EQ(game->level, 1u);
  game->UpdateHighScore();  // what the main loop does when the button was clicked
  game->SaveGame();
  // New Game clicked with the mouse, the button still down in the intro.
  fakekit::SetMouseButtons(true, false);
  state = AppState::NewGame;
  EXPECT_EQ(Frame(), AppState::LevelIntro);
  EXPECT_EQ(Frame(), AppState::LevelIntro);
  EXPECT_EQ(game->level, 1u) << "a new game starts at level 1";
  EXPECT_EQ(Frame(), AppState::LevelIntro) << "the held button does not start the level";
  fakekit::SetMouseButtons(false, false);
  Frame();
  EXPECT_EQ(Tap(kKeyReturn), AppState::Playing);

  // A pause left by the button, then P pressed and held in the next game.
  EXPECT_EQ(Tap(kKeyP), AppState::Paused);
  Frame();
  BeginPlay();
  fakekit::SetKey(kKeyP, true);
  EXPECT_EQ(Frame(), AppState::Paused);
  EXPECT_EQ(Frame(), AppState::Paused) << "the held P does not resume at once";
}

}  // namespace
