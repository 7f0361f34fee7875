// SPDX-License-Identifier: GPL-3.0-or-later
// The player's controls in play: the responsive feel, bound keys and pad
// inputs (also those the board reads itself), and a controller pulled out
// and plugged back in.
#include "playFixture.h"

namespace {

constexpr int kKeyS = kKeyA + ('s' - 'a');

class Controls_ : public PlayTest {
 protected:
  // Play in Move mode with a cube that never falls by itself.
  void BeginMoving(bool responsive) {
    app->controls.responsive = responsive;
    BeginPlay();
    game->grid->pace.fallInterval = 1e9f;
    ASSERT_EQ(Tap(kKeySpace), AppState::Playing);
    ASSERT_FALSE(game->rotateMode);
    ASSERT_TRUE(WaitIdle());
  }
  bool WaitIdle() {
    return RunUntil(200, [&] { return game->grid->pieceState == PieceState::Idle; });
  }
  int Column() const { return static_cast<int>(game->grid->currentCube.x / 32); }
  // Holds key for ms in frames of 16 ms, lets go and waits for the cube.
  void Hold(int key, uint32_t ms) {
    fakekit::SetKey(key, true);
    for (uint32_t t = 0; t < ms; t += 16) Frame();
    fakekit::SetKey(key, false);
    WaitIdle();
    Frame();
    WaitIdle();
  }
};

TEST_F(Controls_, HoldingRightMovesByTheFeelChosen) {
  struct Case {
    bool responsive;
    uint32_t ms;
    int minCells, maxCells;
  };
  const Case cases[] = {
      {false, 100, 2, 2},  // the original feel: a short tap already repeats
      {true, 100, 1, 1},   // responsive: a tap is one cell
      {true, 260, 2, 3},   // held, it repeats after 170 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "responsive " << c.responsive << ", " << c.ms << " ms");
    Start();
    BeginMoving(c.responsive);
    const int start = Column();
    Hold(kKeyRight, c.ms);
    EXPECT_GE(Column() - start, c.minCells);
    EXPECT_LE(Column() - start, c.maxCells);
    TearDown();
  }
}

// A press made while a move glides runs when the move ends (responsive) or is
// lost (original feel).
TEST_F(Controls_, APressDuringAMoveIsKeptOnlyWhenResponsive) {
  for (bool responsive : {false, true}) {
    SCOPED_TRACE(testing::Message() << "responsive " << responsive);
    Start();
    BeginMoving(responsive);
    const int start = Column();
    fakekit::SetKey(kKeyRight, true);
    Frame();
    fakekit::SetKey(kKeyRight, false);
    ASSERT_EQ(game->grid->pieceState, PieceState::Moving);
    fakekit::SetKey(kKeyLeft, true);  // pressed and let go within the glide
    Frame();
    fakekit::SetKey(kKeyLeft, false);
    ASSERT_EQ(game->grid->pieceState, PieceState::Moving);
    WaitIdle();
    Frame();
    WaitIdle();
    EXPECT_EQ(Column() - start, responsive ? 0 : 1);
    TearDown();
  }
}

TEST_F(Controls_, ATurnPressedDuringATurnFollowsIt) {
  Start();
  app->controls.responsive = true;
  BeginPlay();
  game->grid->pace.fallInterval = 1e9f;
  ASSERT_EQ(Tap(kKeyDown), AppState::Playing);
  ASSERT_EQ(game->grid->pieceState, PieceState::Turning);
  Tap(kKeyDown);
  WaitIdle();
  Frame();
  WaitIdle();
  EXPECT_EQ(game->grid->currentCube.frontFace, 1) << "two turns down show the back face";
}

// Rebound keys drive the play screen and the board's own drop input; the
// keys they replaced do nothing any more.
TEST_F(Controls_, TheBoardAndThePlayScreenFollowTheBindings) {
  Start();
  Controls& controls = app->controls;
  ASSERT_EQ(controls.BindKey(Action::MoveLeft, 0, kKeyA), -1);
  ASSERT_EQ(controls.BindKey(Action::Drop, 0, kKeyS), -1);
  ASSERT_EQ(controls.BindKey(Action::SwitchMode, 0, kKeyTab), -1);
  BeginPlay();
  game->grid->pace.fallInterval = 1e9f;
  Tap(kKeySpace);
  EXPECT_TRUE(game->rotateMode) << "Space no longer switches";
  Tap(kKeyTab);
  ASSERT_FALSE(game->rotateMode);
  WaitIdle();
  const int start = Column();
  Tap(kKeyLeft);
  WaitIdle();
  EXPECT_EQ(Column(), start);
  Tap(kKeyA);
  WaitIdle();
  EXPECT_EQ(Column(), start - 1);

  // Resting on a cube, the bound drop input lands it at once with a slam.
  Place(9, 2, 'a');
  PutFallingCube(8, 2, 'b');
  const uint32_t score = game->grid->score;
  fakekit::SetKey(kKeyS, true);
  Frame();
  fakekit::SetKey(kKeyS, false);
  EXPECT_EQ(game->grid->score, score + 1);
  EXPECT_FALSE(game->grid->CellAt(8, 2).empty);
}

TEST_F(Controls_, APulledOutPadPausesAndAnotherPlaysOnAtOnce) {
  fakekit::SetJoystickPresent(true);
  Start();
  BeginPlay();
  game->grid->pace.fallInterval = 1e9f;
  ASSERT_EQ(Frame(), AppState::Playing);
  fakekit::SetJoystickPresent(false);
  ASSERT_EQ(Frame(), AppState::Paused);
  ASSERT_EQ(Frame(), AppState::Paused);
  fakekit::SetJoystickPresent(true);
  fakekit::SetJoystick(false, false, false, false, 1);  // button A resumes
  ASSERT_EQ(Frame(), AppState::Playing);
  fakekit::SetJoystick(false, false, false, false, 0);
  Frame();
  ASSERT_TRUE(WaitIdle());
  fakekit::SetJoystick(true, false, false, false, 0);
  Frame();
  fakekit::SetJoystick(false, false, false, false, 0);
  EXPECT_EQ(game->grid->pieceState, PieceState::Turning) << "the pad turns the cube again";
}

TEST_F(Controls_, APadBoundToAnyInputDrivesItsAction) {
  fakekit::SetJoystickPresent(true);
  Start();
  ASSERT_EQ(app->controls.BindPad(Action::TurnUp, kPadRightTrigger), -1);
  BeginPlay();
  game->grid->pace.fallInterval = 1e9f;
  fakekit::SetJoystick(false, false, true, false, 0);
  Frame();
  fakekit::SetJoystick(false, false, false, false, 0);
  EXPECT_EQ(game->grid->pieceState, PieceState::Idle) << "pad up is no longer bound";
  fakekit::SetPadInput(kPadRightTrigger, true);
  Frame();
  fakekit::SetPadInput(kPadRightTrigger, false);
  EXPECT_EQ(game->grid->pieceState, PieceState::Turning);
}

}  // namespace
