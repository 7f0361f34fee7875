// SPDX-License-Identifier: GPL-3.0-or-later
// The INI store on any text: lookups of the settings keys, then edits, which
// must read back as written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IniFile ini;
  if (!ini.OpenFromText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  const char* keys[][2] = {{"video", "screenWidth"}, {"video", "windowed"}, {"sound", "fx"},
                           {"game", "crashed"},      {"game", "highscore"}, {"web", "homePage"}};
  for (const auto& k : keys) {
    ini.GetInt(k[0], k[1], 7);
    ini.GetBool(k[0], k[1], true);
    ini.GetString(k[0], k[1], "none");
  }
  ini.SetInt("video", "screenWidth", 1024);
  ini.SetInt("game", "crashed", 1);
  ini.SetString("web", "homePage", "https://example.org/");
  ini.SetInt("added", "key", -5);
  if (ini.GetInt("video", "screenWidth", 0).value != 1024 || ini.GetInt("game", "crashed", 0).value != 1 ||
      ini.GetString("web", "homePage", "").value != "https://example.org/" ||
      ini.GetInt("added", "key", 0).value != -5)
    std::abort();  // an edit that does not read back
  ini.Text();
  return 0;
}
