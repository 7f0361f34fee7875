// SPDX-License-Identifier: GPL-3.0-or-later
// The intro video, made for the white screen the game shows around it: on a
// pale backdrop the cubes of the game's name tumble in one after another,
// settle in a row facing the viewer over their soft shadows, a warm haze
// rises behind them and the caption fades in, then the picture holds. The
// outer band of every frame is pure white.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kLogoSize = 512;
constexpr int kLogoFramesPerSecond = 25;
constexpr int kLogoFrames = 75;  // 3.0 s, inside the intro's 3.5 s

// A square RGB float picture.
struct FloatImage {
  int size = 0;
  std::vector<float> rgb;
  const float* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * size + x) * 3]; }
};

// Renders the frames (index 0..kLogoFrames-1) as kLogoSize^2 RGB bytes, top row first.
class LogoRenderer {
 public:
  LogoRenderer();
  std::vector<std::uint8_t> Frame(int index) const;

 private:
  std::vector<float> background;               // RGB, kLogoSize^2
  std::vector<std::vector<FloatImage>> faces;  // per cube: its tile at 128, 64, 32 pixels
  std::vector<float> caption;                  // coverage, kLogoSize^2
};
