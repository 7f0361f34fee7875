// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded game: the letter generator's seed and the actions held in every
// fixed board step, enough to play the game again exactly, and how it ended,
// to check that a watch came out the same.
//
// The file is small and versioned; numbers are unsigned LEB128 varints (seven
// bits a byte, low first, the top bit saying "more"; always in their shortest
// form), fixed-size numbers little-endian:
//   "GLYR"                 magic, 4 bytes
//   version                2 bytes, 2; a file of another version is refused
//   game version           varint length 0..32, then printable ASCII
//   seed                   varint
//   daily date             varint, yyyymmdd (UTC), 0 for a normal game
//   responsive             1 byte, 0 or 1
//   step length            varint, milliseconds, 1..1000
//   run count              varint
//   runs                   each a varint (steps - 1) * 256 + held, held < 256
//   ending                 1 byte: 0 left unfinished, 1 game over, 2 won
//   level, score           varints, level 0..6
//   word count             varint, at most kMostWords
//   words                  each a varint length 3..9, its letters (a..z and
//                          the language's own after z: '{' '|' '}'), and
//                          a varint of its points
//   well length            varint, 0 (not recorded) or 90
//   well                   'A' + letter ('A'..'Z', then '[' '\\' ']') or '.',
//                          row by row from the top
//   language               varint length 2, then its ISO 639-1 code ("en")
//   CRC-32                 4 bytes, zlib's, of every byte before it
// Nothing may follow. The whole file is at most kMostReplayBytes and its
// steps add up to at most kMostReplaySteps. A 10-minute game (120,000 steps,
// 3,000 changes of the held actions, 100 words) takes about 7.5 KB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Held actions of one board step, a bit each.
namespace ReplayInput {
constexpr uint16_t TurnUp = 1, TurnDown = 2, TurnLeft = 4, TurnRight = 8, Drop = 16, MoveLeft = 32,
                   MoveRight = 64, SwitchMode = 128;
constexpr uint16_t All = 255;
}  // namespace ReplayInput

// `steps` consecutive board steps with these actions held.
struct ReplayRun {
  uint32_t steps = 0;
  uint16_t held = 0;
};

// Words as the board finds them: 3..9 letters of the game's language.
struct ReplayWord {
  std::string word;
  uint32_t points = 0;
};

struct Replay {
  std::string gameVersion;      // the program version that played it (GLYPHOR_VERSION)
  uint32_t seed = 0;            // the letter generator's seed
  uint32_t dailyDate = 0;       // yyyymmdd (UTC) for a daily challenge, 0 for a normal game
  uint8_t responsive = 0;       // 1: the responsive control feel was on
  uint32_t stepMs = 5;          // board step length
  std::vector<ReplayRun> runs;  // adjacent runs with the same `held` are merged by Append
  // How the game ended, for checking a watch: 0 left unfinished, 1 game over, 2 won.
  uint8_t ending = 0;
  uint32_t level = 0, score = 0;
  std::vector<ReplayWord> words;  // in the order found
  std::string well;  // 90 chars, row by row from the top: 'A' + letter or '.'; empty when not recorded
  std::string language = "en";  // the language played: its words and letters
  // Adds steps with these actions held: lengthens the last run when it holds
  // the same, else starts a new one. Steps of 0 add nothing.
  void Append(uint16_t held, uint32_t steps = 1);
  uint64_t TotalSteps() const;
};

constexpr size_t kMostReplayBytes = 4u << 20;
constexpr size_t kMostReplayRuns = 10000000;
constexpr uint64_t kMostReplaySteps = 0xFFFFFFFFu;  // over 200 days of play at 5 ms a step
constexpr size_t kMostReplayWords = 5000;
constexpr size_t kMostGameVersion = 32;
constexpr uint16_t kReplayFormatVersion = 2;

// Whether a replay holds only what a file can carry (the limits above, the
// fields' ranges); false with a player-readable reason otherwise. Decoding
// applies it, and writing refuses what would not read back.
bool CheckReplay(const Replay& replay, std::string* error);

std::vector<uint8_t> EncodeReplay(const Replay& replay);
// Checks everything; on false `replay` is untouched and `error` says why in a player-readable sentence.
bool DecodeReplay(const uint8_t* data, size_t size, Replay& replay, std::string* error);
// Atomic; makes the replays folder when it is missing; logs a failure (and
// refuses a replay that CheckReplay refuses, so a written file always reads back).
bool WriteReplayFile(const std::string& path, const Replay& replay);
// A missing, unreadable, oversized or damaged file is refused with the reason;
// the file is left as it is.
bool ReadReplayFile(const std::string& path, Replay& replay, std::string* error);
