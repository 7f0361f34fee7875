// SPDX-License-Identifier: GPL-3.0-or-later
// The picture keeps its aspect in full screen and in a window of any size,
// and pointer positions map back to game pixels.
#include <gtest/gtest.h>

#include "sdl/letterbox.h"

namespace {

struct FitCase {
  int gameW, gameH, outW, outH;
  Letterbox expected;
};

TEST(Letterbox, FitsTheGamePictureWithBlackBorders) {
  const FitCase cases[] = {
      {640, 480, 640, 480, {0, 0, 640, 480}},        // windowed: one to one
      {640, 480, 1024, 768, {0, 0, 1024, 768}},      // same aspect: no border
      {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  // wide desktop: bars left and right
      {800, 600, 1280, 1024, {0, 32, 1280, 960}},    // tall desktop: bars top and bottom
      {1024, 768, 800, 600, {0, 0, 800, 600}},       // desktop smaller than the game
      {640, 480, 520, 760, {0, 185, 520, 390}},      // a window dragged narrow and tall
      {800, 600, 1200, 700, {133, 0, 933, 700}},     // a window dragged wide
  };
  for (const FitCase& c : cases) {
    const Letterbox box = FitLetterbox(c.gameW, c.gameH, c.outW, c.outH);
    EXPECT_EQ(box.x, c.expected.x) << c.outW << "x" << c.outH;
    EXPECT_EQ(box.y, c.expected.y) << c.outW << "x" << c.outH;
    EXPECT_EQ(box.width, c.expected.width) << c.outW << "x" << c.outH;
    EXPECT_EQ(box.height, c.expected.height) << c.outW << "x" << c.outH;
  }
  const Letterbox empty = FitLetterbox(640, 480, 0, 0);
  EXPECT_EQ(empty.width, 0);
}

TEST(Letterbox, PointerMapsToGamePixelsAndClampsInTheBorders) {
  const Letterbox box = FitLetterbox(640, 480, 1920, 1080);  // x 240..1680, scale 2.25
  struct {
    int wx, wy, gx, gy;
  } cases[] = {
      {240, 0, 0, 0},          // top-left of the picture
      {1679, 1079, 639, 479},  // bottom-right pixel
      {960, 540, 320, 240},    // centre
      {100, 500, 0, 222},      // left border clamps to column 0
      {1900, 500, 639, 222},   // right border clamps to the last column
      {239, -5, 0, 0},         // off the top-left corner
  };
  for (const auto& c : cases) {
    int gx = -1, gy = -1;
    WindowToGame(box, 640, 480, c.wx, c.wy, gx, gy);
    EXPECT_EQ(gx, c.gx) << "window " << c.wx << "," << c.wy;
    EXPECT_EQ(gy, c.gy) << "window " << c.wx << "," << c.wy;
  }
}

TEST(Letterbox, MovingThePointerComesBackToTheSameGamePixel) {
  const FitCase cases[] = {{640, 480, 1920, 1080, {}},
                           {800, 600, 1280, 1024, {}},
                           {640, 480, 1000, 750, {}},
                           {640, 480, 640, 480, {}}};  // a shrunk picture cannot reach every pixel
  for (const FitCase& c : cases) {
    const Letterbox box = FitLetterbox(c.gameW, c.gameH, c.outW, c.outH);
    for (int gx : {0, 1, c.gameW / 2, c.gameW - 2, c.gameW - 1}) {
      for (int gy : {0, 1, c.gameH / 2, c.gameH - 1}) {
        int wx = 0, wy = 0, bx = -1, by = -1;
        GameToWindow(box, c.gameW, c.gameH, gx, gy, wx, wy);
        WindowToGame(box, c.gameW, c.gameH, wx, wy, bx, by);
        EXPECT_EQ(bx, gx) << c.gameW << " in " << c.outW << "x" << c.outH;
        EXPECT_EQ(by, gy) << c.gameW << " in " << c.outW << "x" << c.outH;
      }
    }
  }
}

}  // namespace
