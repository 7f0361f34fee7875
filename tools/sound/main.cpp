// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every sound effect and both tunes of the game as Ogg Vorbis files.
//   content_sound <output folder> [name]
// With a name, only that sound is written (handy while tuning one).
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "effects.h"
#include "oggWriter.h"
#include "tunes.h"

namespace {

constexpr float kEffectQuality = 0.5f;
constexpr float kTuneQuality = 0.4f;

// Fixed per file, so the output is byte-identical on every build.
int SerialFor(const std::string& name) {
  // Unsigned, so the multiplication wraps instead of overflowing.
  uint32_t serial = 0x476C7900u;
  for (char c : name) serial = serial * 31u + static_cast<unsigned char>(c);
  return static_cast<int>(serial & 0x7FFFFFFFu);
}

bool Write(const std::string& folder, const std::string& name, const sound::Sound& s, float quality) {
  return sound::WriteOgg(folder + "/" + name + ".ogg", s, quality, SerialFor(name));
}

bool WriteTune(const std::string& folder, const std::string& name) {
  const sound::Sound tune = name == "menu" ? sound::MakeMenuTune() : sound::MakeLevelTune();
  return Write(folder, name, tune, kTuneQuality);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder> [name]\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  const std::string only = argc > 2 ? argv[2] : "";
  bool ok = true;
  // The two tunes are the slow part; each gets a thread of its own.
  bool menuOk = true, levelOk = true;
  std::thread menu, level;
  if (only.empty() || only == "menu") menu = std::thread([&] { menuOk = WriteTune(folder, "menu"); });
  if (only.empty() || only == "level") level = std::thread([&] { levelOk = WriteTune(folder, "level"); });
  if (only != "menu" && only != "level") {
    for (const sound::Effect& effect : sound::MakeEffects(only))
      ok = Write(folder, effect.name, effect.sound, kEffectQuality) && ok;
  }
  if (menu.joinable()) menu.join();
  if (level.joinable()) level.join();
  return ok && menuOk && levelOk ? 0 : 1;
}
