// SPDX-License-Identifier: GPL-3.0-or-later
#include "wellSimulation.h"

#include <algorithm>
#include <deque>
#include <numeric>

namespace wellsim {

namespace {

// Row 0 is the top of the well and row kRows - 1 its floor.
constexpr int kRows = 10;
constexpr int kColumns = 9;
constexpr int kMiddle = kColumns / 2;
constexpr size_t kRecentWords = 16;

// Five bits a letter, 1-based so that no word is a prefix of another's key.
uint64_t KeyOf(const char* letters, int n) {
  // "abc" gives 1, 2, 3 and so 1 * 1024 + 2 * 32 + 3 = 1091. Nine letters take 45 bits, and even
  // the 29th letter fits in five.
  uint64_t key = 0;
  for (int i = 0; i < n; ++i) key = key << 5 | static_cast<uint64_t>(letters[i] - 'a' + 1);
  return key;
}

struct Line {
  int dRow, dCol;
};
constexpr Line kLines[4] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};

// One running game. It holds references to the words and weights, so both must outlive it. A seed
// of 0 becomes 1, because the xorshift in Next would stay at 0 for ever.
class Well {
 public:
  Well(const WordSet& words, const std::vector<int>& weights, uint32_t seed)
      : words_(words),
        weights_(weights),
        total_(std::accumulate(weights.begin(), weights.end(), 0)),
        state_(seed ? seed : 1u) {}

  // Lands one cube; true when the landing made a word.
  bool LandOne(FaceChoice choice) {
    int column = 0;
    if (!PickColumn(column)) {
      Reset();
      PickColumn(column);
    }
    const std::vector<char> faces = Deal();
    const int row = LowestFree(column);
    // Drawn under Best too, as the fallback when no face spells a word.
    char letter = faces[Next() % faces.size()];
    if (choice == FaceChoice::Best) {
      for (char face : faces) {
        // A trial only: the cell is overwritten by the next face or by the final letter below.
        cells_[row][column] = face;
        if (ScanAt(row, column, false)) {
          letter = face;
          break;
        }
      }
    }
    cells_[row][column] = letter;
    const bool found = ScanAt(row, column, true);
    if (found) Cascade();
    // Tested after the cascade, so a word that lowers the middle column keeps the game going.
    if (cells_[0][kMiddle]) Reset();  // no room for the next cube: a new game
    return found;
  }

 private:
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  // Six distinct letters drawn by weight, as the board deals a cube.
  std::vector<char> Deal() {
    std::vector<char> faces;
    // A letter already on the cube is drawn again, so this ends only if six letters have a weight;
    // MeasureLandings checks that first.
    while (faces.size() < 6) {
      // With weights 8, 3, 4, a draw of 9 passes the first letter, leaves 1 and stops at 'b'. A
      // weight of 0 is never chosen.
      int r = static_cast<int>(Next() % static_cast<uint32_t>(total_));
      int letter = 0;
      while (r >= weights_[static_cast<size_t>(letter)]) r -= weights_[static_cast<size_t>(letter++)];
      const char c = static_cast<char>('a' + letter);
      if (std::find(faces.begin(), faces.end(), c) == faces.end()) faces.push_back(c);
    }
    return faces;
  }

  bool PickColumn(int& column) {
    int open[kColumns];
    int n = 0;
    for (int c = 0; c < kColumns; ++c)
      if (!cells_[0][c]) open[n++] = c;
    if (n == 0) return false;
    column = open[Next() % static_cast<uint32_t>(n)];
    return true;
  }

  // Relies on a column without gaps and with its top cell free, as PickColumn ensures; row 0 is
  // returned without a look at its content.
  int LowestFree(int column) const {
    int row = kRows - 1;
    while (row > 0 && cells_[row][column]) --row;
    return row;
  }

  void Reset() {
    // The marks need no clearing here, since Cascade leaves none behind.
    for (auto& row : cells_) std::fill(std::begin(row), std::end(row), 0);
    recent_.clear();
  }

  bool Inside(int r, int c) const { return r >= 0 && r < kRows && c >= 0 && c < kColumns; }

