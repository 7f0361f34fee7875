// SPDX-License-Identifier: GPL-3.0-or-later
// A scaled full screen shows again only the rectangles ChangedRects finds:
// they must cover every changed pixel, and stay few and tight.
#include <gtest/gtest.h>

#include <vector>

#include "sdl/changedRects.h"

namespace {

// Builds two frames that differ in chosen places, asks ChangedRects for the rectangles and checks
// them twice: against exact expected corners, then pixel by pixel for coverage. The first check
// keeps the rectangles tight, the second makes sure no change is missed. Both frames are
// row-major, with pixel (x, y) at y * kW + x.
constexpr int kW = 64, kH = 64;

struct Change {
  int x, y, w, h;
};

struct RectsCase {
  const char* what;
  std::vector<Change> changes;
  std::vector<PixelRect> expected;
};

// The x2 and y2 edges are exclusive: a pixel at (5, 7) needs the rectangle {5, 7, 6, 8}.
bool Covered(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects)
    if (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2) return true;
  return false;
}

TEST(ChangedRects, CoverEveryChangedPixelWithFewTightRectangles) {
  const RectsCase cases[] = {
      {"the same frame", {}, {}},
      {"one pixel", {{5, 7, 1, 1}}, {{5, 7, 6, 8}}},
      {"two changes in one band", {{2, 1, 3, 2}, {40, 9, 2, 2}}, {{2, 1, 42, 11}}},
      {"two bands apart", {{2, 1, 3, 2}, {40, 40, 2, 2}}, {{2, 1, 5, 3}, {40, 40, 42, 42}}},
      {"a tall change across bands joins", {{10, 4, 8, 40}}, {{10, 4, 18, 44}}},
      {"neighbouring bands far apart sideways stay apart",
       {{0, 10, 4, 6}, {56, 16, 8, 4}},
       {{0, 10, 4, 16}, {56, 16, 64, 20}}},
      {"the last column and row", {{63, 63, 1, 1}}, {{63, 63, 64, 64}}},
  };
  for (const RectsCase& c : cases) {
    std::vector<uint32_t> before(kW * kH, 0x11223344u), after = before;
    // Each change flips one bit per pixel, so 0x11223344 becomes 0x11233344. Changes in a case
    // must not overlap, since a second flip would restore the pixel.
    for (const Change& ch : c.changes)
      for (int y = ch.y; y < ch.y + ch.h; ++y)
        for (int x = ch.x; x < ch.x + ch.w; ++x) after[y * kW + x] ^= 0x00010000u;
    const std::vector<PixelRect> rects = ChangedRects(before.data(), after.data(), kW, kH, 16);
    // Stops here on a wrong count, because the loop below indexes both lists together.
    ASSERT_EQ(rects.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < rects.size(); ++i) {
      EXPECT_EQ(rects[i].x1, c.expected[i].x1) << c.what;
      EXPECT_EQ(rects[i].y1, c.expected[i].y1) << c.what;
      EXPECT_EQ(rects[i].x2, c.expected[i].x2) << c.what;
      EXPECT_EQ(rects[i].y2, c.expected[i].y2) << c.what;
    }
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (before[y * kW + x] != after[y * kW + x]) {
          EXPECT_TRUE(Covered(rects, x, y)) << c.what << " at " << x << "," << y;
        }
  }
}

}  // namespace
