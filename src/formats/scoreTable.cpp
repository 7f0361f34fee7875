// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/scoreTable.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include "formats/fileAside.h"
#include "kit.h"
#include "util/util.h"

namespace {

const char kSource[] = ".\\src\\formats\\scoreTable";
const char kHeader[] = "glyphor scores 1";
const char kRichHeader[] = "glyphor scores 2";

// The first form's names: lower-case letters only.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.size() <= ScoreTable::kMaxName &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A name as the first form can keep it: its letters in lower case, or
// "player" when it has none.
std::string Folded(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') out += c;
  }
  return out.empty() ? "player" : out;
}

// Each language keeps its own table, whose words may hold its letters after z.
bool IsWord(const std::string& s) {
  return s.size() >= 3 && s.size() <= 9 && IsWordOfLanguage(s, PlayLanguage());
}

bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// "-" stands for no word.
bool ReadWord(std::istream& in, std::string& word) {
  if (!(in >> word)) return false;
  if (word == "-") word.clear();
  return word.empty() || IsWord(word);
}

// Plain decimal digits only: no sign, no overflow past the type.
template <typename T>
bool ReadNumber(std::istream& in, T& value) {
  std::string s;
  if (!(in >> s) || s.empty() || s.size() > 19) return false;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
  value = static_cast<T>(v);
  return true;
}

std::string OrDash(const std::string& word) { return word.empty() ? "-" : word; }

// Damaged text quoted in the log: control bytes (an escape sequence, a NUL)
// and bytes past ASCII are shown as \xNN, and a long line is cut.
std::string Printable(const std::string& text) {
  constexpr size_t kMost = 80;
  std::string out;
  for (size_t i = 0; i < text.size() && i < kMost; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  if (text.size() > kMost) out += "...";
  return out;
}

// The statistics lines the writer always puts after the entries, "lengths"
// last: a file without one of them was cut short.
const char* const kStatisticsKeys[] = {"played", "won", "best", "seconds", "longest", "valuable", "lengths"};

void Log(const std::string& message, int line) { ErrorReporter::Report(message.c_str(), kSource, line); }

}  // namespace

std::string ScoreTable::DefaultPath() { return ScoresFilePath(); }

bool ScoreTable::IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '.';
}

bool ScoreTable::IsName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxName && name.front() != ' ' && name.back() != ' ' &&
         std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::string ScoreTable::RichPath(const std::string& path) {
  const std::string ending = ".txt";
  if (path.size() > ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0)
    return path.substr(0, path.size() - ending.size()) + "2.txt";
  return path + "2";
}

std::string ScoreTable::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[16] = "2000-01-01";
#ifdef _WIN32
  if (localtime_s(&local, &now) == 0) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
#else
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d", &local);
#endif
  return text;
}

bool ScoreTable::Parse(const std::string& text, std::string* why) {
  entries_.clear();
  stats_ = {};
  auto refuse = [this, why](const std::string& reason) {
    entries_.clear();
    stats_ = {};
    if (why) *why = reason;
    return false;
  };
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) return refuse("it is empty");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line != kHeader && line != kRichHeader)
    return refuse("the first line is not \"" + std::string(kHeader) + "\"");
  const bool rich = line == kRichHeader;
  ScoreStatistics stats;
  std::vector<ScoreEntry> entries;
  std::vector<std::string> seen;
  for (int number = 2; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::string key;
    if (!(in >> key)) continue;  // blank line
    bool ok = true;
    if (key == "entry") {
      ScoreEntry e;
      ok = ReadNumber(in, e.score) && ReadNumber(in, e.level) && e.level >= 1 && e.level <= 6 &&
           (in >> e.date) && IsDate(e.date) && entries.size() < kPlaces &&
           (entries.empty() || entries.back().score >= e.score);
      if (rich) {
        // The second form: "<won 0|1> <best word or -> <name, spaces and all>".
        uint32_t won = 2;
        ok = ok && ReadNumber(in, won) && won <= 1 && ReadWord(in, e.bestWord) && in.get() == ' ';
        if (ok) std::getline(in, e.name);
        if (!e.name.empty() && e.name.back() == '\r') e.name.pop_back();
        e.won = won == 1;
        ok = ok && IsName(e.name);
      } else {
        ok = ok && (in >> e.name) && IsPlainName(e.name) && ReadWord(in, e.bestWord);
      }
      entries.push_back(e);
    } else if (key == "played") {
      ok = ReadNumber(in, stats.played);
    } else if (key == "won") {
      ok = ReadNumber(in, stats.won);
    } else if (key == "best") {
      ok = ReadNumber(in, stats.bestScore);
    } else if (key == "seconds") {
      ok = ReadNumber(in, stats.seconds);
    } else if (key == "longest") {
      ok = ReadWord(in, stats.longestWord);
    } else if (key == "valuable") {
      ok = ReadWord(in, stats.valuableWord) && ReadNumber(in, stats.valuablePoints);
    } else if (key == "lengths") {
      for (uint32_t& n : stats.byLength) ok = ok && ReadNumber(in, n);
    } else {
      ok = false;
    }
    std::string extra;
    if (!ok || (in >> extra))
      return refuse("line " + std::to_string(number) + " is damaged: \"" + Printable(line) + "\"");
    if (key != "entry") seen.push_back(key);
  }
  for (const char* key : kStatisticsKeys) {
    if (std::find(seen.begin(), seen.end(), key) == seen.end())
      return refuse(std::string("it ends before its \"") + key + "\" line (cut short)");
  }
  entries_ = std::move(entries);
  stats_ = stats;
  return true;
}

