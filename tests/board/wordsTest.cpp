// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the lines through a cube, scoring, the found-word list, removal and
// the cascade of the cubes above.
#include <cstdlib>
#include <new>

#include "boardFixture.h"

// Counts heap allocations so a test can show the word search makes none.
// GCC takes the replaced operators, once inlined, for a malloc/delete mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static int allocations = 0;
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The nothrow form too, so every single object in this program comes from
// malloc and goes back with free (AddressSanitizer checks the pairing).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using WordsTest = BoardTest;

// c a t along row 9 and d o g down column 3 above (9, 3), where an s lands.
class WorkedExample : public BoardTest {
 protected:
  void Land(int level) {
    UseWords({"cat", "cats", "dog"});
    grid->StartLevel(level);
    grid->score = 0;
    PlaceLine(9, 0, 0, 1, "cat");
    PlaceLine(6, 3, 1, 0, "dog");
    PutFallingCube(9, 3, 's');
    grid->Update(1.501f);
  }
};

TEST_F(WorkedExample, CatsAndDogOnLevelOne) {
  Land(1);
  // cats 18 points once, dog 20 points twice.
  EXPECT_EQ(grid->score, 58u);
  EXPECT_EQ(grid->events.wordsFound, 2);
  EXPECT_EQ(speaker.spoken, std::vector<std::string>{"cats!, dog!"});
  EXPECT_EQ(MarkedCount(), 7);
  EXPECT_FALSE(grid->CellAt(8, 3).marked == 0);
  EXPECT_EQ(grid->pieceState, PieceState::Flashing);
  EXPECT_EQ(grid->foundWords, (std::deque<std::string>{"cats", "dog"}));
  ASSERT_EQ(grid->gameWords.size(), 2u);
  EXPECT_EQ(grid->gameWords[0].word, "cats");
  EXPECT_EQ(grid->gameWords[0].points, 18u);
  EXPECT_EQ(grid->gameWords[1].word, "dog");
  EXPECT_EQ(grid->gameWords[1].points, 40u);
}

TEST_F(WorkedExample, LevelThreeDoublesThePoints) {
  Land(3);
  EXPECT_EQ(grid->score, 116u);
}

TEST_F(WordsTest, FourWordsAreRankedByLengthThenLineOrder) {
  UseWords({"cat", "house", "tree", "relax"});
  // Through (5, 4) showing x: row c a t x, column h o u s e x, falling
  // diagonal t r e e x, rising diagonal r e l a x.
  Place(5, 4, 'x');
  PlaceLine(5, 1, 0, 1, "cat");
  PlaceLine(0, 4, 1, 0, "house");
  PlaceLine(1, 0, 1, 1, "tree");
  PlaceLine(9, 0, -1, 1, "rela");
  EXPECT_TRUE(grid->ScanWords(4, 5, 7));
  // house 23 x1, relax 24 x2, tree 11 x3, cat 16 x4.
  EXPECT_EQ(grid->score, 23u + 2 * 24 + 3 * 11 + 4 * 16);
  EXPECT_EQ(grid->events.wordsFound, 4);
  EXPECT_EQ(speaker.spoken, std::vector<std::string>{"cat!, house!, tree!, relax!"});
  // The game's list keeps the order found and what each word added.
  std::vector<std::pair<std::string, uint32_t>> words;
  for (const GameWord& w : grid->gameWords) words.emplace_back(w.word, w.points);
  EXPECT_EQ(words, (std::vector<std::pair<std::string, uint32_t>>{
                       {"cat", 64}, {"house", 23}, {"tree", 33}, {"relax", 48}}));
}

