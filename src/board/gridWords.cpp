// SPDX-License-Identifier: GPL-3.0-or-later
// Word finding, scoring, removal and the cascade of the cubes above.
#include <algorithm>
#include <cstring>

#include "board/grid.h"
#include "board/speaker.h"
#include "kit.h"
#include "util/language.h"

namespace {

constexpr uint32_t kBlinkMs = 625;  // found words blink this long, then fade
constexpr uint32_t kBlinkPeriod = 250;
constexpr uint32_t kBlinkOnMs = 125;
constexpr float kFadeRate = 0.75f;  // opacity per second
constexpr int kGoalCubes = 6;

// One line through a cell: its step forwards and how far it may reach.
struct Line {
  int bit;
  int dRow, dCol;
  int MaxStepsBack(int row, int column) const {
    if (dRow == 0) return column;
    if (dCol == 0) return row;
    if (dRow > 0) return std::min(column, row);
    return std::min(column, kRows - 1 - row);
  }
  int CellsToEdge(int row, int column) const {
    if (dRow == 0) return kColumns - column;
    if (dCol == 0) return kRows - row;
    if (dRow > 0) return std::min(kRows - row, kColumns - column);
    return std::min(row + 1, kColumns - column);
  }
};

// Row, column, falling diagonal, rising diagonal: the order they are read in.
constexpr Line kLines[4] = {
    {Grid::kRowBit, 0, 1},
    {Grid::kColumnBit, 1, 0},
    {Grid::kDiagonalBit, 1, 1},
    {Grid::kDiagonalBit, -1, 1},
};

struct RankEntry {
  int length;
  uint32_t points;
  size_t gameWord;  // its place in Grid::gameWords
};

}  // namespace

bool Grid::IsWordFound(const char* letters, int length) const {
  for (const std::string& word : foundWords)
    if (static_cast<int>(word.size()) == length && std::memcmp(word.data(), letters, length) == 0)
      return true;
  return false;
}

bool Grid::ScanWords(int column, int row, int directions) {
  RankEntry ranking[4] = {};
  std::string message;  // stays empty, and unallocated, unless a word is found
  const uint32_t levelMultiplier = static_cast<uint32_t>(colourIndex + 2) / 2;

  for (const Line& line : kLines) {
    if (!(directions & line.bit)) continue;
    // Back up to the first cube of the block of neighbours in this line.
    int r0 = row, c0 = column;
    for (int steps = line.MaxStepsBack(row, column); steps > 0; --steps) {
      const int r = r0 - line.dRow, c = c0 - line.dCol;
      if (CellAt(r, c).empty) break;
      r0 = r;
      c0 = c;
    }
    int length = 0;
    const int limit = line.CellsToEdge(r0, c0);
    for (int k = 0; k < limit; ++k) {
      Cell& cell = CellAt(r0 + k * line.dRow, c0 + k * line.dCol);
      if (cell.empty) break;
      cell.cube.UpdateFrontFace();
      scanLetters[length++] = cell.cube.FrontLetter();
    }
    if (length < 3) continue;
    int wordLength = length, wordStart = 0;
    if (!FindLongestWord(scanLetters, wordLength, wordStart)) continue;
    const char* word = scanLetters + wordStart;
    if (IsWordFound(word, wordLength)) continue;

    if (static_cast<int>(foundWords.size()) >= kMaxFoundWords) foundWords.pop_front();
    foundWords.emplace_back(word, wordLength);
    const size_t gameWordIndex = gameWords.size();
    gameWords.push_back({std::string(word, wordLength), 0});
    message += message.empty() ? "" : ", ";
    message.append(word, wordLength).append("!");
    events.wordsFound += 1;

    int goalCubes = 0;
    uint32_t sum = 0;
    for (int k = 0; k < wordLength; ++k) {
      Cell& cell = CellAt(r0 + (wordStart + k) * line.dRow, c0 + (wordStart + k) * line.dCol);
      const CubeFace& front = cell.cube.faces[cell.cube.frontFace];
      if (front.colour == colourIndex) ++goalCubes;
      sum += static_cast<uint32_t>(letters_.values[LetterOfTile(front.tile)]);
      cell.marked = 1;
    }
    // Longer words first; equal lengths keep the earlier line first.
    int place = 0;
    while (place < 4 && ranking[place].length >= wordLength) ++place;
    if (place < 4) {
      for (int k = 3; k > place; --k) ranking[k] = ranking[k - 1];
      ranking[place] = {wordLength, sum * levelMultiplier, gameWordIndex};
    }
    if (goalCubes >= kGoalCubes) levelComplete = 1;
  }

  // The longest word counts once, each further word one time more.
  for (int k = 0; k < 4; ++k) {
    score += static_cast<uint32_t>(k + 1) * ranking[k].points;
    // What each word added, for the summary after the game.
    if (ranking[k].length > 0)
      gameWords[ranking[k].gameWord].points = static_cast<uint32_t>(k + 1) * ranking[k].points;
  }
  if (message.empty()) return false;
  // The letters after z are bytes on the board; the voice reads them in UTF-8.
  const LanguageInfo* language = FindLanguage(language_);
  if (owner && !quiet) owner->SpeakText(language ? SpokenWord(message, *language) : message);
  return true;
}

