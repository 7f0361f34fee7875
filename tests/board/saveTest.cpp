// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game: exact layout, round trip, resuming, and refusing damaged files.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "boardFixture.h"
#include "scratchFolder.h"

namespace {

// Tests the saved game as bytes in memory and as a file on disk. MakeGameInProgress fills the
// fixture's grid with telling values, BuildSaveData turns it into bytes, and ReadSaveData loads
// these into a second grid or back into the same one, where ExpectSameBoard or further play shows
// whether the state survived. For damaged files, With overwrites single fields of a sound save,
// and the board must stay as it was. The offsets used throughout follow one fixed layout: a 9-byte
// header, the board, then the found words.
class SaveTest : public BoardTest {
 protected:
  // A board in the middle of a game: some cubes, a turn half done, words found.
  void MakeGameInProgress() {
    UseWords({"cat"});
    // Has to come before the cubes and the score are set, since starting a level empties the board
    // and sets the score anew.
    grid->StartLevel(4);
    grid->SpawnCube();
    // The cube must have finished entering before it is turned; the layout test relies on the turn
    // below leaving the piece state at Turning.
    StepUntil(100, [&] { return grid->pieceState == PieceState::Idle; });
    PlaceLine(9, 0, 0, 1, "qrst", 3);
    Place(8, 0, 'k', 2);
    grid->CellAt(8, 0).marked = 1;
    grid->CellAt(8, 0).cube.orientation = RotationMatrix(TurnQuaternion(TurnKind::TurnLeft));
    // Only the flag and the resting height are set here, no cube. 272 = 8 x 32 + 16 is the middle
    // of row 8, one row below this cell.
    grid->CellAt(7, 5).falling = 1;
    grid->CellAt(7, 5).restY = 272;
    grid->TryTurn(TurnKind::TurnRight);
    // One short step leaves the turn under way, so that its start, shown and target orientations
    // are not all alike and a mix-up in the file would show.
    grid->Update(0.016f);
    // These values are set after the last Update, so no game step can change them before the save
    // is built.
    grid->score = 4321;
    grid->events.wordsFound = 2;
    grid->foundWords = {"cat", "house"};
    grid->reserved = 77;
    // Copies exactly the 16 letters, without the literal's closing zero.
    std::memcpy(grid->scanLetters, "abcdefghijklmnop", 16);
  }

  // Flips one board byte at offset (from the start of the file).
  static std::vector<uint8_t> With(std::vector<uint8_t> bytes, size_t offset,
                                   const std::vector<uint8_t>& value) {
    // Overwrites as many bytes as value holds and keeps the length, so offset plus value must fit
    // in the file. The bytes come in by value: the caller's sound save stays intact, and calls can
    // be nested to change several fields.
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<long>(offset));
    return bytes;
  }
};

// Floats are compared exactly, not within a tolerance, because a save has to bring back the same
// bits. The checks do not stop at the first difference, and what names the cube in each message.
void ExpectSameCube(const LetterCube& a, const LetterCube& b, const std::string& what) {
  EXPECT_EQ(a.frontFace, b.frontFace) << what;
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.orientation.m[i], b.orientation.m[i]) << what << " m" << i;
  for (int f = 0; f < 6; ++f) {
    EXPECT_EQ(a.faces[f].letterAngle, b.faces[f].letterAngle) << what << " face " << f;
    EXPECT_EQ(a.faces[f].tile, b.faces[f].tile) << what << " face " << f;
    EXPECT_EQ(a.faces[f].colour, b.faces[f].colour) << what << " face " << f;
  }
}

void ExpectSameQuaternion(const Quaternion& a, const Quaternion& b, const char* what) {
  EXPECT_EQ(a.x, b.x) << what;
  EXPECT_EQ(a.y, b.y) << what;
  EXPECT_EQ(a.z, b.z) << what;
  EXPECT_EQ(a.w, b.w) << what;
}

