// SPDX-License-Identifier: GPL-3.0-or-later
// Where the benchmarks find the built content: GLYPHOR_BUILD_DIR, else the
// parent of the folder that holds the benchmark executable (build/bench/..).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string BenchBuildFolder() {
  if (const char* dir = std::getenv("GLYPHOR_BUILD_DIR")) return dir;
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("..") : self.parent_path().parent_path().string();
}
