// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/image.h"
#include "kit.h"

#include <algorithm>

// Finds the leftmost and rightmost columns holding a pixel with alpha 128 or more. A picture with
// none returns false, leaving left at its width and right at -1.
bool PictureInkColumns(const std::string& path, int& left, int& right) {
  DecodedImage image;
  if (!DecodeImageFile(path, image)) return false;
  left = image.width;
  right = -1;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* row = &image.rgba[static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4];
    for (int x = 0; x < image.width; ++x) {
      if (row[x * 4 + 3] < 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return right >= 0;
}
