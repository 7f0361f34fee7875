// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/replayFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "formats/replay.h"

namespace {

// Turns a folder of recordings into a list that a score row can be matched against. File names
// alone decide which files count and in what order; only those left after the cut are opened and
// decoded, and just a few fields of each are kept. The lookup relies on that newest-first order.
const char kPrefix[] = "game-";
const char kSuffix[] = ".rpl";
constexpr size_t kMostDigits = 19;  // any seconds since 1970 fit, and no uint64_t overflows

// The seconds in "game-<seconds>.rpl"; false for any other name.
bool SecondsOfName(const std::string& name, uint64_t& seconds) {
  const size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
  // Nine characters or fewer leave no room for a digit, so "game-.rpl" is refused here.
  if (name.size() <= prefix + suffix || name.compare(0, prefix, kPrefix) != 0 ||
      name.compare(name.size() - suffix, suffix, kSuffix) != 0)
    return false;
  const std::string digits = name.substr(prefix, name.size() - prefix - suffix);
  if (digits.size() > kMostDigits) return false;
  uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  seconds = value;
  return true;
}

// An empty folder gives the bare name; "replays" and "replays/" both give "replays/last.rpl".
std::string Joined(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string LastReplayPath(const std::string& folder) { return Joined(folder, "last.rpl"); }

std::vector<RecordedGame> ReadRecordedGames(const std::string& folder, size_t most) {
  namespace fs = std::filesystem;
  std::vector<std::pair<uint64_t, std::string>> named;
  std::error_code error;
  // With an error_code a failure ends the loop instead of throwing, and names already gathered are
  // kept.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    uint64_t seconds = 0;
    if (SecondsOfName(name, seconds)) named.emplace_back(seconds, name);
  }
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Cut before reading, so a recording that fails to read uses up a place and no older one
  // replaces it.
  if (named.size() > most) named.resize(most);

  std::vector<RecordedGame> games;
  for (const auto& [seconds, name] : named) {
    Replay replay;
    RecordedGame game;
    game.path = Joined(folder, name);
    if (!ReadReplayFile(game.path, replay, nullptr)) continue;
    game.seconds = seconds;
    game.score = replay.score;
    game.level = replay.level;
    game.ending = replay.ending;
    games.push_back(std::move(game));
  }
  return games;
}

int FindRecording(const std::vector<RecordedGame>& games, uint32_t score, uint32_t level, bool won) {
  for (size_t k = 0; k < games.size(); ++k) {
    const RecordedGame& g = games[k];
    // Ending 0 counts as not won, just as 1 does.
    if (g.score == score && g.level == level && (g.ending == 2) == won) return static_cast<int>(k);
  }
  return -1;
}