TEST_F(WordsTest, DirectionBitsChooseTheLines) {
  UseWords({"cat", "dog"});
  PlaceLine(9, 0, 0, 1, "cat");
  PlaceLine(7, 2, 1, 0, "do");  // d o t down column 2, sharing the t
  struct Case {
    int directions;
    uint32_t score;
  };
  // cat 16, dot is not a word: only the row scores, and only when asked.
  for (const Case& c : {Case{1, 16}, Case{2, 0}, Case{4, 0}, Case{7, 16}}) {
    grid->score = 0;
    grid->foundWords.clear();
    EXPECT_EQ(grid->ScanWords(2, 9, c.directions), c.score != 0) << c.directions;
    EXPECT_EQ(grid->score, c.score) << c.directions;
  }
}

TEST_F(WordsTest, TheWordNeedNotContainTheLandedCube) {
  UseWords({"cat"});
  PlaceLine(9, 0, 0, 1, "xcatx");
  EXPECT_TRUE(grid->ScanWords(4, 9, 7));
  EXPECT_EQ(grid->score, 16u);
  EXPECT_EQ(grid->CellAt(9, 0).marked, 0);
  EXPECT_EQ(grid->CellAt(9, 4).marked, 0);
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(grid->CellAt(9, c).marked, 1);
}

TEST_F(WordsTest, RisingDiagonalIsReadUpToRowZero) {
  UseWords({"tree"});
  PlaceLine(3, 0, -1, 1, "tree");  // the last e sits in row 0
  EXPECT_TRUE(grid->ScanWords(0, 3, Grid::kDiagonalBit));
  EXPECT_EQ(grid->CellAt(0, 3).marked, 1);
}

TEST_F(WordsTest, ShortRunsAndKnownWordsScoreNothing) {
  UseWords({"cat", "at"});
  PlaceLine(9, 0, 0, 1, "at");
  EXPECT_FALSE(grid->ScanWords(1, 9, 7));
  PlaceLine(9, 0, 0, 1, "cat");
  grid->foundWords = {"cat"};
  EXPECT_FALSE(grid->ScanWords(1, 9, 7));
  EXPECT_EQ(grid->score, 0u);
  EXPECT_EQ(MarkedCount(), 0);
  EXPECT_TRUE(speaker.spoken.empty());
}

TEST_F(WordsTest, ScanningWithoutANewWordAllocatesNothing) {
  UseWords({"cat", "planet"});
  grid->foundWords = {"cat"};
  PlaceLine(9, 0, 0, 1, "xcatxqqqq");  // a known word
  PlaceLine(0, 4, 1, 0, "qzqzqzqzq");  // ten letters, no word at all
  PlaceLine(0, 0, 1, 1, "qqqqqqqqq");
  const int before = allocations;
  EXPECT_FALSE(grid->ScanWords(4, 9, 7));
  EXPECT_FALSE(grid->ScanWords(4, 4, 7));
  EXPECT_EQ(allocations - before, 0);
}

TEST_F(WordsTest, TheSeventeenthWordDropsTheOldestWhichCanScoreAgain) {
  UseWords({"cat", "dog"});
  grid->foundWords = {"cat"};
  for (int i = 1; i < 16; ++i) grid->foundWords.push_back("w" + std::string(1, static_cast<char>('a' + i)));
  PlaceLine(9, 0, 0, 1, "dog");
  EXPECT_TRUE(grid->ScanWords(0, 9, 1));
  ASSERT_EQ(grid->foundWords.size(), 16u);
  EXPECT_EQ(grid->foundWords.front(), "wb");
  EXPECT_EQ(grid->foundWords.back(), "dog");
  PlaceLine(9, 0, 0, 1, "cat");
  grid->score = 0;
  EXPECT_TRUE(grid->ScanWords(0, 9, 1));
  EXPECT_EQ(grid->score, 16u);
  EXPECT_EQ(grid->foundWords.back(), "cat");
  // The last sixteen drop words; the game's list keeps them all.
  ASSERT_EQ(grid->gameWords.size(), 2u);
  EXPECT_EQ(grid->gameWords[0].word, "dog");
  EXPECT_EQ(grid->gameWords[1].word, "cat");
}

