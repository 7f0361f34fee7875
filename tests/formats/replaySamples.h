// SPDX-License-Identifier: GPL-3.0-or-later
// Recorded games for the replay tests, made as the recorder makes them: one
// Append a board step.
#pragma once

#include <string>

#include "formats/replay.h"

namespace replaysamples {

inline const char kWell[] =
    "........."
    "........."
    "........."
    "....Q...."
    "...ZAP..."
    "..CUBES.."
    ".LETTERS."
    "WORDGAMES"
    "QUARTZJIG"
    "ABCDEFGHI";

// A short daily game with a bit of everything a file holds.
inline Replay SampleGame() {
  Replay r;
  r.gameVersion = "1.4.0";
  r.seed = 0xDEADBEEFu;
  r.dailyDate = 20261217;
  r.responsive = 1;
  r.stepMs = 5;
  const uint16_t pattern[] = {0, ReplayInput::TurnUp, 0, ReplayInput::MoveLeft | ReplayInput::Drop,
                              ReplayInput::SwitchMode | ReplayInput::TurnRight};
  for (int step = 0; step < 500; ++step) r.Append(pattern[(step / 7) % 5]);
  r.ending = 1;
  r.level = 3;
  r.score = 123456;
  r.words = {{"cubes", 120}, {"zap", 0}, {"quartzjig", 4000000000u}};
  r.well = kWell;
  return r;
}

// A Spanish game: words and a well with its Ñ (the byte '{', '[' in the well).
inline Replay SpanishGame() {
  Replay r = SampleGame();
  r.language = "es";
  r.words = {{"a{o", 30}, {"ni{os", 80}};
  r.well[80] = '[';
  return r;
}

// Ten minutes at 200 steps a second: 3,000 changes of the held actions, one
// key pressed or let go at a time after 1 to 79 steps, and 100 words.
inline Replay TenMinuteGame() {
  Replay r = SampleGame();
  r.runs.clear();
  r.words.clear();
  uint32_t state = 12345;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  uint16_t held = 0;
  for (int change = 0; change < 3000; ++change) {
    r.Append(held, 1 + next() % 79);
    held = static_cast<uint16_t>(held ^ (1u << (next() % 8)));
  }
  for (int w = 0; w < 100; ++w)
    r.words.push_back({std::string(3 + w % 7, static_cast<char>('a' + w % 26)), 400});
  return r;
}

}  // namespace replaysamples
