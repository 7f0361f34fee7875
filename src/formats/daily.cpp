// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/daily.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <sstream>

#include "formats/fileAside.h"
#include "kit.h"
#include "util/util.h"

namespace {

// Keeps finished daily games in date order and carries them to and from a small text file. Load
// reads the file and hands it to Parse, which rebuilds the list or refuses it whole; Record adds a
// game, and Save writes what Text produces. Parse and Record both end in Trim, so the limits on
// dates and games hold after either. Record's binary search, Trim's grouping and LastResults rely
// on the order: dates ascending, a date's scored game first.
const char kSource[] = ".\\src\\formats\\daily";
const char kHeader[] = "glyphor daily 1";
const char kScored[] = "scored";
const char kPractice[] = "practice";
constexpr std::streamoff kMostBytes = 1 << 20;

void Log(const std::string& message, int line) { ErrorReporter::Report(message.c_str(), kSource, line); }

// Each language keeps its own results, whose words may hold its letters after z.
bool IsWord(const std::string& s) {
  return s.size() >= 3 && s.size() <= 9 && IsWordOfLanguage(s, PlayLanguage());
}

// Plain decimal digits only: no sign, no overflow past 32 bits.
bool ReadNumber(std::istream& in, uint32_t& value) {
  std::string s;
  // Ten digits are enough for 4294967295, and even 9999999999 fits the 64-bit v, so the sum cannot
  // wrap before the range check below.
  if (!(in >> s) || s.size() > 10) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > std::numeric_limits<uint32_t>::max()) return false;
  value = static_cast<uint32_t>(v);
  return true;
}

bool ReadLine(const std::string& line, DailyResult& result) {
  std::istringstream in(line);
  std::string date, longest, kind, extra;
  if (!(in >> date) || !ParseDate(date, result.date) || !ReadNumber(in, result.score) ||
      !ReadNumber(in, result.words) || !(in >> longest >> kind) || (in >> extra))
    return false;
  result.longest = longest == "-" ? "" : longest;
  result.scored = kind == kScored;
  return (result.longest.empty() || IsWord(result.longest)) && (kind == kScored || kind == kPractice);
}

