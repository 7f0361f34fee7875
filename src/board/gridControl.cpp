// SPDX-License-Identifier: GPL-3.0-or-later
// Piece control: moves, quarter turns, the spinning preview, gravity and the
// lock-down that copies the falling cube into the well; the frame update.
#include <cmath>

#include "board/grid.h"
#include "kit.h"

namespace {

constexpr float kSpinRate = 2.2f;          // progress per second of turns and preview spins
constexpr float kTurnSnapProgress = 0.3f;  // a turn snaps to its target from here
constexpr float kPreviewTurnDone = 0.6f;   // the preview starts its next quarter turn here
constexpr float kPreviewSpotX = 144.0f;
constexpr float kPreviewSpotY = -16.0f;
constexpr float kFollowPreviewY = -48.0f;  // the falling cube follows the preview from here
constexpr float kSideSpeedFactor = 0.2777778f;
constexpr float kSpeedCap = 0.4f;

bool CellFreeAt(const Grid& grid, float x, float y, int dRow, int dCol) {
  const int row = static_cast<int>(std::trunc(y / kCellSize)) + dRow;
  const int column = static_cast<int>(std::trunc(x / kCellSize)) + dCol;
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return false;
  return grid.CellAt(row, column).empty != 0;
}

}  // namespace

bool Grid::IsCellFree(int dRow, int dCol) const {
  return CellFreeAt(*this, currentCube.x, currentCube.y, dRow, dCol);
}

void Grid::RestartFallTimer() { fallClock.Restart(clockMs); }

bool Grid::TryTurn(TurnKind kind) {
  if (pieceState != PieceState::Idle) return false;
  pieceState = PieceState::Turning;
  move.targetX = 0.0f;
  turn.to = Multiply(TurnQuaternion(kind), turn.from);
  return true;
}

bool Grid::TryMove(MoveDirection direction) {
  if (pieceState != PieceState::Idle) return false;
  int dRow = 0, dCol = 0;
  switch (direction) {
    case MoveDirection::Left: dCol = -1; break;
    case MoveDirection::Right: dCol = 1; break;
    case MoveDirection::Down: dRow = 1; break;
    case MoveDirection::NoMove: return false;
  }
  if (!IsCellFree(dRow, dCol)) return false;
  pieceState = PieceState::Moving;
  move.direction = direction;
  move.targetX = currentCube.x + dCol * kCellSize;
  move.targetY = currentCube.y + dRow * kCellSize;
  if (direction == MoveDirection::Down) RestartFallTimer();
  return true;
}

void Grid::Update(float dt) {
  // A float step such as 0.005 reads 4.9999999 ms: a hair of slack keeps
  // whole milliseconds whole.
  clockFraction += static_cast<double>(dt) * 1000.0;
  const double whole = std::floor(clockFraction + 1e-4);
  clockMs += static_cast<uint32_t>(whole);
  clockFraction -= whole;
  if (pieceState == PieceState::Idle) {
    move.direction = MoveDirection::NoMove;
    // A held drop keeps the speed of the last step so the cube keeps accelerating.
    if (!inputs.DropHeld()) move.velocity = 0.0f;
  }
  events.slam = 0;
  events.wordsFound = 0;
  events.drop = 0;
  events.preview = 0;

  Quaternion shown;
  StepPreview(dt, shown);
  nextCube.AlignLetters(previewTurn.to);
  nextCube.orientation = RotationMatrix(shown);
  // No room for the next cube: the last one has landed already and must not
  // land again, so the board stays as it is.
  if (gameOver) return;

  switch (pieceState) {
    case PieceState::Turning: StepTurn(dt); break;
    case PieceState::Moving:
    case PieceState::Entering: StepMove(dt); break;
    case PieceState::Flashing: StepFlashing(dt); break;
    case PieceState::Settling: StepSettling(dt); break;
    case PieceState::Idle:
    case PieceState::AwaitingCube: break;
  }
  LockDown();
  Gravity();
}

void Grid::StepPreview(float dt, Quaternion& shown) {
  if (pieceState == PieceState::Entering) {
    previewTurn.progress = 1.0f;
    shown = Quaternion{};
    return;
  }
  if (previewTurn.progress >= kPreviewTurnDone) {
    previewTurn.from = previewTurn.to;
    previewTurn.axis = static_cast<uint8_t>(1 - previewTurn.axis);
    // Alternate a turn about X and one about Y, starting with X after a reset.
    const TurnKind kind = previewTurn.axis == 1 ? TurnKind::TurnUp : TurnKind::TurnRight;
    previewTurn.to = Multiply(TurnQuaternion(kind), previewTurn.from);
    shown = previewTurn.from;
    nextFront = nextCube.UpdateFrontFace();
    previewTurn.progress = 0.0f;
    if (pieceState == PieceState::AwaitingCube) {
      pieceState = PieceState::Idle;
      if (SpawnCube())
        events.preview = 1;
      else
        gameOver = 1;
    }
    return;
  }
  previewTurn.progress += kSpinRate * dt;
  previewTurn.from = Slerp(previewTurn.from, previewTurn.to, previewTurn.progress);
  previewTurn.shown = previewTurn.from;
  shown = previewTurn.shown;
}

