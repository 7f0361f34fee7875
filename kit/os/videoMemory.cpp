// SPDX-License-Identifier: GPL-3.0-or-later
// Total video memory as the OpenGL driver reports it, asked through a hidden
// 1x1 window before the game window opens. Each driver family answers through
// its own extension; the first that answers wins.
#include <SDL.h>
#include <SDL_opengl.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <GL/glx.h>
#include <SDL_syswm.h>
#endif

#include "common/renderer.h"
#include "os/services.h"
#include "sdl/sdlKit.h"

namespace {

constexpr int kGlxRendererVideoMemoryMesa = 0x8187;  // megabytes
constexpr GLenum kNvxDedicatedVidmemKb = 0x9047;
constexpr GLenum kAtiFreeMemory = 0x87FB;  // four values, the first is free KB

using QueryRendererInteger = int (*)(int attribute, unsigned int* value);

// GLX is asked through the X display SDL opened for this window, with the
// functions libGL itself exports: a name looked up through SDL can be a
// dispatch stub of another window system (EGL) that returns garbage.
int FromMesaRenderer(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  Display* display = info.info.x11.display;
  if (!display || glXGetCurrentContext() == nullptr) return 0;
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  if (!HasExtensionWord(extensions, "GLX_MESA_query_renderer")) return 0;
  auto query = reinterpret_cast<QueryRendererInteger>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXQueryCurrentRendererIntegerMESA")));
  unsigned int megabytes = 0;
  if (!query || !query(kGlxRendererVideoMemoryMesa, &megabytes)) return 0;
  return static_cast<int>(megabytes);
#else
  (void)window;
  return 0;
#endif
}

int FromGlInteger(const char* extension, GLenum name) {
  if (!SDL_GL_ExtensionSupported(extension)) return 0;
  GLint values[4] = {0, 0, 0, 0};
  while (glGetError() != GL_NO_ERROR) {
  }
  glGetIntegerv(name, values);
  if (glGetError() != GL_NO_ERROR || values[0] <= 0) return 0;
  return values[0] / 1024;
}

int AskDriver(SDL_Window* window) {
  if (int mb = FromMesaRenderer(window)) return mb;
  if (int mb = FromGlInteger("GL_NVX_gpu_memory_info", kNvxDedicatedVidmemKb)) return mb;
  return FromGlInteger("GL_ATI_meminfo", kAtiFreeMemory);
}

}  // namespace

// The video subsystem stays up afterwards, as for the desktop mode.
int MeasureVideoMemoryMB() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !sdlkit::InitVideo()) return 0;
  int megabytes = 0;
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window) {
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      SDL_GL_MakeCurrent(window, context);
      megabytes = AskDriver(window);
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
  }
  return megabytes;
}
