// SPDX-License-Identifier: GPL-3.0-or-later
// The window, its OpenGL context and the persistent game frame, frame pacing
// and the event pump.
//
// The play and menu screens only redraw what changed and count on the rest of
// the previous frame still being there. A swapped back buffer promises no such
// thing, so the game draws into an off-screen frame of its own size that lives
// as long as the window; presenting copies it to the window (scaled to fit in
// full screen) and binds it again for the next frame. Where presenting needs
// no swap (present.cpp), the back buffer is that frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "common/benchLog.h"
#include "common/image.h"
#include "common/report.h"
#include "os/services.h"
#include "sdl/sdlKit.h"

namespace sdlkit {

WindowState& Win() {
  static WindowState state;
  return state;
}

bool HasContext() { return Win().context != nullptr; }

namespace {

// SDL falls back to a driver without any screen when no X server answers.
// Only a user who names such a driver (SDL_VIDEODRIVER) gets one; otherwise
// there is no display.
bool HasScreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && std::strstr(asked, driver) != nullptr;
}

}  // namespace

bool InitVideo() {
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (HasScreen()) return true;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Delay(100);
  }
  return false;
}

int TextureSize(int pixels) {
  if (Win().npotTextures) return pixels;
  int size = 1;
  while (size < pixels) size <<= 1;
  return size;
}

Letterbox WindowLetterbox() {
  WindowState& w = Win();
  if (!w.window) return Letterbox{0, 0, w.width, w.height};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w.window, &ww, &wh);
  return FitLetterbox(w.width, w.height, ww, wh);
}

void DrawGameFrameScaled(const Letterbox& box, int dw, int dh) {
  WindowState& w = Win();
  const bool exact = box.width == w.width && box.height == w.height;
  glViewport(0, 0, dw, dh);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, dw, dh, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_COLOR_LOGIC_OP);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glBindTexture(GL_TEXTURE_2D, w.frameTexture);
  const GLint filter = exact ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  const float s = float(w.width) / w.frameTexWidth;
  const float t = float(w.height) / w.frameTexHeight;
  // Texture row 0 is the bottom of the game picture.
  glBegin(GL_QUADS);
  glTexCoord2f(0, t);
  glVertex2i(box.x, box.y);
  glTexCoord2f(s, t);
  glVertex2i(box.x + box.width, box.y);
  glTexCoord2f(s, 0);
  glVertex2i(box.x + box.width, box.y + box.height);
  glTexCoord2f(0, 0);
  glVertex2i(box.x, box.y + box.height);
  glEnd();
  glBindTexture(GL_TEXTURE_2D, 0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void BindGameFrame() {
  WindowState& w = Win();
  // Frame 0, the back buffer, when presenting needs no swap.
  if (w.fbo.present) w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, w.frameBuffer);
}

}  // namespace sdlkit

using namespace sdlkit;

namespace {

const char* const kSource = ".\\kit\\sdl\\window";

uint64_t NowUs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

template <typename F>
bool LoadProc(F& target, const char* name) {
  target = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
  return target != nullptr;
}

// Core (GL 3.0 / ARB) names first, the older EXT extension otherwise.
bool LoadFboApi(FboApi& api) {
  const char* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool core = (glVersion && glVersion[0] >= '3' && glVersion[0] <= '9') ||
                    SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object");
  const bool ext = SDL_GL_ExtensionSupported("GL_EXT_framebuffer_object");
  if (!core && !ext) return false;
  const char* s = core ? "" : "EXT";
  auto name = [s](const char* base) {
    static char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%s", base, s);
    return buffer;
  };
  api.present = LoadProc(api.genFramebuffers, name("glGenFramebuffers")) &&
                LoadProc(api.deleteFramebuffers, name("glDeleteFramebuffers")) &&
                LoadProc(api.bindFramebuffer, name("glBindFramebuffer")) &&
                LoadProc(api.framebufferTexture2D, name("glFramebufferTexture2D")) &&
                LoadProc(api.genRenderbuffers, name("glGenRenderbuffers")) &&
                LoadProc(api.deleteRenderbuffers, name("glDeleteRenderbuffers")) &&
                LoadProc(api.bindRenderbuffer, name("glBindRenderbuffer")) &&
                LoadProc(api.renderbufferStorage, name("glRenderbufferStorage")) &&
                LoadProc(api.framebufferRenderbuffer, name("glFramebufferRenderbuffer")) &&
                LoadProc(api.checkFramebufferStatus, name("glCheckFramebufferStatus"));
  if (core || SDL_GL_ExtensionSupported("GL_EXT_framebuffer_blit"))
    LoadProc(api.blitFramebuffer, name("glBlitFramebuffer"));
  return api.present;
}

void DestroyGameFrame() {
  WindowState& w = Win();
  if (!w.fbo.present) return;
  w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  if (w.frameBuffer) w.fbo.deleteFramebuffers(1, &w.frameBuffer);
  if (w.frameDepth) w.fbo.deleteRenderbuffers(1, &w.frameDepth);
  if (w.frameTexture) glDeleteTextures(1, &w.frameTexture);
  w.frameBuffer = w.frameDepth = w.frameTexture = 0;
}

}  // namespace

