// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game: the board block written field by field in little-endian
// order with nothing aligned, and the header the play screen puts in front.
// Reading never trusts the file: everything is parsed into a scratch image and
// checked first, and the board only changes when the whole file is sound.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "board/grid.h"
#include "kit.h"
#include "util/util.h"

namespace {

// Turns a Grid into a flat byte image and back. WriteState appends the board block and ParseBoard
// takes it apart in the same field order, so a change to one needs the matching change in the
// other. Loading runs in fixed stages: ParseBoard fills a BoardImage, BoardValid checks it against
// the language's letter count, and Commit alone copies it into the Grid. BuildSaveData and
// ParseSave wrap that block in the header, and the file functions at the end add disk access and
// error reports.
const char* kSource = ".\\src\\grid";

// ---------------------------------------------------------------------------
// Little-endian bytes.

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  // Shifting instead of copying memory gives the same bytes on any processor: 300 (0x12C) goes out
  // as 0x2C, 0x01, 0, 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutI32(std::vector<uint8_t>& out, int32_t v) { PutU32(out, static_cast<uint32_t>(v)); }
void PutU8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
void PutF32(std::vector<uint8_t>& out, float v) {
  uint32_t bits;
  // Copies the bit pattern, not the value, so a float comes back exactly as it was; BoardValid
  // relies on this when it compares coordinates with ==.
  std::memcpy(&bits, &v, 4);
  PutU32(out, bits);
}
void PutZeros(std::vector<uint8_t>& out, int n) { out.insert(out.end(), n, 0); }
void PutQuaternion(std::vector<uint8_t>& out, const Quaternion& q) {
  PutF32(out, q.x);
  PutF32(out, q.y);
  PutF32(out, q.z);
  PutF32(out, q.w);
}
// A cube takes 124 bytes: 12 for the front face and position, 64 for the sixteen matrix values and
// 8 for each of the six faces. ReadCube must consume exactly as many, or every later field shifts.
void PutCube(std::vector<uint8_t>& out, const LetterCube& cube) {
  PutI32(out, cube.frontFace);
  PutF32(out, cube.x);
  PutF32(out, cube.y);
  for (float v : cube.orientation.m) PutF32(out, v);
  for (const CubeFace& face : cube.faces) {
    PutF32(out, face.letterAngle);
    PutU8(out, face.tile);
    PutU8(out, face.colour);
    // Fills the face out to 8 bytes; ReadCube skips these two without looking at them.
    PutZeros(out, 2);
  }
}

// Reads forward through a byte range; after the first short read every
// further read fails too, so a parser can check once at the end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size, size_t offset) : data_(data), size_(size), pos_(offset) {}
  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  // Compares positions only: a failed read leaves pos_ where it was, so ask ok() as well when that
  // matters.
  bool AtEnd() const { return pos_ == size_; }

