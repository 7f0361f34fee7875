// SPDX-License-Identifier: GPL-3.0-or-later
// The board model: tables, construction, level start and bringing in cubes.
#include <algorithm>

#include "board/grid.h"
#include "kit.h"
#include "util/language.h"
#include "util/util.h"

// Deals lettered cubes onto a board and keeps the letters dealt in step with the word list
// searched. StartLevel picks colours and pace and empties the well, then SpawnCube turns the
// preview cube into the falling one and deals a new preview through ChooseLetters. The deals draw
// on one random state shared by all boards and on the board's letters_ table, so a change of
// language shows only in cubes dealt afterwards.
const int kLetterWeights[26] = {8, 3, 4, 5, 10, 2, 3, 3, 7, 1, 3, 6, 4,
                                5, 7, 4, 1, 7,  9, 6, 4, 2, 2, 1, 3, 1};
// The last entry must equal the sum of the weights, because EnglishLetterTable takes it as the
// range of the deal.
const int kLetterRunningTotals[26] = {8,  11, 15, 20, 30, 32, 35, 38,  45,  46,  49,  55,  59,
                                      64, 71, 75, 76, 83, 92, 98, 102, 104, 106, 107, 110, 111};
// Rare letters score more: e has weight 10 and scores 1, q has weight 1 and scores 10.
const int kLetterScores[26] = {4, 8, 7, 7,  1, 9, 8, 8, 3, 10, 9,  5, 8,
                               5, 5, 8, 10, 4, 2, 5, 7, 9, 9,  10, 8, 10};

// From row to row the move speed rises by 25 and the entry speed by 50, while the wait between
// falls drops by 200 ms.
const LevelParameters kLevelParameters[6] = {
    {975.0f, 500.0f, 1500.0f}, {1000.0f, 550.0f, 1300.0f}, {1025.0f, 600.0f, 1100.0f},
    {1050.0f, 650.0f, 900.0f}, {1075.0f, 700.0f, 700.0f},  {1100.0f, 750.0f, 500.0f},
};

namespace {

// Errors name the board as "grid" in the log.
const char* kSource = ".\\src\\grid";

// Column 4 has its centre at 4 * 32 + 16 = 144; row -1 has its centre at -32 + 16 = -16.
constexpr float kSpawnX = 144.0f;          // centre column
constexpr float kPreviewY = -16.0f;        // one row above the well
constexpr float kNextCubeStartY = -64.0f;  // out of sight above the preview spot

// One xorshift generator for all boards: small, fast and the same on every
// platform, so a seeded game deals the same letters everywhere.
uint32_t randomState = 0x9E3779B9u;

}  // namespace

void Grid::SeedRandom(uint32_t seed) {
  // Mix the seed so nearby clock readings give unrelated sequences; never 0.
  seed ^= seed >> 16;
  seed *= 0x7FEB352Du;
  seed ^= seed >> 15;
  seed *= 0x846CA68Bu;
  seed ^= seed >> 16;
  // Zero would stay zero through every xorshift step, and the deal would repeat one letter
  // forever.
  randomState = seed ? seed : 0x9E3779B9u;
}

uint32_t Grid::NextRandom() {
  uint32_t x = randomState;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  randomState = x;
  return x;
}

const LetterTable& EnglishLetterTable() {
  static const LetterTable table = [] {
    LetterTable t;
    for (int i = 0; i < kLatinLetters; ++i) {
      t.weights[i] = kLetterWeights[i];
      t.values[i] = kLetterScores[i];
    }
    t.total = kLetterRunningTotals[kLatinLetters - 1];
    return t;
  }();
  return table;
}

// Needs at least six letters of non-zero weight, or the search for distinct letters never ends.
// The table's total must be the sum of its weights, which keeps the walk below inside the table.
void LetterCube::ChooseLetters(int colourIndex, const LetterTable& table) {
  int letters[6];
  for (int i = 0; i < 6; ++i) {
    // With colourIndex 2 the six faces get colours 0, 1, 2, 2, 2, 2.
    faces[i].colour = static_cast<uint8_t>(std::min(i, colourIndex));
    faces[i].letterAngle = 0.0f;
  }
  int filled = 0;
  while (filled < 6) {
    // The running total passes r at the letter dealt.
    int r = static_cast<int>(Grid::NextRandom() % static_cast<uint32_t>(table.total));
    // In English r = 9 passes a (weight 8), leaving 1, which is below b's weight 3, so b is dealt.
    // A weight of 0 is always stepped over.
    int letter = 0;
    while (table.weights[letter] <= r) r -= table.weights[letter++];
    // A letter already on the cube is drawn again.
    if (std::find(letters, letters + filled, letter) != letters + filled) continue;
    letters[filled++] = letter;
  }
  for (int i = 0; i < 6; ++i) faces[i].tile = static_cast<uint8_t>(TileOf(letters[i], faces[i].colour));
}

Grid::Grid(Speaker* speaker) : owner(speaker) {
  fallClock.Restart(clockMs);
  flash.clock.Restart(fallClock.start);
  Reset();
}

// Leaves the falling cube, the language, colourIndex, pace and the found word lists as they are.
void Grid::Reset() {
  previewTurn.axis = 0;
  pieceState = PieceState::Idle;
  for (Cell& cell : cells) {
    cell.empty = 1;
    cell.marked = 0;
    cell.falling = 0;
    cell.restY = 0;
  }
  previewTurn.from = previewTurn.to = previewTurn.shown = Quaternion{};
  previewTurn.progress = 1.0f;
  nextCube.x = nextCube.y = 0.0f;
  nextCube.orientation = IdentityMatrix();
  gameOver = 0;
  score = 0;
  levelComplete = 0;
  firstCube = 1;
  flash.blinkOn = 0;
  move.velocity = 0.0f;
  flash.fading = 0;
  flash.fadeAlpha = 1.0f;
  RestartFallTimer();
}