// Compares what the file stores. The move direction, the fall clock and the spawn event are left
// out, as they are set on resuming; the round trip test checks them itself.
void ExpectSameBoard(const Grid& a, const Grid& b) {
  EXPECT_EQ(a.pieceState, b.pieceState);
  EXPECT_EQ(a.reserved, b.reserved);
  EXPECT_EQ(a.move.targetX, b.move.targetX);
  EXPECT_EQ(a.move.targetY, b.move.targetY);
  ExpectSameQuaternion(a.turn.from, b.turn.from, "turnFrom");
  ExpectSameQuaternion(a.turn.shown, b.turn.shown, "turnShown");
  ExpectSameQuaternion(a.turn.to, b.turn.to, "turnTo");
  ExpectSameQuaternion(a.previewTurn.from, b.previewTurn.from, "previewFrom");
  ExpectSameQuaternion(a.previewTurn.shown, b.previewTurn.shown, "previewShown");
  ExpectSameQuaternion(a.previewTurn.to, b.previewTurn.to, "previewTo");
  EXPECT_EQ(a.previewTurn.progress, b.previewTurn.progress);
  EXPECT_EQ(a.previewTurn.axis, b.previewTurn.axis);
  for (int i = 0; i < kCellCount; ++i) {
    const std::string what = "cell " + std::to_string(i);
    ExpectSameCube(a.cells[i].cube, b.cells[i].cube, what);
    EXPECT_EQ(a.cells[i].empty, b.cells[i].empty) << what;
    EXPECT_EQ(a.cells[i].marked, b.cells[i].marked) << what;
    EXPECT_EQ(a.cells[i].falling, b.cells[i].falling) << what;
    EXPECT_EQ(a.cells[i].restY, b.cells[i].restY) << what;
  }
  ExpectSameCube(a.currentCube, b.currentCube, "currentCube");
  ExpectSameCube(a.nextCube, b.nextCube, "nextCube");
  EXPECT_EQ(a.currentFront, b.currentFront);
  EXPECT_EQ(a.nextFront, b.nextFront);
  EXPECT_EQ(a.colourIndex, b.colourIndex);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.levelComplete, b.levelComplete);
  EXPECT_EQ(0, std::memcmp(a.scanLetters, b.scanLetters, 16));
  EXPECT_EQ(a.gameOver, b.gameOver);
  EXPECT_EQ(a.firstCube, b.firstCube);
  EXPECT_EQ(a.flash.blinkOn, b.flash.blinkOn);
  EXPECT_EQ(a.events.slam, b.events.slam);
  EXPECT_EQ(a.events.wordsFound, b.events.wordsFound);
  EXPECT_EQ(a.cascadeFound, b.cascadeFound);
  EXPECT_EQ(a.pace.moveSpeed, b.pace.moveSpeed);
  EXPECT_EQ(a.pace.entrySpeed, b.pace.entrySpeed);
  EXPECT_EQ(a.pace.fallInterval, b.pace.fallInterval);
  EXPECT_EQ(a.foundWords, b.foundWords);
}

// Puts the lowest byte first: E1 10 00 00 gives 0x10E1 = 4321. The top byte is cast before its
// shift, because a byte of 128 or more would otherwise run into the sign bit of an int. Four bytes
// must be present from at onwards.
uint32_t U32At(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// The reverse of U32At: 100000 = 0x186A0 becomes A0 86 01 00. Negative fields are passed as their
// unsigned pattern, so 0xFFFFFFFB stands for -5.
std::vector<uint8_t> LE32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}
// Copies the bit pattern instead of converting the number: 2.0f is 0x40000000 and becomes 00 00 00
// 40. This also lets NaN and infinity be written into a file.
std::vector<uint8_t> Float(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return LE32(bits);
}

