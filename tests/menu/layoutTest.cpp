// SPDX-License-Identifier: GPL-3.0-or-later
// Where the front end puts its buttons and arrows at each screen width, the
// display mode index, and the hit rectangles' edges.
#include "menuFixture.h"

namespace {

struct Placement {
  int width, height;
  Button MenuButtons::*button;
  const char* name;
  int x, y, w, h;  // pixels; w and h -1 when not checked
};

// Layout units times width/640 and height/480, cut toward zero; the options
// rows add a fixed pixel offset per width before the cut.
const Placement kPlacements[] = {
    {640, 480, &MenuButtons::help, "Help", 296, 235, 45, 19},
    {800, 600, &MenuButtons::help, "Help", 370, 293, 56, 23},
    {1024, 768, &MenuButtons::help, "Help", 473, 376, 72, 30},
    {1024, 768, &MenuButtons::newGame, "NewGame", 425, 520, 166, 27},
    {800, 600, &MenuButtons::quit, "Quit", 682, 533, 66, 35},
    {1024, 768, &MenuButtons::done, "Done", 873, 683, 84, 44},
    {640, 480, &MenuButtons::fxLeft, "FxLeft", 218 + 163, 226, 14, 17},
    {800, 600, &MenuButtons::musicRight, "MusicRight", 278 + 228, 338, 17, 21},
    {1024, 768, &MenuButtons::fxValue, "FxValue", 645, 361, -1, -1},
    {800, 600, &MenuButtons::resolutionValue, "ResolutionValue", 237 + 201, 392, -1, -1},
    // Apply answers on its whole picture, as wide as the slid value leaves room for.
    {640, 480, &MenuButtons::applyResolution, "ApplyResolution", 187 + 167, 316, 36, 19},
    {1024, 768, &MenuButtons::applyResolution, "ApplyResolution", 299 + 254, 505, 49, 30},
    {640, 480, &MenuButtons::modeValue, "ModeValue", 275 + 51, 356, -1, -1},
    {1024, 768, &MenuButtons::applyMode, "ApplyMode", 435 + 89, 574, 49, 30},
    {800, 600, &MenuButtons::helpNext, "HelpNext", 606, 468, 17, 21},
    {1024, 768, &MenuButtons::helpPrevious, "HelpPrevious", 744, 600, 22, 27},
};

TEST_F(MenuTest, ButtonsSitAtTheirScaledPlacesAtEveryWidth) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.width));
    Open(p.width, p.height);
    const Button& button = menu->buttons.*p.button;
    EXPECT_EQ(button.x, p.x);
    EXPECT_EQ(button.y, p.y);
    if (p.w >= 0) {
      EXPECT_EQ(button.width, p.w);
      EXPECT_EQ(button.height, p.h);
    }
    TearDown();
  }
}

TEST_F(MenuTest, ConfirmButtonsStartHiddenAndArrowsMeasureTheirPicture) {
  Open(800, 600);
  EXPECT_FALSE(menu->buttons.applyResolution.visible);
  EXPECT_FALSE(menu->buttons.applyMode.visible);
  EXPECT_TRUE(menu->buttons.help.visible);
  EXPECT_EQ(menu->mainArrow.width, 48);  // trunc(39 * 1.25)
  EXPECT_EQ(menu->mainArrow.height, 38);
  EXPECT_EQ(menu->optionsArrow.count, 6);  // four rows, the colour and motion row, the Controls entry
}

TEST_F(MenuTest, DisplayModeIndexFollowsSizeAndDepth) {
  struct Case {
    int width, height, depth, mode, selectedWidth;
  } cases[] = {
      {640, 480, 16, 0, 640},  {800, 600, 16, 1, 800},  {1024, 768, 16, 2, 1024},
      {640, 480, 32, 3, 640},  {800, 600, 32, 4, 800},  {1024, 768, 32, 5, 1024},
      {1280, 720, 16, 0, 640}, {1280, 720, 32, 3, 640}, {800, 480, 16, 0, 640},
  };
  for (const Case& c : cases) {
    Menu fresh(&app, &app.keys);
    fresh.SetDisplayMode(c.width, c.height, c.depth);
    EXPECT_EQ(fresh.options.appliedMode, c.mode) << c.width << "x" << c.height << "x" << c.depth;
    EXPECT_EQ(fresh.options.selectedMode, c.mode);
    EXPECT_EQ(fresh.SelectedModeWidth(), c.selectedWidth);
  }
}

// A pointer on the right or bottom edge of the hit rectangle still hits it.
TEST_F(MenuTest, HitRectanglesIncludeTheirRightAndBottomEdges) {
  Open(800, 600);
  const Button& help = menu->buttons.help;
  struct Case {
    int x, y;
    bool hits;
  } cases[] = {
      {help.x, help.y, true},
      {help.x + help.width, help.y + help.height, true},
      {help.x + help.width + 1, help.y, false},
      {help.x, help.y + help.height + 1, false},
      {help.x - 1, help.y, false},
  };
  for (const Case& c : cases) {
    // Through the main menu: the arrow first goes to About, then the pointer
    // moves onto the point.
    PointAt(menu->buttons.about);
    Frame(AppState::MainMenu);
    fakekit::SetPointer(c.x, c.y);
    Frame(AppState::MainMenu);
    EXPECT_EQ(menu->buttons.help.highlighted, c.hits) << "pointer at " << c.x << "," << c.y;
  }
}

TEST_F(MenuTest, PanelAndHighScoreAreDrawnAtTheirPlaces) {
  Open(1024, 768);
  menu->highScore = 0;
  fakekit::ClearDraws();
  Frame(AppState::MainMenu);
  bool panel = false, score = false;
  for (const auto& d : fakekit::Draws()) {
    if (d.picture == "Window.png" && d.dx == 145 && d.dy == 312) panel = true;
    if (d.picture == "ScoreCel.png" && d.dx == 145 && d.dy == 312) score = true;
  }
  EXPECT_TRUE(panel);
  EXPECT_TRUE(score);
}

}  // namespace