bool sdlkit::CreateGameFrame(bool depthBuffer) {
  WindowState& w = Win();
  if (!LoadFboApi(w.fbo)) return false;
  w.frameTexWidth = TextureSize(w.width);
  w.frameTexHeight = TextureSize(w.height);
  glGenTextures(1, &w.frameTexture);
  glBindTexture(GL_TEXTURE_2D, w.frameTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w.frameTexWidth, w.frameTexHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  w.fbo.genFramebuffers(1, &w.frameBuffer);
  w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, w.frameBuffer);
  w.fbo.framebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, w.frameTexture, 0);
  if (depthBuffer) {
    w.fbo.genRenderbuffers(1, &w.frameDepth);
    w.fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, w.frameDepth);
    w.fbo.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, w.frameTexWidth, w.frameTexHeight);
    w.fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                  w.frameDepth);
    w.fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
  }
  if (w.fbo.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
    DestroyGameFrame();
    return false;
  }
  w.frameHasDepth = depthBuffer;
  return true;
}

namespace {

void ClearGameFrame() {
  glViewport(0, 0, Win().width, Win().height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(0, 0, 0, 0);
}

// Copies the game frame into the window's back buffer, letterboxed.
void BlitGameFrame() {
  WindowState& w = Win();
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(w.window, &dw, &dh);
  const Letterbox box = FitLetterbox(w.width, w.height, dw, dh);
  const bool exact = box.width == w.width && box.height == w.height;

  glDisable(GL_SCISSOR_TEST);
  if (w.fbo.blitFramebuffer && exact) {
    // The draw framebuffer becomes the window; the read one stays the game frame.
    w.fbo.bindFramebuffer(GL_DRAW_FRAMEBUFFER_EXT, 0);
    w.fbo.blitFramebuffer(0, 0, w.width, w.height, box.x, dh - box.y - box.height, box.x + box.width,
                          dh - box.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    return;
  }
  w.fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
  if (box.width != dw || box.height != dh) {  // black borders
    GLfloat gameClear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, gameClear);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(gameClear[0], gameClear[1], gameClear[2], gameClear[3]);
  }
  DrawGameFrameScaled(box, dw, dh);
}

// Sleeps for most of the remaining frame time and spins only the last few
// hundred microseconds, which a sleep could otherwise overshoot.
void WaitForFrameInterval() {
  constexpr uint64_t kSpinUs = 400;
  WindowState& w = Win();
  const uint64_t interval = uint64_t(w.frameIntervalMs) * 1000;
  const uint64_t due = w.lastPresentUs + interval;
  uint64_t now = NowUs();
  if (w.lastPresentUs != 0 && now < due && due - now <= interval) {
    if (due - now > kSpinUs) std::this_thread::sleep_for(std::chrono::microseconds(due - now - kSpinUs));
    while ((now = NowUs()) < due) {
    }
  }
  w.lastPresentUs = now;
}

KitMessage Translate(const SDL_WindowEvent& e, bool& minimised) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MOVED: return KitMessage::Moved;
    case SDL_WINDOWEVENT_SIZE_CHANGED: return KitMessage::Resized;
    case SDL_WINDOWEVENT_SHOWN: return KitMessage::Shown;
    case SDL_WINDOWEVENT_HIDDEN: return KitMessage::Hidden;
    case SDL_WINDOWEVENT_MINIMIZED: minimised = true; return KitMessage::Other;
    case SDL_WINDOWEVENT_RESTORED: minimised = false; return KitMessage::Restored;
    case SDL_WINDOWEVENT_EXPOSED:
      if (!minimised) return KitMessage::Other;
      minimised = false;
      return KitMessage::Restored;
    default: return KitMessage::Other;
  }
}

bool& Minimised() {
  static bool minimised = false;
  return minimised;
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
  // The window system may have lost what the window showed.
  if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SHOWN ||
      e.event == SDL_WINDOWEVENT_RESTORED || e.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    Win().showWhole = true;
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitPresentingToWindow();
  const KitMessage message = Translate(e, Minimised());
  if (Win().hook && !Win().hook(message)) return;
  if (e.event == SDL_WINDOWEVENT_CLOSE) Win().quit = true;
}

}  // namespace