// Level 3 gives row 2: colours up to 2 and a fall interval of 1100 ms. Levels above 6 keep the
// last row.
void Grid::StartLevel(int level) {
  const uint32_t carried = score;
  // Level 0 only empties the board before a game; it borrows level 1's pace.
  const int row = std::clamp(level, 1, 6) - 1;
  colourIndex = row;
  pace = kLevelParameters[row];
  Reset();
  // Reset has zeroed the score, hence the copy taken first; 140 points become 165 on entering
  // level 2 or higher, while levels 0 and 1 start from nothing.
  if (level > 1) score = carried + 25;
  RestartFallTimer();
  events.cubeSpawned = 0;
  firstCube = 1;
}

// Returns false with nothing changed when the top centre cell is taken.
bool Grid::SpawnCube() {
  if (!CellAt(0, 4).empty) return false;
  nextFront = 0;
  // The falling cube keeps the orientation the preview cube has reached.
  turn.from = turn.shown = turn.to = previewTurn.from;
  // After a reset no preview cube has been dealt yet, so the first falling cube gets its own
  // letters.
  if (firstCube) {
    RestartFallTimer();
    currentCube.ChooseLetters(colourIndex, letters_);
  } else {
    currentCube = nextCube;
  }
  currentCube.x = kSpawnX;
  currentCube.y = kPreviewY;
  currentCube.orientation = RotationMatrix(turn.from);
  currentFront = nextFront;
  currentCube.AlignLetters(turn.from);

  previewTurn.progress = 1.0f;
  previewTurn.axis = 0;
  previewTurn.from = previewTurn.shown = previewTurn.to = Quaternion{};
  nextCube.orientation = IdentityMatrix();
  nextCube.ChooseLetters(colourIndex, letters_);
  nextCube.x = kSpawnX;
  nextCube.y = kNextCubeStartY;

  pieceState = PieceState::Entering;
  move.targetX = kSpawnX;
  // -16 + 32 = 16, the centre of row 0.
  move.targetY = kPreviewY + kCellSize;
  RestartFallTimer();
  move.direction = MoveDirection::Down;
  firstCube = 0;
  events.cubeSpawned = 1;
  return true;
}

// The words come first; if they fail, the view loads nothing.
bool Grid::LoadResources(int width, int height, bool largeLetters) {
  return LoadWords() && view.LoadResources(width, height, largeLetters);
}

bool Grid::LoadWords() {
  if (wantedLanguage_ != "en" && words_.Code() != wantedLanguage_) {
    // Loading into a local leaves words_ untouched when the file is refused.
    WordFile words;
    std::string error;
    if (words.Load(wantedLanguage_, error)) {
      UseWordFile(std::move(words));
      return true;
    }
    const LanguageInfo* language = FindLanguage(wantedLanguage_);
    const std::string message = "the word file of " +
                                std::string(language ? language->name : wantedLanguage_) + " is refused (" +
                                error + "): the game plays in English";
    ErrorReporter::Report(message.c_str(), kSource, __LINE__,
                          "content/data/words-" + wantedLanguage_ + ".bin");
    wantedLanguage_ = "en";
  }
  if (language_ != "en") return true;
  if (!dictionary.Load()) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, "content/data/dictionary.bin");
    return false;
  }
  return true;
}

// Rebuilds letters_ from zero so that total counts only this language's weights. The file may hold
// at most kMostLetters letters, the size of the arrays.
void Grid::UseWordFile(WordFile words) {
  words_ = std::move(words);
  language_ = wantedLanguage_ = words_.Code();
  letters_ = LetterTable{};
  letters_.count = static_cast<int>(words_.Letters().size());
  for (int i = 0; i < letters_.count; ++i) {
    letters_.weights[i] = words_.Letters()[static_cast<size_t>(i)].weight;
    letters_.values[i] = words_.Letters()[static_cast<size_t>(i)].value;
    letters_.total += letters_.weights[i];
  }
}

void Grid::UseEnglish() {
  words_ = WordFile();
  language_ = wantedLanguage_ = "en";
  letters_ = EnglishLetterTable();
}

// Takes the language the other board plays, not one it has only been asked for. The dictionary is
// not copied, so finding English words here needs this board's own to be loaded.
void Grid::UseLanguageOf(const Grid& other) {
  words_ = other.words_;
  language_ = wantedLanguage_ = other.language_;
  letters_ = other.letters_;
}

bool Grid::FindLongestWord(const char* row, int& length, int& start) const {
  return language_ == "en" ? dictionary.FindLongestWord(row, length, start)
                           : words_.FindLongestWord(row, length, start);
}

// Also true for the Idle state that Reset leaves, before any cube has been spawned.
bool Grid::PieceInPlay() const {
  return pieceState != PieceState::Flashing && pieceState != PieceState::Settling &&
         pieceState != PieceState::AwaitingCube;
}

void Grid::Draw() {
  // The letters of the falling cube stand upright as they will when its turn
  // ends; the landed cube and the saved game keep these angles.
  if (PieceInPlay()) currentCube.AlignLetters(turn.to);
  view.Draw();
}
