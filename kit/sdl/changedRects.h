// SPDX-License-Identifier: GPL-3.0-or-later
// Where two frames differ, as a few rectangles: what a scaled full screen
// must scale and show again. Pure arithmetic, tested without a display.
#pragma once

#include <cstdint>
#include <vector>

struct PixelRect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // [x1, x2) x [y1, y2)
};

// Rectangles that together cover every pixel in which two frames of
// width x height 32-bit pixels differ. Rows go in bands of bandRows; each
// changed band is as wide as its changes, and neighbouring bands join when
// that adds little area. None when the frames are the same.
std::vector<PixelRect> ChangedRects(const uint32_t* before, const uint32_t* after, int width, int height,
                                    int bandRows = 16);
