// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/fileAside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

std::string FreeAsideName(const std::string& path) {
  constexpr int kMostCopies = 999;
  for (int n = 1; n <= kMostCopies; ++n) {
    const std::string name = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
    struct stat info;
    if (lstat(name.c_str(), &info) != 0 && errno == ENOENT) return name;
  }
  return std::string();
}

std::string SetFileAside(const std::string& path) {
  const std::string aside = FreeAsideName(path);
  if (aside.empty() || std::rename(path.c_str(), aside.c_str()) != 0) return std::string();
  return aside;
}