TEST_F(SaveTest, AGameWithoutWordsIsExactly12312BytesAtFixedOffsets) {
  MakeGameInProgress();
  // Each found word would add 4 bytes of length plus its letters, so the size is fixed only for an
  // empty list.
  grid->foundWords.clear();
  const std::vector<uint8_t> bytes = BuildSaveData(4, false, *grid);
  ASSERT_EQ(bytes.size(), 12312u);
  EXPECT_EQ(U32At(bytes, 0), 0u);  // marker
  EXPECT_EQ(U32At(bytes, 4), 4u);  // level
  EXPECT_EQ(bytes[8], 0);          // Move mode
  // The single mode byte before it puts this field at the odd offset 9, one reason to read the
  // file byte by byte.
  EXPECT_EQ(U32At(bytes, 9), static_cast<uint32_t>(PieceState::Turning));
  EXPECT_EQ(U32At(bytes, 13), 77u);  // reserved
  // A cell's index is row x 9 + column, so (9, 0) is 81. The cells begin at 126 and take 132 bytes
  // each, which puts this one at 126 + 10692 = 10818 and its empty flag at 10942.
  EXPECT_EQ(bytes[126 + 81 * 132 + 124], 0) << "cell 81 (9, 0) is occupied";
  // The faces begin 76 bytes into a cube, after the front face, x, y and 16 matrix floats; each
  // opens with a 4-byte angle, then the tile. Here the tile is 16 + 84 = 100.
  EXPECT_EQ(bytes[126 + 81 * 132 + 76 + 4], 16 + 28 * 3) << "its face 0 tile is q in colour 3";
  EXPECT_EQ(bytes[126 + 72 * 132 + 125], 1) << "cell 72 (8, 0) is marked";
  EXPECT_EQ(U32At(bytes, 126 + 68 * 132 + 128), 272u) << "restY of cell 68 (7, 5)";
  // Level 4 has colourIndex 3, one less than the level.
  EXPECT_EQ(U32At(bytes, 12262), 3u);     // colourIndex
  EXPECT_EQ(U32At(bytes, 12266), 4321u);  // score
  EXPECT_EQ(std::memcmp(&bytes[12271], "abcdefghijklmnop", 16), 0);
  EXPECT_EQ(U32At(bytes, 12291), 2u);  // wordsFoundEvent
  EXPECT_EQ(U32At(bytes, 12308), 0u);  // N
}

TEST_F(SaveTest, RoundTripRestoresEveryStoredField) {
  MakeGameInProgress();
  const std::vector<uint8_t> bytes = BuildSaveData(4, true, *grid);
  // The words "cat" and "house" add 4 + 3 and 4 + 5 bytes to the 12312, which makes 12328.
  EXPECT_EQ(bytes.size(), 12312u + 4 + 3 + 4 + 5);

  Grid copy(nullptr);
  // Level and mode start at values other than the saved 4 and true, so a read that left them alone
  // would be noticed.
  int32_t level = 0;
  bool rotate = false;
  std::string error;
  ASSERT_TRUE(ReadSaveData(bytes.data(), bytes.size(), level, rotate, copy, &error)) << error;
  EXPECT_EQ(level, 4);
  EXPECT_TRUE(rotate);
  ExpectSameBoard(*grid, copy);
  // What resuming leaves beyond the stored fields: no spawn to react to, a
  // fresh fall clock, the move direction of a spawn.
  EXPECT_EQ(copy.events.cubeSpawned, 0);
  EXPECT_EQ(copy.move.direction, MoveDirection::Down);
  EXPECT_EQ(copy.fallClock.start, copy.Now());
}