std::string ScoreTable::Text() const { return TextOfForm(false); }
std::string ScoreTable::RichText() const { return TextOfForm(true); }

std::string ScoreTable::TextOfForm(bool rich) const {
  std::ostringstream out;
  out << (rich ? kRichHeader : kHeader) << "\n";
  for (const ScoreEntry& e : entries_) {
    out << "entry " << e.score << " " << e.level << " " << e.date << " ";
    if (rich)
      out << (e.won ? 1 : 0) << " " << OrDash(e.bestWord) << " " << e.name << "\n";
    else
      out << Folded(e.name) << " " << OrDash(e.bestWord) << "\n";
  }
  out << "played " << stats_.played << "\nwon " << stats_.won << "\nbest " << stats_.bestScore << "\nseconds "
      << stats_.seconds << "\nlongest " << OrDash(stats_.longestWord) << "\nvaluable "
      << OrDash(stats_.valuableWord) << " " << stats_.valuablePoints << "\nlengths";
  for (uint32_t n : stats_.byLength) out << " " << n;
  out << "\n";
  return out.str();
}

bool ScoreTable::Load(const std::string& path) {
  entries_.clear();
  stats_ = {};
  setAside_.clear();
  damagedInPlace_ = false;
  constexpr std::streamoff kMostBytes = 1 << 20;
  std::string text, why;
  switch (ReadSmallFile(path, kMostBytes, text)) {
    case SmallFileRead::Missing: return true;  // no games recorded yet
    case SmallFileRead::Read:
      if (Parse(text, &why)) {
        TakeRichNames(path);
        return true;
      }
      break;
    case SmallFileRead::Unreadable: why = "it cannot be read"; break;
    case SmallFileRead::TooLarge: why = "it is larger than any table"; break;
  }
  // Kept aside under a name of its own, so that neither the next save nor a
  // later damaged file can overwrite what the player may want back.
  setAside_ = KeepDamagedFile(path, why, "the table starts empty", kSource, __LINE__);
  damagedInPlace_ = setAside_.empty();
  return false;
}

// The second form is the first with whole names and won games: taken only
// while it still says what the first says. A table written since by a
// version that knows only the first form keeps that table, names folded.
void ScoreTable::TakeRichNames(const std::string& path) {
  std::ifstream in(RichPath(path), std::ios::binary);
  if (!in) return;
  std::string text(static_cast<size_t>(kMostRichBytes) + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  ScoreTable rich;
  std::string why;
  if (text.size() > kMostRichBytes || !rich.Parse(text, &why)) {
    Log(BaseName(RichPath(path)) + " damaged, names are shown as scores.txt keeps them (" + why + ")",
        __LINE__);
    return;
  }
  if (rich.Text() == Text()) entries_ = rich.entries_;
}

// The second form first: a stop between the two leaves the first as it was,
// which then no longer matches the second, and the first is what counts.
bool ScoreTable::Save(const std::string& path) const {
  if (damagedInPlace_) {
    Log("scores.txt not written: the damaged file could not be set aside", __LINE__);
    return false;
  }
  std::string why;
  if (!WriteFileAtomically(RichPath(path), RichText(), &why)) {
    Log("unable to write " + BaseName(RichPath(path)) + " (" + why + ")", __LINE__);
    return false;
  }
  if (WriteFileAtomically(path, Text(), &why)) return true;
  Log("unable to write scores.txt (" + why + ")", __LINE__);
  return false;
}

int ScoreTable::PlaceFor(uint32_t score) const {
  if (score == 0) return -1;
  size_t place = 0;
  while (place < entries_.size() && entries_[place].score >= score) ++place;
  return place < kPlaces ? static_cast<int>(place) : -1;
}

int ScoreTable::Insert(const ScoreEntry& entry) {
  const int place = PlaceFor(entry.score);
  if (place < 0) return -1;
  entries_.insert(entries_.begin() + place, entry);
  if (entries_.size() > kPlaces) entries_.resize(kPlaces);
  return place;
}

std::string ScoreTable::BestWord(const std::vector<GameWord>& words) {
  const GameWord* best = nullptr;
  for (const GameWord& w : words) {
    if (!best || w.points > best->points || (w.points == best->points && w.word.size() > best->word.size()))
      best = &w;
  }
  return best ? best->word : "";
}

void ScoreTable::Record(const GameResult& game) {
  ++stats_.played;
  if (game.won) ++stats_.won;
  stats_.bestScore = std::max(stats_.bestScore, game.score);
  stats_.seconds += game.seconds;
  for (const GameWord& w : game.words) {
    if (!IsWord(w.word)) continue;
    ++stats_.byLength[w.word.size() - 3];
    if (w.word.size() > stats_.longestWord.size()) stats_.longestWord = w.word;
    if (w.points > stats_.valuablePoints) {
      stats_.valuablePoints = w.points;
      stats_.valuableWord = w.word;
    }
  }
}