  bool Bytes(void* target, size_t n) {
    // pos_ is compared first because size_ - pos_ is unsigned and would wrap to a huge number if
    // the starting offset lay beyond the end. A failed read copies nothing and does not move pos_.
    if (!ok_ || pos_ > size_ || size_ - pos_ < n) return ok_ = false;
    if (n) std::memcpy(target, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  uint32_t U32() {
    // Starts at zero so that a failed read yields 0 rather than stray stack bytes.
    uint8_t b[4] = {};
    Bytes(b, 4);
    // The top byte is widened before its shift, since a value of 128 or more moved up 24 places
    // does not fit a signed int. Bytes 0x2C, 0x01, 0, 0 give 44 + 256 = 300.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
  }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  uint8_t U8() {
    uint8_t b = 0;
    Bytes(&b, 1);
    return b;
  }
  float F32() {
    const uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
  }
  // Goes through Bytes in pieces of at most four, so skipped bytes get the same end check as real
  // ones; the loop stops at the first failure.
  void Skip(size_t n) {
    uint8_t scratch[4];
    while (n > 0 && ok_) {
      const size_t k = n < sizeof scratch ? n : sizeof scratch;
      Bytes(scratch, k);
      n -= k;
    }
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_;
  bool ok_ = true;
};

Quaternion ReadQuaternion(ByteReader& in) {
  Quaternion q;
  q.x = in.F32();
  q.y = in.F32();
  q.z = in.F32();
  q.w = in.F32();
  return q;
}

LetterCube ReadCube(ByteReader& in) {
  LetterCube cube;
  cube.frontFace = in.I32();
  cube.x = in.F32();
  cube.y = in.F32();
  for (float& v : cube.orientation.m) v = in.F32();
  for (CubeFace& face : cube.faces) {
    face.letterAngle = in.F32();
    face.tile = in.U8();
    face.colour = in.U8();
    in.Skip(2);
  }
  return cube;
}

// Every field of the board block, as read, before it is trusted.
struct BoardImage {
  // Kept as a plain integer so that BoardValid can test the range before anything casts it to
  // PieceState.
  int32_t pieceState;
  int32_t reserved;
  float moveTargetX, moveTargetY;
  Quaternion turnFrom, turnShown, turnTo, previewFrom, previewShown, previewTo;
  float previewProgress;
  uint8_t previewAxis;
  Cell cells[kCellCount];
  LetterCube currentCube, nextCube;
  int32_t currentFront, nextFront, colourIndex;
  uint32_t score;
  uint8_t levelComplete;
  char scanLetters[16];
  uint8_t gameOver, firstCube, blinkOn, slamEvent;
  int32_t wordsFoundEvent;
  uint8_t cascadeFound;
  float moveSpeed, entrySpeed, fallInterval;
  // ParseBoard appends to this list, so each parse needs a new image.
  std::vector<std::string> words;
};

// Reads the block; false only when the bytes run out or a word list is unusable.
bool ParseBoard(ByteReader& in, BoardImage& b, std::string& error) {
  b.pieceState = in.I32();
  b.reserved = in.I32();
  b.moveTargetX = in.F32();
  b.moveTargetY = in.F32();
  b.turnFrom = ReadQuaternion(in);
  b.turnShown = ReadQuaternion(in);
  b.turnTo = ReadQuaternion(in);
  b.previewFrom = ReadQuaternion(in);
  b.previewShown = ReadQuaternion(in);
  b.previewTo = ReadQuaternion(in);
  b.previewProgress = in.F32();
  b.previewAxis = in.U8();
  // Each cell is 132 bytes: the cube's 124, three flags, one byte of filler and restY.
  for (Cell& cell : b.cells) {
    cell.cube = ReadCube(in);
    cell.empty = in.U8();
    cell.marked = in.U8();
    cell.falling = in.U8();
    in.Skip(1);
    cell.restY = in.U32();
  }
  b.currentCube = ReadCube(in);
  b.nextCube = ReadCube(in);
  b.currentFront = in.I32();
  b.nextFront = in.I32();
  b.colourIndex = in.I32();
  b.score = in.U32();
  b.levelComplete = in.U8();
  in.Bytes(b.scanLetters, sizeof b.scanLetters);
  b.gameOver = in.U8();
  b.firstCube = in.U8();
  b.blinkOn = in.U8();
  b.slamEvent = in.U8();
  b.wordsFoundEvent = in.I32();
  b.cascadeFound = in.U8();
  b.moveSpeed = in.F32();
  b.entrySpeed = in.F32();
  b.fallInterval = in.F32();
  const int32_t count = in.I32();
  // Checked before the count is used: a failed read returns 0, which would otherwise pass for an
  // empty word list. The comma expression stores the message and then returns false.
  if (!in.ok()) return error = "saved game ends early", false;
  // Limits the loop below before it starts, whatever number the file holds.
  if (count < 0 || count > kMaxFoundWords) return error = "saved game holds a bad word count", false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t length = in.I32();
    if (!in.ok()) return error = "saved game ends early", false;
    // Must come before the copy, because letters has room for kMaxWordLength bytes and no more.
    // Empty words are refused too.
    if (length < 1 || length > kMaxWordLength) return error = "saved game holds a bad word length", false;
    char letters[kMaxWordLength];
    if (!in.Bytes(letters, static_cast<size_t>(length))) return error = "saved game ends early", false;
    b.words.emplace_back(letters, static_cast<size_t>(length));
  }
  return true;
}

bool IsFlag(uint8_t v) { return v <= 1; }
bool IsFace(int32_t v) { return v >= 0 && v < 6; }
bool Finite(float v) { return std::isfinite(v); }
bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

// Orientations are rotations: unit quaternions. Turns in progress are never
// renormalised and stray from length 1 by a percent or two, so allow 10%.
bool IsRotation(const Quaternion& q) {
  // Rules out NaN and infinity first; the sum is then taken in double, where the square of even
  // the largest float still fits.
  if (!Finite(q)) return false;
  const double length = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                                  static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w);
  // Accepts lengths from 0.9 to 1.1, so an all-zero quaternion with length 0 is refused.
  return std::fabs(length - 1.0) <= 0.1;
}

// Inside the well or the spawn row above it: the cell it names is on the board.
bool InWell(float x, float y) { return x >= 0.0f && x < 288.0f && y > -32.0f && y < 320.0f; }

// A letter of the board's language: tiles 26 and 27 of a colour are not
// letters, and the tiles after the atlas's are the letters after z.
bool TileValid(int tile, int letterCount) {
  // With 28 tiles per colour, tile 53 leaves 25 and is a z, while tile 54 leaves 26 and is
  // refused.
  if (tile < kTileCount) return tile % kTilesPerColour < kLatinLetters;
  // LetterOfTile is reached only for tiles past the atlas, and the result must be below the letter
  // count; with 26 letters none of these extra tiles pass.
  return tile < kTileCount + kExtraTileCount && LetterOfTile(tile) < letterCount;
}

bool CubeValid(const LetterCube& cube, int letterCount) {
  if (!IsFace(cube.frontFace) || !Finite(cube.x) || !Finite(cube.y)) return false;
  for (float v : cube.orientation.m)
    if (!Finite(v)) return false;
  for (const CubeFace& face : cube.faces) {
    if (!TileValid(face.tile, letterCount)) return false;
    if (face.colour >= kColourCount || !Finite(face.letterAngle)) return false;
  }
  return true;
}

// Letters are numbered on from 'a', so a language with 27 letters also accepts '{', the character
// after 'z'. An empty word would pass here, but ParseBoard has already refused it.
bool WordValid(const std::string& word, int letterCount) {
  for (char ch : word)
    if (ch < 'a' || ch >= 'a' + letterCount) return false;
  return true;
}

// Everything a later frame would use as an index, a divisor or a speed.
// letterCount: the letters of the board's language (26 for English).
bool BoardValid(const BoardImage& b, int letterCount, std::string& error) {
  // Stores the reason and returns false, so each check can end in one return; the first failure is
  // the one reported.
  auto fail = [&error](const char* why) { return error = why, false; };
  // Relies on AwaitingCube having the highest value in PieceState; a state added after it would be
  // refused here.
  if (b.pieceState < 0 || b.pieceState > static_cast<int32_t>(PieceState::AwaitingCube))
    return fail("saved game holds a bad piece state");
  const PieceState state = static_cast<PieceState>(b.pieceState);
  if (!Finite(b.moveTargetX) || !Finite(b.moveTargetY) || !Finite(b.previewProgress))
    return fail("saved game holds a bad number");
  // Spin progress only grows from 0; a negative one would swing a turn far past
  // its ends, and the orientation would grow without bound frame after frame.
  if (b.previewProgress < 0.0f || (state == PieceState::Turning && b.moveTargetX < 0.0f))
    return fail("saved game holds a bad spin");
  if (!IsRotation(b.turnFrom) || !IsRotation(b.turnShown) || !IsRotation(b.turnTo) ||
      !IsRotation(b.previewFrom) || !IsRotation(b.previewShown) || !IsRotation(b.previewTo))
    return fail("saved game holds a bad orientation");
  // StepPreview flips the axis with 1 - axis, which stays within 0 and 1 only if it starts there.
  if (b.previewAxis > 1) return fail("saved game holds a bad preview axis");
  for (const Cell& cell : b.cells) {
    if (!CubeValid(cell.cube, letterCount)) return fail("saved game holds a bad cube");
    if (!IsFlag(cell.empty) || !IsFlag(cell.marked) || !IsFlag(cell.falling))
      return fail("saved game holds a bad cell");
    // The bottom edge of the well itself is allowed, hence > and not >=.
    if (cell.restY > static_cast<uint32_t>(kCellSize * kRows)) return fail("saved game holds a bad cell");
  }
  if (!CubeValid(b.currentCube, letterCount) || !CubeValid(b.nextCube, letterCount))
    return fail("saved game holds a bad cube");
  if (!InWell(b.currentCube.x, b.currentCube.y)) return fail("saved game holds a cube outside the well");
  // Only these two states use the target as a position, so InWell is not asked of it in the
  // others.
  if (state == PieceState::Moving || state == PieceState::Entering) {
    if (!InWell(b.moveTargetX, b.moveTargetY)) return fail("saved game holds a move outside the well");
    // Moves go sideways or down, never both: a slanting one would never arrive.
    if (b.moveTargetX != b.currentCube.x && b.moveTargetY != b.currentCube.y)
      return fail("saved game holds a slanting move");
  }
  if (!IsFace(b.currentFront) || !IsFace(b.nextFront)) return fail("saved game holds a bad front face");
  if (b.colourIndex < 0 || b.colourIndex >= kColourCount) return fail("saved game holds a bad colour");
  // wordsFoundEvent is a count rather than a flag, so it only has to be non-negative.
  if (!IsFlag(b.levelComplete) || !IsFlag(b.gameOver) || !IsFlag(b.firstCube) || !IsFlag(b.blinkOn) ||
      !IsFlag(b.slamEvent) || !IsFlag(b.cascadeFound) || b.wordsFoundEvent < 0)
    return fail("saved game holds a bad flag");
  // A speed of zero would leave a move in progress standing still for good; a fall interval of
  // zero merely means falling without a wait.
  if (!Finite(b.moveSpeed) || !Finite(b.entrySpeed) || !Finite(b.fallInterval) || b.moveSpeed <= 0.0f ||
      b.entrySpeed <= 0.0f || b.fallInterval < 0.0f)
    return fail("saved game holds a bad speed");
  std::set<std::string> seen;
  for (const std::string& word : b.words) {
    if (!WordValid(word, letterCount)) return fail("saved game holds a bad word");
    // insert reports whether the word was new, so a repeat is caught in the same step that records
    // it.
    if (!seen.insert(word).second) return fail("saved game holds a word twice");
  }
  return true;
}

// The file holds no move direction: a move in progress takes it from where
// it is heading, the way the move was started.
MoveDirection DirectionOfMove(const BoardImage& b) {
  if (b.moveTargetX < b.currentCube.x) return MoveDirection::Left;
  if (b.moveTargetX > b.currentCube.x) return MoveDirection::Right;
  return MoveDirection::Down;
}

// Does no checks of its own, so call it only with an image that BoardValid has passed. What the
// block does not hold, such as move.velocity and the clocks, keeps the value the grid already has.
void Commit(const BoardImage& b, Grid& grid) {
  grid.pieceState = static_cast<PieceState>(b.pieceState);
  // In the other states the direction is left alone; Update sets it to NoMove on the next idle
  // frame anyway.
  if (grid.pieceState == PieceState::Moving || grid.pieceState == PieceState::Entering)
    grid.move.direction = DirectionOfMove(b);
  grid.reserved = b.reserved;
  grid.move.targetX = b.moveTargetX;
  grid.move.targetY = b.moveTargetY;
  grid.turn.from = b.turnFrom;
  grid.turn.shown = b.turnShown;
  grid.turn.to = b.turnTo;
  grid.previewTurn.from = b.previewFrom;
  grid.previewTurn.shown = b.previewShown;
  grid.previewTurn.to = b.previewTo;
  grid.previewTurn.progress = b.previewProgress;
  grid.previewTurn.axis = b.previewAxis;
  std::copy(std::begin(b.cells), std::end(b.cells), std::begin(grid.cells));
  grid.currentCube = b.currentCube;
  grid.nextCube = b.nextCube;
  grid.currentFront = b.currentFront;
  grid.nextFront = b.nextFront;
  grid.colourIndex = b.colourIndex;
  grid.score = b.score;
  grid.levelComplete = b.levelComplete;
  std::memcpy(grid.scanLetters, b.scanLetters, sizeof grid.scanLetters);
  grid.gameOver = b.gameOver;
  grid.firstCube = b.firstCube;
  grid.flash.blinkOn = b.blinkOn;
  grid.events.slam = b.slamEvent;
  grid.events.wordsFound = b.wordsFoundEvent;
  grid.cascadeFound = b.cascadeFound;
  grid.pace.moveSpeed = b.moveSpeed;
  grid.pace.entrySpeed = b.entrySpeed;
  grid.pace.fallInterval = b.fallInterval;
  grid.foundWords.assign(b.words.begin(), b.words.end());
}

struct SaveHeader {
  int32_t level;
  bool rotateMode;
};

// Header and board block of a whole file, checked but not yet applied.
bool ParseSave(const uint8_t* data, size_t size, int letterCount, SaveHeader& header, BoardImage& board,
               std::string& error) {
  // The header is nine bytes: marker, level and mode. Testing the size first matters because a
  // failed read returns 0, the very value that marks a game as resumable.
  if (size < kSaveHeaderSize) return error = "saved game is shorter than its header", false;
  ByteReader in(data, size, 0);
  const int32_t marker = in.I32();
  header.level = in.I32();
  const uint8_t mode = in.U8();
  if (marker != 0) return error = "saved game is not resumable", false;
  if (header.level < 1 || header.level > 6) return error = "saved game holds a bad level", false;
  if (!IsFlag(mode)) return error = "saved game holds a bad control mode", false;
  header.rotateMode = mode == 1;
  // The order counts: BoardValid runs only on an image that was read completely.
  if (!ParseBoard(in, board, error) || !BoardValid(board, letterCount, error)) return false;
  // A whole file must end with the last word. ReadState has no such check, as its block may be
  // followed by other data.
  if (!in.AtEnd()) return error = "saved game has bytes after its end", false;
  return true;
}

// An empty file gives true and no bytes; ParseSave then refuses it by size.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // Stream buffer iterators take every byte, whereas formatted reading would drop those that look
  // like white space.
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

void Grid::WriteState(std::vector<uint8_t>& out) const {
  // Allows 13 bytes a word, four of them for the length. This is only a reservation: longer words
  // make the vector grow.
  out.reserve(out.size() + kSaveSizeWithoutWords + foundWords.size() * 13);
  PutI32(out, static_cast<int32_t>(pieceState));
  PutI32(out, reserved);
  PutF32(out, move.targetX);
  PutF32(out, move.targetY);
  // The order of this list is part of the format and matches the six ReadQuaternion calls in
  // ParseBoard.
  for (const Quaternion* q :
       {&turn.from, &turn.shown, &turn.to, &previewTurn.from, &previewTurn.shown, &previewTurn.to})
    PutQuaternion(out, *q);
  PutF32(out, previewTurn.progress);
  PutU8(out, previewTurn.axis);
  for (const Cell& cell : cells) {
    PutCube(out, cell.cube);
    PutU8(out, cell.empty);
    PutU8(out, cell.marked);
    PutU8(out, cell.falling);
    PutZeros(out, 1);
    PutU32(out, cell.restY);
  }
  PutCube(out, currentCube);
  PutCube(out, nextCube);
  PutI32(out, currentFront);
  PutI32(out, nextFront);
  PutI32(out, colourIndex);
  PutU32(out, score);
  PutU8(out, levelComplete);
  out.insert(out.end(), scanLetters, scanLetters + sizeof scanLetters);
  PutU8(out, gameOver);
  PutU8(out, firstCube);
  PutU8(out, flash.blinkOn);
  PutU8(out, events.slam);
  PutI32(out, events.wordsFound);
  PutU8(out, cascadeFound);
  PutF32(out, pace.moveSpeed);
  PutF32(out, pace.entrySpeed);
  PutF32(out, pace.fallInterval);
  // The count goes before the words and each length before its letters, so ParseBoard can check
  // both before it copies anything.
  PutI32(out, static_cast<int32_t>(foundWords.size()));
  for (const std::string& word : foundWords) {
    PutI32(out, static_cast<int32_t>(word.size()));
    out.insert(out.end(), word.begin(), word.end());
  }
}

// Reads a block that starts at offset inside a larger buffer. On success offset moves just past
// the block; on failure offset and the board stay as they were, and error, which may be null,
// receives the reason.
bool Grid::ReadState(const uint8_t* data, size_t size, size_t& offset, std::string* error) {
  std::string why;
  // The scratch image is large (90 cells); keep it off the stack.
  auto image = std::make_unique<BoardImage>();
  ByteReader in(data, size, offset);
  // The letter count is the grid's own, so its language must be set before the state is read.
  if (!ParseBoard(in, *image, why) || !BoardValid(*image, letters_.count, why)) {
    if (error) *error = why;
    return false;
  }
  Commit(*image, *this);
  // The block does not hold this event, so it is cleared by hand to keep an earlier value from
  // showing up after the load.
  events.cubeSpawned = 0;
  offset = in.position();
  return true;
}

std::vector<uint8_t> BuildSaveData(int32_t level, bool rotateMode, const Grid& grid) {
  std::vector<uint8_t> out;
  PutI32(out, 0);  // marker: 0 means resumable
  PutI32(out, level);
  PutU8(out, rotateMode ? 1 : 0);
  grid.WriteState(out);
  return out;
}

// Does all the checks of a real load but needs no Grid, which is why the letter count is passed
// in; the reason for a refusal is dropped.
bool IsResumableSaveData(const uint8_t* data, size_t size, int letterCount) {
  SaveHeader header;
  auto board = std::make_unique<BoardImage>();
  std::string error;
  return ParseSave(data, size, letterCount, header, *board, error);
}

bool ReadSaveData(const uint8_t* data, size_t size, int32_t& level, bool& rotateMode, Grid& grid,
                  std::string* error) {
  SaveHeader header;
  auto board = std::make_unique<BoardImage>();
  std::string why;
  // Parsing comes before Reset, so a bad file leaves the running game, level and rotateMode
  // untouched.
  if (!ParseSave(data, size, grid.Letters().count, header, *board, why)) {
    if (error) *error = why;
    return false;
  }
  // Resume: an empty well and a fresh cube (which leaves a fresh fall clock
  // and a downward move direction), then the stored state over it.
  grid.Reset();
  grid.SpawnCube();
  // Must follow SpawnCube, or the fresh cube would replace the stored one.
  Commit(*board, grid);
  // The spawn above only prepares the grid, so the resumed game must not announce it as a new
  // cube.
  grid.events.cubeSpawned = 0;
  level = header.level;
  rotateMode = header.rotateMode;
  return true;
}

bool WriteSaveFile(const std::string& path, int32_t level, bool rotateMode, const Grid& grid) {
  std::string error;
  // The complete image is built in memory before any writing begins, and a failed write is
  // reported and returned as false.
  if (WriteFileAtomically(path, BuildSaveData(level, rotateMode, grid), &error)) return true;
  ErrorReporter::Report(error.c_str(), kSource, __LINE__);
  return false;
}

bool ReadSaveFile(const std::string& path, int32_t& level, bool& rotateMode, Grid& grid) {
  std::vector<uint8_t> bytes;
  // A file that cannot be opened gives a quiet false, while one that opens but fails the checks is
  // also reported.
  if (!ReadWholeFile(path, bytes)) return false;
  std::string error;
  if (!ReadSaveData(bytes.data(), bytes.size(), level, rotateMode, grid, &error)) {
    ErrorReporter::Report(error.c_str(), kSource, __LINE__);
    return false;
  }
  return true;
}

// Answers without reporting anything, even for a damaged file, and changes no game state.
bool HasResumableSave(const std::string& path, int letterCount) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  return IsResumableSaveData(bytes.data(), bytes.size(), letterCount);
}
