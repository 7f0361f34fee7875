// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the SDL kit: the one window's shared state and the helpers its
// files call on each other. Game code never includes this.
#pragma once

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdint>

#include "kit.h"
#include "sdl/letterbox.h"

namespace sdlkit {

// OpenGL framebuffer-object entry points, loaded at run time (GL 1.1 has none).
struct FboApi {
  bool present = false;
  void(APIENTRY* genFramebuffers)(GLsizei, GLuint*) = nullptr;
  void(APIENTRY* deleteFramebuffers)(GLsizei, const GLuint*) = nullptr;
  void(APIENTRY* bindFramebuffer)(GLenum, GLuint) = nullptr;
  void(APIENTRY* framebufferTexture2D)(GLenum, GLenum, GLenum, GLuint, GLint) = nullptr;
  void(APIENTRY* genRenderbuffers)(GLsizei, GLuint*) = nullptr;
  void(APIENTRY* deleteRenderbuffers)(GLsizei, const GLuint*) = nullptr;
  void(APIENTRY* bindRenderbuffer)(GLenum, GLuint) = nullptr;
  void(APIENTRY* renderbufferStorage)(GLenum, GLenum, GLsizei, GLsizei) = nullptr;
  void(APIENTRY* framebufferRenderbuffer)(GLenum, GLenum, GLenum, GLuint) = nullptr;
  GLenum(APIENTRY* checkFramebufferStatus)(GLenum) = nullptr;
  // Optional: a straight copy, much cheaper than a textured quad on software renderers.
  void(APIENTRY* blitFramebuffer)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                  GLenum) = nullptr;
};

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 640;  // game pixels
  int height = 480;
  bool windowed = true;
  bool depthBuffer = true;  // the game frame has a depth buffer
  // The window's place before it went full screen (known once it was a window).
  KitWindowPlace windowedPlace;
  bool placeKnown = false;
  KitMessageHook hook = nullptr;
  bool quit = false;
  // Bumped whenever a context is created, so textures of a closed context are
  // recognised as gone instead of being used or deleted in the wrong context.
  uint32_t contextGeneration = 0;
  bool npotTextures = false;

  // The persistent frame the game draws into: an off-screen frame of its
  // own, or the back buffer itself when presenting never swaps (direct).
  bool direct = false;
  bool frameHasDepth = false;
  FboApi fbo;
  GLuint frameBuffer = 0;
  GLuint frameTexture = 0;
  GLuint frameDepth = 0;
  int frameTexWidth = 0, frameTexHeight = 0;
  // Full screen larger than the game on a software renderer: the back buffer
  // keeps the scaled picture and only what changed is scaled and shown.
  bool scaledChanges = false;
  bool showWhole = true;  // the next present scales and shows everything

  uint32_t presentedFrames = 0;
  int frameIntervalMs = 16;
  uint64_t lastPresentUs = 0;
  float tint[4] = {1, 1, 1, 1};
};

WindowState& Win();
bool HasContext();

// Starts SDL's video subsystem. An X server that has just lost its last
// client resets and refuses connections for a moment, so this tries again
// for up to a second before giving up.
bool InitVideo();

// Where the game picture lies in the window's own coordinates (for the pointer).
Letterbox WindowLetterbox();

// Draws go into the persistent frame; binds it (or the back buffer without one).
void BindGameFrame();

// The off-screen game frame of the game's size (window.cpp); false without
// framebuffer objects.
bool CreateGameFrame(bool depthBuffer);

// Texture sizes: the picture's own when the driver takes any size, else the
// next power of two.
int TextureSize(int pixels);

// Presenting without a swap (present.cpp): OpenDirectPresent decides once the
// context exists, and says whether the back buffer is the game frame.
bool OpenDirectPresent();
void PresentDirect();
void CloseDirectPresent();
// The window changed size: a back buffer that no longer has the game's size
// cannot be the game frame, so the frame moves into an off-screen one (with
// what was drawn) and the scaled presenting takes over.
void FitPresentingToWindow();
// The scaled full screen (present.cpp): scales into the back buffer and shows
// only the parts of the game frame that changed since the last present.
void PresentScaledChanges();

// Draws the whole game frame scaled into the letterbox of the back buffer
// (dw x dh); a scissor set by the caller limits it to a part.
void DrawGameFrameScaled(const Letterbox& box, int dw, int dh);

// A still layer notes what is drawn over it (stillLayer.cpp): the bounds of
// each 2D draw, in game pixels.
void NoteDrawn(float x1, float y1, float x2, float y2);

// Input (input.cpp): events and the per-frame latches.
void BeginInputFrame();  // forgets taps already seen by one frame
void HandleInputEvent(const SDL_Event& event);
void OpenInput();
void CloseInput();

// Pumps every pending SDL event; window events go through the message hook.
void PumpEvents();

}  // namespace sdlkit