TEST_F(WordsTest, GoalWordNeedsSixCubesOfTheLevelColour) {
  UseWords({"planet"});
  struct Case {
    int level;
    int cubesInColour;
    bool complete;
  };
  const Case cases[] = {{1, 6, true}, {6, 6, true}, {6, 5, false}, {3, 0, false}};
  for (const Case& c : cases) {
    grid->StartLevel(c.level);
    grid->foundWords.clear();
    const char* word = "planet";
    for (int k = 0; k < 6; ++k) Place(9, k, word[k], k < c.cubesInColour ? grid->colourIndex : 0);
    grid->ScanWords(0, 9, 1);
    EXPECT_EQ(grid->levelComplete, c.complete ? 1 : 0) << "level " << c.level << ", " << c.cubesInColour;
  }
}

TEST_F(WordsTest, CollapseDropsAStackOverAGapAndReadsItAgain) {
  UseWords({"dogs"});
  // d o g stacked in rows 4..6 of column 0, a gap of two, s at the bottom.
  PlaceLine(4, 0, 1, 0, "dog");
  Place(9, 0, 's');
  EXPECT_TRUE(grid->Collapse(true));
  const char* letters = "dogs";
  for (int r = 6; r <= 8; ++r) {
    const Cell& cell = grid->CellAt(r, 0);
    EXPECT_FALSE(cell.empty);
    EXPECT_EQ(cell.falling, 1);
    EXPECT_EQ(cell.restY, static_cast<uint32_t>(32 * r + 16));
    EXPECT_EQ(cell.cube.y, 32.0f * (r - 2) + 16) << "the cube starts from where it was";
    EXPECT_EQ(cell.cube.FrontLetter(), letters[r - 6]);
    EXPECT_EQ(cell.marked, 1);
  }
  for (int r = 0; r < 6; ++r) EXPECT_TRUE(grid->CellAt(r, 0).empty);
  EXPECT_EQ(grid->CellAt(9, 0).falling, 0);
}

TEST_F(WordsTest, CubesInTheBottomTwoRowsOfAFallenColumnAreReadOnlyAlongTheirRow) {
  UseWords({"cat"});
  struct Case {
    int restRow;
    bool found;
  };
  for (const Case& c : {Case{7, true}, Case{8, false}}) {
    grid->Reset();
    grid->foundWords.clear();
    // A c drops from row 2 onto a stack of z reaching row restRow + 1; a t,
    // each resting on z, climb up and right from where it comes to rest.
    for (int r = c.restRow + 1; r < 10; ++r) Place(r, 0, 'z');
    Place(2, 0, 'c');
    PlaceLine(c.restRow - 1, 1, -1, 1, "at");
    for (int k = 1; k <= 2; ++k)
      for (int r = c.restRow - k + 1; r < 10; ++r) Place(r, k, 'z');
    EXPECT_EQ(grid->Collapse(true), c.found) << "rest row " << c.restRow;
    EXPECT_EQ(grid->CellAt(c.restRow, 0).cube.FrontLetter(), 'c');
  }
}

