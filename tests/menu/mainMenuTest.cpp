// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu as a player drives it: arrow keys, Return, clicks, the
// release latches after a game, Quit, the web link and the hover sounds.
#include "menuFixture.h"

namespace {

TEST_F(MenuTest, HeldDownMovesTheArrowOnePlacePerPress) {
  Open(640, 480, true, 32, true);
  fakekit::SetPointer(5, 5);
  Frame(AppState::MainMenu);
  fakekit::ClearSounds();
  fakekit::SetKey(kKeyDown, true);
  Frames(AppState::MainMenu, 10);
  EXPECT_EQ(menu->mainArrow.index, 1);
  EXPECT_TRUE(menu->buttons.about.highlighted);
  EXPECT_EQ(Hovers(), 1) << "one hover sound per arrow move";
  fakekit::SetKey(kKeyDown, false);
  Frame(AppState::MainMenu);
  fakekit::SetKey(kKeyDown, true);
  Frame(AppState::MainMenu);
  EXPECT_EQ(menu->mainArrow.index, 2);
  EXPECT_EQ(Hovers(), 2);
}

TEST_F(MenuTest, ResumeIsReachableOnlyWithASavedGame) {
  Open(640, 480, true, 32, true);
  fakekit::SetPointer(5, 5);
  Frame(AppState::MainMenu);
  for (int i = 0; i < 3; ++i) Press(AppState::MainMenu, kKeyDown);
  ASSERT_EQ(menu->mainArrow.index, 3);
  fakekit::ClearSounds();
  fakekit::ClearDraws();
  Press(AppState::MainMenu, kKeyDown);
  EXPECT_EQ(menu->mainArrow.index, 5) << "without a saved game the arrow steps over Resume to Daily";
  EXPECT_TRUE(menu->buttons.daily.highlighted);
  EXPECT_EQ(Hovers(), 1);
  for (const auto& d : fakekit::Draws()) EXPECT_NE(d.picture, "ResumeS.png");
  Press(AppState::MainMenu, kKeyUp);
  EXPECT_EQ(menu->mainArrow.index, 3);
  EXPECT_TRUE(menu->buttons.newGame.highlighted);

  menu->resumeAvailable = true;  // as the main loop sets it when a saved game exists
  fakekit::ClearSounds();
  Press(AppState::MainMenu, kKeyDown);
  EXPECT_EQ(menu->mainArrow.index, 4);
  EXPECT_EQ(Hovers(), 1);
  fakekit::SetKey(kKeyReturn, true);
  EXPECT_EQ(Frame(AppState::MainMenu), AppState::ResumeGame);
}

// Every entry answers the mouse alone, the keys alone and a pad alone: a
// click on it, or the arrow stepped there from the top and Return (the pad's
// d-pad and A). Quit asks first; Escape says no.
TEST_F(MenuTest, EveryEntryIsReachedByMouseKeysOrPad) {
  struct Case {
    Button MenuButtons::*item;
    int state;  // MainMenu: the question opens
  } cases[] = {{&MenuButtons::help, AppState::Help},         {&MenuButtons::about, AppState::About},
               {&MenuButtons::options, AppState::Options},   {&MenuButtons::newGame, AppState::NewGame},
               {&MenuButtons::resume, AppState::ResumeGame}, {&MenuButtons::daily, AppState::DailyGame},
               {&MenuButtons::scores, AppState::Scores},     {&MenuButtons::quitEntry, AppState::MainMenu}};
  enum Way { Mouse, Keys, Pad };
  fakekit::SetJoystickPresent(true);
  app.controls.RestoreDefaults();
  Open(800, 600, true, 32, true);
  menu->resumeAvailable = true;  // no save.dat: New Game and Daily start at once
  Frame(AppState::MainMenu);
  auto push = [this](Way way, int key) {  // a key, or the pad input that stands for it
    if (way == Pad) {
      fakekit::SetJoystick(false, false, key == kKeyUp, key == kKeyDown, key == kKeyReturn ? 1 : 0);
      const int after = Frame(AppState::MainMenu);
      fakekit::SetJoystick(false, false, false, false, 0);
      return after != AppState::MainMenu ? after : Frame(AppState::MainMenu);
    }
    return Press(AppState::MainMenu, key);
  };
  for (Way way : {Mouse, Keys, Pad})
    for (int place = 0; place < Menu::kMainEntries; ++place) {
      const Case& c = cases[place];
      SCOPED_TRACE("way " + std::to_string(way) + ", place " + std::to_string(place));
      fakekit::SetPointer(5, 5);
      Frame(AppState::MainMenu);
      fakekit::ClearSounds();
      int state = AppState::MainMenu;
      if (way == Mouse) {
        state = ClickOn(AppState::MainMenu, menu->buttons.*c.item);
      } else {
        for (int i = 0; i < Menu::kMainEntries; ++i) push(way, kKeyUp);
        for (int i = 0; i < place; ++i) push(way, kKeyDown);
        ASSERT_EQ(menu->mainArrow.index, place);
        state = push(way, kKeyReturn);
      }
      EXPECT_EQ(state, c.state);
      EXPECT_EQ(menu->ConfirmOpen(), c.state == AppState::MainMenu);
      EXPECT_EQ(Clicks(), 1);
      if (menu->ConfirmOpen()) {
        EXPECT_EQ(Press(AppState::MainMenu, kKeyEscape), AppState::MainMenu);
      }
      Frames(AppState::MainMenu, 2);
    }
}

// A double or triple click on Done, or on the play screen's Quit, anywhere
// on the button: the first click leaves for the main menu, the ones that
// follow land on the main menu and open nothing there.
TEST_F(MenuTest, ClicksThatFollowDoneOrTheInGameQuitOpenNothing) {
  const int screens[] = {AppState::Help, AppState::About, AppState::Options, AppState::Scores,
                         AppState::Playing};
  for (const auto& [width, height] : {std::pair{640, 480}, {1024, 768}}) {
    Open(width, height);
    for (int screen : screens) {
      const Button& button = screen == AppState::Playing ? menu->buttons.quit : menu->buttons.done;
      const int x0 = button.x, y0 = button.y, x1 = button.x + button.width, y1 = button.y + button.height;
      const int points[5][2] = {{(x0 + x1) / 2, (y0 + y1) / 2}, {x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
      for (const auto& point : points) {
        SCOPED_TRACE("screen " + std::to_string(screen) + " at " + std::to_string(width) + ", point (" +
                     std::to_string(point[0]) + ", " + std::to_string(point[1]) + ")");
        auto step = [&](int state) { return screen == AppState::Playing ? QuitFrame(state) : Frame(state); };
        fakekit::SetPointer(point[0] - 20, point[1] - 10);
        step(screen);
        step(screen);
        fakekit::SetPointer(point[0], point[1]);
        step(screen);
        int state = screen;
        for (int click = 0; click < 3; ++click) {
          fakekit::SetMouseButtons(true, false);
          state = state == AppState::MainMenu ? Frame(state) : step(state);
          fakekit::SetMouseButtons(false, false);
          state = state == AppState::MainMenu ? Frame(state) : step(state);
          if (click == 0) {
            EXPECT_EQ(state, AppState::MainMenu) << "the first click leaves";
          }
        }
        EXPECT_EQ(Frames(AppState::MainMenu, 3), AppState::MainMenu);
        EXPECT_FALSE(menu->ConfirmOpen());
        EXPECT_TRUE(fakekit::OpenedDocuments().empty());
      }
    }
    TearDown();
  }
}

TEST_F(MenuTest, PointerOffTheItemsKeepsTheLastChoiceAndAClickElsewhereDoesNothing) {
  Open(640, 480);
  PointAt(menu->buttons.options);
  Frame(AppState::MainMenu);
  fakekit::SetPointer(20, 20);
  Frame(AppState::MainMenu);
  EXPECT_EQ(menu->mainArrow.index, 2);
  EXPECT_TRUE(menu->buttons.options.highlighted);
  fakekit::SetMouseButtons(true, false);
  EXPECT_EQ(Frame(AppState::MainMenu), AppState::MainMenu);
  fakekit::SetMouseButtons(false, false);
  EXPECT_EQ(Frame(AppState::MainMenu), AppState::MainMenu);
}

// The Quit click that leaves a game must not act on the main menu, held or released.
TEST_F(MenuTest, AClickCarriedOverFromTheGameActivatesNothing) {
  Open(640, 480, true, 32, true);
  Frame(AppState::MainMenu);
  fakekit::ClearSounds();
  PointAt(menu->buttons.quit);
  QuitFrame(AppState::Playing);
  fakekit::SetMouseButtons(true, false);
  ASSERT_EQ(QuitFrame(AppState::Playing), AppState::MainMenu);
  EXPECT_EQ(Clicks(), 1);
  // Still held, the pointer drifts onto NewGame; Return is pressed too.
  PointAt(menu->buttons.newGame);
  EXPECT_EQ(Frame(AppState::MainMenu), AppState::MainMenu);
  fakekit::SetKey(kKeyReturn, true);
  EXPECT_EQ(Frame(AppState::MainMenu), AppState::MainMenu);
  fakekit::SetKey(kKeyReturn, false);
  PointAt(menu->buttons.newGame, 3, 3);
  EXPECT_EQ(Frames(AppState::MainMenu, 3), AppState::MainMenu);
  fakekit::SetMouseButtons(false, false);
  EXPECT_EQ(Frames(AppState::MainMenu, 3), AppState::MainMenu);
  EXPECT_EQ(ClickOn(AppState::MainMenu, menu->buttons.newGame), AppState::NewGame);
}

TEST_F(MenuTest, QuitReactsWhileAKeyIsHeldButItemsWait) {
  Open(640, 480);
  fakekit::SetKey(kKeyA, true);
  menu->inputReleased = false;  // as the play screen leaves it when it hands over
  EXPECT_EQ(ClickOn(AppState::MainMenu, menu->buttons.newGame), AppState::MainMenu);
  EXPECT_EQ(ClickOn(AppState::MainMenu, menu->buttons.quitEntry), AppState::MainMenu);
  EXPECT_TRUE(menu->ConfirmOpen()) << "Quit asks even while a key is held";
  fakekit::SetKey(kKeyA, false);
  Frame(AppState::MainMenu);
  EXPECT_EQ(Press(AppState::MainMenu, kKeyA + ('y' - 'a')), AppState::Quit);
}

// Quitting and a new game (or the daily one) over a saved one ask first; "no" is chosen when the
// question opens, so a Return or a second click that follows the first too
// quickly keeps everything as it was.
TEST_F(MenuTest, QuitAndANewGameOverASaveAskFirst) {
  Open(640, 480);
  Frame(AppState::MainMenu);
  // A triple click on Quit, at its corner or its middle: the clicks after the
  // first land on the question, never on its "yes".
  const Button& quit = menu->buttons.quitEntry;
  for (const auto& [dx, dy] : {std::pair{2, 2}, {quit.width / 2, quit.height / 2}}) {
    for (int click = 0; click < 3; ++click) {
      PointAt(quit, dx, dy);
      EXPECT_EQ(ClickOn(AppState::MainMenu, quit), AppState::MainMenu);
    }
    ASSERT_TRUE(menu->ConfirmOpen());
    EXPECT_EQ(Press(AppState::MainMenu, kKeyEscape), AppState::MainMenu);
    Frames(AppState::MainMenu, 2);
  }
  EXPECT_EQ(ClickOn(AppState::MainMenu, quit), AppState::MainMenu);
  EXPECT_EQ(Press(AppState::MainMenu, kKeyReturn), AppState::MainMenu);
  EXPECT_FALSE(menu->ConfirmOpen()) << "Return answers the chosen no";
  Frames(AppState::MainMenu, 2);

  // Without a saved game New Game and Daily start at once; with one they ask,
  // and the yes starts the game asked about.
  for (const auto& [item, game] : {std::pair{&MenuButtons::newGame, AppState::NewGame},
                                   std::pair{&MenuButtons::daily, AppState::DailyGame}}) {
    SCOPED_TRACE(game);
    const Button& entry = menu->buttons.*item;
    menu->resumeAvailable = false;
    std::filesystem::remove(folder.path + "/content/data/save.dat");
    EXPECT_EQ(ClickOn(AppState::MainMenu, entry), game);
    menu->resumeAvailable = true;
    folder.Write("content/data/save.dat", "a saved game");
    Frames(AppState::MainMenu, 2);
    EXPECT_EQ(ClickOn(AppState::MainMenu, entry), AppState::MainMenu);
    ASSERT_TRUE(menu->ConfirmOpen());
    EXPECT_EQ(Press(AppState::MainMenu, kKeyEscape), AppState::MainMenu);
    EXPECT_FALSE(menu->ConfirmOpen()) << "Escape says no";
    Frames(AppState::MainMenu, 2);
    EXPECT_EQ(ClickOn(AppState::MainMenu, entry), AppState::MainMenu);
    Frames(AppState::MainMenu, 2);
    EXPECT_EQ(Press(AppState::MainMenu, kKeyLeft), AppState::MainMenu);
    EXPECT_EQ(Press(AppState::MainMenu, kKeyReturn), game);
    Frames(AppState::MainMenu, 2);
  }
}

// Quit is the arrow's last place: Return there quits, but not a Return held
// over from a game; the pointer moves the arrow onto it like onto any entry.
TEST_F(MenuTest, QuitIsReachedByTheArrowAndChosenByKeys) {
  Open(640, 480, true, 32, true);
  fakekit::SetPointer(5, 5);
  Frame(AppState::MainMenu);
  for (int i = 0; i < 7; ++i) Press(AppState::MainMenu, kKeyDown);
  ASSERT_EQ(menu->mainArrow.index, 7);
  EXPECT_TRUE(menu->buttons.quitEntry.highlighted);
  fakekit::ClearDraws();
  Frame(AppState::MainMenu);
  bool arrowAtQuit = false;
  for (const auto& d : fakekit::Draws())
    if (d.picture == "Arrow.png" && d.dx >= 256 && d.dx <= 264 && d.dy == 369) arrowAtQuit = true;
  EXPECT_TRUE(arrowAtQuit);

  fakekit::SetKey(kKeyReturn, true);
  menu->inputReleased = false;  // as the play screen leaves it when it hands over
  EXPECT_EQ(Frames(AppState::MainMenu, 4), AppState::MainMenu);
  fakekit::SetKey(kKeyReturn, false);
  Frame(AppState::MainMenu);
  PointAt(menu->buttons.help);
  Frame(AppState::MainMenu);
  EXPECT_EQ(menu->mainArrow.index, 0);
  fakekit::ClearSounds();
  PointAt(menu->buttons.quitEntry);
  Frame(AppState::MainMenu);
  EXPECT_EQ(menu->mainArrow.index, 7);
  EXPECT_EQ(Hovers(), 1);
  fakekit::SetPointer(5, 5);
  Press(AppState::MainMenu, kKeyUp);
  EXPECT_EQ(menu->mainArrow.index, 6);
  Press(AppState::MainMenu, kKeyDown);
  EXPECT_EQ(Press(AppState::MainMenu, kKeySpace), AppState::MainMenu);
  ASSERT_TRUE(menu->ConfirmOpen());
  EXPECT_EQ(Press(AppState::MainMenu, kKeyLeft), AppState::MainMenu);
  EXPECT_EQ(Press(AppState::MainMenu, kKeySpace), AppState::Quit);
}

TEST_F(MenuTest, InGameQuitHighlightsOnceAndReturnsToTheMenu) {
  Open(1024, 768, true, 32, true);
  fakekit::SetPointer(10, 10);
  menu->FreeScreenResources();  // as a game does when it opens
  EXPECT_EQ(QuitFrame(AppState::Paused), AppState::Paused);
  PointAt(menu->buttons.quit);
  fakekit::ClearSounds();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(QuitFrame(AppState::Paused), AppState::Paused);
  EXPECT_TRUE(menu->buttons.quit.highlighted);
  EXPECT_EQ(Hovers(), 1);
  fakekit::ClearDraws();
  fakekit::SetMouseButtons(true, false);
  EXPECT_EQ(QuitFrame(AppState::GameOver), AppState::MainMenu);
  fakekit::SetMouseButtons(false, false);
  EXPECT_TRUE(menu->screenResourcesLoaded);
  bool fullBackground = false;
  for (const auto& d : fakekit::Draws())
    if (d.picture == "Screen.jpg" && d.sy2 == 768) fullBackground = true;
  EXPECT_TRUE(fullBackground);
}

TEST_F(MenuTest, InTheBackgroundTheMenuIgnoresPointerAndKeys) {
  Open(640, 480);
  Frame(AppState::MainMenu);
  fakekit::SetForeground(false);
  PointAt(menu->buttons.newGame);
  Frame(AppState::MainMenu);
  EXPECT_FALSE(menu->buttons.newGame.highlighted);
  fakekit::SetKey(kKeyDown, true);
  Frames(AppState::MainMenu, 3);
  EXPECT_EQ(menu->mainArrow.index, 0);
  EXPECT_EQ(ClickOn(AppState::MainMenu, menu->buttons.quitEntry), AppState::MainMenu);
  EXPECT_FALSE(menu->ConfirmOpen());
}

// Beside Daily, the days in a row with a daily game, read again when the
// menus come back (from a daily game that just ended).
TEST_F(MenuTest, TheDailyEntryShowsTheStreak) {
  Open(640, 480);
  EXPECT_EQ(FrameText(AppState::MainMenu).find("in a row"), std::string::npos);
  folder.Write("content/data/daily.txt",
               "glyphor daily 1\n2026-12-15 90 2 cat scored\n2026-12-16 500 4 cubes scored\n"
               "2026-12-17 800 6 quartz scored\n");
  EXPECT_EQ(FrameText(AppState::MainMenu).find("in a row"), std::string::npos);
  menu->ReturnToMenus();
  const std::string text = FrameText(AppState::MainMenu);
  EXPECT_NE(text.find("3 days in a row"), std::string::npos) << text;
}

TEST_F(MenuTest, HighScorePanelShowsTheScore) {
  Open(640, 480);
  menu->highScore = 0;
  fakekit::ClearDraws();
  Frame(AppState::MainMenu);
  // The Alpha font draws one glyph per letter: "high score 0" has 10 non-blank glyphs.
  int glyphs = 0;
  for (const auto& d : fakekit::Draws())
    if (d.picture == "Alpha.png") ++glyphs;
  EXPECT_GE(glyphs, 10);
}

// The panel is see-through: every frame of every menu screen lays the
// starfield under it again first, or the panel and its shadow would thicken
// frame by frame and keep trails of what moved over it.
TEST_F(MenuTest, EveryFrameRestoresTheBackgroundUnderThePanel) {
  const struct { int width, height; } modes[] = {{640, 480}, {1024, 768}};
  const int screens[] = {AppState::MainMenu, AppState::Options, AppState::Help, AppState::About};
  for (const auto& mode : modes) {
    Open(mode.width, mode.height);
    for (int screen : screens) {
      for (int frame = 0; frame < 3; ++frame) {
        fakekit::ClearDraws();
        ASSERT_EQ(Frame(screen), screen);
        const auto& draws = fakekit::Draws();
        bool restored = false, panelSeen = false;
        for (const auto& d : draws) {
          if (d.picture == "Window.png") {
            panelSeen = true;
            EXPECT_TRUE(restored) << mode.width << " screen " << screen << " frame " << frame;
            break;
          }
          const float w = d.sx2 - d.sx1, h = d.sy2 - d.sy1;
          if (d.kind == fakekit::DrawEvent::Opaque && d.picture == "Screen.jpg" &&
              d.dx <= 91 * mode.width / 640.0f && d.dy <= 195 * mode.height / 480.0f &&
              w >= 458 * mode.width / 640.0f - 1 && h >= 210 * mode.height / 480.0f - 1)
            restored = true;
        }
        EXPECT_TRUE(panelSeen) << mode.width << " screen " << screen;
      }
    }
    menu->FreeResources();
    menu.reset();
    FreeFonts();
  }
}

TEST_F(MenuTest, WebLinkOpensTheConfiguredPageOncePerPress) {
  Open(640, 480, true, 32, true);
  fakekit::SetPointer(60, 420);
  fakekit::SetMouseButtons(true, false);
  Frames(AppState::MainMenu, 5);  // held since before: the link is not armed yet
  EXPECT_TRUE(fakekit::OpenedDocuments().empty());
  fakekit::SetMouseButtons(false, false);
  Frame(AppState::MainMenu);
  fakekit::SetMouseButtons(true, false);
  Frames(AppState::MainMenu, 5);
  ASSERT_EQ(fakekit::OpenedDocuments().size(), 1u);
  EXPECT_EQ(fakekit::OpenedDocuments()[0], "https://example.org/home");
  fakekit::SetMouseButtons(false, false);
  Frame(AppState::MainMenu);
  fakekit::SetMouseButtons(true, false);
  Frame(AppState::MainMenu);
  EXPECT_EQ(fakekit::OpenedDocuments().size(), 2u);
  // The strict edges: x = 36 is outside.
  fakekit::SetMouseButtons(false, false);
  fakekit::SetPointer(36, 420);
  Frame(AppState::MainMenu);
  fakekit::SetMouseButtons(true, false);
  Frame(AppState::MainMenu);
  EXPECT_EQ(fakekit::OpenedDocuments().size(), 2u);
}

TEST_F(MenuTest, WithoutSoundNothingIsLoadedOrPlayed) {
  Open(640, 480, true, 32, false);
  EXPECT_EQ(menu->hoverSound, nullptr);
  Frame(AppState::MainMenu);
  EXPECT_EQ(ClickOn(AppState::MainMenu, menu->buttons.about), AppState::About);
  EXPECT_TRUE(fakekit::Sounds().empty());
}

}  // namespace