  // Reads the four lines through (row, column). With `commit` the words are
  // marked and remembered; without, nothing changes.
  bool ScanAt(int row, int column, bool commit) {
    bool found = false;
    for (const Line& line : kLines) {
      int r0 = row, c0 = column;
      while (Inside(r0 - line.dRow, c0 - line.dCol) && cells_[r0 - line.dRow][c0 - line.dCol]) {
        r0 -= line.dRow;
        c0 -= line.dCol;
      }
      // The longest line is a full column of kRows cubes, so a run always fits.
      char run[kRows];
      int length = 0;
      while (Inside(r0 + length * line.dRow, c0 + length * line.dCol) &&
             cells_[r0 + length * line.dRow][c0 + length * line.dCol]) {
        run[length] = cells_[r0 + length * line.dRow][c0 + length * line.dCol];
        ++length;
      }
      if (length < 3) continue;
      int wordLength = length, start = 0;
      if (!words_.FindLongestWord(run, wordLength, start)) continue;
      const std::string word(run + start, static_cast<size_t>(wordLength));
      // A recent word silences its whole run: shorter words in it are not tried.
      if (std::find(recent_.begin(), recent_.end(), word) != recent_.end()) continue;
      found = true;
      if (!commit) return true;
      if (recent_.size() >= kRecentWords) recent_.pop_front();
      recent_.push_back(word);
      // Marked rather than removed, so that a later line can still use a cube the words share.
      for (int k = start; k < start + wordLength; ++k) marked_[r0 + k * line.dRow][c0 + k * line.dCol] = true;
    }
    return found;
  }

  // Removes the marked cubes, lets the ones above fall and reads the fallen
  // ones again, until a fall spells nothing.
  void Cascade() {
    for (;;) {
      bool moved[kRows][kColumns] = {};
      for (int c = 0; c < kColumns; ++c) {
        // The row where the next kept cube lands. If the cube in row 8 goes, the one in row 7
        // lands in row 8 and counts as moved, while row 9 stays.
        int write = kRows - 1;
        for (int r = kRows - 1; r >= 0; --r) {
          const char letter = marked_[r][c] ? 0 : cells_[r][c];
          marked_[r][c] = false;
          // Cleared before the write below, which may be to this same cell.
          cells_[r][c] = 0;
          if (!letter) continue;
          cells_[write][c] = letter;
          moved[write][c] = write != r;
          --write;
        }
      }
      bool found = false;
      // Read only once every column has settled. Each further round removes at least one word's
      // cubes, so the loop must end.
      for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
          if (moved[r][c] && ScanAt(r, c, true)) found = true;
      if (!found) return;
    }
  }

  const WordSet& words_;
  const std::vector<int>& weights_;
  int total_;
  uint32_t state_;
  char cells_[kRows][kColumns] = {};
  bool marked_[kRows][kColumns] = {};
  std::deque<std::string> recent_;
};

}  // namespace

WordSet::WordSet(const std::vector<std::string>& words) {
  // Words of other lengths are left out and duplicates share a key, so size() can be below the
  // list's length.
  keys_.reserve(words.size() * 2);
  for (const std::string& w : words)
    if (w.size() >= 3 && w.size() <= 9) keys_.insert(KeyOf(w.data(), static_cast<int>(w.size())));
}

bool WordSet::Contains(const char* letters, int n) const {
  return n >= 3 && n <= 9 && keys_.count(KeyOf(letters, n)) > 0;
}

bool WordSet::FindLongestWord(const char* row, int& length, int& start) const {
  // In "xcats" with "cat" and "cats" known, length 5 fails and length 4 matches at start 1. On
  // failure length and start keep their values.
  for (int n = std::min(length, 9); n >= 3; --n) {
    for (int s = 0; s + n <= length; ++s) {
      if (Contains(row + s, n)) {
        length = n;
        start = s;
        return true;
      }
    }
  }
  return false;
}

Share MeasureLandings(const WordSet& words, const std::vector<int>& weights, int landings, FaceChoice choice,
                      uint32_t seed) {
  Share share;
  const int dealt =
      static_cast<int>(std::count_if(weights.begin(), weights.end(), [](int w) { return w > 0; }));
  // Too few letters for a cube: the empty result has a Percent of 0.
  if (dealt < 6) return share;
  Well well(words, weights, seed);
  for (int i = 0; i < landings; ++i) {
    ++share.landings;
    if (well.LandOne(choice)) ++share.withWord;
  }
  return share;
}

}  // namespace wellsim
