// SPDX-License-Identifier: GPL-3.0-or-later
// A saved game on any bytes. What the reader accepts is played for a few
// hundred frames with scripted keys, and the game's own save of the result
// must be resumable again: a save that loads but cannot be saved loses the game.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/grid.h"
#include "dictionaryWriter.h"
#include "fake/kitFake.h"
#include "kit.h"

namespace {

// Deterministic per input, so a failure replays the same way.
uint32_t Hash(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; i += 61) h = (h ^ data[i]) * 16777619u;
  return h ^ static_cast<uint32_t>(size);
}

const std::vector<uint8_t>& Words() {
  static const std::vector<uint8_t> file = dictionarywriter::BuildDictionaryFile(
      {"art", "ate", "cat", "eat", "net", "rat", "tan", "tar", "tea", "ten", "stone", "notes", "onset"});
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fakekit::Reset();
  fakekit::SetClock(100000);
  Grid::SeedRandom(7);
  Grid grid(nullptr);
  if (!grid.GetDictionary().LoadFromMemory(Words().data(), Words().size())) std::abort();
  int32_t level = 0;
  bool rotate = false;
  if (!ReadSaveData(data, size, level, rotate, grid)) return 0;

  uint32_t script = Hash(data, size) | 1u;
  for (int frame = 0; frame < 300; ++frame) {
    script ^= script << 13;
    script ^= script >> 17;
    script ^= script << 5;
    const uint32_t frameMs = 5 + script % 60;
    fakekit::SetKey(kKeyDown, (script >> 8) % 4 == 0);
    fakekit::SetKey(kKeyLeft, (script >> 10) % 8 == 0);
    fakekit::SetKey(kKeyRight, (script >> 13) % 8 == 0);
    switch ((script >> 16) % 8) {
      case 0: grid.TryMove(MoveDirection::Left); break;
      case 1: grid.TryMove(MoveDirection::Right); break;
      case 2: grid.TryMove(MoveDirection::Down); break;
      case 3: grid.TryTurn(static_cast<TurnKind>((script >> 20) % 4)); break;
      default: break;
    }
    fakekit::AdvanceClock(frameMs);
    grid.Update(frameMs / 1000.0f);
    grid.events.cubeSpawned = 0;  // the play screen takes the spawn event each frame
    // The play screen leaves the board at the end of a level or the game.
    if (grid.gameOver || grid.levelComplete) break;
  }
  if (grid.gameOver || grid.levelComplete) return 0;  // no save is taken then
  const std::vector<uint8_t> again = BuildSaveData(level, rotate, grid);
  Grid resumed(nullptr);
  std::string why;
  if (!ReadSaveData(again.data(), again.size(), level, rotate, resumed, &why)) {
    std::fprintf(stderr, "the game's own save is refused: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
