// SPDX-License-Identifier: GPL-3.0-or-later
// The Controls page: reached from the options screen and used with a pad
// alone or with the keyboard alone; rebinding, a refused conflict, Defaults.
#include <string>

#include "menuFixture.h"
#include "util/controls.h"

namespace {

constexpr int kOptions = AppState::Options;

// One input of the pad or the keyboard, pressed for a frame and let go.
struct Input {
  bool pad;
  int code;  // a kit key, or a KitPadInput direction or button
};

class ControlsPage : public MenuTest {
 protected:
  int Push(int state, Input in) {
    Set(in, true);
    const int after = Frame(state);
    Set(in, false);
    return after != state ? after : Frame(state);
  }
  static void Set(Input in, bool down) {
    if (!in.pad) return fakekit::SetKey(in.code, down);
    const bool dir[4] = {in.code == kPadLeft, in.code == kPadRight, in.code == kPadUp, in.code == kPadDown};
    const int buttons = in.code >= kPadButtonA && down ? 1 << (in.code - kPadButtonA) : 0;
    fakekit::SetJoystick(down && dir[0], down && dir[1], down && dir[2], down && dir[3], buttons);
  }
  // The input that stands for an arrow key, Return or Escape.
  static Input Nav(bool pad, int key) {
    if (!pad) return {false, key};
    switch (key) {
      case kKeyUp: return {true, kPadUp};
      case kKeyDown: return {true, kPadDown};
      case kKeyLeft: return {true, kPadLeft};
      case kKeyRight: return {true, kPadRight};
      case kKeyReturn: return {true, kPadButtonA};
      default: return {true, kPadButtonBack};
    }
  }
  // Row r of the page, column c, from wherever the cursor is.
  void GoTo(bool pad, int row, int column) {
    for (int i = 0; i < 16; ++i) Push(kOptions, Nav(pad, kKeyUp));
    for (int i = 0; i < 3; ++i) Push(kOptions, Nav(pad, kKeyLeft));
    for (int i = 0; i < row; ++i) Push(kOptions, Nav(pad, kKeyDown));
    for (int i = 0; i < column; ++i) Push(kOptions, Nav(pad, kKeyRight));
  }
  // Choose the cell, let go, then give the new input.
  void Rebind(bool pad, Input input) {
    Push(kOptions, Nav(pad, kKeyReturn));
    Frame(kOptions);
    Push(kOptions, input);
  }
};

// The rows of the options screen answer the pad as they answer the keys: a
// volume, the colour and motion row, and a window mode confirmed with A.
TEST_F(ControlsPage, OptionsRowsChangeByPad) {
  fakekit::SetJoystickPresent(true);
  app.controls.RestoreDefaults();
  Open(640, 480);
  fakekit::SetPointer(5, 5);
  ASSERT_EQ(Frames(kOptions, 2), kOptions);
  for (int i = 0; i < 6; ++i) Push(kOptions, {true, kPadUp});
  ASSERT_EQ(menu->optionsArrow.index, 0);
  Push(kOptions, {true, kPadLeft});
  EXPECT_EQ(app.fxVolume, 40);
  Push(kOptions, {true, kPadDown});
  Push(kOptions, {true, kPadRight});
  EXPECT_EQ(app.musicVolume, 60);
  for (int i = 0; i < 3; ++i) Push(kOptions, {true, kPadDown});
  ASSERT_EQ(menu->optionsArrow.index, 4);
  Push(kOptions, {true, kPadRight});
  EXPECT_TRUE(app.safeColours);
  Push(kOptions, {true, kPadRight});
  EXPECT_FALSE(app.safeColours);
  EXPECT_TRUE(app.reducedMotion);
  Push(kOptions, {true, kPadUp});
  Push(kOptions, {true, kPadRight});
  EXPECT_FALSE(menu->options.selectedWindowed);
  Frames(kOptions, 20);
  ASSERT_TRUE(menu->buttons.applyMode.visible);
  EXPECT_EQ(Push(kOptions, {true, kPadButtonA}), AppState::Restart);
  EXPECT_FALSE(app.windowed);
}

TEST_F(ControlsPage, UsableWithAPadAloneAndWithKeysAlone) {
  for (bool pad : {true, false}) {
    SCOPED_TRACE(pad ? "pad" : "keys");
    fakekit::SetJoystickPresent(pad);
    app.controls.RestoreDefaults();
    Open(640, 480);
    fakekit::SetPointer(5, 5);
    ASSERT_EQ(Frames(AppState::MainMenu, 2), AppState::MainMenu);

    // Main menu: down to Options and choose it.
    menu->mainArrow.index = 0;
    Push(AppState::MainMenu, Nav(pad, kKeyDown));
    Push(AppState::MainMenu, Nav(pad, kKeyDown));
    ASSERT_EQ(menu->mainArrow.index, 2);
    ASSERT_EQ(Push(AppState::MainMenu, Nav(pad, kKeyReturn)), kOptions);

    // Options: the last place of the arrow, below the language row, is the
    // Controls entry.
    for (int i = 0; i < 7; ++i) Push(kOptions, Nav(pad, kKeyDown));
    ASSERT_EQ(menu->optionsArrow.index, Menu::kControlsEntryPlace);
    ASSERT_EQ(Push(kOptions, Nav(pad, kKeyReturn)), kOptions);
    ASSERT_TRUE(menu->ControlsPageOpen());

    // Move left gets a second key (keyboard) or the X button (pad).
    const Input fresh = pad ? Input{true, kPadButtonX} : Input{false, kKeyA};
    GoTo(pad, Action::MoveLeft, pad ? 2 : 1);
    Rebind(pad, fresh);
    const Binding& moveLeft = app.controls.Get(Action::MoveLeft);
    EXPECT_EQ(pad ? moveLeft.pad : moveLeft.keys[1], fresh.code);

    // Pause on the mode switch's input is refused.
    const Input taken = pad ? Input{true, kPadButtonA} : Input{false, kKeySpace};
    const Binding pauseBefore = app.controls.Get(Action::Pause);
    GoTo(pad, Action::Pause, pad ? 2 : 0);
    Rebind(pad, taken);
    EXPECT_TRUE(app.controls.Get(Action::Pause) == pauseBefore);
    EXPECT_NE(menu->ControlsMessage().find("is taken by Switch mode"), std::string::npos)
        << menu->ControlsMessage();

    // Responsive on, then the original keys and feel come back, once the
    // question is answered yes: a stray Return answers no.
    GoTo(pad, Action::Count, 0);
    Push(kOptions, Nav(pad, kKeyReturn));
    EXPECT_TRUE(app.controls.responsive);
    GoTo(pad, Action::Count + 1, 0);
    Push(kOptions, Nav(pad, kKeyReturn));
    Push(kOptions, Nav(pad, kKeyReturn));
    EXPECT_FALSE(app.controls.IsDefault()) << "no is the answer a stray Return gives";
    Push(kOptions, Nav(pad, kKeyReturn));
    EXPECT_FALSE(app.controls.IsDefault()) << "the question is asked first";
    Push(kOptions, Nav(pad, kKeyLeft));
    Push(kOptions, Nav(pad, kKeyReturn));
    EXPECT_TRUE(app.controls.IsDefault());

    // Back leaves the page, and again the options screen.
    ASSERT_EQ(Push(kOptions, Nav(pad, kKeyEscape)), kOptions);
    EXPECT_FALSE(menu->ControlsPageOpen());
    Frame(kOptions);
    EXPECT_EQ(Push(kOptions, Nav(pad, kKeyEscape)), AppState::MainMenu);
    TearDown();
  }
}

// While a pad input is awaited, Backspace empties the slot and the pad's back
// input cancels; Backspace on a chosen slot empties it too.
TEST_F(ControlsPage, AnAwaitedPadSlotCanBeClearedOrLeftAsItWas) {
  fakekit::SetJoystickPresent(true);
  Open(640, 480);
  fakekit::SetPointer(5, 5);
  menu->optionsArrow.index = Menu::kControlsEntryPlace;
  ASSERT_EQ(Push(kOptions, Nav(true, kKeyReturn)), kOptions);
  ASSERT_TRUE(menu->ControlsPageOpen());

  GoTo(true, Action::SwitchMode, 2);
  Rebind(true, Nav(true, kKeyEscape));
  EXPECT_EQ(app.controls.Get(Action::SwitchMode).pad, kPadButtonA) << "back cancels";
  EXPECT_TRUE(menu->ControlsPageOpen());

  Rebind(true, Input{false, kKeyBackspace});
  EXPECT_EQ(app.controls.Get(Action::SwitchMode).pad, kNoInput);
  EXPECT_EQ(app.controls.Get(Action::SwitchMode).keys[0], kKeySpace) << "only the pad slot";

  GoTo(true, Action::Pause, 2);
  Push(kOptions, Input{false, kKeyBackspace});
  EXPECT_EQ(app.controls.Get(Action::Pause).pad, kNoInput);

  // Back's last key stays: without it nothing would leave a game.
  GoTo(true, Action::Back, 0);
  Push(kOptions, Input{false, kKeyBackspace});
  EXPECT_EQ(app.controls.Get(Action::Back).keys[0], kKeyEscape);
  EXPECT_NE(menu->ControlsMessage().find("Back keeps at least one key"), std::string::npos)
      << menu->ControlsMessage();
}

}  // namespace
