// SPDX-License-Identifier: GPL-3.0-or-later
// The primary display's current mode, read before the game window opens.
#include <SDL.h>

#include "os/services.h"
#include "sdl/sdlKit.h"

// The video subsystem stays up afterwards: the window opens on it shortly,
// and every extra connect and disconnect lets a lone X server reset under us.
bool GetDesktopMode(int& width, int& height, int& depth) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !sdlkit::InitVideo()) return false;
  SDL_DisplayMode mode;
  const bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
  if (ok) {
    width = mode.w;
    height = mode.h;
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    depth = bits >= 24 ? 32 : bits;  // 24-bit colour is a 32-bit mode with padding
  }
  return ok;
}