namespace sdlkit {

void PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      Win().quit = true;
    } else if (event.type == SDL_WINDOWEVENT) {
      if (Win().window && event.window.windowID == SDL_GetWindowID(Win().window))
        HandleWindowEvent(event.window);
      HandleInputEvent(event);
    } else {
      HandleInputEvent(event);
    }
  }
  if (TakeRaiseRequest()) RaiseWindow();
}

}  // namespace sdlkit

// ---------------------------------------------------------------------------
struct KitWindow::Impl {
  bool depthBuffer = true;
  bool owner = false;    // this object opened the current window
  KitWindowPlace place;  // where the next window opens
  bool placeSet = false;
};

namespace {

// A window smaller than the smallest picture size would shrink its text
// below what reads.
constexpr int kMinWindowWidth = 640, kMinWindowHeight = 480;

// Enough of the window to grab lies on some screen: a place remembered from
// a screen that is gone is not used.
bool PlaceOnScreen(const KitWindowPlace& place) {
  if (place.width < kMinWindowWidth || place.height < kMinWindowHeight) return false;
  const SDL_Rect window{place.x, place.y, place.width, place.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds, common;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &common) &&
        common.w >= 64 && common.h >= 32 && place.width <= bounds.w * 2 && place.height <= bounds.h * 2)
      return true;
  }
  return false;
}

// The game's icon (the build draws it with the desktop icons), for window
// managers and task bars that show the window's own; without the file the
// window simply has none.
void SetIconFromContent(SDL_Window* window) {
  DecodedImage icon;
  if (!DecodeImageFile(MakeFilePath("content\\graphics\\icon.png"), icon)) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

KitWindowPlace CurrentPlace() {
  KitWindowPlace place;
  SDL_GetWindowPosition(Win().window, &place.x, &place.y);
  SDL_GetWindowSize(Win().window, &place.width, &place.height);
  return place;
}

}  // namespace

KitWindow::KitWindow(bool depthBuffer) : impl_(std::make_unique<Impl>()) { impl_->depthBuffer = depthBuffer; }

KitWindow::~KitWindow() {
  if (impl_->owner) CloseWindow();
}

