// SPDX-License-Identifier: GPL-3.0-or-later
// Letters and colours of new cubes, level start and bringing in a cube.
#include <algorithm>
#include <set>

#include "boardFixture.h"

namespace {

using ModelTest = BoardTest;

// Checks how new cubes get their letters and colours, and how a board is started, emptied and
// supplied with cubes. The tests call the cube or the fixture's grid directly, with no time steps
// between, and then compare public fields. LetterOf takes the colour back out of a tile, so tile
// 60 = 2 x 28 + 4 is letter 4, an e, in colour 2.
int LetterOf(const CubeFace& face) { return face.tile % 28; }

TEST_F(ModelTest, ChooseLettersGivesSixDistinctLettersColouredByLevel) {
  for (int colourIndex = 0; colourIndex < 6; ++colourIndex) {
    for (int n = 0; n < 300; ++n) {
      LetterCube cube;
      cube.ChooseLetters(colourIndex);
      std::set<int> letters;
      for (int i = 0; i < 6; ++i) {
        const CubeFace& face = cube.faces[i];
        // With colourIndex 2 the faces carry colours 0, 1, 2, 2, 2, 2: a cube never shows a colour
        // above its level's.
        ASSERT_EQ(face.colour, std::min(i, colourIndex));
        ASSERT_LT(LetterOf(face), 26);
        // tile = letter + 28 * colour: on level 6 face i carries colour i.
        ASSERT_EQ(face.tile, LetterOf(face) + 28 * face.colour);
        ASSERT_EQ(face.letterAngle, 0.0f);
        letters.insert(LetterOf(face));
      }
      ASSERT_EQ(letters.size(), 6u) << "a cube repeats a letter";
    }
  }
}

TEST_F(ModelTest, LettersFollowTheirWeights) {
  int counts[26] = {};
  for (int n = 0; n < 3000; ++n) {
    LetterCube cube;
    cube.ChooseLetters(0);
    for (const CubeFace& face : cube.faces) ++counts[LetterOf(face)];
  }
  EXPECT_EQ(std::max_element(counts, counts + 26) - counts, 'e' - 'a');
  // Starts above any possible count (3000 cubes give 18000 letters), so the first weight over 1
  // replaces it. The four rare letters must stay below every letter of such a weight.
  int rarestOther = 1 << 30;
  for (int k = 0; k < 26; ++k)
    if (kLetterWeights[k] > 1) rarestOther = std::min(rarestOther, counts[k]);
  for (char rare : {'j', 'q', 'x', 'z'}) EXPECT_LT(counts[rare - 'a'], rarestOther) << rare;
}

TEST_F(ModelTest, TheSameSeedDealsTheSameLetters) {
  auto deal = [](uint32_t seed) {
    Grid::SeedRandom(seed);
    LetterCube cube;
    cube.ChooseLetters(5);
    std::vector<int> tiles;
    for (const CubeFace& face : cube.faces) tiles.push_back(face.tile);
    return tiles;
  };
  EXPECT_EQ(deal(77), deal(77));
  EXPECT_NE(deal(77), deal(78));
}

TEST_F(ModelTest, StartLevelSetsPaceAndCarriesTheScore) {
  struct Case {
    int level;
    uint32_t before, after;
    float moveSpeed, entrySpeed, fallInterval;
  };
  // Each level above 1 adds 25 to the move speed and 50 to the entry speed and takes 200 off the
  // fall interval: level 3 gives 1025, 600 and 1100. Levels 3 and 6 also add 25 points to the
  // score carried in.
  const Case cases[] = {
      {1, 740, 0, 975, 500, 1500},
      {3, 740, 765, 1025, 600, 1100},
      {6, 0, 25, 1100, 750, 500},
      // Level 0 only empties the board before a game; it runs at level 1's pace.
      {0, 740, 0, 975, 500, 1500},
  };
  // One grid serves all cases, so stale values are planted before each start; a field StartLevel
  // skipped would still show them.
  for (const Case& c : cases) {
    grid->score = c.before;
    grid->pace.moveSpeed = 1234;
    Place(5, 5, 'a');
    grid->levelComplete = grid->gameOver = 1;
    grid->events.cubeSpawned = 1;
    grid->StartLevel(c.level);
    SCOPED_TRACE(c.level);
    EXPECT_EQ(grid->score, c.after);
    EXPECT_EQ(grid->pace.moveSpeed, c.moveSpeed);
    EXPECT_EQ(grid->pace.entrySpeed, c.entrySpeed);
    EXPECT_EQ(grid->pace.fallInterval, c.fallInterval);
    EXPECT_EQ(grid->colourIndex, std::max(c.level, 1) - 1);
    EXPECT_TRUE(grid->CellAt(5, 5).empty);
    EXPECT_EQ(grid->levelComplete, 0);
    EXPECT_EQ(grid->gameOver, 0);
    EXPECT_EQ(grid->events.cubeSpawned, 0);
    EXPECT_EQ(grid->firstCube, 1);
  }
}

TEST_F(ModelTest, ResetEmptiesTheWellButKeepsFoundWords) {
  grid->foundWords = {"cat", "dog"};
  Place(9, 0, 'a');
  grid->CellAt(9, 0).marked = 1;
  grid->score = 99;
  grid->Reset();
  EXPECT_EQ(grid->foundWords, (std::deque<std::string>{"cat", "dog"}));
  EXPECT_TRUE(grid->CellAt(9, 0).empty);
  EXPECT_FALSE(grid->CellAt(9, 0).marked);
  EXPECT_EQ(grid->score, 0u);
  EXPECT_EQ(grid->previewTurn.progress, 1.0f);
}

TEST_F(ModelTest, SpawnCubeDealsBothCubesFirstThenPassesThePreviewOn) {
  ASSERT_TRUE(grid->SpawnCube());
  EXPECT_EQ(grid->pieceState, PieceState::Entering);
  // Cells are 32 units wide: 144 = 4 x 32 + 16 is the middle of column 4, -16 lies half a cell
  // above the well, and the target 16 is the middle of row 0.
  EXPECT_EQ(grid->currentCube.x, 144.0f);
  EXPECT_EQ(grid->currentCube.y, -16.0f);
  EXPECT_EQ(grid->nextCube.y, -64.0f);
  EXPECT_EQ(grid->move.targetX, 144.0f);
  EXPECT_EQ(grid->move.targetY, 16.0f);
  EXPECT_EQ(grid->move.direction, MoveDirection::Down);
  EXPECT_EQ(grid->events.cubeSpawned, 1);
  EXPECT_EQ(grid->firstCube, 0);

  // A copy, because the second spawn deals new letters into nextCube.
  LetterCube preview = grid->nextCube;
  grid->events.cubeSpawned = 0;
  // The preview has turned down once: the next falling cube keeps that turn.
  grid->previewTurn.from = TurnQuaternion(TurnKind::TurnDown);
  ASSERT_TRUE(grid->SpawnCube());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(grid->currentCube.faces[i].tile, preview.faces[i].tile);
  EXPECT_EQ(grid->turn.from.x, TurnQuaternion(TurnKind::TurnDown).x);
  EXPECT_EQ(FrontFaceOf(grid->currentCube.orientation), 4);
  // One differing face is enough, as single tiles may match by chance.
  bool newLetters = false;
  for (int i = 0; i < 6; ++i) newLetters |= grid->nextCube.faces[i].tile != preview.faces[i].tile;
  EXPECT_TRUE(newLetters);
  EXPECT_EQ(grid->previewTurn.from.w, 1.0f);
  EXPECT_EQ(grid->events.cubeSpawned, 1);
}

TEST_F(ModelTest, SpawnCubeOnAnOccupiedEntryChangesNothing) {
  ASSERT_TRUE(grid->SpawnCube());
  grid->pieceState = PieceState::AwaitingCube;
  grid->events.cubeSpawned = 0;
  Place(0, 4, 'z');
  // The save bytes stand for the whole stored board; the move direction and the spawn event are
  // not in them and are compared separately.
  const std::vector<uint8_t> before = BuildSaveData(1, true, *grid);
  const MoveDirection direction = grid->move.direction = MoveDirection::NoMove;
  EXPECT_FALSE(grid->SpawnCube());
  EXPECT_EQ(BuildSaveData(1, true, *grid), before);
  EXPECT_EQ(grid->events.cubeSpawned, 0);
  EXPECT_EQ(grid->move.direction, direction);
}

}  // namespace
