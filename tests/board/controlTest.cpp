// SPDX-License-Identifier: GPL-3.0-or-later
// Moving and turning the falling cube, the preview, gravity and lock-down.
#include <cmath>
#include <initializer_list>

#include "boardFixture.h"

namespace {

// Drives the falling cube through its piece states and checks how each one begins and ends. A test
// puts a cube in the well or spawns one, gives input through TryTurn, TryMove or a key held in the
// fake kit, then steps Update and reads the grid's fields. Input calls only start a turn or move;
// the updates carry it out, so a test must reach Idle before its next input can be accepted. Held
// keys last until released, and an event is read right after the update that raised it.
class ControlTest : public BoardTest {
 protected:
  // The base set-up must run first: it creates the grid whose dictionary UseWords fills.
  void SetUp() override {
    BoardTest::SetUp();
    UseWords({"zzz"});  // no word can form: landings never flash
  }
  bool Idle() const { return grid->pieceState == PieceState::Idle; }
};

TEST_F(ControlTest, ANewCubeSlidesInWithThePreviewAndBothArriveTogether) {
  ASSERT_TRUE(grid->SpawnCube());
  // The lambda runs after every update, so its expectations hold for each frame of the slide and
  // not just for the end.
  bool ok = StepUntil(200, [&] {
    // The falling cube waits until the preview has slid 16 units.
    if (grid->pieceState == PieceState::Entering && grid->nextCube.y < -48.0f) {
      // The preview slides from -64 to -16, 48 units, and the cube from -16 to 16, 32 units. The
      // 16 units of waiting make up the difference, so both arrive together.
      EXPECT_EQ(grid->currentCube.y, -16.0f);
    }
    // The preview does not spin while a cube enters.
    if (grid->pieceState == PieceState::Entering) {
      EXPECT_EQ(grid->previewTurn.progress, 1.0f);
    }
    return Idle();
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(grid->currentCube.y, 16.0f);
  // Column 4's centre is 4 * 32 + 16 = 144; the y of 16 above is the centre of row 0.
  EXPECT_EQ(grid->currentCube.x, 144.0f);
  EXPECT_EQ(grid->nextCube.y, -16.0f);
  // The first spin after entering is about X.
  grid->Update(0.016f);
  EXPECT_EQ(grid->previewTurn.axis, 1);
  EXPECT_FLOAT_EQ(grid->previewTurn.to.x, TurnQuaternion(TurnKind::TurnUp).x);
}

TEST_F(ControlTest, TurnsEndWithTheRightFaceInFront) {
  using T = TurnKind;
  struct Case {
    std::initializer_list<TurnKind> turns;
    int front;
  };
  const Case cases[] = {
      {{}, 0},
      {{T::TurnDown}, 4},
      {{T::TurnDown, T::TurnDown}, 1},
      {{T::TurnRight, T::TurnLeft}, 0},
      {{T::TurnLeft}, 3},
      {{T::TurnUp}, 5},
  };
  for (const Case& c : cases) {
    PutFallingCube(4, 4);
    // PutFallingCube resets the orientation but not currentFront, which would otherwise carry over
    // from the case before.
    grid->currentFront = 0;
    for (TurnKind turn : c.turns) {
      ASSERT_TRUE(grid->TryTurn(turn));
      // Each turn has to finish before the next, since TryTurn refuses a cube that is still
      // turning.
      ASSERT_TRUE(StepUntil(60, [&] { return Idle(); }));
    }
    EXPECT_EQ(grid->currentFront, c.front) << "after " << c.turns.size() << " turns";
  }
}

TEST_F(ControlTest, NothingStartsWhileThePieceIsBusy) {
  PutFallingCube(4, 4);
  for (PieceState state : {PieceState::Turning, PieceState::Moving, PieceState::Entering,
                           PieceState::Flashing, PieceState::Settling, PieceState::AwaitingCube}) {
    grid->pieceState = state;
    // Taken after the state is forced, so the forced state itself is no difference. Comparing
    // whole saves shows that a refused call changed nothing that is saved.
    const std::vector<uint8_t> before = BuildSaveData(1, true, *grid);
    EXPECT_FALSE(grid->TryTurn(TurnKind::TurnDown)) << static_cast<int>(state);
    EXPECT_FALSE(grid->TryMove(MoveDirection::Left)) << static_cast<int>(state);
    EXPECT_FALSE(grid->TryMove(MoveDirection::Down)) << static_cast<int>(state);
    EXPECT_EQ(BuildSaveData(1, true, *grid), before) << static_cast<int>(state);
  }
}

TEST_F(ControlTest, MovesStopAtWallsAndOccupiedCells) {
  Place(9, 3, 'a');
  struct Case {
    int row, column;
    MoveDirection direction;
    bool allowed;
  };
  // Columns run from 0 to 8 and row 9 is the bottom. With the cube at (9, 3), a step down from (8,
  // 3) is blocked, while one from (7, 3) still finds row 8 free.
  const Case cases[] = {
      {4, 0, MoveDirection::Left, false},   {4, 8, MoveDirection::Right, false},
      {9, 4, MoveDirection::Down, false},   {8, 3, MoveDirection::Down, false},
      {9, 4, MoveDirection::Left, false},   {4, 0, MoveDirection::Right, true},
      {4, 8, MoveDirection::Left, true},    {7, 3, MoveDirection::Down, true},
      {4, 4, MoveDirection::NoMove, false},
  };
  for (const Case& c : cases) {
    // No update runs in this loop, so an allowed move never ends by itself; placing the cube anew
    // makes it idle again.
    PutFallingCube(c.row, c.column);
    EXPECT_EQ(grid->TryMove(c.direction), c.allowed)
        << "(" << c.row << ", " << c.column << ") direction " << static_cast<int>(c.direction);
    EXPECT_EQ(grid->pieceState, c.allowed ? PieceState::Moving : PieceState::Idle);
  }
}

TEST_F(ControlTest, MovesArriveExactlyOnTheirTargetWhateverTheFrameTime) {
  struct Move {
    MoveDirection direction;
    float dx, dy;
  };
  const Move moves[] = {
      {MoveDirection::Left, -32, 0}, {MoveDirection::Right, 32, 0}, {MoveDirection::Down, 0, 32}};
  // Frames shorter than the fall interval, so no fall starts in the update
  // that ends the move.
  for (float dt : {0.001f, 0.0167f, 0.033f, 0.1f, 0.25f, 1.0f}) {
    for (const Move& move : moves) {
      PutFallingCube(3, 4);
      const float startX = grid->currentCube.x, startY = grid->currentCube.y;
      ASSERT_TRUE(grid->TryMove(move.direction));
      int frames = 0;
      // The frame limit makes a move that never arrives fail the test instead of hanging it.
      while (!Idle() && frames++ < 5000) {
        grid->Update(dt);
        // Measured in every frame, so an overshoot that is corrected later is caught too. A move
        // changes one axis, so the sum is the distance along it.
        const float travelled = std::fabs(grid->currentCube.x - startX) +
                                std::fabs(grid->currentCube.y - startY);
        ASSERT_LE(travelled, 32.0f) << "overshot with dt " << dt;
      }
      ASSERT_TRUE(Idle()) << "never arrived with dt " << dt;
      // Exact comparison is intended: cell centres are whole numbers that a float holds exactly,
      // and any remainder would leave the cube off the grid.
      EXPECT_EQ(grid->currentCube.x, startX + move.dx) << "dt " << dt;
      EXPECT_EQ(grid->currentCube.y, startY + move.dy) << "dt " << dt;
    }
  }
}

TEST_F(ControlTest, HoldingTowardsAWallAtTheEndOfAMoveSlams) {
  struct Case {
    int row, column;
    MoveDirection direction;
    int key;
    bool held;
    bool slam;
  };
  const Case cases[] = {
      {4, 7, MoveDirection::Right, kKeyRight, true, true},    // into the right wall
      {4, 7, MoveDirection::Right, kKeyRight, false, false},  // released before arrival
      {4, 1, MoveDirection::Left, kKeyLeft, true, true},
      {4, 5, MoveDirection::Right, kKeyRight, true, false},  // open cell beyond the target
      {5, 2, MoveDirection::Left, kKeyLeft, true, true},     // against a cube in column 0
  };
  Place(5, 0, 'a');
  for (const Case& c : cases) {
    PutFallingCube(c.row, c.column);
    ASSERT_TRUE(grid->TryMove(c.direction));
    // Set after the move has begun and before any frame runs, so the key has this state when the
    // cube arrives.
    fakekit::SetKey(c.key, c.held);
    bool slammed = false;
    ASSERT_TRUE(StepUntil(100, [&] {
      // Gathered over all frames, because the event may be gone again by the time the cube is
      // idle.
      slammed |= grid->events.slam != 0;
      return Idle();
    }));
    fakekit::ReleaseAllKeys();
    EXPECT_EQ(slammed, c.slam) << "column " << c.column;
  }
}

TEST_F(ControlTest, DropInputLocksARestingCubeAtOnce) {
  Place(9, 4, 'a');
  PutFallingCube(8, 4);
  const uint32_t score = grid->score;
  // The cube in row 9 blocks the way down, so the held key locks this one in the first frame
  // rather than after the fall interval.
  fakekit::SetKey(kKeyDown, true);
  grid->Update(0.016f);
  EXPECT_FALSE(grid->CellAt(8, 4).empty);
  EXPECT_EQ(grid->pieceState, PieceState::AwaitingCube);
  EXPECT_EQ(grid->score, score + 1);
  EXPECT_EQ(grid->events.slam, 1);
  // Each landing speeds the level up.
  EXPECT_EQ(grid->pace.moveSpeed, 984.0f);
  // A landing adds 9 to the move speed and 4.5 to the entry speed and takes 9 off the fall
  // interval; level 1 starts from 975, 500 and 1500.
  EXPECT_EQ(grid->pace.entrySpeed, 504.5f);
  EXPECT_EQ(grid->pace.fallInterval, 1491.0f);
}

TEST_F(ControlTest, WithoutInputACubeLocksOnlyAfterTheFallInterval) {
  PutFallingCube(9, 2);
  grid->Update(1.5f);  // exactly the interval: still movable
  EXPECT_TRUE(grid->CellAt(9, 2).empty);
  // A turn that ends past the interval lands the cube with its new front.
  EXPECT_TRUE(grid->TryTurn(TurnKind::TurnDown));
  // Waits for the turn to end, not for Idle: the cube lands in that same update and goes straight
  // on to AwaitingCube.
  ASSERT_TRUE(StepUntil(60, [&] { return grid->pieceState != PieceState::Turning; }));
  EXPECT_FALSE(grid->CellAt(9, 2).empty);
  EXPECT_EQ(grid->CellAt(9, 2).cube.frontFace, 4);
  // A slam needs the drop key; a landing by timeout raises none.
  EXPECT_EQ(grid->events.slam, 0);
  EXPECT_EQ(grid->pieceState, PieceState::AwaitingCube);
}

TEST_F(ControlTest, SpeedUpsStopAtTheirLimits) {
  struct Case {
    float move, entry, fall;
    float moveAfter, entryAfter, fallAfter;
  };
  // The limit is tested before the step and the result is not clamped: 1599 still gains the full 9
  // and ends at 1608, while 1600 stays.
  const Case cases[] = {
      {1599, 999, 401, 1608, 1003.5f, 392},
      {1600, 1000, 400, 1600, 1000, 400},
  };
  for (const Case& c : cases) {
    PutFallingCube(9, 0);
    grid->pace.moveSpeed = c.move;
    grid->pace.entrySpeed = c.entry;
    grid->pace.fallInterval = c.fall;
    fakekit::SetKey(kKeyDown, true);
    grid->Update(0.016f);
    fakekit::ReleaseAllKeys();
    EXPECT_EQ(grid->pace.moveSpeed, c.moveAfter);
    EXPECT_EQ(grid->pace.entrySpeed, c.entryAfter);
    EXPECT_EQ(grid->pace.fallInterval, c.fallAfter);
  }
}

TEST_F(ControlTest, GravityRaisesDropEventExactlyWhenAFallStarts) {
  PutFallingCube(0, 4);
  const uint32_t start = grid->fallClock.start;
  int drops = 0;
  uint32_t firstDrop = 0;
  // 1000 frames are 16 s, enough for nine falls and the final lock at about 1.5 s each.
  for (int frame = 0; frame < 1000 && grid->pieceState != PieceState::AwaitingCube; ++frame) {
    // Kept from before the update, since a fall shows only as the change from Idle to Moving.
    const PieceState before = grid->pieceState;
    grid->Update(0.016f);
    // A drop event is exactly an idle cube starting a one-row fall.
    const bool fallStarted = before == PieceState::Idle && grid->pieceState == PieceState::Moving &&
                             grid->move.direction == MoveDirection::Down;
    ASSERT_EQ(grid->events.drop != 0, fallStarted) << "frame " << frame;
    if (fallStarted && drops++ == 0) firstDrop = grid->Now() - start;
  }
  EXPECT_EQ(drops, 9);  // rows 0 to 9
  // The interval must be exceeded, not just reached: 93 frames of 16 ms make 1488 and the 94th
  // makes 1504, within one frame of 1500.
  EXPECT_GT(firstDrop, 1500u);
  EXPECT_LE(firstDrop, 1516u);
  // A player's move down is not a drop event.
  PutFallingCube(3, 3);
  ASSERT_TRUE(grid->TryMove(MoveDirection::Down));
  grid->Update(0.016f);
  EXPECT_EQ(grid->events.drop, 0);
}

TEST_F(ControlTest, TheNextCubeComesWhenThePreviewFinishesAQuarterTurn) {
  ASSERT_TRUE(grid->SpawnCube());
  // Cleared after the first spawn, so the 1 expected below comes from the second.
  grid->events.cubeSpawned = 0;
  grid->pieceState = PieceState::AwaitingCube;
  grid->previewTurn.progress = 0.0f;
  ASSERT_TRUE(StepUntil(100, [&] { return grid->pieceState != PieceState::AwaitingCube; }));
  EXPECT_EQ(grid->pieceState, PieceState::Entering);
  EXPECT_EQ(grid->events.preview, 1);
  EXPECT_EQ(grid->events.cubeSpawned, 1);

  // With the entry cell taken the game is over and the board stays idle.
  grid->pieceState = PieceState::AwaitingCube;
  // From here a single update is enough to reach the next spawn attempt.
  grid->previewTurn.progress = 0.6f;
  Place(0, 4, 'a');
  grid->Update(0.016f);
  EXPECT_EQ(grid->gameOver, 1);
  EXPECT_EQ(grid->pieceState, PieceState::Idle);
  EXPECT_EQ(grid->events.preview, 0);
}

// The player holds the drop key from the first cube on, so every cube falls
// straight down the centre column until there is no room for the next one.
TEST_F(ControlTest, AtGameOverTheLastCubeHasLandedOnceAndTheBoardStaysAsItIs) {
  ASSERT_TRUE(grid->SpawnCube());
  fakekit::SetKey(kKeyDown, true);
  int landings = 0;
  bool over = false;
  for (int frame = 0; frame < 20000 && !over; ++frame) {
    uint8_t emptyBefore[kCellCount];
    // Copied every frame, because only after the update is it known whether this was the last one.
    for (int i = 0; i < kCellCount; ++i) emptyBefore[i] = grid->cells[i].empty;
    const uint32_t scoreBefore = grid->score;
    // The result is ignored: the call is refused while the cube is entering, landing or has no
    // room below.
    grid->TryMove(MoveDirection::Down);
    grid->Update(0.016f);
    landings += grid->events.slam;
    over = grid->gameOver != 0;
    if (over) {
      SCOPED_TRACE("the game-over frame");
      // The board is Idle with the drop key still down, the very condition that locks a resting
      // cube, so a second landing would show here.
      EXPECT_EQ(grid->events.slam, 0) << "the last cube slams a second time";
      EXPECT_EQ(grid->score, scoreBefore);
      EXPECT_EQ(grid->pieceState, PieceState::Idle);
      for (int i = 0; i < kCellCount; ++i) EXPECT_EQ(grid->cells[i].empty, emptyBefore[i]) << "cell " << i;
    }
  }
  ASSERT_TRUE(over);
  // Column 4 fills from the bottom up, one row per landing, until the entry cell itself is taken.
  EXPECT_EQ(landings, kRows) << "one landing per row of the centre column";
  EXPECT_EQ(grid->score, static_cast<uint32_t>(kRows)) << "a point per held landing";
  for (int row = 0; row < kRows; ++row) EXPECT_FALSE(grid->CellAt(row, 4).empty) << "row " << row;
  EXPECT_EQ(grid->pieceState, PieceState::Idle);
}

}  // namespace
