// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record: read from config.ini at start-up, edited in place by
// the options screen, written back when the main loop ends. The App holds it;
// the menu and the play screen get a pointer to it.
#pragma once

#include <string>

#include "util/controls.h"

struct Settings {
  bool windowed = true;
  int screenWidth = 640;
  int screenHeight = 480;
  int screenDepth = 32;
  int fxVolume = 100;
  int musicVolume = 100;
  // Seeing and comfort: level colours that colour-blind players can tell
  // apart (each with its own mark), and no blinking or spinning.
  bool safeColours = false;
  bool reducedMotion = false;
  // The language played (ISO 639-1): config.ini's [game] language when the
  // player chose one (languageChoice), else what the environment asks for.
  // The key is written only once chosen; an empty choice leaves it alone.
  std::string language = "en";
  std::string languageChoice;
  // The window's place on the desktop and the size of its inside, once the
  // player moved or resized it; until then it opens centred at the picture's size.
  bool windowPlaceSet = false;
  int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
  // The options row the arrow stood on when Apply reopened the display, so
  // that the new menu shows it there again (not kept in config.ini).
  int optionsPlace = 0;
  bool soundAvailable = false;
  int videoMemoryMB = 0;
  // What the machine can show, found at start-up.
  int desktopWidth = 640;
  int desktopHeight = 480;
  int desktopDepth = 16;
  bool modeSupported[6] = {};
  // Key and controller bindings and the responsive feel ([controls]).
  Controls controls;
};
