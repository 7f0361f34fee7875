// Presenting straight from the window's back buffer.
//
// On a software renderer presenting costs more than drawing a play frame: the
// off-screen game frame is copied into the back buffer by a drawing pass, and
// the swap then sends the whole picture to the X server. Where the window
// system can copy a part of the back buffer to the window without swapping
// (GLX_MESA_copy_sub_buffer), the back buffer itself serves as the persistent
// game frame: it is never swapped, so what the game drew stays, and presenting
// is one copy to the window. A graphics card keeps the swap, which is cheap
// there and keeps in step with the display.
#include <cstdlib>
#include <cstring>

#include "common/renderer.h"
#include "sdl/sdlKit.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <GL/glx.h>
#include <SDL_syswm.h>
#endif

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
using CopySubBufferFn = void (*)(Display*, GLXDrawable, int, int, int, int);

struct DirectPresent {
  Display* display = nullptr;
  ::Window window = 0;
  CopySubBufferFn copySubBuffer = nullptr;
};

DirectPresent& Direct() {
  static DirectPresent direct;
  return direct;
}
#endif

// GLYPHOR_PRESENT=swap keeps the off-screen frame and the swap everywhere.
bool SwapRequested() {
  const char* choice = std::getenv("GLYPHOR_PRESENT");
  return choice && std::strcmp(choice, "swap") == 0;
}

}  // namespace

namespace sdlkit {

bool OpenDirectPresent() {
  WindowState& w = Win();
  w.direct = false;
#if defined(SDL_VIDEO_DRIVER_X11)
  Direct() = DirectPresent();
  if (SwapRequested()) return false;
  if (!IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) return false;
  // The back buffer is the game frame only when it has the game's size.
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w.window, &dw, &dh);
  if (dw != w.width || dh != w.height) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w.window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  if (!HasExtensionWord(glXQueryExtensionsString(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
    return false;
  auto copy = reinterpret_cast<CopySubBufferFn>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
  if (!copy) return false;
  Direct() = DirectPresent{display, info.info.x11.window, copy};
  w.direct = true;
#endif
  return w.direct;
}

void PresentDirect() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const DirectPresent& d = Direct();
  d.copySubBuffer(d.display, d.window, 0, 0, Win().width, Win().height);
#endif
}

void CloseDirectPresent() {
#if defined(SDL_VIDEO_DRIVER_X11)
  Direct() = DirectPresent();
#endif
  Win().direct = false;
}

}  // namespace sdlkit
