// Total video memory as the OpenGL driver reports it, asked through a hidden
// 1x1 window before the game window opens. Each driver family answers through
// its own extension; the first that answers wins.
#include <SDL.h>
#include <SDL_opengl.h>


#include "common/renderer.h"
#include "os/services.h"
#include "sdl/sdlKit.h"

namespace {

constexpr int kGlxRendererVideoMemoryMesa = 0x8187;  // megabytes
constexpr GLenum kNvxDedicatedVidmemKb = 0x9047;
constexpr GLenum kAtiFreeMemory = 0x87FB;  // four values, the first is free KB

using QueryRendererInteger = int (*)(int attribute, unsigned int* value);
using GetCurrentDisplay = void* (*)();
using QueryExtensionsString = const char* (*)(void* display, int screen);

int FromMesaRenderer() {
  auto currentDisplay = reinterpret_cast<GetCurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
  auto extensions =
      reinterpret_cast<QueryExtensionsString>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  if (!currentDisplay || !extensions) return 0;
  void* display = currentDisplay();
  if (!display || !HasExtensionWord(extensions(display, 0), "GLX_MESA_query_renderer")) return 0;
  auto query = reinterpret_cast<QueryRendererInteger>(
      SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
  unsigned int megabytes = 0;
  if (!query || !query(kGlxRendererVideoMemoryMesa, &megabytes)) return 0;
  return static_cast<int>(megabytes);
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

int AskDriver() {
  if (int mb = FromMesaRenderer()) return mb;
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
      megabytes = AskDriver();
      SDL_GL_MakeCurrent(window, nullptr);
      SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
  }
  return megabytes;
}