TEST_F(SaveTest, SixteenWordsKeepTheirOrderAndASeventeenthDropsTheOldest) {
  UseWords({"dog"});
  for (int i = 0; i < 16; ++i) grid->foundWords.push_back(std::string("word") + static_cast<char>('a' + i));
  const std::vector<uint8_t> bytes = BuildSaveData(1, true, *grid);
  Grid copy(nullptr);
  // The copy is a separate grid and gets the word list loaded by hand, so that the scan below can
  // recognise "dog".
  const std::vector<uint8_t> dictionary = dictionarywriter::BuildDictionaryFile({"dog"});
  ASSERT_TRUE(copy.GetDictionary().LoadFromMemory(dictionary.data(), dictionary.size()));
  int32_t level;
  bool rotate;
  ASSERT_TRUE(ReadSaveData(bytes.data(), bytes.size(), level, rotate, copy));
  EXPECT_EQ(copy.foundWords, grid->foundWords);
  // The fixture's helpers work on grid, so the copy takes its place for a moment. It lives on the
  // stack and must never be deleted by the pointer: the real board is released first and kept in
  // saved.
  Grid* saved = grid.release();
  grid.reset(&copy);
  PlaceLine(9, 0, 0, 1, "dog");
  // EXPECT, not ASSERT: an early return here would leave grid owning the stack object, and saved
  // would never be handed back.
  EXPECT_TRUE(copy.ScanWords(0, 9, 1));
  (void)grid.release();
  // Comes after the release above; resetting straight away would delete the copy.
  grid.reset(saved);
  // "dog" is the seventeenth word, so "worda" falls out at the front and the list stays at 16.
  ASSERT_EQ(copy.foundWords.size(), 16u);
  EXPECT_EQ(copy.foundWords.front(), "wordb");
  EXPECT_EQ(copy.foundWords.back(), "dog");
}

TEST_F(SaveTest, ASaveDuringFlashingResumesFadingAndRemovesTheWord) {
  UseWords({"cat"});
  PlaceLine(9, 0, 0, 1, "ca");
  PutFallingCube(9, 2, 't');
  // A step just over 1.5 seconds, level 1's fall interval of 1500, makes the cube in the bottom
  // row land and complete "cat" in one update.
  grid->Update(1.501f);
  ASSERT_EQ(grid->pieceState, PieceState::Flashing);
  const std::vector<uint8_t> bytes = BuildSaveData(1, true, *grid);

  // Empties the board, so the three marked cells counted below can only have come from the save.
  grid->StartLevel(2);
  int32_t level;
  bool rotate;
  ASSERT_TRUE(ReadSaveData(bytes.data(), bytes.size(), level, rotate, *grid));
  EXPECT_EQ(MarkedCount(), 3);
  ASSERT_TRUE(StepUntil(300, [&] { return grid->pieceState == PieceState::AwaitingCube; }));
  EXPECT_EQ(MarkedCount(), 0);
  for (int c = 0; c < 3; ++c) EXPECT_TRUE(grid->CellAt(9, c).empty);
}

// The file keeps no move direction: a save taken while the cube slides
// sideways resumes the slide to the same cell, and the game goes on from there.
TEST_F(SaveTest, ASaveDuringASidewaysMoveFinishesTheMoveOnResuming) {
  for (MoveDirection direction : {MoveDirection::Left, MoveDirection::Right}) {
    // From the middle of column 4 at 144, one cell to the left is 3 x 32 + 16 = 112 and one to the
    // right is 5 x 32 + 16 = 176.
    const float target = direction == MoveDirection::Left ? 112.0f : 176.0f;
    SCOPED_TRACE(direction == MoveDirection::Left ? "left" : "right");
    grid->StartLevel(1);
    ASSERT_TRUE(grid->SpawnCube());
    ASSERT_TRUE(StepUntil(100, [&] { return grid->pieceState == PieceState::Idle; }));
    ASSERT_TRUE(grid->TryMove(direction));
    grid->Update(0.016f);
    ASSERT_EQ(grid->pieceState, PieceState::Moving);
    // The cube must be strictly between the two cells; a save at either end would not test a slide
    // under way.
    ASSERT_NE(grid->currentCube.x, 144.0f);
    ASSERT_NE(grid->currentCube.x, target);
    const std::vector<uint8_t> bytes = BuildSaveData(1, false, *grid);

    // Clears the slide from the board, so that only the file can bring it back.
    grid->StartLevel(1);
    int32_t level;
    bool rotate;
    ASSERT_TRUE(ReadSaveData(bytes.data(), bytes.size(), level, rotate, *grid));
    ASSERT_TRUE(StepUntil(100, [&] { return grid->pieceState == PieceState::Idle; }));
    // Reached from both sides, which a fixed direction after loading could not do: the way to go
    // has to follow from the cube's place and its target.
    EXPECT_EQ(grid->currentCube.x, target);
    // Then it falls and lands in its new column as usual.
    ASSERT_TRUE(StepUntil(3000, [&] { return grid->pieceState == PieceState::AwaitingCube; }));
    // The division drops the half cell: 112 / 32 = 3.5 gives column 3, and 176 / 32 = 5.5 gives
    // column 5.
    EXPECT_FALSE(grid->CellAt(9, static_cast<int>(target) / 32).empty);
    const std::vector<uint8_t> next = BuildSaveData(1, false, *grid);
    EXPECT_TRUE(IsResumableSaveData(next.data(), next.size()));
  }
}

