// Piece control: moves, quarter turns, the spinning preview, gravity and the
// lock-down that copies the falling cube into the well; the frame update.
#include <cmath>

#include "board/grid.h"
#include "kit.h"

namespace {

constexpr float kSpinRate = 2.2f;           // progress per second of turns and preview spins
constexpr float kTurnSnapProgress = 0.3f;   // a turn snaps to its target from here
constexpr float kPreviewTurnDone = 0.6f;    // the preview starts its next quarter turn here
constexpr float kPreviewSpotX = 144.0f;
constexpr float kPreviewSpotY = -16.0f;
constexpr float kFollowPreviewY = -48.0f;   // the falling cube follows the preview from here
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

void Grid::RestartFallTimer() { fallClockNow = fallClockStart = Milliseconds(); }

bool Grid::TryTurn(TurnKind kind) {
  if (pieceState != PieceState::Idle) return false;
  pieceState = PieceState::Turning;
  moveTargetX = 0.0f;
  turnTo = Multiply(TurnQuaternion(kind), turnFrom);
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
  moveDirection = direction;
  moveTargetX = currentCube.x + dCol * kCellSize;
  moveTargetY = currentCube.y + dRow * kCellSize;
  if (direction == MoveDirection::Down) RestartFallTimer();
  return true;
}

void Grid::Update(float dt) {
  if (pieceState == PieceState::Idle) {
    moveDirection = MoveDirection::NoMove;
    // A held drop keeps the speed of the last step so the cube keeps accelerating.
    if (!DropInputHeld()) moveVelocity = 0.0f;
  }
  slamEvent = 0;
  wordsFoundEvent = 0;
  dropEvent = 0;
  previewEvent = 0;

  Quaternion shown;
  StepPreview(dt, shown);
  nextCube.AlignLetters(previewTo);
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
    previewProgress = 1.0f;
    shown = Quaternion{};
    return;
  }
  if (previewProgress >= kPreviewTurnDone) {
    previewFrom = previewTo;
    previewAxis = static_cast<uint8_t>(1 - previewAxis);
    // Alternate a turn about X and one about Y, starting with X after a reset.
    const TurnKind turn = previewAxis == 1 ? TurnKind::TurnUp : TurnKind::TurnRight;
    previewTo = Multiply(TurnQuaternion(turn), previewFrom);
    shown = previewFrom;
    nextFront = nextCube.UpdateFrontFace();
    previewProgress = 0.0f;
    if (pieceState == PieceState::AwaitingCube) {
      pieceState = PieceState::Idle;
      if (SpawnCube()) previewEvent = 1;
      else gameOver = 1;
    }
    return;
  }
  previewProgress += kSpinRate * dt;
  previewFrom = Slerp(previewFrom, previewTo, previewProgress);
  previewShown = previewFrom;
  shown = previewShown;
}

void Grid::StepTurn(float dt) {
  if (moveTargetX >= kTurnSnapProgress) {
    pieceState = PieceState::Idle;
    turnFrom = turnTo;
    currentCube.orientation = RotationMatrix(turnFrom);
    currentFront = currentCube.UpdateFrontFace();
    return;
  }
  // Each frame closes a growing share of what is left of the turn.
  moveTargetX += kSpinRate * dt;
  turnFrom = Slerp(turnFrom, turnTo, moveTargetX);
  turnShown = turnFrom;
  currentCube.orientation = RotationMatrix(turnFrom);
}

void Grid::StepMove(float dt) {
  const bool entering = pieceState == PieceState::Entering;
  const float u = entering ? entrySpeed : 1.5f * moveSpeed;
  float dx = 0.0f, dy = 0.0f;
  if (moveTargetX != currentCube.x) {
    // Sideways moves run at a fixed speed.
    moveVelocity = kSideSpeedFactor * u;
    dx = moveVelocity * dt;
    if (moveDirection == MoveDirection::Left) dx = -dx;
  } else if (moveTargetY != currentCube.y) {
    // Vertical moves accelerate from whatever speed is left over.
    moveVelocity += u * dt;
    dy = moveVelocity * dt;
  }
  if (moveVelocity > kSpeedCap * u) moveVelocity = kSpeedCap * u;

  const float x = currentCube.x, y = currentCube.y;
  const bool sideArrived = x == moveTargetX ||
                           (moveDirection == MoveDirection::Right && moveTargetX - x - dx < 1.0f) ||
                           (moveDirection == MoveDirection::Left && x + dx - moveTargetX < 1.0f);
  if (sideArrived && moveTargetY - y - dy <= 1.0f) {
    pieceState = PieceState::Idle;
    currentCube.x = moveTargetX;
    currentCube.y = moveTargetY;
    nextCube.x = kPreviewSpotX;
    nextCube.y = kPreviewSpotY;
    // Pushing on into a wall or a stack at the end of a sideways move.
    if ((moveDirection == MoveDirection::Left && !IsCellFree(0, -1) && LeftInputHeld()) ||
        (moveDirection == MoveDirection::Right && !IsCellFree(0, 1) && RightInputHeld()))
      slamEvent = 1;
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
  const uint32_t now = Milliseconds();
  fallClockNow = now;
  const bool dropHeld = DropInputHeld();
  if (!dropHeld && !(static_cast<float>(now - fallClockStart) > fallInterval)) return;

  if (moveSpeed < 1600.0f) moveSpeed += 9.0f;
  if (entrySpeed < 1000.0f) entrySpeed += 4.5f;
  if (fallInterval > 400.0f) fallInterval -= 9.0f;

  const int row = static_cast<int>(std::trunc(currentCube.y / kCellSize));
  const int column = static_cast<int>(std::trunc(currentCube.x / kCellSize));
  moveVelocity = 0.0f;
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
    flashClockNow = flashClockStart = now;
  } else {
    pieceState = PieceState::AwaitingCube;
  }
  if (dropHeld) {
    score += 1;
    slamEvent = 1;
  }
}

void Grid::Gravity() {
  const uint32_t now = Milliseconds();
  if (!(static_cast<float>(now - fallClockStart) > fallInterval)) return;
  if (pieceState != PieceState::Idle || !IsCellFree(1, 0)) return;
  pieceState = PieceState::Moving;
  moveTargetX = currentCube.x;
  moveTargetY = currentCube.y + kCellSize;
  fallClockNow = fallClockStart = now;
  moveDirection = MoveDirection::Down;
  dropEvent = 1;
}
