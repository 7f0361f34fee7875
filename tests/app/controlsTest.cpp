// SPDX-License-Identifier: GPL-3.0-or-later
// The player's bindings: conflicts, Defaults, and their [controls] section of
// config.ini, which leaves every other byte of the file as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app.h"
#include "fake/kitFake.h"
#include "scratchFolder.h"
#include "util/controls.h"

namespace {

// Checks the Controls record by itself, then its path through App to config.ini and back. The
// first tests bind, restore and parse in memory; they rest on BindKey and BindPad returning the
// action that holds the input when they refuse, and -1 when they bind. The ControlsConfig tests
// write a file into a scratch folder that the fake kit takes for the program's own, load it into a
// new App, save, and compare the bytes.
TEST(ControlsRecord, AnInputHeldByAnotherActionOfTheSameMomentIsRefused) {
  Controls c;
  // holder is the action expected to own the key already, or -1 where the binding should go
  // through.
  struct Case {
    const char* what;
    int action, key, holder;
  };
  const Case cases[] = {
      {"pause on Space, the mode switch's key", Action::Pause, kKeySpace, Action::SwitchMode},
      {"drop on Left, the move's key", Action::Drop, kKeyLeft, Action::MoveLeft},
      {"back on Return, choosing's key in the menus", Action::Back, kKeyReturn, Action::Choose},
      {"turn up on Escape, read all through play", Action::TurnUp, kKeyEscape, Action::Back},
      {"turn up on Right, the turn right's key", Action::TurnUp, kKeyRight, Action::TurnRight},
      {"drop on Up: turns are never read while moving", Action::Drop, kKeyUp, -1},
      {"choose on P: the pause is never read in the menus", Action::Choose, kKeyP, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Controls before = c;
    EXPECT_EQ(c.BindKey(k.action, 1, k.key), k.holder);
    if (k.holder >= 0) {
      EXPECT_TRUE(c.Get(k.action) == before.Get(k.action)) << "nothing changed";
    } else {
      EXPECT_EQ(c.Get(k.action).keys[1], k.key);
    }
    // Put back so that no row builds on another: Drop would otherwise keep Up in its second slot
    // for the rows that follow.
    c = before;
  }
  EXPECT_EQ(c.BindPad(Action::Pause, kPadButtonA), Action::SwitchMode);
  EXPECT_EQ(c.BindPad(Action::Pause, kPadButtonY), -1);
  EXPECT_EQ(c.Get(Action::Pause).pad, kPadButtonY);
}

TEST(ControlsRecord, DefaultsAreTheOriginalKeysAndTheyCanBeRestored) {
  Controls c;
  EXPECT_TRUE(c.IsDefault());
  EXPECT_EQ(c.Get(Action::TurnUp).keys[0], kKeyUp);
  EXPECT_EQ(c.Get(Action::Drop).keys[0], kKeyDown);
  EXPECT_EQ(c.Get(Action::Pause).keys[0], kKeyP);
  EXPECT_EQ(c.Get(Action::SwitchMode).pad, kPadButtonA);
  EXPECT_EQ(c.Get(Action::Pause).pad, kPadButtonB);
  ASSERT_EQ(c.BindKey(Action::MoveLeft, 0, kKeyA), -1);
  // The key is held by this same action, so it is not refused but moves: the second slot takes it
  // and the first is emptied.
  ASSERT_EQ(c.BindKey(Action::MoveLeft, 1, kKeyA), -1);
  EXPECT_EQ(c.Get(Action::MoveLeft).keys[0], kNoInput) << "one key fills one slot only";
  c.responsive = true;
  EXPECT_FALSE(c.IsDefault());
  c.RestoreDefaults();
  EXPECT_TRUE(c.IsDefault());
}

TEST(ControlsRecord, OnlyWellFormedBindingTextIsTaken) {
  Controls c;
  // The rows mark the limits: the third number may be 20 but not 21, and a key may be -1 but
  // neither -2 nor 93. Spaces around a number are accepted, letters after it are not.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {{"25,-1,4", true},   {"25, 26 ,20", true}, {"25,26", false},
               {"25,26,21", false}, {"93,-1,-1", false},  {"-2,-1,-1", false},
               {"a,b,c", false},    {"1,2,3x", false},    {"", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    Controls parsed;
    EXPECT_EQ(parsed.Parse(Action::Drop, k.text), k.valid);
    if (!k.valid) {
      // A refused text must leave the binding untouched, not half replaced by the numbers read
      // before the bad one.
      EXPECT_TRUE(parsed.Get(Action::Drop) == c.Get(Action::Drop));
    }
  }
}

class ControlsConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetExecutableFolder(folder.path);
    std::filesystem::create_directories(folder.path + "/content/data");
  }
  // Each call builds a new App that reads the file as it is at that moment, which is how the tests
  // play a second start of the game.
  std::unique_ptr<App> Load() {
    auto app = std::make_unique<App>();
    app->ProbeVideoMemory();
    app->LoadSettings(true);
    return app;
  }
  void WriteConfig(const std::string& text) { folder.Write("content/data/config.ini", text); }
  std::string ReadConfig() { return folder.Read("content/data/config.ini"); }
  ScratchFolder folder;
};

