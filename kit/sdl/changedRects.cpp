// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl/changedRects.h"

#include <algorithm>
#include <cstring>

namespace {

// Columns [first, last] of a row where the frames differ; false when the row is the same.
bool ChangedSpan(const uint32_t* before, const uint32_t* after, int width, int& first, int& last) {
  if (std::memcmp(before, after, size_t(width) * 4) == 0) return false;
  first = 0;
  while (before[first] == after[first]) ++first;
  last = width - 1;
  while (before[last] == after[last]) --last;
  return true;
}

long long Area(const PixelRect& r) { return (long long)(r.x2 - r.x1) * (r.y2 - r.y1); }

}  // namespace

std::vector<PixelRect> ChangedRects(const uint32_t* before, const uint32_t* after, int width, int height,
                                    int bandRows) {
  std::vector<PixelRect> rects;
  if (width <= 0 || height <= 0 || bandRows <= 0) return rects;
  for (int top = 0; top < height; top += bandRows) {
    const int bottom = std::min(height, top + bandRows);
    PixelRect band{width, 0, 0, 0};
    for (int y = top; y < bottom; ++y) {
      int first = 0, last = 0;
      const size_t row = size_t(y) * width;
      if (!ChangedSpan(before + row, after + row, width, first, last)) continue;
      if (band.x2 == 0) band.y1 = y;
      band.x1 = std::min(band.x1, first);
      band.x2 = std::max(band.x2, last + 1);
      band.y2 = y + 1;
    }
    if (band.x2 == 0) continue;
    // Joined with the rectangle just above when it touches and the union
    // covers at most half again the two areas: fewer, larger copies.
    if (!rects.empty() && rects.back().y2 == band.y1) {
      PixelRect& above = rects.back();
      const PixelRect joined{std::min(above.x1, band.x1), above.y1, std::max(above.x2, band.x2), band.y2};
      if (Area(joined) * 2 <= (Area(above) + Area(band)) * 3) {
        above = joined;
        continue;
      }
    }
    rects.push_back(band);
  }
  return rects;
}