void Grid::StepTurn(float dt) {
  if (move.targetX >= kTurnSnapProgress) {
    pieceState = PieceState::Idle;
    turn.from = turn.to;
    currentCube.orientation = RotationMatrix(turn.from);
    currentFront = currentCube.UpdateFrontFace();
    return;
  }
  // Each frame closes a growing share of what is left of the turn.
  move.targetX += kSpinRate * dt;
  turn.from = Slerp(turn.from, turn.to, move.targetX);
  turn.shown = turn.from;
  currentCube.orientation = RotationMatrix(turn.from);
}

void Grid::StepMove(float dt) {
  const bool entering = pieceState == PieceState::Entering;
  const float u = entering ? pace.entrySpeed : 1.5f * pace.moveSpeed;
  float dx = 0.0f, dy = 0.0f;
  if (move.targetX != currentCube.x) {
    // Sideways moves run at a fixed speed.
    move.velocity = kSideSpeedFactor * u;
    dx = move.velocity * dt;
    if (move.direction == MoveDirection::Left) dx = -dx;
  } else if (move.targetY != currentCube.y) {
    // Vertical moves accelerate from whatever speed is left over.
    move.velocity += u * dt;
    dy = move.velocity * dt;
  }
  if (move.velocity > kSpeedCap * u) move.velocity = kSpeedCap * u;

  const float x = currentCube.x, y = currentCube.y;
  const bool sideArrived = x == move.targetX ||
                           (move.direction == MoveDirection::Right && move.targetX - x - dx < 1.0f) ||
                           (move.direction == MoveDirection::Left && x + dx - move.targetX < 1.0f);
  if (sideArrived && move.targetY - y - dy <= 1.0f) {
    pieceState = PieceState::Idle;
    currentCube.x = move.targetX;
    currentCube.y = move.targetY;
    nextCube.x = kPreviewSpotX;
    nextCube.y = kPreviewSpotY;
    // Pushing on into a wall or a stack at the end of a sideways move.
    if ((move.direction == MoveDirection::Left && !IsCellFree(0, -1) && inputs.LeftHeld()) ||
        (move.direction == MoveDirection::Right && !IsCellFree(0, 1) && inputs.RightHeld()))
      events.slam = 1;
    return;
  }
  if (entering) {
    // The preview slides 16 units on its own first, then both arrive together.
    nextCube.x += dx;
    nextCube.y += dy;
    if (nextCube.y < kFollowPreviewY) return;
  }
  currentCube.x += dx;
  currentCube.y += dy;
}

void Grid::LockDown() {
  if (pieceState != PieceState::Idle || IsCellFree(1, 0)) return;
  const uint32_t now = clockMs;
  fallClock.now = now;
  const bool dropHeld = inputs.DropHeld();
  if (!dropHeld && !(static_cast<float>(now - fallClock.start) > pace.fallInterval)) return;

  if (pace.moveSpeed < 1600.0f) pace.moveSpeed += 9.0f;
  if (pace.entrySpeed < 1000.0f) pace.entrySpeed += 4.5f;
  if (pace.fallInterval > 400.0f) pace.fallInterval -= 9.0f;

  const int row = static_cast<int>(std::trunc(currentCube.y / kCellSize));
  const int column = static_cast<int>(std::trunc(currentCube.x / kCellSize));
  move.velocity = 0.0f;
  // A saved game is checked on reading, so this only guards against the impossible.
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) {
    pieceState = PieceState::AwaitingCube;
    return;
  }
  Cell& cell = CellAt(row, column);
  cell.cube = currentCube;
  cell.empty = 0;
  if (ScanWords(column, row, kRowBit | kColumnBit | kDiagonalBit)) {
    pieceState = PieceState::Flashing;
    flash.clock.Restart(now);
  } else {
    pieceState = PieceState::AwaitingCube;
  }
  if (dropHeld) {
    score += 1;
    events.slam = 1;
  }
}

void Grid::Gravity() {
  const uint32_t now = clockMs;
  if (!(static_cast<float>(now - fallClock.start) > pace.fallInterval)) return;
  if (pieceState != PieceState::Idle || !IsCellFree(1, 0)) return;
  pieceState = PieceState::Moving;
  move.targetX = currentCube.x;
  move.targetY = currentCube.y + kCellSize;
  fallClock.Restart(now);
  move.direction = MoveDirection::Down;
  events.drop = 1;
}
