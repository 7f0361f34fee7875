// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen: volumes at once, display and window mode after the
// slide and a confirmation that asks for a restart behind a crash marker.
#include <fstream>
#include <iterator>
#include <set>

#include "menuFixture.h"

namespace {

constexpr int kOptions = AppState::Options;

class OptionsTest : public MenuTest {
 protected:
  void OpenOptions(int width, int height, int depth, bool sound = true, int fx = 50, int music = 50) {
    Open(width, height, true, depth, sound, fx, music);
    fakekit::SetPointer(5, 5);
    ASSERT_EQ(Frames(kOptions, 2), kOptions);
    fakekit::ClearSounds();
  }
  // Moves the arrow to a row with the Down and Up keys.
  void SelectRow(int row) {
    while (menu->optionsArrow.index < row) Press(kOptions, kKeyDown);
    while (menu->optionsArrow.index > row) Press(kOptions, kKeyUp);
  }
};

TEST_F(OptionsTest, VolumesStopAtTheirLimitsSilently) {
  struct Case {
    int fx, music;
    Button MenuButtons::*arrow;
  } cases[] = {{100, 50, &MenuButtons::fxRight},
               {0, 50, &MenuButtons::fxLeft},
               {50, 100, &MenuButtons::musicRight},
               {50, 0, &MenuButtons::musicLeft}};
  for (const Case& c : cases) {
    OpenOptions(640, 480, 32, true, c.fx, c.music);
    app.fxVolume = app.musicVolume = -1;  // nothing may be stored
    EXPECT_EQ(ClickOn(kOptions, menu->buttons.*c.arrow), kOptions);
    EXPECT_EQ(menu->options.fxStep, c.fx / 10);
    EXPECT_EQ(menu->options.musicStep, c.music / 10);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(app.fxVolume, -1);
    TearDown();
  }
}

TEST_F(OptionsTest, AVolumeChangeTakesEffectAtOnce) {
  OpenOptions(800, 600, 32);
  EXPECT_EQ(ClickOn(kOptions, menu->buttons.musicLeft), kOptions);
  EXPECT_EQ(menu->options.musicStep, 4);
  EXPECT_EQ(app.musicVolume, 40);
  EXPECT_EQ(app.fxVolume, 50);
  EXPECT_EQ(fakekit::MusicMasterVolume(), 40);
  EXPECT_EQ(fakekit::FxMasterVolume(), 50);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(OptionsTest, ResolutionStepsOnlyThroughOfferedModes) {
  struct Case {
    bool offered[6];
    int width, height, depth;
    Button MenuButtons::*arrow;
    int expected;
  } cases[] = {
      // A machine with only the 16-bit modes: 1024-16 is the last.
      {{true, true, true, false, false, false}, 1024, 768, 16, &MenuButtons::resolutionRight, 2},
      {{true, false, false, false, true, false}, 640, 480, 16, &MenuButtons::resolutionRight, 4},
      {{false, true, false, false, false, true}, 1024, 768, 32, &MenuButtons::resolutionLeft, 1},
      {{false, true, true, true, true, true}, 800, 600, 16, &MenuButtons::resolutionLeft, 1},
  };
  for (const Case& c : cases) {
    std::copy(std::begin(c.offered), std::end(c.offered), std::begin(app.modeSupported));
    OpenOptions(c.width, c.height, c.depth);
    EXPECT_EQ(ClickOn(kOptions, menu->buttons.*c.arrow), kOptions);
    EXPECT_EQ(menu->options.selectedMode, c.expected);
    EXPECT_EQ(Clicks(), 1) << "the click sounds even when the value stays";
    TearDown();
  }
}

TEST_F(OptionsTest, HeldRightChangesTheSelectedRowOncePerPress) {
  struct Case {
    int row;
    int Menu::OptionsState::*value;
  } cases[] = {{0, &Menu::OptionsState::fxStep},
               {1, &Menu::OptionsState::musicStep},
               {2, &Menu::OptionsState::selectedMode}};
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    OpenOptions(640, 480, 16);
    SelectRow(c.row);
    const int start = menu->options.*c.value;
    fakekit::SetKey(kKeyRight, true);
    Frames(kOptions, 8);
    EXPECT_EQ(menu->options.*c.value, start + 1);
    fakekit::SetKey(kKeyRight, false);
    Frame(kOptions);
    fakekit::SetKey(kKeyRight, true);
    Frames(kOptions, 3);
    EXPECT_EQ(menu->options.*c.value, start + 2);
    fakekit::SetKey(kKeyRight, false);
    Press(kOptions, kKeyLeft);
    EXPECT_EQ(menu->options.*c.value, start + 1);
    TearDown();
  }
  OpenOptions(640, 480, 16);
  SelectRow(3);
  fakekit::SetKey(kKeyRight, true);
  Frames(kOptions, 4);
  EXPECT_FALSE(menu->options.selectedWindowed);
  fakekit::SetKey(kKeyRight, false);
  fakekit::SetKey(kKeyLeft, true);
  Frames(kOptions, 4);
  EXPECT_TRUE(menu->options.selectedWindowed);
}

TEST_F(OptionsTest, PointingAtARowsArrowsSelectsTheRow) {
  OpenOptions(1024, 768, 32);
  PointAt(menu->buttons.modeLeft);
  Frame(kOptions);
  EXPECT_EQ(menu->optionsArrow.index, 3);
  EXPECT_TRUE(menu->buttons.mode.highlighted);
  EXPECT_TRUE(menu->buttons.modeLeft.highlighted);
  EXPECT_EQ(Hovers(), 1);
  PointAt(menu->buttons.mVol);
  Frame(kOptions);
  EXPECT_EQ(menu->optionsArrow.index, 1);
  EXPECT_EQ(Hovers(), 2);
}

// 800-32 chosen while 640-16 is in use: the name slides 58 pixels right in a
// quarter second, then Apply shows in its old place; back to 640-16 hides it
// at once and the name slides back.
TEST_F(OptionsTest, ChosenModeSlidesAsideBeforeApplyShows) {
  const bool offered[6] = {true, false, false, false, true, false};
  std::copy(std::begin(offered), std::end(offered), std::begin(app.modeSupported));
  OpenOptions(640, 480, 16);
  Button& value = menu->buttons.resolutionValue;
  Button& apply = menu->buttons.applyResolution;
  const int home = 190 + 150;
  EXPECT_EQ(value.x, home);
  ASSERT_EQ(ClickOn(kOptions, menu->buttons.resolutionRight), kOptions);
  ASSERT_EQ(menu->options.selectedMode, 4);
  Frames(kOptions, 10);  // 12 frames of 16 ms since the choice: 0.19 s
  EXPECT_FALSE(apply.visible);
  EXPECT_GT(value.x, home);
  EXPECT_LT(value.x, home + 57);
  Frames(kOptions, 5);
  EXPECT_TRUE(apply.visible);
  EXPECT_EQ(value.x, home + 57);  // trunc(340 + 58 * (1 + sin 1.5) / 2)

  ClickOn(kOptions, menu->buttons.resolutionLeft);
  EXPECT_EQ(menu->options.selectedMode, 0);
  EXPECT_FALSE(apply.visible);
  EXPECT_GT(value.x, home);
  Frames(kOptions, 20);
  EXPECT_EQ(value.x, home);
  EXPECT_EQ(menu->options.resolutionSlide, 0.0f);
}

TEST_F(OptionsTest, ApplyWritesTheCrashMarkerAndAsksForARestart) {
  OpenOptions(640, 480, 32);
  ClickOn(kOptions, menu->buttons.resolutionRight);
  ASSERT_EQ(menu->options.selectedMode, 4);
  Frames(kOptions, 20);
  ASSERT_TRUE(menu->buttons.applyResolution.visible);
  // Return confirms only while the arrow is on the resolution row.
  SelectRow(0);
  EXPECT_EQ(Press(kOptions, kKeyReturn), kOptions);
  SelectRow(2);
  EXPECT_EQ(Press(kOptions, kKeyReturn), AppState::Restart);
  EXPECT_EQ(ConfigInt("game", "crashed"), 1);
  EXPECT_EQ(app.screenWidth, 800);
  EXPECT_EQ(app.screenHeight, 600);
  EXPECT_EQ(app.screenDepth, 32);
  EXPECT_TRUE(app.windowed);
  EXPECT_EQ(app.windowWidth, 800) << "a resized window opens at the chosen size";
  EXPECT_EQ(app.windowHeight, 600);
  EXPECT_TRUE(menu->options.picturesLoaded) << "the screen comes back after the restart";

  // Back on the screen after the restart: Done clears the marker.
  fakekit::ReleaseAllKeys();
  Frames(kOptions, 2);
  EXPECT_EQ(ClickOn(kOptions, menu->buttons.done), AppState::MainMenu);
  EXPECT_EQ(ConfigInt("game", "crashed"), 0);
  EXPECT_FALSE(menu->options.picturesLoaded);
}

// Apply reopens the display and the menu with it: the arrow comes back on
// the row whose Apply was chosen, by a click or by Return.
TEST_F(OptionsTest, AfterApplyTheArrowIsBackOnItsRow) {
  struct Case {
    int row;
    Button MenuButtons::*apply;
    Button MenuButtons::*label;
    bool click;
  } cases[] = {{2, &MenuButtons::applyResolution, &MenuButtons::res, true},
               {3, &MenuButtons::applyMode, &MenuButtons::mode, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    OpenOptions(640, 480, 16);
    SelectRow(c.row);
    Press(kOptions, kKeyRight);
    Frames(kOptions, 20);
    ASSERT_TRUE((menu->buttons.*c.apply).visible);
    ASSERT_EQ(c.click ? ClickOn(kOptions, menu->buttons.*c.apply) : Press(kOptions, kKeyReturn),
              AppState::Restart);
    // Start-up again in the new mode, as the restart makes it.
    fakekit::ReleaseAllKeys();
    TearDown();
    OpenOptions(app.screenWidth, app.screenHeight, app.screenDepth);
    EXPECT_EQ(menu->optionsArrow.index, c.row);
    EXPECT_TRUE((menu->buttons.*c.label).highlighted);
    EXPECT_EQ(Hovers(), 0) << "the arrow did not move";
    TearDown();
  }
}

// The line under the rows follows the arrow and says what the chosen value
// does; once Apply shows, it says that Return applies it.
TEST_F(OptionsTest, TheLineUnderTheRowsExplainsTheChosenValue) {
  OpenOptions(640, 480, 32);
  std::set<std::string> lines;
  for (int row = 0; row < 7; ++row) {
    SelectRow(row);
    EXPECT_FALSE(menu->options.explanation.empty()) << "row " << row;
    lines.insert(menu->options.explanation);
  }
  EXPECT_EQ(lines.size(), 7u) << "each row has its own line";
  SelectRow(4);
  std::set<std::string> looks = {menu->options.explanation};
  for (int step = 0; step < 3; ++step) {
    Press(kOptions, kKeyRight);
    looks.insert(menu->options.explanation);
  }
  EXPECT_EQ(looks.size(), 4u) << "each look is told apart";
  SelectRow(2);
  Press(kOptions, kKeyRight);
  Frames(kOptions, 20);
  ASSERT_TRUE(menu->buttons.applyResolution.visible);
  EXPECT_EQ(menu->options.explanation.rfind("Return", 0), 0u) << menu->options.explanation;
}

TEST_F(OptionsTest, AVolumeChangeStoresAPendingDisplayMode) {
  OpenOptions(640, 480, 16);
  ClickOn(kOptions, menu->buttons.resolutionRight);
  ClickOn(kOptions, menu->buttons.resolutionRight);
  ASSERT_EQ(menu->options.selectedMode, 2);
  ClickOn(kOptions, menu->buttons.fxLeft);
  EXPECT_EQ(app.screenWidth, 1024);
  EXPECT_EQ(app.screenHeight, 768);
  EXPECT_EQ(app.screenDepth, 16);
  EXPECT_EQ(app.fxVolume, 40);
  EXPECT_EQ(menu->options.appliedMode, 0);
}

TEST_F(OptionsTest, ConfirmingTheWindowModeDropsAPendingDisplayMode) {
  OpenOptions(800, 600, 32);
  ClickOn(kOptions, menu->buttons.resolutionRight);
  ClickOn(kOptions, menu->buttons.modeRight);
  ASSERT_FALSE(menu->options.selectedWindowed);
  Frames(kOptions, 20);
  ASSERT_TRUE(menu->buttons.applyMode.visible);
  EXPECT_EQ(ClickOn(kOptions, menu->buttons.applyMode), AppState::Restart);
  EXPECT_FALSE(app.windowed);
  EXPECT_EQ(app.screenWidth, 800);
  EXPECT_EQ(app.screenDepth, 32);
  EXPECT_EQ(menu->options.selectedMode, menu->options.appliedMode);
  EXPECT_EQ(ConfigInt("game", "crashed"), 1);
}

TEST_F(OptionsTest, EscapeLeavesEvenWhenHeldFromBefore) {
  Open(640, 480, true, 32, true);
  fakekit::SetKey(kKeyEscape, true);
  EXPECT_EQ(Frame(kOptions), AppState::MainMenu);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_FALSE(menu->options.picturesLoaded);
  EXPECT_EQ(ConfigInt("game", "crashed"), 0);
}

}  // namespace

namespace {

// Alt+Enter switched the window to full screen under the options screen: the
// mode row shows it with nothing pending, and the pointer picture is drawn.
TEST_F(OptionsTest, AWindowModeSwitchedInPlaceLeavesNothingPending) {
  OpenOptions(640, 480, 32);
  ClickOn(kOptions, menu->buttons.modeRight);
  ASSERT_FALSE(menu->options.selectedWindowed);
  ASSERT_EQ(mouse->pointerPicture, nullptr);
  ASSERT_TRUE(menu->SwitchedWindowMode(false));
  EXPECT_FALSE(menu->options.appliedWindowed);
  EXPECT_FALSE(menu->options.selectedWindowed);
  EXPECT_FALSE(mouse->windowed);
  EXPECT_NE(mouse->pointerPicture, nullptr);
  Frames(kOptions, 20);
  EXPECT_FALSE(menu->buttons.applyMode.visible);
  ASSERT_TRUE(menu->SwitchedWindowMode(true));
  EXPECT_EQ(mouse->pointerPicture, nullptr);
}

// The colour and motion row steps through standard, safe colours, calm and
// both, by the keys on the selected row and by clicks on its arrows; the
// settings change at once and the ends of the row stay put silently.
TEST_F(OptionsTest, TheLookRowStepsThroughColoursAndMotion) {
  OpenOptions(800, 600, 32);
  SelectRow(4);
  EXPECT_TRUE(menu->buttons.look.highlighted);
  Press(kOptions, kKeyRight);
  EXPECT_TRUE(app.safeColours);
  EXPECT_FALSE(app.reducedMotion);
  Press(kOptions, kKeyRight);
  EXPECT_FALSE(app.safeColours);
  EXPECT_TRUE(app.reducedMotion);
  EXPECT_EQ(ClickOn(kOptions, menu->buttons.lookRight), kOptions);
  EXPECT_TRUE(app.safeColours);
  EXPECT_TRUE(app.reducedMotion);
  EXPECT_EQ(Clicks(), 3);
  EXPECT_EQ(ClickOn(kOptions, menu->buttons.lookRight), kOptions);
  EXPECT_TRUE(app.safeColours && app.reducedMotion);
  EXPECT_EQ(Clicks(), 3) << "the last value stays silently";
  for (int i = 0; i < 4; ++i) Press(kOptions, kKeyLeft);
  EXPECT_FALSE(app.safeColours || app.reducedMotion);
  EXPECT_EQ(Clicks(), 6);
  // Pointing at the row's value selects the row.
  SelectRow(0);
  PointAt(menu->buttons.lookValue);
  Frame(kOptions);
  EXPECT_EQ(menu->optionsArrow.index, 4);
}

// The language row waits for Apply like the display mode: Apply (Return on
// the row, or a click) restarts the game in the chosen language, which the
// settings file keeps; leaving without Apply changes and writes nothing.
TEST_F(OptionsTest, ALanguageIsKeptOnlyOnceApplied) {
  const auto configText = [this] {
    std::ifstream in(folder.path + "/content/data/config.ini");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  for (bool click : {false, true}) {
    SCOPED_TRACE(click ? "click" : "keys");
    app.language = "en";
    app.languageChoice.clear();
    OpenOptions(640, 480, 32);
    SelectRow(Menu::kLanguagePlace);
    Press(kOptions, kKeyRight);
    Press(kOptions, kKeyRight);
    Frames(kOptions, 20);
    ASSERT_TRUE(menu->buttons.applyLanguage.visible);
    EXPECT_EQ(menu->options.explanation, "Return or Apply: the game reopens in Deutsch");
    const int next = click ? ClickOn(kOptions, menu->buttons.applyLanguage) : Press(kOptions, kKeyReturn);
    ASSERT_EQ(next, AppState::Restart);
    EXPECT_EQ(app.language, "de");
    EXPECT_EQ(ConfigInt("game", "crashed"), 0) << "the display mode is the same";
    ASSERT_TRUE(app.SaveSettings());  // as the main loop does before the restart
    IniFile ini;
    ASSERT_TRUE(ini.Open(folder.path + "/content/data/config.ini"));
    EXPECT_EQ(ini.GetString("game", "language", "").value, "de");

    // Back after the restart: the row shows the language played, on its row.
    fakekit::ReleaseAllKeys();
    TearDown();
    OpenOptions(640, 480, 32);
    EXPECT_EQ(menu->optionsArrow.index, Menu::kLanguagePlace);
    EXPECT_EQ(menu->options.selectedLanguage, 2);
    EXPECT_FALSE(menu->buttons.applyLanguage.visible);
    TearDown();
    folder.Write("content/data/config.ini", "[video]\nwindowed=1\n[game]\ncrashed=0\n");
  }

  // Chosen but not applied: nothing changes and nothing is written.
  app.language = "en";
  app.languageChoice.clear();
  OpenOptions(640, 480, 32);
  SelectRow(Menu::kLanguagePlace);
  EXPECT_EQ(ClickOn(kOptions, menu->buttons.languageRight), kOptions);
  EXPECT_EQ(menu->options.selectedLanguage, 1);
  EXPECT_EQ(ClickOn(kOptions, menu->buttons.done), AppState::MainMenu);
  EXPECT_EQ(app.language, "en");
  ASSERT_TRUE(app.SaveSettings());
  EXPECT_EQ(configText().find("language"), std::string::npos) << configText();
}

}  // namespace
