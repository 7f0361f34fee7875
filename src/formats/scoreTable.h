// SPDX-License-Identifier: GPL-3.0-or-later
// The top-ten table and the statistics of all games, kept in
// content/data/scores.txt beside config.ini (whose "highscore" stays the
// menu's best score). Plain text, one record a line:
//   glyphor scores 1
//   entry <score> <level> <yyyy-mm-dd> <name> <best word or ->
//   played <n> / won <n> / best <score> / seconds <n>
//   longest <word or -> / valuable <word or -> <points>
//   lengths <n3> <n4> ... <n9>
// Names there are lower-case letters only, as the first versions kept them.
// Beside it, scores2.txt holds the same table in a second form, with names
// as typed (letters, digits, space, "-" and ".") and won games marked:
//   glyphor scores 2
//   entry <score> <level> <yyyy-mm-dd> <won 0|1> <best word or -> <name>
//   (the statistics lines as above)
// Both are written; the second is read only while it matches the first, so
// a version that knows only the first can still read and write the table.
// A damaged file gives an empty table and is kept aside under a name of its
// own (scores.txt.damaged, then scores.txt.damaged.2, ...), never overwritten.
// The writer always ends with every statistics line, so a file without one of
// them was cut short and counts as damaged.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ScoreEntry {
  std::string name;  // 1..12 of a..z, A..Z, 0..9, space, '-', '.'; no space at either end
  uint32_t score = 0;
  int level = 0;         // 1..6
  std::string date;      // yyyy-mm-dd
  std::string bestWord;  // empty when the game found none
  bool won = false;
};

// One word of a game, in the order found.
struct GameWord {
  std::string word;
  uint32_t points = 0;
};

struct GameResult {
  uint32_t score = 0;
  int level = 0;
  bool won = false;
  uint32_t seconds = 0;
  std::vector<GameWord> words;
};

struct ScoreStatistics {
  uint32_t played = 0, won = 0, bestScore = 0;
  uint64_t seconds = 0;
  std::string longestWord, valuableWord;
  uint32_t valuablePoints = 0;
  std::array<uint32_t, 7> byLength{};  // words of 3..9 letters
};

class ScoreTable {
 public:
  static constexpr size_t kPlaces = 10;
  static constexpr size_t kMaxName = 12;

  // scores.txt beside config.ini (see ScoresFilePath).
  static std::string DefaultPath();

  // A missing file is an empty table. A damaged one (also one over 1 MB,
  // which is never read whole) is logged, renamed to the first free
  // "<path>.damaged[.n]" and gives an empty table; false then.
  bool Load(const std::string& path);
  // Replaced whole (WriteFileAtomically); false (and logged) when it cannot be
  // written, or when the last Load found a damaged file it could not set aside.
  bool Save(const std::string& path) const;
  // Where the last Load set a damaged file aside; empty when it did not.
  const std::string& SetAside() const { return setAside_; }

  // Either form; Text() is the first (names folded to their lower-case
  // letters), RichText() the second.
  bool Parse(const std::string& text, std::string* why = nullptr);
  std::string Text() const;
  std::string RichText() const;
  // scores2.txt beside scores.txt.
  static std::string RichPath(const std::string& path);

  // The place (0-based) a score would take, or -1 when it does not enter:
  // a tie goes below the entries it equals, so the earlier one keeps its place.
  int PlaceFor(uint32_t score) const;
  // Inserts at PlaceFor; the eleventh entry drops out. Returns the place or -1.
  int Insert(const ScoreEntry& entry);
  // Counts a finished game into the statistics.
  void Record(const GameResult& game);

  const std::vector<ScoreEntry>& Entries() const { return entries_; }
  const ScoreStatistics& Statistics() const { return stats_; }

  // The best word of a game: most points, then the longer, then the earlier.
  static std::string BestWord(const std::vector<GameWord>& words);
  static bool IsName(const std::string& name);
  static bool IsNameCharacter(char c);
  static std::string Today();

 private:
  static constexpr size_t kMostRichBytes = 1 << 20;
  std::string TextOfForm(bool rich) const;
  void TakeRichNames(const std::string& path);
  std::vector<ScoreEntry> entries_;
  ScoreStatistics stats_;
  std::string setAside_;
  bool damagedInPlace_ = false;
};