// Each damaged file is refused, and the board it was read into is exactly as before.
TEST_F(SaveTest, DamagedFilesAreRefusedAndLeaveTheBoardUntouched) {
  MakeGameInProgress();
  const std::vector<uint8_t> good = BuildSaveData(4, true, *grid);
  // The 90 cells end at 126 + 90 x 132 = 12006, where the falling cube begins. A cube takes 124
  // bytes, so the preview cube follows at 12130. The word count is at 12308.
  const size_t cell0 = 126, cube = 12006, next = 12130, words = 12308;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Keeps the first n bytes of the sound save; n must not exceed its length.
  auto truncated = [&](size_t n) {
    return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
  };
  // Keeps everything before the word count and appends the parts as they are. A list is therefore
  // spelled out as its count, then a length and the letters for each word, and count and contents
  // can be made to disagree.
  auto withWords = [&](const std::vector<std::vector<uint8_t>>& parts) {
    std::vector<uint8_t> b = truncated(words);
    for (const auto& p : parts) b.insert(b.end(), p.begin(), p.end());
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<uint8_t> wordCat = {'c', 'a', 't'};
  // Most cases spoil one field of a sound save, so the refusal comes from the field they name. The
  // slot at 17 depends on the piece state, which is why two cases set the state as well: in state
  // 1 it is tested as the turn's progress, in state 2 as the move's target x. Tile 168 = 6 x 28 is
  // the first past the six colours, while 26 is inside a row but no English letter.
  const Case cases[] = {
      {"empty file", {}},
      {"shorter than the header", truncated(3)},
      {"header only", truncated(9)},
      {"ends inside the cells", truncated(5000)},
      {"ends before the word count", truncated(words + 2)},
      {"ends inside a word", truncated(good.size() - 1)},
      {"bytes after the end",
       [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"marker not 0", With(good, 0, LE32(1))},
      {"marker high byte", With(good, 3, {0x80})},
      {"level 0", With(good, 4, LE32(0))},
      {"level 7", With(good, 4, LE32(7))},
      {"control mode 2", With(good, 8, {2})},
      {"piece state 7", With(good, 9, LE32(7))},
      {"piece state -1", With(good, 9, LE32(0xFFFFFFFFu))},
      {"preview axis 2", With(good, 125, {2})},
      {"NaN move target", With(good, 17, Float(nan))},
      {"infinite quaternion", With(good, 25, Float(inf))},
      // Orientations are rotations: a huge or a zero quaternion is none.
      {"turn with a component of 1e20", With(good, 25, Float(1e20f))},
      {"turn target twice too long", With(good, 57 + 12, Float(2.0f))},
      {"zero preview orientation", With(good, 105, std::vector<uint8_t>(16, 0))},
      {"NaN preview progress", With(good, 121, Float(nan))},
      // Spins only move forward: a negative progress swings the cube ever further.
      {"negative preview progress", With(good, 121, Float(-13041.7f))},
      {"negative turn progress", With(With(good, 9, LE32(1)), 17, Float(-0.5f))},
      {"cell front face 6", With(good, cell0, LE32(6))},
      {"cell front face -1", With(good, cell0, LE32(0xFFFFFFFFu))},
      {"NaN in a cell's orientation", With(good, cell0 + 12, Float(nan))},
      {"tile 168", With(good, cell0 + 76 + 4, {168})},
      {"tile of no letter (26)", With(good, cell0 + 76 + 4, {26})},
      {"colour 6", With(good, cell0 + 76 + 5, {6})},
      {"empty flag 2", With(good, cell0 + 124, {2})},
      {"marked flag 2", With(good, cell0 + 125, {2})},
      {"falling flag 255", With(good, cell0 + 126, {255})},
      {"restY far below the well", With(good, cell0 + 128, LE32(100000))},
      {"falling cube outside the well", With(good, cube + 4, Float(5000.0f))},
      {"falling cube above the well", With(good, cube + 8, Float(-40.0f))},
      {"falling cube front face 9", With(good, cube, LE32(9))},
      // Moves go sideways or down: a slanting one would slide on forever.
      {"slanting move", With(With(With(good, 9, LE32(2)), 17, Float(176.0f)), 21, Float(48.0f))},
      {"preview tile 200", With(good, next + 76 + 4, {200})},
      {"currentFront 6", With(good, 12254, LE32(6))},
      {"nextFront -1", With(good, 12258, LE32(0xFFFFFFFFu))},
      {"colourIndex 6", With(good, 12262, LE32(6))},
      {"colourIndex -1", With(good, 12262, LE32(0xFFFFFFFFu))},
      {"levelComplete 2", With(good, 12270, {2})},
      {"negative words event", With(good, 12291, LE32(0xFFFFFFFFu))},
      {"zero move speed", With(good, 12296, Float(0.0f))},
      {"NaN fall interval", With(good, 12304, Float(nan))},
      {"word count 17", withWords({LE32(17)})},
      {"word count -1", withWords({LE32(0xFFFFFFFFu)})},
      {"word count 2, one word", withWords({LE32(2), LE32(3), wordCat})},
      {"word length 0", withWords({LE32(1), LE32(0)})},
      {"word length 33", withWords({LE32(1), LE32(33), std::vector<uint8_t>(33, 'a')})},
      {"word length -5", withWords({LE32(1), LE32(0xFFFFFFFBu)})},
      {"capital letter", withWords({LE32(1), LE32(3), {'C', 'a', 't'}})},
      {"zero byte in a word", withWords({LE32(1), LE32(3), {'c', 0, 't'}})},
      {"the same word twice", withWords({LE32(2), LE32(3), wordCat, LE32(3), wordCat})},
  };
  // The table's edits hit the fields they name in a sound file.
  ASSERT_TRUE(IsResumableSaveData(good.data(), good.size()));
  // The longest allowed word, 32 letters, is accepted. This shows that withWords builds sound
  // files and that the 33-letter case fails for its length alone. The size is 12308 + 4 + 4 + 32 =
  // 12348.
  ASSERT_TRUE(IsResumableSaveData(withWords({LE32(1), LE32(32), std::vector<uint8_t>(32, 'z')}).data(),
                                  words + 4 + 4 + 32));

  const std::vector<uint8_t> before = BuildSaveData(4, true, *grid);
  const PieceState state = grid->pieceState;
  for (const Case& c : cases) {
    // 99 is no level, so finding it afterwards shows that a refused file does not write to the
    // caller's variable either.
    int32_t level = 99;
    bool rotate = false;
    std::string error;
    EXPECT_FALSE(IsResumableSaveData(c.bytes.data(), c.bytes.size())) << c.what;
    // Reads into the live board, not a fresh grid, so that a partial load would have something to
    // spoil.
    EXPECT_FALSE(ReadSaveData(c.bytes.data(), c.bytes.size(), level, rotate, *grid, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(level, 99) << c.what;
    EXPECT_EQ(grid->pieceState, state) << c.what;
    // ASSERT stops at the first case that alters the board, since every later comparison would
    // fail along with it.
    ASSERT_EQ(BuildSaveData(4, true, *grid), before) << c.what << " changed the board";
  }
}

TEST_F(SaveTest, ReadStateReadsOneBlockAndRefusesAShortOne) {
  MakeGameInProgress();
  std::vector<uint8_t> block;
  grid->WriteState(block);
  // The block is the file without its 9-byte header of marker, level and mode: 12312 - 9 = 12303,
  // plus 16 bytes for the two words.
  EXPECT_EQ(block.size(), 12303u + 4 + 3 + 4 + 5);
  Grid copy(nullptr);
  size_t offset = 0;
  ASSERT_TRUE(copy.ReadState(block.data(), block.size(), offset));
  EXPECT_EQ(offset, block.size());
  EXPECT_EQ(copy.score, 4321u);
  offset = 0;
  copy.score = 5;
  // Only the last letter of "house" is missing. The score lies well before it, so its staying at 5
  // shows that nothing is taken over until the whole block has proved sound.
  EXPECT_FALSE(copy.ReadState(block.data(), block.size() - 1, offset));
  EXPECT_EQ(offset, 0u);
  EXPECT_EQ(copy.score, 5u);
}

TEST_F(SaveTest, FilesAreReplacedWholeAndTestedBeforeResuming) {
  ScratchFolder folder;
  const std::string path = folder.path + "/save.dat";
  MakeGameInProgress();
  EXPECT_FALSE(HasResumableSave(path));
  ASSERT_TRUE(WriteSaveFile(path, 4, false, *grid));
  EXPECT_TRUE(HasResumableSave(path));
  // Only the save itself is left in the folder: the temporary was renamed.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
  EXPECT_EQ(std::filesystem::file_size(path), 12312u + 4 + 3 + 4 + 5);

  Grid copy(nullptr);
  int32_t level = 0;
  bool rotate = true;
  ASSERT_TRUE(ReadSaveFile(path, level, rotate, copy));
  EXPECT_EQ(level, 4);
  EXPECT_FALSE(rotate);
  EXPECT_EQ(copy.score, 4321u);

  // A file cut short (fewer bytes than the marker) is no saved game.
  folder.Write("save.dat", std::string(3, '\0'));
  EXPECT_FALSE(HasResumableSave(path));
  EXPECT_FALSE(ReadSaveFile(path, level, rotate, copy));
  // The folder "missing" does not exist, so the write has to report failure through its result.
  EXPECT_FALSE(WriteSaveFile(folder.path + "/missing/save.dat", 1, true, *grid));
}

// A save keeps the letters after z in the same layout, and only a board of a
// language that has them takes it back.
TEST_F(SaveTest, ASaveWithTheLettersAfterZResumesOnlyInItsLanguage) {
  // The brace is 'a' + 26, the letter after z, and takes one byte like any other; "a{o" therefore
  // adds only 4 + 3 bytes to the file.
  UseLanguage("es", {"a{o"});
  Place(9, 0, '{', 3);
  grid->currentCube = CubeShowing('{', 5);
  grid->foundWords = {"a{o"};
  const std::vector<uint8_t> bytes = BuildSaveData(4, true, *grid);
  EXPECT_EQ(bytes.size(), kSaveSizeWithoutWords + 4 + 3);
  // The last argument is the number of letters the language has: 27 admits letter 26, while the
  // call without it refuses the same bytes.
  EXPECT_TRUE(IsResumableSaveData(bytes.data(), bytes.size(), 27));
  EXPECT_FALSE(IsResumableSaveData(bytes.data(), bytes.size())) << "English has no letter 26";

  Grid english(nullptr);
  int32_t level = 0;
  bool rotate = false;
  std::string error;
  EXPECT_FALSE(ReadSaveData(bytes.data(), bytes.size(), level, rotate, english, &error));
  EXPECT_EQ(error, "saved game holds a bad cube");

  Grid spanish(nullptr);
  // The language has to be set before reading, because the letters in the file are checked against
  // the receiving grid's own; the English grid above refuses these bytes.
  spanish.UseLanguageOf(*grid);
  ASSERT_TRUE(ReadSaveData(bytes.data(), bytes.size(), level, rotate, spanish, &error)) << error;
  ExpectSameBoard(*grid, spanish);
  EXPECT_EQ(spanish.CellAt(9, 0).cube.FrontLetter(), '{');
  EXPECT_EQ(spanish.foundWords.front(), "a{o");
}

}  // namespace
