// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "common/renderer.h"
#include "sdl/changedRects.h"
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

// The game frame as last shown, to find what the next one changed.
struct ShownFrames {
  std::vector<uint32_t> shown, next;
  void Reset() {
    std::vector<uint32_t>().swap(shown);
    std::vector<uint32_t>().swap(next);
  }
};

ShownFrames& Shown() {
  static ShownFrames frames;
  return frames;
}

int FloorDiv(long long n, long long d) { return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d)); }
int CeilDiv(long long n, long long d) { return -FloorDiv(-n, d); }

// The window pixels (origin bottom-left, as OpenGL and the copy count) whose
// scaled picture reads any pixel of the game-frame rectangle r: one pixel more
// on each side, as linear filtering blends neighbours.
PixelRect WindowPixelsOf(const PixelRect& r, const Letterbox& box, int gameW, int gameH, int windowH) {
  const int bottom = windowH - box.y - box.height;
  PixelRect w;
  w.x1 = box.x + std::max(0, FloorDiv(1LL * (r.x1 - 1) * box.width, gameW));
  w.x2 = box.x + std::min(box.width, CeilDiv(1LL * (r.x2 + 1) * box.width, gameW));
  w.y1 = bottom + std::max(0, FloorDiv(1LL * (r.y1 - 1) * box.height, gameH));
  w.y2 = bottom + std::min(box.height, CeilDiv(1LL * (r.y2 + 1) * box.height, gameH));
  return w;
}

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
  w.scaledChanges = false;
#if defined(SDL_VIDEO_DRIVER_X11)
  Direct() = DirectPresent();
  if (SwapRequested()) return false;
  if (!IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w.window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  if (!HasExtensionWord(glXQueryExtensionsString(display, DefaultScreen(display)),
                        "GLX_MESA_copy_sub_buffer"))
    return false;
  auto copy = reinterpret_cast<CopySubBufferFn>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
  if (!copy) return false;
  Direct() = DirectPresent{display, info.info.x11.window, copy};
  // The back buffer is the game frame only when it has the game's size;
  // otherwise it keeps the scaled picture.
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w.window, &dw, &dh);
  w.direct = dw == w.width && dh == w.height;
  w.scaledChanges = !w.direct;
#endif
  return w.direct;
}

void PresentDirect() {
#if defined(SDL_VIDEO_DRIVER_X11)
  const DirectPresent& d = Direct();
  d.copySubBuffer(d.display, d.window, 0, 0, Win().width, Win().height);
#endif
}

void PresentScaledChanges() {
#if defined(SDL_VIDEO_DRIVER_X11)
  WindowState& w = Win();
  ShownFrames& f = Shown();
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w.window, &dw, &dh);
  const Letterbox box = FitLetterbox(w.width, w.height, dw, dh);
  const size_t pixels = size_t(w.width) * w.height;
  f.next.resize(pixels);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, w.width, w.height, GL_RGBA, GL_UNSIGNED_BYTE, f.next.data());
  const bool whole = w.showWhole || f.shown.size() != pixels;
  std::vector<PixelRect> changed;
  if (whole)
    changed.push_back(PixelRect{0, 0, w.width, w.height});
  else
    changed = ChangedRects(f.shown.data(), f.next.data(), w.width, w.height);
  std::swap(f.shown, f.next);
  w.showWhole = false;
  if (changed.empty()) return;

  GLint scissorBox[4];
  glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  if (whole) {  // black borders around the picture
    GLfloat gameClear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, gameClear);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(gameClear[0], gameClear[1], gameClear[2], gameClear[3]);
  }
  // The whole picture is drawn each time with a scissor, never a part of it,
  // so every pixel comes out exactly as a full present would make it.
  glEnable(GL_SCISSOR_TEST);
  std::vector<PixelRect> shownRects;
  for (const PixelRect& r : changed) {
    const PixelRect s = whole ? PixelRect{0, 0, dw, dh} : WindowPixelsOf(r, box, w.width, w.height, dh);
    if (s.x1 >= s.x2 || s.y1 >= s.y2) continue;
    glScissor(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1);
    DrawGameFrameScaled(box, dw, dh);
    shownRects.push_back(s);
  }
  const DirectPresent& d = Direct();
  for (const PixelRect& s : shownRects)
    d.copySubBuffer(d.display, d.window, s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1);
  glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
  if (!scissor) glDisable(GL_SCISSOR_TEST);
  BindGameFrame();
#endif
}

namespace {

// The back buffer, the game frame so far, is copied into an off-screen game
// frame: what the game drew stays, as the next frames draw only what changed.
void LeaveDirectPresent(int dw, int dh) {
  WindowState& w = Win();
  w.direct = false;
  if (!CreateGameFrame(w.depthBuffer)) {
    std::fprintf(stderr, "kit: no framebuffer objects; the picture is not scaled\n");
    return;
  }
  w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  glReadBuffer(GL_BACK);
  glBindTexture(GL_TEXTURE_2D, w.frameTexture);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, std::min(w.width, dw), std::min(w.height, dh));
  glBindTexture(GL_TEXTURE_2D, 0);
  BindGameFrame();
#if defined(SDL_VIDEO_DRIVER_X11)
  w.scaledChanges = Direct().copySubBuffer != nullptr;
#endif
}

}  // namespace

void FitPresentingToWindow() {
  WindowState& w = Win();
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w.window, &dw, &dh);
  if (w.direct && (dw != w.width || dh != w.height)) LeaveDirectPresent(dw, dh);
  // Presenting by copies never swaps, and only a swap makes the back buffer
  // take the window's new size; the next present shows everything anyway.
  if (w.scaledChanges) {
    w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    SDL_GL_SwapWindow(w.window);
    BindGameFrame();
  }
  w.showWhole = true;
}

void CloseDirectPresent() {
#if defined(SDL_VIDEO_DRIVER_X11)
  Direct() = DirectPresent();
#endif
  Win().direct = false;
  Win().scaledChanges = false;
  Shown().Reset();
}

}  // namespace sdlkit
