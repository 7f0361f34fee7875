// SPDX-License-Identifier: GPL-3.0-or-later
// The error message box. Without a display the box cannot appear; the text
// then goes to standard error so it is not lost.
#include <SDL.h>

#include <cstdio>

#include "os/services.h"

void ShowErrorBox(const char* caption, const char* text) {
  caption = caption ? caption : "";
  text = text ? text : "";
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0)
    std::fprintf(stderr, "%s: %s\n", caption, text);
}
