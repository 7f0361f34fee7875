// SPDX-License-Identifier: GPL-3.0-or-later
// The real kit's game controller with SDL's virtual joysticks, so no pad
// needs to be plugged in: named inputs are read, a pad pulled out is closed
// and one plugged in is used at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include "kit.h"
#include "sdl/sdlKit.h"

namespace {

// What the window's event pump does each frame.
void Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) sdlkit::HandleInputEvent(event);
}

int AttachPad() {
  return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                   SDL_CONTROLLER_BUTTON_MAX, 0);
}

TEST(Pad, APadComesAndGoesWhileTheGameRuns) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  CaptureJoystick(0);  // starts the controller subsystem, as the play screen does
  Pump();
  ASSERT_FALSE(JoystickAttached(0)) << "no pad at the start";

  const int index = AttachPad();
  ASSERT_GE(index, 0) << SDL_GetError();
  Pump();
  ASSERT_TRUE(JoystickAttached(0)) << "plugged in: used at once";

  SDL_Joystick* pad = SDL_JoystickOpen(index);  // the test's own handle to set its inputs
  ASSERT_NE(pad, nullptr);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickUpdate();
  Pump();
  EXPECT_TRUE(PadInputDown(0, kPadButtonX));
  EXPECT_FALSE(PadInputDown(0, kPadButtonA));
  EXPECT_TRUE(PadInputDown(0, kPadRightTrigger));
  EXPECT_FALSE(PadInputDown(0, kPadLeftTrigger));
  EXPECT_TRUE(PadInputDown(0, kPadLeft));
  EXPECT_TRUE(JoystickLeft(0));
  EXPECT_TRUE(JoystickButton(0, 1 << 2)) << "X is the third button";
  SDL_JoystickClose(pad);

  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  Pump();
  EXPECT_FALSE(JoystickAttached(0)) << "pulled out";
  EXPECT_FALSE(PadInputDown(0, kPadButtonX));

  const int again = AttachPad();
  ASSERT_GE(again, 0);
  Pump();
  EXPECT_TRUE(JoystickAttached(0)) << "plugged back in: no restart needed";
  SDL_JoystickDetachVirtual(again);
  Pump();
  sdlkit::CloseInput();
  SDL_Quit();
}

TEST(Pad, ExtraMappingsComeFromAFileWhenThereIsOne) {
  EXPECT_EQ(LoadControllerMappings("/nonexistent/controllers.txt"), 0);
  const std::string path = ::testing::TempDir() + "controllers.txt";
  FILE* f = std::fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs(
      "03000000aaaa0000bbbb000000000000,Glyphor Test "
      "Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n",
      f);
  std::fclose(f);
  EXPECT_EQ(LoadControllerMappings(path), 1);
  sdlkit::CloseInput();
  SDL_Quit();
}

}  // namespace
