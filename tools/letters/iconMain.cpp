// SPDX-License-Identifier: GPL-3.0-or-later
// glyphor_icons <icon theme folder> <icon name> <size>...: writes the desktop
// icon at each size as <folder>/<size>x<size>/apps/<name>.png, the layout of
// an icon theme such as hicolor.
// glyphor_icons --file <png> <size>: the same icon at one size as one file
// (the window's own icon in the content folder).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appIcon.h"
#include "imageWriters.h"

namespace {

bool WriteIcon(const char* sizeText, const std::string& path) {
  const int size = std::atoi(sizeText);
  if (size < 16 || size > 1024) {
    std::fprintf(stderr, "glyphor_icons: no icon size %s\n", sizeText);
    return false;
  }
  std::string error;
  if (!gen::WritePng(DrawAppIcon(size), path, &error)) {
    std::fprintf(stderr, "glyphor_icons: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--file") == 0) return WriteIcon(argv[3], argv[2]) ? 0 : 1;
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: glyphor_icons <icon theme folder> <icon name> <size>...\n"
                 "       glyphor_icons --file <png> <size>\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const std::string side = std::to_string(std::atoi(argv[i]));
    if (!WriteIcon(argv[i], std::string(argv[1]) + "/" + side + "x" + side + "/apps/" + argv[2] + ".png"))
      return 1;
  }
  return 0;
}
