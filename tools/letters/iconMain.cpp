// SPDX-License-Identifier: GPL-3.0-or-later
// glyphor_icons <icon theme folder> <icon name> <size>...: writes the desktop
// icon at each size as <folder>/<size>x<size>/apps/<name>.png, the layout of
// an icon theme such as hicolor.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "appIcon.h"
#include "imageWriters.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: glyphor_icons <icon theme folder> <icon name> <size>...\n");
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "glyphor_icons: no icon size %s\n", argv[i]);
      return 2;
    }
    const std::string side = std::to_string(size);
    const std::string path = std::string(argv[1]) + "/" + side + "x" + side + "/apps/" + argv[2] + ".png";
    std::string error;
    if (!gen::WritePng(DrawAppIcon(size), path, &error)) {
      std::fprintf(stderr, "glyphor_icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
