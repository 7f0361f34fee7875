// SPDX-License-Identifier: GPL-3.0-or-later
// The game picture scaled into a larger full-screen window: the largest size
// that keeps its aspect, centred, with black borders. Pure arithmetic so the
// pointer mapping can be tested without a display.
#pragma once

struct Letterbox {
  int x = 0, y = 0;  // top-left of the picture in window coordinates
  int width = 0, height = 0;
};

// The picture of gameW x gameH fitted into an output of outW x outH.
Letterbox FitLetterbox(int gameW, int gameH, int outW, int outH);

// A window position mapped to game pixels, clamped to the picture.
void WindowToGame(const Letterbox& box, int gameW, int gameH, int wx, int wy, int& gx, int& gy);

// A game pixel mapped to the window position at the centre of its area.
void GameToWindow(const Letterbox& box, int gameW, int gameH, int gx, int gy, int& wx, int& wy);