// "1,234,567"
std::string WithThousands(uint32_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: for 1234567 at i = 1 (six
    // left) and i = 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string DailyResults::DefaultPath() { return DailyFilePath(); }

bool DailyResults::Parse(const std::string& text, std::string* why) {
  results_.clear();
  auto refuse = [this, why](const std::string& reason) {
    results_.clear();
    if (why) *why = reason;
    return false;
  };
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) return refuse("it is empty");
  // getline leaves the CR of a CRLF file, which would fail the header comparison; in later lines
  // >> skips it as white space.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kHeader) return refuse("the first line is not \"" + std::string(kHeader) + "\"");
  std::vector<DailyResult> results;
  for (int number = 2; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    DailyResult r;
    if (!ReadLine(line, r)) return refuse("line " + std::to_string(number) + " is damaged");
    // Oldest first, and each date's scored game before its practice.
    const bool sameDate = !results.empty() && results.back().date == r.date;
    // r.scored must be true exactly when the date is new. A second scored game gives true == true
    // and a practice game without a scored one false == false; both are refused.
    if ((!results.empty() && r.date < results.back().date) || r.scored == sameDate)
      return refuse("line " + std::to_string(number) + " is out of order");
    results.push_back(r);
  }
  results_ = std::move(results);
  Trim();
  return true;
}

std::string DailyResults::Text() const {
  std::ostringstream out;
  out << kHeader << "\n";
  for (const DailyResult& r : results_) {
    out << FormatDate(r.date) << " " << r.score << " " << r.words << " "
        << (r.longest.empty() ? "-" : r.longest) << " " << (r.scored ? kScored : kPractice) << "\n";
  }
  return out.str();
}

bool DailyResults::Load(const std::string& path) {
  results_.clear();
  setAside_.clear();
  damagedInPlace_ = false;
  std::string text, why;
  switch (ReadSmallFile(path, kMostBytes, text)) {
    case SmallFileRead::Missing: return true;  // no daily game played yet
    case SmallFileRead::Read:
      if (Parse(text, &why)) return true;
      break;
    case SmallFileRead::Unreadable: why = "it cannot be read"; break;
    case SmallFileRead::TooLarge: why = "it is larger than any record of daily games"; break;
  }
  setAside_ = KeepDamagedFile(path, why, "the daily results start empty", kSource, __LINE__);
  // No new name means the damaged file is still at path, so Save refuses until another Load clears
  // this.
  damagedInPlace_ = setAside_.empty();
  return false;
}

bool DailyResults::Save(const std::string& path) const {
  if (damagedInPlace_) {
    Log("daily.txt not written: the damaged file could not be set aside", __LINE__);
    return false;
  }
  std::string why;
  if (WriteFileAtomically(path, Text(), &why)) return true;
  Log("unable to write daily.txt (" + why + ")", __LINE__);
  return false;
}

bool DailyResults::HasScored(const UtcDate& date) const {
  return std::any_of(results_.begin(), results_.end(),
                     [&date](const DailyResult& r) { return r.date == date; });
}

bool DailyResults::Record(const UtcDate& date, uint32_t score, uint32_t words, const std::string& longest) {
  if (!IsValidDate(date)) {
    Log("a daily game of " + FormatDate(date) + " is not kept: the clock's date is out of range", __LINE__);
    return false;
  }
  // HasScored is asked before r goes in, or the game would find itself and count as practice.
  DailyResult r{date, score, words, "", !HasScored(date)};
  for (char c : longest) r.longest += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A word that Parse would refuse is dropped and the game kept, so that the word does not make
  // the saved file count as damaged.
  if (!IsWord(r.longest)) r.longest.clear();
  // After every game of its date and before any later one (a clock set back
  // can bring an earlier date after a later one).
  const auto place =
      std::upper_bound(results_.begin(), results_.end(), date,
                       [](const UtcDate& d, const DailyResult& other) { return d < other.date; });
  results_.insert(place, r);
  Trim();
  return r.scored;
}

// The oldest dates go first; of a date with too many games, its oldest
// practice game.
void DailyResults::Trim() {
  size_t dates = 0;
  // Counts distinct dates from the newest back. When the count reaches 401, i is the last game of
  // the newest date to drop, and everything from the start through i goes.
  for (size_t i = results_.size(); i-- > 0;) {
    if (i + 1 == results_.size() || results_[i].date != results_[i + 1].date) ++dates;
    if (dates > kMostDays) {
      results_.erase(results_.begin(), results_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      break;
    }
  }
  for (size_t first = 0; first < results_.size();) {
    size_t end = first;
    while (end < results_.size() && results_[end].date == results_[first].date) ++end;
    if (end - first > kMostGamesADay) {
      // The + 1 steps over the scored game. With 23 games of one date, drop is 3 and the games at
      // first + 1 to first + 3 go; end then moves back by 3 to stay on the next date.
      const auto from = results_.begin() + static_cast<std::ptrdiff_t>(first) + 1;
      const size_t drop = end - first - kMostGamesADay;
      results_.erase(from, from + static_cast<std::ptrdiff_t>(drop));
      end -= drop;
    }
    first = end;
  }
}

int DailyResults::Streak(const UtcDate& today) const {
  UtcDate day = today;
  // A today without a game does not break the run: with games on the 14th to the 16th and today
  // the 17th, the result is 3. With none on the 16th either, the loop does not start.
  if (!HasScored(day)) day = AddDays(day, -1);
  int streak = 0;
  while (HasScored(day)) {
    ++streak;
    day = AddDays(day, -1);
  }
  return streak;
}

std::vector<DailyResult> DailyResults::LastResults(size_t days) const {
  std::vector<DailyResult> out;
  // Practice games are passed over and do not use up days.
  for (auto r = results_.rbegin(); r != results_.rend() && out.size() < days; ++r)
    if (r->scored) out.push_back(*r);
  return out;
}

std::string DailyShareLine(const UtcDate& date, uint32_t score, uint32_t words, const std::string& longest) {
  std::string line = "Glyphor daily " + FormatDate(date) + ": " + WithThousands(score) +
                     (score == 1 ? " point, " : " points, ");
  if (words == 0) return line + "no words";
  line += WithThousands(words) + (words == 1 ? " word" : " words");
  if (longest.empty()) return line;
  return line + ", longest " + UpperWord(longest, PlayLanguage());
}
