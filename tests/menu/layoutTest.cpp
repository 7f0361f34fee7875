// SPDX-License-Identifier: GPL-3.0-or-later
// Where the front end puts its buttons and arrows at each screen width, the
// display mode index, and the hit rectangles' edges.
#include "menuFixture.h"
#include "util/language.h"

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
    {640, 480, &MenuButtons::help, "Help", 248, 231, 140, 19},
    {800, 600, &MenuButtons::help, "Help", 310, 288, 175, 23},
    {1024, 768, &MenuButtons::help, "Help", 396, 369, 224, 30},
    {1024, 768, &MenuButtons::newGame, "NewGame", 396, 465, 224, 30},
    {800, 600, &MenuButtons::daily, "Daily", 310, 413, 175, 23},
    {640, 480, &MenuButtons::quitEntry, "QuitEntry", 248, 371, 140, 19},
    {800, 600, &MenuButtons::quit, "Quit", 682, 533, 66, 35},
    {1024, 768, &MenuButtons::done, "Done", 873, 683, 84, 44},
    {640, 480, &MenuButtons::fxLeft, "FxLeft", 218 + 163, 209, 14, 17},
    {800, 600, &MenuButtons::musicRight, "MusicRight", 278 + 228, 291, 17, 21},
    {1024, 768, &MenuButtons::fxValue, "FxValue", 645, 331, -1, -1},
    {800, 600, &MenuButtons::resolutionValue, "ResolutionValue", 237 + 188, 318, -1, -1},
    // Apply answers on its whole picture, as wide as the slid value leaves room for.
    {640, 480, &MenuButtons::applyResolution, "ApplyResolution", 187 + 150, 255, 58, 21},
    {1024, 768, &MenuButtons::applyResolution, "ApplyResolution", 299 + 240, 408, 92, 33},
    {640, 480, &MenuButtons::modeValue, "ModeValue", 275 + 51, 279, -1, -1},
    {1024, 768, &MenuButtons::applyMode, "ApplyMode", 435 + 89, 446, 92, 33},
    // The language row is lined up with the display mode row.
    {640, 480, &MenuButtons::languageValue, "LanguageValue", 190 + 150, 327, -1, -1},
    {1024, 768, &MenuButtons::applyLanguage, "ApplyLanguage", 299 + 240, 523, 92, 33},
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

// The main menu's entries are as wide as the column in every language; the
// arrow stands just before each entry's words, wherever the language's
// words begin.
TEST_F(MenuTest, TheMainArrowStandsBeforeEachEntrysWordsInEveryLanguage) {
  for (const char* code : {"en", "de", "fr"}) {
    SCOPED_TRACE(code);
    SetPlayLanguage(code);
    Open(800, 600);
    const Button* entries[Menu::kMainEntries] = {
        &menu->buttons.help,   &menu->buttons.about, &menu->buttons.options, &menu->buttons.newGame,
        &menu->buttons.resume, &menu->buttons.daily, &menu->buttons.scores,  &menu->buttons.quitEntry};
    for (int i = 0; i < Menu::kMainEntries; ++i) {
      int left = 0, right = 0;
      const std::string path = entries[i]->normalPicture->Path();
      ASSERT_TRUE(PictureInkColumns(path, left, right)) << path;
      const bool own = path.find("/" + std::string(code) + "/") != std::string::npos;
      EXPECT_EQ(own, code != std::string("en")) << path;
      const float words = static_cast<float>(entries[i]->x + left) / 1.25f;
      const float arrowEnd = static_cast<float>(menu->mainArrow.positions[static_cast<size_t>(i)].x + 39);
      EXPECT_LE(arrowEnd, words + 2) << "entry " << i;
      EXPECT_GE(arrowEnd, words - 4) << "entry " << i;
    }
    TearDown();
  }
  SetPlayLanguage("en");
}

