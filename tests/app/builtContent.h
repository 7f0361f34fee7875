// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch program folder on the build's content: the pictures and sounds
// linked, the settings and the word list copied so start-up may change them.
#pragma once

#include <cstdlib>
#include <filesystem>

#include "scratchFolder.h"

inline void UseBuiltContent(const ScratchFolder& folder) {
  namespace fs = std::filesystem;
  const char* build = std::getenv("GLYPHOR_BUILD_DIR");
  const fs::path content = fs::path(build ? build : ".") / "content";
  fs::create_directories(fs::path(folder.path) / "content/data");
  for (const char* part : {"graphics", "sound"})
    fs::create_directory_symlink(content / part, fs::path(folder.path) / "content" / part);
  for (const char* file : {"data/config.ini", "data/dictionary.bin"})
    fs::copy_file(content / file, fs::path(folder.path) / "content" / file);
}
