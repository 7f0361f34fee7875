// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl/letterbox.h"

#include <algorithm>
#include <cstdint>

// Fits the game picture into an output and converts points both ways through the resulting box; a
// non-positive size yields an all-zero box, for which WindowToGame answers 0, 0.
Letterbox FitLetterbox(int gameW, int gameH, int outW, int outH) {
  Letterbox box;
  if (gameW <= 0 || gameH <= 0 || outW <= 0 || outH <= 0) return box;
  // Compare outW / gameW with outH / gameH without rounding.
  if (int64_t(outW) * gameH <= int64_t(outH) * gameW) {
    box.width = outW;
    box.height = static_cast<int>(int64_t(outW) * gameH / gameW);
  } else {
    // A 640x480 game in 1920x1080 lands here: height 1080, width 1440, so x becomes 240 and y 0.
    box.height = outH;
    box.width = static_cast<int>(int64_t(outH) * gameW / gameH);
  }
  box.x = (outW - box.width) / 2;
  box.y = (outH - box.height) / 2;
  return box;
}

void WindowToGame(const Letterbox& box, int gameW, int gameH, int wx, int wy, int& gx, int& gy) {
  if (box.width <= 0 || box.height <= 0) {
    gx = gy = 0;
    return;
  }
  // Floor division so positions left of or above the picture stay outside it.
  auto scale = [](int offset, int game, int size) {
    const int64_t n = int64_t(offset) * game;
    return static_cast<int>(n >= 0 ? n / size : -((-n + size - 1) / size));
  };
  // The inner max keeps the upper bound from dropping below 0 when gameW is 0, as std::clamp
  // requires ordered bounds.
  gx = std::clamp(scale(wx - box.x, gameW, box.width), 0, std::max(0, gameW - 1));
  gy = std::clamp(scale(wy - box.y, gameH, box.height), 0, std::max(0, gameH - 1));
}

void GameToWindow(const Letterbox& box, int gameW, int gameH, int gx, int gy, int& wx, int& wy) {
  if (gameW <= 0 || gameH <= 0) {
    wx = wy = 0;
    return;
  }
  // Doubling both sides expresses the centre gx + 1/2 in integers: pixel 0 of 640 in a 1440-wide
  // box at x 240 gives 240 + 1440 / 1280 = 241.
  wx = box.x + static_cast<int>((int64_t(2 * gx + 1) * box.width) / (2 * int64_t(gameW)));
  wy = box.y + static_cast<int>((int64_t(2 * gy + 1) * box.height) / (2 * int64_t(gameH)));
}
