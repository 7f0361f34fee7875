// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer: the full-screen stretch, press edges and the fade during play.
#include "menuFixture.h"

namespace {

class MouseTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open(640, 480, false);  // full screen: a 25-pixel pointer picture
  }
};

TEST_F(MouseTest, FullScreenStretchLetsThePictureReachPastTheEdges) {
  ASSERT_EQ(mouse->pointerWidth, 25);
  struct Case {
    int cx, cy, x, y;
  } cases[] = {
      {0, 0, -25, -25},     {320, 240, 307, 227}, {640, 480, 640, 480},
      {639, 479, 638, 478}, {-5, -5, -25, -25},   {700, 500, 640, 480},
  };
  for (const Case& c : cases) {
    fakekit::SetPointer(c.cx, c.cy);
    mouse->Update();
    EXPECT_EQ(mouse->x, c.x) << "cursor " << c.cx;
    EXPECT_EQ(mouse->y, c.y) << "cursor " << c.cy;
  }
}

// In a window the kit reports client pixels, so hit tests use them as they
// are, also when the window is as wide as the desktop.
TEST_F(MouseTest, InAWindowThePointerIsTheCursor) {
  ASSERT_TRUE(mouse->LoadPointer("unused.png", true, true, 25, 25));
  mouse->windowed = true;
  EXPECT_EQ(mouse->pointerPicture, nullptr);
  fakekit::SetPointer(100, 200);
  mouse->Update();
  EXPECT_EQ(mouse->x, 100);
  EXPECT_EQ(mouse->y, 200);
}

TEST_F(MouseTest, PressEdgeOnlyAtTheFirstUpdateOfAPress) {
  const bool left[] = {true, true, true, false, true};
  const bool edge[] = {true, false, false, false, true};
  for (int i = 0; i < 5; ++i) {
    fakekit::SetMouseButtons(left[i], !left[i]);
    mouse->Update();
    EXPECT_EQ(mouse->leftClicked, edge[i]) << "update " << i;
    EXPECT_EQ(mouse->leftDown, left[i]);
  }
}

TEST_F(MouseTest, ThePointerFadesOnlyDuringPlay) {
  fakekit::SetPointer(300, 300);
  mouse->Update();
  struct Case {
    uint32_t rest;
    bool fade;
    float alpha;  // -1: not drawn
  } cases[] = {
      {800, true, 1.0f}, {1200, true, 0.5f}, {1600, true, -1.0f}, {5000, true, -1.0f}, {5000, false, 1.0f}};
  const uint32_t moved = mouse->lastMoveTime;
  for (const Case& c : cases) {
    fakekit::SetClock(moved + c.rest);
    mouse->fadeEnabled = c.fade;
    fakekit::ClearDraws();
    mouse->DrawPointer();
    const auto& draws = fakekit::Draws();
    if (c.alpha < 0) {
      EXPECT_TRUE(draws.empty()) << "rest " << c.rest;
    } else {
      ASSERT_EQ(draws.size(), 1u) << "rest " << c.rest;
      EXPECT_FLOAT_EQ(draws[0].a, c.alpha) << "rest " << c.rest;
    }
  }
  fakekit::SetPointer(310, 300);
  mouse->Update();
  mouse->fadeEnabled = true;
  fakekit::ClearDraws();
  mouse->DrawPointer();
  ASSERT_EQ(fakekit::Draws().size(), 1u);
  EXPECT_FLOAT_EQ(fakekit::Draws()[0].a, 1.0f);
}

// Full screen: the menu's backdrop erases the pointers of earlier frames (on
// the double, which keeps no still layer, by drawing the whole starfield; the
// real kit's still layer is compared with such frames in the still screens'
// drawing test).
TEST_F(MouseTest, MenuErasesThePointersOfEarlierFrames) {
  const int xs[] = {100, 200, 300};
  for (int cx : xs) {
    fakekit::SetPointer(cx, 100);
    fakekit::ClearDraws();
    Frame(AppState::MainMenu);
  }
  auto covered = [](int cx) {
    const int x = (640 + 25) * cx / 640 - 25, y = (480 + 25) * 100 / 480 - 25;
    for (const auto& d : fakekit::Draws())
      if (d.picture == "Screen.jpg" && d.dx <= x && d.dy <= y && d.dx + d.sx2 - d.sx1 >= x + 25 &&
          d.dy + d.sy2 - d.sy1 >= y + 25)
        return true;
    return false;
  };
  EXPECT_TRUE(covered(100));
  EXPECT_TRUE(covered(200));
}

}  // namespace