bool Grid::Collapse(bool scan) {
  bool fell[kColumns] = {};
  bool anyFell = false;
  for (int c = 0; c < kColumns; ++c) {
    for (int r = kRows - 1; r >= 1; --r) {
      if (!CellAt(r, c).empty) continue;
      int source = r - 1;
      while (source >= 0 && CellAt(source, c).empty) --source;
      if (source < 0) break;  // nothing above: the rest of the column is empty
      Cell& target = CellAt(r, c);
      Cell& from = CellAt(source, c);
      target.cube = from.cube;  // keeps its y, so it is seen dropping
      target.empty = 0;
      target.marked = 0;
      target.falling = 1;
      target.restY = static_cast<uint32_t>(kCellSize * r + kCellSize / 2);
      from.empty = 1;
      from.marked = 0;
      from.falling = 0;
      fell[c] = anyFell = true;
    }
  }
  if (!scan || !anyFell) return false;

  bool found = false;
  for (int c = 0; c < kColumns; ++c) {
    if (!fell[c]) continue;
    int directions = kRowBit | kColumnBit | kDiagonalBit;
    for (int r = 0; r < kRows; ++r) {
      if (CellAt(r, c).empty) continue;
      // A fallen neighbour column reads the shared lines itself.
      if (c > 0 && fell[c - 1]) {
        if (!CellAt(r, c - 1).empty) directions &= ~kRowBit;
        if (r > 0 && !CellAt(r - 1, c - 1).empty) directions &= ~kDiagonalBit;
      }
      if (r > 7) directions &= ~(kColumnBit | kDiagonalBit);
      if (directions == 0) break;
      if (ScanWords(c, r, directions)) found = true;
      // The column is read once, from its topmost cube.
      directions &= ~kColumnBit;
    }
  }
  return found;
}

void Grid::StepFlashing(float dt) {
  const uint32_t now = clockMs;
  flash.clock.now = now;
  const uint32_t elapsed = now - flash.clock.start;
  if (elapsed < kBlinkMs) {
    flash.blinkOn = (elapsed % kBlinkPeriod) <= kBlinkOnMs ? 1 : 0;
    return;
  }
  if (!flash.fading) {
    flash.fading = 1;
    flash.fadeAlpha = 1.0f;
  }
  flash.fadeAlpha -= kFadeRate * dt;
  if (flash.fadeAlpha > 0.0f) return;
  for (Cell& cell : cells) {
    if (!cell.marked) continue;
    cell.empty = 1;
    cell.marked = 0;
  }
  events.slam = 1;
  pieceState = PieceState::Settling;
  cascadeFound = Collapse(true) ? 1 : 0;
  flash.fading = 0;
}

void Grid::StepSettling(float dt) {
  bool stillFalling = false;
  for (Cell& cell : cells) {
    if (!cell.falling) continue;
    const float step = pace.moveSpeed * 0.25f * dt;
    const float restY = static_cast<float>(cell.restY);
    if (cell.cube.y + step < restY) {
      cell.cube.y += step;
      stillFalling = true;
    } else {
      cell.cube.y = restY;
      cell.falling = 0;
    }
  }
  if (stillFalling) return;
  if (cascadeFound) {
    // Words formed by the drop blink and go in their turn.
    cascadeFound = 0;
    pieceState = PieceState::Flashing;
    flash.clock.Restart(clockMs);
  } else {
    pieceState = PieceState::AwaitingCube;
  }
}