bool KitWindow::OpenWindow(int width, int height, int depth, bool windowed, const char* title) {
  WindowState& w = Win();
  if (w.window) CloseWindow();
  if (width <= 0 || height <= 0) return false;
  (void)depth;  // the desktop's own mode is kept; the frame is 32-bit either way
  // The window's class is the one the desktop entry names, so the desktop
  // shows the window with the game's icon (read when video starts; a class
  // the user chose stands).
  setenv("SDL_VIDEO_X11_WMCLASS", "glyphor", 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", GLYPHOR_APP_ID, 0);
  if (!InitVideo()) {
    const char* display = std::getenv("DISPLAY");
    const std::string message = std::string("no display can be opened (DISPLAY=") + (display ? display : "") +
                                ")";
    std::fprintf(stderr, "glyphor: %s\n", message.c_str());
    ReportKitError(message.c_str(), kSource, __LINE__);
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, impl_->depthBuffer ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);

  Uint32 flags = SDL_WINDOW_OPENGL;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, ww = width, wh = height;
  SDL_DisplayMode desktop;
  if (windowed) {
    flags |= SDL_WINDOW_RESIZABLE;
    if (impl_->placeSet && PlaceOnScreen(impl_->place)) {
      x = impl_->place.x;
      y = impl_->place.y;
      ww = impl_->place.width;
      wh = impl_->place.height;
    }
  } else {
    // Already the desktop's size where it is, so it covers the screen even
    // without a window manager to carry out the full-screen request.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
      x = y = 0;
      ww = desktop.w;
      wh = desktop.h;
    }
  }
  w.window = SDL_CreateWindow(title ? title : "", x, y, ww, wh, flags);
  if (!w.window) {
    std::fprintf(stderr, "kit: cannot create the window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) {
    std::fprintf(stderr, "kit: no OpenGL context: %s\n", SDL_GetError());
    SDL_DestroyWindow(w.window);
    w.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  impl_->owner = true;
  SetIconFromContent(w.window);
  if (windowed) SDL_SetWindowMinimumSize(w.window, kMinWindowWidth, kMinWindowHeight);
  ++w.contextGeneration;
  SDL_GL_MakeCurrent(w.window, w.context);
  SDL_GL_SetSwapInterval(0);  // the kit paces frames itself
  w.width = width;
  w.height = height;
  w.windowed = windowed;
  w.depthBuffer = impl_->depthBuffer;
  w.placeKnown = false;
  w.quit = false;
  w.lastPresentUs = 0;
  Minimised() = false;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  w.npotTextures = (version && version[0] >= '2' && version[0] <= '9') ||
                   SDL_GL_ExtensionSupported("GL_ARB_texture_non_power_of_two");
  if (OpenDirectPresent()) {
    LoadFboApi(w.fbo);  // for copies of parts of the frame
    w.frameHasDepth = impl_->depthBuffer;
  } else if (!CreateGameFrame(impl_->depthBuffer)) {
    std::fprintf(stderr, "kit: no framebuffer objects; drawing straight into the back buffer\n");
    w.scaledChanges = false;
    SDL_SetWindowResizable(w.window, SDL_FALSE);  // the picture could not be scaled
  }
  w.showWhole = true;
  ClearGameFrame();
  OpenInput();
  Reset2D();
  return true;
}

bool KitWindow::HasAcceleration() {
  // A software renderer (llvmpipe under a virtual display) is fine; only a
  // missing or broken context is not.
  if (!HasContext()) return false;
  const GLubyte* renderer = glGetString(GL_RENDERER);
  return renderer != nullptr && renderer[0] != '\0' && glGetError() != GL_OUT_OF_MEMORY;
}

void KitWindow::CloseWindow() {
  WindowState& w = Win();
  if (!w.window) return;
  CloseInput();
  CloseDirectPresent();
  w.frameHasDepth = false;
  if (w.context) {
    DestroyGameFrame();
    SDL_GL_MakeCurrent(w.window, nullptr);
    SDL_GL_DeleteContext(w.context);
    w.context = nullptr;
  }
  SDL_DestroyWindow(w.window);
  w.window = nullptr;
  w.fbo = FboApi();
  impl_->owner = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void KitWindow::SetWindowedPlace(const KitWindowPlace& place) {
  impl_->place = place;
  impl_->placeSet = true;
}

bool KitWindow::WindowedPlace(KitWindowPlace& place) const {
  const WindowState& w = Win();
  if (w.window && w.windowed) {
    place = CurrentPlace();
    return true;
  }
  place = w.windowedPlace;
  return w.placeKnown;
}

bool KitWindow::SetFullScreen(bool fullScreen) {
  WindowState& w = Win();
  if (!w.window) return false;
  if (fullScreen == !w.windowed) return true;
  if (fullScreen) {
    w.windowedPlace = CurrentPlace();
    w.placeKnown = true;
    // Covers the screen first, as OpenWindow does, so that it is covered
    // even without a window manager to carry out the full-screen request.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w.window)), &bounds) == 0) {
      SDL_SetWindowPosition(w.window, bounds.x, bounds.y);
      SDL_SetWindowSize(w.window, bounds.w, bounds.h);
    }
    if (SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
  } else {
    if (SDL_SetWindowFullscreen(w.window, 0) != 0) return false;
    KitWindowPlace place = w.windowedPlace;
    if (!w.placeKnown || !PlaceOnScreen(place)) {
      place = KitWindowPlace{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w.width, w.height};
    }
    SDL_SetWindowSize(w.window, place.width, place.height);
    SDL_SetWindowPosition(w.window, place.x, place.y);
    SDL_SetWindowMinimumSize(w.window, kMinWindowWidth, kMinWindowHeight);
  }
  SDL_SetWindowResizable(w.window, fullScreen ? SDL_FALSE : SDL_TRUE);
  w.windowed = !fullScreen;
  FitPresentingToWindow();
  w.showWhole = true;
  return true;
}

void KitWindow::RequestQuit() { Win().quit = true; }

void KitWindow::SetMessageHook(KitMessageHook hook) { Win().hook = hook; }

bool IsQuitRequested() { return Win().quit; }

bool IsForeground() {
  return Win().window && (SDL_GetWindowFlags(Win().window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void MinimizeWindow() {
  if (Win().window) SDL_MinimizeWindow(Win().window);
}

void RaiseWindow() {
  SDL_Window* window = Win().window;
  if (!window) return;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

void DispatchOneMessage() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) PumpEvents();
}

uint32_t PresentedFrames() { return Win().presentedFrames; }

void SetFrameRate(int fps) { Win().frameIntervalMs = fps > 0 ? 1000 / fps : 0; }

void PresentFrame() {
  WindowState& w = Win();
  if (HasContext() && w.direct) {
    PresentDirect();
  } else if (HasContext() && w.scaledChanges && w.frameBuffer) {
    PresentScaledChanges();
  } else if (HasContext()) {
    if (w.frameBuffer) BlitGameFrame();
    SDL_GL_SwapWindow(w.window);
  }
  ++w.presentedFrames;
  BenchFramePresented(w.frameIntervalMs);
  WaitForFrameInterval();
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    BeginInputFrame();
    PumpEvents();
  }
  Reset2D();
}
