// The primary display's current mode, read before the game window opens.
#include <SDL.h>

#include "os/services.h"
#include "sdl/sdlKit.h"

bool GetDesktopMode(int& width, int& height, int& depth) {
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (started && !sdlkit::InitVideo()) return false;
  SDL_DisplayMode mode;
  const bool ok = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
  if (ok) {
    width = mode.w;
    height = mode.h;
    const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    depth = bits >= 24 ? 32 : bits;  // 24-bit colour is a 32-bit mode with padding
  }
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}
