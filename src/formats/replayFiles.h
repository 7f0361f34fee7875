// SPDX-License-Identifier: GPL-3.0-or-later
// The recorded games kept in the replays folder: "last.rpl", the last game
// played (finished or left), and "game-<unix seconds>.rpl", one for each
// finished game. The Scores place finds the recording of a top-ten row here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a finished game's recording says of the game, enough to match it to a
// row of the top ten without keeping every recording in memory.
struct RecordedGame {
  std::string path;
  uint64_t seconds = 0;  // from its name: when the game ended
  uint32_t score = 0, level = 0;
  uint8_t ending = 0;  // as in Replay: 1 game over, 2 won
};

// No more recordings than this are read each time the table opens: a folder
// filled by years of play, or by someone else, never stalls the menu.
constexpr size_t kMostRecordingsRead = 200;

// The last game's recording in a replays folder.
std::string LastReplayPath(const std::string& folder);

// The finished games' recordings in folder, newest first by the seconds in
// their names. Only the newest `most` are read; one that does not read (its
// reason goes to the error log) is left out. A missing folder has none.
std::vector<RecordedGame> ReadRecordedGames(const std::string& folder, size_t most = kMostRecordingsRead);

// The newest recording of a game with this score and level, won (ending 2)
// or not as asked; -1 when there is none.
int FindRecording(const std::vector<RecordedGame>& games, uint32_t score, uint32_t level, bool won);
