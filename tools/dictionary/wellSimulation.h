// SPDX-License-Identifier: GPL-3.0-or-later
// How often a landing makes a word: random games played by a player who
// drops every cube into a random column. Cubes get six distinct letters drawn
// by the face weights; the well is read as the board reads it (the whole run
// of neighbours along the row, the column and both diagonals through the
// landed cube, the longest word in a run first, a word found among the last
// sixteen not again); found words go, the cubes above fall and may spell
// more. A well whose middle column is full starts afresh, as a new game.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace wellsim {

// Words as letter bytes ('a' + letter index), 3..9 letters.
class WordSet {
 public:
  explicit WordSet(const std::vector<std::string>& words);
  bool Contains(const char* letters, int n) const;
  // Longest word inside row[0..length), leftmost among equal lengths.
  bool FindLongestWord(const char* row, int& length, int& start) const;
  size_t size() const { return keys_.size(); }

 private:
  std::unordered_set<uint64_t> keys_;
};

struct Share {
  int landings = 0;
  int withWord = 0;  // landings that made a word at once (cascades not counted)
  double Percent() const { return landings > 0 ? 100.0 * withWord / landings : 0.0; }
};

enum class FaceChoice {
  Random,  // the face that happens to look out
  Best,    // a face that makes a word if any of the six does
};

// `weights` per letter index (as in the word file); at least six letters
// must have a weight. The same arguments always give the same figure.
Share MeasureLandings(const WordSet& words, const std::vector<int>& weights, int landings, FaceChoice choice,
                      uint32_t seed = 12345);

}  // namespace wellsim
