// SPDX-License-Identifier: GPL-3.0-or-later
// Help pages turned by keys and arrow buttons, the about screen, and leaving both.
#include "menuFixture.h"

namespace {

constexpr int kHelp = AppState::Help;

class HelpTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Open(800, 600, true, 32, true);
    fakekit::SetPointer(5, 5);
    Frame(kHelp);
  }
  // The page picture drawn in the last frame, "" when none.
  std::string PageDrawn() {
    // The check runs a real frame, so a key or pointer state still set acts on the menu before the
    // picture is read.
    fakekit::ClearDraws();
    Frame(kHelp);
    for (const auto& d : fakekit::Draws())
      if (d.picture.rfind("Help", 0) == 0 && d.picture.size() == 9) return d.picture;
    return "";
  }
};

// The page index counts from 0 while the pictures count from 1, so index 1 draws Help2.png. The
// held key, the click and the next press lead to index 3, where a further press changes nothing
// and makes no click sound.
TEST_F(HelpTest, OnePressTurnsOnePageUntilTheLast) {
  EXPECT_EQ(PageDrawn(), "Help1.png");
  fakekit::SetKey(kKeyRight, true);
  Frames(kHelp, 8);
  EXPECT_EQ(menu->help.page, 1) << "a held key turns one page";
  fakekit::SetKey(kKeyRight, false);
  EXPECT_EQ(PageDrawn(), "Help2.png");
  ClickOn(kHelp, menu->buttons.helpNext);
  Press(kHelp, kKeyRight);
  EXPECT_EQ(menu->help.page, 3);
  fakekit::ClearSounds();
  Press(kHelp, kKeyRight);
  EXPECT_EQ(menu->help.page, 3);
  EXPECT_FALSE(menu->buttons.helpNext.highlighted);
  EXPECT_EQ(Clicks(), 0);
  Press(kHelp, kKeyLeft);
  EXPECT_EQ(menu->help.page, 2);
}

TEST_F(HelpTest, OnTheFirstPageLeftDoesNothing) {
  PointAt(menu->buttons.helpPrevious);
  Frame(kHelp);
  EXPECT_FALSE(menu->buttons.helpPrevious.highlighted);
  Press(kHelp, kKeyLeft);
  EXPECT_EQ(ClickOn(kHelp, menu->buttons.helpPrevious), kHelp);
  EXPECT_EQ(menu->help.page, 0);
  EXPECT_EQ(Clicks(), 0);
}

TEST_F(HelpTest, EscapeLeavesAndHelpStartsAgainOnPageOne) {
  Press(kHelp, kKeyRight);
  Press(kHelp, kKeyRight);
  ASSERT_EQ(menu->help.page, 2);
  fakekit::SetKey(kKeyEscape, true);
  EXPECT_EQ(Frame(kHelp), AppState::MainMenu);
  EXPECT_FALSE(menu->help.pagesLoaded);
  fakekit::SetKey(kKeyEscape, false);
  // One main menu frame with Escape up separates the two visits, so the key that left help is not
  // still down on return.
  Frame(AppState::MainMenu);
  EXPECT_EQ(PageDrawn(), "Help1.png");
  EXPECT_EQ(ClickOn(kHelp, menu->buttons.done), AppState::MainMenu);
}

TEST_F(MenuTest, AboutLeavesWithDoneOrEscapeOnlyInFront) {
  Open(640, 480, true, 32, true);
  fakekit::SetPointer(5, 5);
  fakekit::ClearDraws();
  Frame(AppState::About);
  bool drawn = false;
  for (const auto& d : fakekit::Draws())
    if (d.picture == "About.png" && d.dx == 129 && d.dy == 232) drawn = true;
  EXPECT_TRUE(drawn);
  fakekit::SetForeground(false);
  fakekit::SetKey(kKeyEscape, true);
  EXPECT_EQ(Frames(AppState::About, 3), AppState::About);
  // Escape is still held from the background frames, and the first frame in front acts on it
  // without a new press.
  fakekit::SetForeground(true);
  EXPECT_EQ(Frame(AppState::About), AppState::MainMenu);
  EXPECT_FALSE(menu->help.aboutLoaded);
  fakekit::SetKey(kKeyEscape, false);
  fakekit::ClearSounds();
  PointAt(menu->buttons.done);
  // Three frames on the button give one hover sound, not one per frame.
  Frames(AppState::About, 3);
  EXPECT_EQ(Hovers(), 1);
  EXPECT_EQ(ClickOn(AppState::About, menu->buttons.done), AppState::MainMenu);
}

TEST_F(MenuTest, AMissingPictureEndsInTheErrorState) {
  Open(640, 480);
  // This removes a single entry and throws on a directory that still has contents. The empty
  // folder made next exists but holds no picture to load.
  std::filesystem::remove(folder.path + "/content/graphics");
  std::filesystem::create_directories(folder.path + "/content/graphics/640");
  EXPECT_EQ(Frame(AppState::About), AppState::Error);
  EXPECT_EQ(menu->currentState, AppState::Error);
}

}  // namespace