TEST_F(MenuTest, ConfirmButtonsStartHiddenAndArrowsMeasureTheirPicture) {
  Open(800, 600);
  EXPECT_FALSE(menu->buttons.applyResolution.visible);
  EXPECT_FALSE(menu->buttons.applyMode.visible);
  EXPECT_TRUE(menu->buttons.help.visible);
  EXPECT_EQ(menu->mainArrow.width, 48);  // trunc(39 * 1.25)
  EXPECT_EQ(menu->mainArrow.height, 38);
  EXPECT_EQ(menu->optionsArrow.count, 7);  // four rows, colour and motion, language, the Controls entry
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

// Done (help, about, options, the score table) and the play screen's Quit
// share the lower-right corner: no entry of the main menu may touch them, or
// the quick second click of a double click there would open it.
TEST_F(MenuTest, NoMainMenuEntryTouchesDoneOrTheInGameQuit) {
  const Button MenuButtons::*entries[] = {&MenuButtons::help,     &MenuButtons::about,  &MenuButtons::options,
                                          &MenuButtons::newGame,  &MenuButtons::resume, &MenuButtons::scores,
                                          &MenuButtons::quitEntry};
  auto touch = [](const Button& a, const Button& b) {  // hit rectangles, both edges inclusive
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
  };
  for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {1024, 768}}) {
    Open(width, height);
    for (const Button* corner : {&menu->buttons.done, &menu->buttons.quit})
      for (const auto entry : entries)
        EXPECT_FALSE(touch(*corner, menu->buttons.*entry))
            << "at " << width << " an entry at (" << (menu->buttons.*entry).x << ", "
            << (menu->buttons.*entry).y << ") touches the button at (" << corner->x << ", " << corner->y
            << ")";
    TearDown();
  }
}

// The options screen's seven places stand evenly spaced, and all it draws but
// the arrow and Done lies inside the panel's inner frame: checked with the
// widest display mode and the last language slid aside for Apply and the
// longest line under the rows.
TEST_F(MenuTest, OptionsRowsAreEvenlySpacedInsideThePanel) {
  const std::string labels[7] = {"FXVol", "MVol", "Res", "Mode", "Look", "Lang", "Controls"};
  for (const auto& [width, height] : {std::pair{640, 480}, {800, 600}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(width));
    const float s = static_cast<float>(width) / 640.0f;
    Open(width, height, true, 16);
    fakekit::SetPointer(5, 5);
    Frames(AppState::Options, 2);
    while (menu->optionsArrow.index < 2) Press(AppState::Options, kKeyDown);
    for (int i = 0; i < 5; ++i) Press(AppState::Options, kKeyRight);  // up to 1024 x 768, 32 bit
    while (menu->optionsArrow.index < Menu::kLanguagePlace) Press(AppState::Options, kKeyDown);
    for (int i = 0; i < 6; ++i) Press(AppState::Options, kKeyRight);  // the last language
    Frames(AppState::Options, 20);
    ASSERT_TRUE(menu->buttons.applyResolution.visible);
    ASSERT_TRUE(menu->buttons.applyLanguage.visible);
    menu->DrawFullBackground();  // the still parts are drawn afresh
    fakekit::ClearDraws();
    Frame(AppState::Options);

    const fakekit::DrawEvent* panel = nullptr;
    for (const auto& d : fakekit::Draws())
      if (d.picture == "Window.png") panel = &d;
    ASSERT_NE(panel, nullptr);
    // The glass ends 4, 3 and 5 units inside the picture, its inner rule 7 more.
    const float left = panel->dx + 11 * s, right = panel->dx + (panel->sx2 - panel->sx1) - 11 * s;
    const float top = panel->dy + 10 * s, bottom = panel->dy + (panel->sy2 - panel->sy1) - 12 * s;
    float labelY[7] = {-1, -1, -1, -1, -1, -1, -1};
    for (const auto& d : fakekit::Draws()) {
      const std::string& p = d.picture;
      if (p.empty() || p == "Screen.jpg" || p == "Window.png" || p == "Arrow.png" || p.rfind("Done", 0) == 0)
        continue;
      for (int place = 0; place < 7; ++place)
        if (p == labels[place] + "S.png" || p == labels[place] + "A.png") labelY[place] = d.dy;
      EXPECT_TRUE(d.dx >= left && d.dx + (d.sx2 - d.sx1) <= right && d.dy >= top &&
                  d.dy + (d.sy2 - d.sy1) <= bottom)
          << p << " drawn at (" << d.dx << ", " << d.dy << ") leaves the panel's frame (" << left << ", "
          << top << ") to (" << right << ", " << bottom << ")";
    }
    for (int place = 1; place < 7; ++place) {
      ASSERT_GE(labelY[place], 0) << labels[place] << " not drawn";
      EXPECT_NEAR(labelY[place] - labelY[place - 1], 24 * s, 1.0) << labels[place];
    }
    TearDown();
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
