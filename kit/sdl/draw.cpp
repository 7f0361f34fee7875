// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing state of the game frame: the 2D view in game pixels, the kit's 3D
// entry and exit, the tint, clears, filled rectangles and lines.
#include <algorithm>

#include "sdl/sdlKit.h"

using sdlkit::HasContext;
using sdlkit::Win;

namespace {

// The game's own 3D code leaves all kinds of fixed-function state behind;
// every 2D frame starts from the same plain state.
void DisableLeftoverState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_COLOR_LOGIC_OP);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_FOG);
#ifdef GL_TEXTURE_RECTANGLE_ARB
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
#endif
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glShadeModel(GL_SMOOTH);
}

void LoadPixelProjection(int width, int height, bool yDown) {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (yDown)
    glOrtho(0, width, height, 0, -1, 1);
  else
    glOrtho(0, width, 0, height, -100, 100);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void ApplyColour(float r, float g, float b, float a) {
  if (a < 1.0f) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glDisable(GL_TEXTURE_2D);
  glColor4f(r, g, b, a);
}

// Back to the textured, tinted state the picture draws expect.
void RestoreTexturing() {
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  const float* t = Win().tint;
  glColor4f(t[0], t[1], t[2], t[3]);
}

}  // namespace

void Reset2D() {
  if (!HasContext()) return;
  sdlkit::BindGameFrame();
  DisableLeftoverState();
  glViewport(0, 0, Win().width, Win().height);
  LoadPixelProjection(Win().width, Win().height, true);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const float* t = Win().tint;
  glColor4f(t[0], t[1], t[2], t[3]);
}

void Enter3D(bool clearDepth, bool depthTest) {
  if (!HasContext()) return;
  if (clearDepth) {
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glShadeModel(GL_SMOOTH);
  const GLfloat one[4] = {1, 1, 1, 1};
  glViewport(0, 0, Win().width, Win().height);
  LoadPixelProjection(Win().width, Win().height, false);
  // The light's position is given with an identity model-view: eye space.
  glLightfv(GL_LIGHT1, GL_AMBIENT, one);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, one);
  glLightfv(GL_LIGHT1, GL_POSITION, one);
  glEnable(GL_LIGHT1);
  glEnable(GL_LIGHTING);
}

void ClearDepthIn(int x1, int y1, int x2, int y2) {
  if (!HasContext()) return;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Win().width);
  y2 = std::min(y2, Win().height);
  if (x1 >= x2 || y1 >= y2) return;
  // Framebuffer rows count from the bottom.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x1, Win().height - y2, x2 - x1, y2 - y1);
  glDepthMask(GL_TRUE);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void Leave3D() {
  if (!HasContext()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
}

void SetColor(float r, float g, float b, float a) {
  float* t = Win().tint;
  t[0] = r;
  t[1] = g;
  t[2] = b;
  t[3] = a;
  if (HasContext()) glColor4f(r, g, b, a);
}

void SetClearColor(float r, float g, float b, float a) {
  if (HasContext()) glClearColor(r, g, b, a);
}

void ClearScreen() {
  if (!HasContext()) return;
  sdlkit::NoteDrawn(0, 0, float(Win().width), float(Win().height));
  glClear(GL_COLOR_BUFFER_BIT);
}

void FillRect(int x1, int y1, int x2, int y2, float r, float g, float b, float a) {
  if (!HasContext()) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  sdlkit::NoteDrawn(float(x1), float(y1), float(x2), float(y2));
  ApplyColour(r, g, b, a);
  glBegin(GL_QUADS);
  glVertex2i(x1, y1);
  glVertex2i(x2, y1);
  glVertex2i(x2, y2);
  glVertex2i(x1, y2);
  glEnd();
  RestoreTexturing();
}

void DrawLine(int x1, int y1, int x2, int y2, float r, float g, float b, float a) {
  if (!HasContext()) return;
  sdlkit::NoteDrawn(float(std::min(x1, x2)), float(std::min(y1, y2)), float(std::max(x1, x2) + 1),
                    float(std::max(y1, y2) + 1));
  ApplyColour(r, g, b, a);
  // Pixel centres, so a horizontal line covers exactly its row.
  glBegin(GL_LINES);
  glVertex2f(x1 + 0.5f, y1 + 0.5f);
  glVertex2f(x2 + 0.5f, y2 + 0.5f);
  glEnd();
  // The diamond-exit rule leaves the last pixel out; draw it too.
  glBegin(GL_POINTS);
  glVertex2f(x2 + 0.5f, y2 + 0.5f);
  glEnd();
  RestoreTexturing();
}

bool ReadGamePixels(int x1, int y1, int x2, int y2, std::vector<uint8_t>& rgba) {
  x1 = std::max(0, x1), y1 = std::max(0, y1);
  x2 = std::min(Win().width, x2), y2 = std::min(Win().height, y2);
  if (!HasContext() || x2 <= x1 || y2 <= y1) return false;
  const int w = x2 - x1, h = y2 - y1;
  std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
  sdlkit::BindGameFrame();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Framebuffer rows count from the bottom.
  glReadPixels(x1, Win().height - y2, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(h - 1 - y) * stride, stride,
                rgba.data() + static_cast<size_t>(y) * stride);
  return true;
}