TEST_F(WordsTest, WordsBlinkFadeAndLeaveTheCubesAboveToSettle) {
  UseWords({"cat"});
  PlaceLine(9, 0, 0, 1, "ca");
  Place(8, 1, 'q');  // rides on the a and drops into its place
  PutFallingCube(9, 2, 't');
  grid->Update(1.501f);
  ASSERT_EQ(grid->pieceState, PieceState::Flashing);
  const uint32_t start = grid->flash.clock.start;
  struct Blink {
    uint32_t ms;
    int on;
  };
  for (const Blink& b : {Blink{0, 1}, Blink{125, 1}, Blink{126, 0}, Blink{249, 0}, Blink{250, 1},
                         Blink{376, 0}, Blink{624, 1}}) {
    grid->Update(static_cast<float>(start + b.ms - grid->Now()) / 1000.0f);
    EXPECT_EQ(grid->flash.blinkOn, b.on) << b.ms << " ms";
    EXPECT_EQ(grid->flash.fading, 0);
  }
  grid->Update(0.001f);  // 625 ms after the landing the fading begins
  EXPECT_EQ(grid->flash.fading, 1);
  EXPECT_LT(grid->flash.fadeAlpha, 1.0f);
  // About 1.33 s of fading, then the word goes and the q drops.
  int frames = 0;
  ASSERT_TRUE(StepUntil(200, [&] {
    ++frames;
    return grid->pieceState != PieceState::Flashing;
  }));
  EXPECT_NEAR(frames * 0.016f, 1.0f / 0.75f, 0.02f);
  EXPECT_EQ(grid->pieceState, PieceState::Settling);
  EXPECT_EQ(grid->events.slam, 1);
  EXPECT_EQ(MarkedCount(), 0);
  EXPECT_TRUE(grid->CellAt(9, 0).empty);
  EXPECT_EQ(grid->CellAt(9, 1).falling, 1);
  ASSERT_TRUE(StepUntil(200, [&] { return grid->pieceState != PieceState::Settling; }));
  EXPECT_EQ(grid->pieceState, PieceState::AwaitingCube);
  EXPECT_EQ(grid->CellAt(9, 1).cube.y, 304.0f);
  EXPECT_EQ(grid->CellAt(9, 1).falling, 0);
}

TEST_F(WordsTest, ACascadeFlashesAgainAfterSettling) {
  UseWords({"cat", "dogs"});
  // Removing c a t lets d o g drop two rows onto the s: a second word.
  PlaceLine(4, 0, 1, 0, "dogc");
  Place(7, 1, 'a');
  Place(8, 2, 'z');
  Place(9, 0, 's');
  PutFallingCube(7, 2, 't');
  fakekit::SetKey(kKeyDown, true);
  grid->Update(0.016f);
  fakekit::ReleaseAllKeys();
  ASSERT_EQ(grid->pieceState, PieceState::Flashing);
  ASSERT_TRUE(StepUntil(400, [&] { return grid->pieceState == PieceState::Settling; }));
  EXPECT_EQ(grid->cascadeFound, 1);
  ASSERT_TRUE(StepUntil(400, [&] { return grid->pieceState != PieceState::Settling; }));
  EXPECT_EQ(grid->pieceState, PieceState::Flashing);
  EXPECT_EQ(grid->foundWords.back(), "dogs");
}

// The letters after z are bytes on the board; the voice gets them in UTF-8,
// and their values come from the language's file.
TEST_F(WordsTest, AnotherLanguagesWordsAreFoundScoredAndSpokenWithTheirOwnLetters) {
  const struct {
    const char* code;
    const char* letters;
    const char* spoken;
  } cases[] = {
      {"es", "a{o", "a\xc3\xb1o!"},
      {"de", "b{r", "b\xc3\xa4r!"},
      {"de", "m|we", "m\xc3\xb6we!"},
      {"de", "t}r", "t\xc3\xbcr!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    UseLanguage(c.code, {c.letters});
    grid->StartLevel(1);
    grid->ClearFoundWords();
    speaker.spoken.clear();
    const std::string word = c.letters;
    PlaceLine(9, 0, 0, 1, word.substr(0, word.size() - 1).c_str());
    PutFallingCube(9, static_cast<int>(word.size()) - 1, word.back());
    grid->Update(1.501f);
    ASSERT_EQ(grid->gameWords.size(), 1u);
    EXPECT_EQ(grid->gameWords[0].word, word);
    int points = 0;
    for (char l : word) points += grid->Letters().values[l - 'a'];
    EXPECT_EQ(grid->score, static_cast<uint32_t>(points));
    EXPECT_EQ(speaker.spoken, std::vector<std::string>{c.spoken});
  }
}

}  // namespace
