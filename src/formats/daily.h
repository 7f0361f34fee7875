// SPDX-License-Identifier: GPL-3.0-or-later
// The daily challenge's results, kept in daily.txt beside scores.txt. Plain
// text, one finished daily game a line, oldest first:
//   glyphor daily 1
//   <yyyy-mm-dd> <score> <words> <longest word or -> scored|practice
// The first finished game of a date is the one that counts ("scored"); the
// games after it on the same date are "practice". The file keeps the last
// kMostDays dates played and at most kMostGamesADay games of each (the scored
// one and the latest practice). A damaged file (also one over 1 MB, which is
// never read whole) gives an empty record and is kept aside under a name of
// its own (daily.txt.damaged, then daily.txt.damaged.2, ...).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/utcDate.h"

struct DailyResult {
  UtcDate date;
  uint32_t score = 0;
  uint32_t words = 0;
  std::string longest;  // 3..9 letters a..z, empty when the game found none
  bool scored = false;  // the date's first finished game
};

class DailyResults {
 public:
  static constexpr size_t kMostDays = 400;
  static constexpr size_t kMostGamesADay = 20;

  // daily.txt beside scores.txt (see DailyFilePath).
  static std::string DefaultPath();

  // A missing file is an empty record. A damaged one is logged, renamed to
  // the first free "<path>.damaged[.n]" and gives an empty record; false then.
  bool Load(const std::string& path);
  // Replaced whole (WriteFileAtomically); false (and logged) when it cannot be
  // written, or when the last Load found a damaged file it could not set aside.
  bool Save(const std::string& path) const;
  // Where the last Load set a damaged file aside; empty when it did not.
  const std::string& SetAside() const { return setAside_; }

  bool Parse(const std::string& text, std::string* why = nullptr);
  std::string Text() const;

  // Counts a finished daily game. True when it is the date's scored game,
  // false for practice (and for a date no clock of today can give, which is
  // logged and not kept). The longest word is kept in lower case.
  bool Record(const UtcDate& date, uint32_t score, uint32_t words, const std::string& longest);
  // A game of this date has been scored: another one is practice.
  bool HasScored(const UtcDate& date) const;
  // Days in a row with a finished daily game, ending today or, while today's
  // is still to be played, yesterday; 0 otherwise.
  int Streak(const UtcDate& today) const;
  // The scored game of each of the last `days` dates played, newest first.
  std::vector<DailyResult> LastResults(size_t days) const;
  // Every game kept, oldest first.
  const std::vector<DailyResult>& Results() const { return results_; }

 private:
  void Trim();
  std::vector<DailyResult> results_;
  std::string setAside_;
  bool damagedInPlace_ = false;
};

// The line a player shares after a daily game:
//   "Glyphor daily 2026-12-17: 1,234 points, 17 words, longest QUARTZ"
// with "1 point" and "1 word" for one, and "no words" (and no longest) for none.
std::string DailyShareLine(const UtcDate& date, uint32_t score, uint32_t words, const std::string& longest);