// The comment, the uneven spaces and the line without a value are there on purpose: a writer that
// rebuilt the file from its settings, instead of editing it in place, would lose them.
const char* kFile =
    "; my settings\n[video]\nscreenWidth=640\nscreenHeight=480\nscreenDepth=16\nwindowed=1\n\n"
    "[sound]\nfx  =  100\nmusic=100\nnote without value\n[game]\ncrashed=0\nhighscore=77\n";

TEST_F(ControlsConfig, AFileWithoutTheSectionIsLeftAsItWas) {
  WriteConfig(kFile);
  auto app = Load();
  EXPECT_TRUE(app->controls.IsDefault());
  ASSERT_TRUE(app->SaveSettings());
  // Destroyed before the file is read, so anything written on the way out would show in the
  // comparison too.
  app.reset();
  EXPECT_EQ(ReadConfig(), kFile);
}

TEST_F(ControlsConfig, BindingsRoundTripAndOnlyTheirSectionChanges) {
  WriteConfig(kFile);
  auto app = Load();
  ASSERT_EQ(app->controls.BindKey(Action::MoveLeft, 1, kKeyA), -1);
  ASSERT_EQ(app->controls.BindPad(Action::Pause, kPadButtonStart), -1);
  app->controls.responsive = true;
  ASSERT_TRUE(app->SaveSettings());
  // Copied because the App holding it is destroyed before the reloaded bindings are compared with
  // it.
  const Controls saved = app->controls;
  app.reset();
  const std::string written = ReadConfig();
  // Only as many bytes as kFile has are compared: the old text must stand unchanged at the front,
  // with the new section after it.
  ASSERT_EQ(written.compare(0, std::string(kFile).size(), kFile), 0) << written;
  EXPECT_NE(written.find("\n[controls]\nresponsive=1\n"), std::string::npos) << written;
  // The order is first key, second key, controller button; the 25 is the A bound to the second
  // slot above.
  EXPECT_NE(written.find("moveLeft=0,25,0\n"), std::string::npos) << written;

  app = Load();
  EXPECT_TRUE(app->controls.responsive);
  for (int a = 0; a < Action::Count; ++a) EXPECT_TRUE(app->controls.Get(a) == saved.Get(a)) << ActionKey(a);
  // Saving what was read changes no byte; neither does going back to the
  // defaults anywhere but in the section.
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_EQ(ReadConfig(), written);
  app->controls.RestoreDefaults();
  ASSERT_TRUE(app->SaveSettings());
  app.reset();
  const std::string reset = ReadConfig();
  EXPECT_EQ(reset.compare(0, std::string(kFile).size(), kFile), 0);
  // A section already in the file is kept and rewritten with the defaults, whereas the test before
  // this one shows that defaults alone do not add one.
  EXPECT_NE(reset.find("responsive=0\nturnLeft=0,-1,0\n"), std::string::npos) << reset;
}

// The section sits among the others: settings read from a file with it are
// those read without it, and a broken line keeps that action's defaults.
TEST_F(ControlsConfig, TheSectionChangesNoOtherSettingAndBadLinesAreReported) {
  WriteConfig(kFile);
  // Loaded before the file is replaced; this App keeps the values it read and serves as the
  // measure for the second.
  auto plain = Load();
  // Here the section comes first, so settings that follow it are tested as well. The drop line
  // cannot be parsed, while the pause line can, and its 10 is the Start button expected below.
  WriteConfig(
      "[controls]\nresponsive=1\ndrop=banana\npause=40,-1,10\n[video]\nscreenWidth=640\nscreenHeight=480\n"
      "screenDepth=16\nwindowed=1\n[sound]\nfx=100\nmusic=100\n[game]\ncrashed=0\nhighscore=77\n");
  auto app = Load();
  EXPECT_EQ(app->screenWidth, plain->screenWidth);
  EXPECT_EQ(app->screenDepth, plain->screenDepth);
  EXPECT_EQ(app->windowed, plain->windowed);
  EXPECT_EQ(app->fxVolume, plain->fxVolume);
  EXPECT_TRUE(app->controls.responsive);
  EXPECT_EQ(app->controls.Get(Action::Pause).pad, kPadButtonStart);
  EXPECT_TRUE(app->controls.Get(Action::Drop) == Controls().Get(Action::Drop));
  // The log is found here because the fake kit's program folder is the scratch folder.
  EXPECT_NE(folder.Read("errorLog.txt").find("unreadable binding \"drop\""), std::string::npos);
}

}  // namespace
