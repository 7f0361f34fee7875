// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's clipboard through SDL, which needs its video part running:
// before the window opens (or on a machine without a display) both calls
// fail quietly instead of starting it.
#include <SDL.h>

#include "kit.h"

bool SetClipboardText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string GetClipboardText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::string();
  char* text = SDL_GetClipboardText();  // SDL's copy, ours to free
  if (!text) return std::string();
  std::string out(text);
  SDL_free(text);
  return out;
}
