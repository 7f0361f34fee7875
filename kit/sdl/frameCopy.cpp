// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of parts of the game frame (colour and depth), kept in a framebuffer
// object of their own and put back with framebuffer blits: on a software
// renderer a blit is a plain memory copy, far cheaper than drawing again.
#include <algorithm>

#include "sdl/sdlKit.h"

using sdlkit::HasContext;
using sdlkit::Win;

struct KitFrameCopy::Impl {
  GLuint framebuffer = 0, colour = 0, depth = 0;
  uint32_t generation = 0;  // context the objects belong to
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool captured = false;
  bool withDepth = true;

  bool Live() const { return framebuffer != 0 && generation == Win().contextGeneration && HasContext(); }
  bool Create(int width, int height);
  void Destroy();
  // Blits [x1, x2) x [y1, y2) of the game frame to or from the copy, between
  // Bind and Unbind.
  void Bind(bool toCopy) const;
  void Blit(bool toCopy, int bx1, int by1, int bx2, int by2) const;
  void Unbind() const;
  // Puts back the part of a rectangle inside the copy, while bound.
  void RestoreBound(int rx1, int ry1, int rx2, int ry2) const;
};

namespace {

// The depth format of the game frame, asked of the frame bound now. A window's
// depth may be 32 bits or come packed with a stencil.
GLenum GameFrameDepthFormat() {
  if (!Win().direct) return GL_DEPTH_COMPONENT24;  // the kit's own off-screen frame
  GLint depthBits = 0, stencilBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  if (stencilBits > 0) return GL_DEPTH24_STENCIL8_EXT;
  if (depthBits > 24) return GL_DEPTH_COMPONENT32;
  return depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
}

}  // namespace

bool KitFrameCopy::Impl::Create(int width, int height) {
  sdlkit::FboApi& fbo = Win().fbo;
  fbo.genRenderbuffers(1, &colour);
  fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, colour);
  fbo.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
  if (withDepth) {
    // The same depth format as the game frame: blits copy depth only between equals.
    const GLenum depthFormat = GameFrameDepthFormat();
    fbo.genRenderbuffers(1, &depth);
    fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, depth);
    fbo.renderbufferStorage(GL_RENDERBUFFER_EXT, depthFormat, width, height);
  }
  fbo.bindRenderbuffer(GL_RENDERBUFFER_EXT, 0);
  fbo.genFramebuffers(1, &framebuffer);
  fbo.bindFramebuffer(GL_FRAMEBUFFER_EXT, framebuffer);
  fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, colour);
  if (withDepth)
    fbo.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
  const bool complete = fbo.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
  generation = Win().contextGeneration;
  sdlkit::BindGameFrame();
  if (!complete) Destroy();
  return complete;
}

void KitFrameCopy::Impl::Destroy() {
  if (framebuffer && generation == Win().contextGeneration && HasContext() && Win().fbo.present) {
    Win().fbo.deleteFramebuffers(1, &framebuffer);
    Win().fbo.deleteRenderbuffers(1, &colour);
    if (depth) Win().fbo.deleteRenderbuffers(1, &depth);
  }
  framebuffer = colour = depth = 0;
  captured = false;
}

namespace {
GLboolean scissorWasOn = GL_FALSE;  // while a copy is bound for blits
}  // namespace

void KitFrameCopy::Impl::Bind(bool toCopy) const {
  sdlkit::FboApi& fbo = Win().fbo;
  scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
  if (scissorWasOn) glDisable(GL_SCISSOR_TEST);
  fbo.bindFramebuffer(GL_READ_FRAMEBUFFER_EXT, toCopy ? Win().frameBuffer : framebuffer);
  fbo.bindFramebuffer(GL_DRAW_FRAMEBUFFER_EXT, toCopy ? framebuffer : Win().frameBuffer);
}

void KitFrameCopy::Impl::Blit(bool toCopy, int bx1, int by1, int bx2, int by2) const {
  const int h = Win().height;
  // Framebuffer rows count from the bottom; the copy's origin is its own corner.
  const GLint fx1 = bx1, fx2 = bx2, fy1 = h - by2, fy2 = h - by1;
  const GLint cx1 = bx1 - x1, cx2 = bx2 - x1, cy1 = y2 - by2, cy2 = y2 - by1;
  const GLbitfield mask = withDepth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT;
  if (toCopy)
    Win().fbo.blitFramebuffer(fx1, fy1, fx2, fy2, cx1, cy1, cx2, cy2, mask, GL_NEAREST);
  else
    Win().fbo.blitFramebuffer(cx1, cy1, cx2, cy2, fx1, fy1, fx2, fy2, mask, GL_NEAREST);
}

void KitFrameCopy::Impl::Unbind() const {
  sdlkit::BindGameFrame();
  if (scissorWasOn) glEnable(GL_SCISSOR_TEST);
}

void KitFrameCopy::Impl::RestoreBound(int rx1, int ry1, int rx2, int ry2) const {
  // Only the part inside the copy.
  rx1 = std::max(rx1, x1);
  ry1 = std::max(ry1, y1);
  rx2 = std::min(rx2, x2);
  ry2 = std::min(ry2, y2);
  if (rx1 < rx2 && ry1 < ry2) Blit(false, rx1, ry1, rx2, ry2);
}

KitFrameCopy::KitFrameCopy(bool withDepth) : impl_(std::make_unique<Impl>()) { impl_->withDepth = withDepth; }
KitFrameCopy::~KitFrameCopy() { impl_->Destroy(); }

bool KitFrameCopy::Capture(int x1, int y1, int x2, int y2) {
  Impl& c = *impl_;
  const sdlkit::WindowState& w = Win();
  if (!HasContext() || (!w.frameBuffer && !w.direct) || (c.withDepth && !w.frameHasDepth) ||
      !w.fbo.blitFramebuffer)
    return Release(), false;
  if (x1 < 0 || y1 < 0 || x2 > w.width || y2 > w.height || x1 >= x2 || y1 >= y2) return Release(), false;
  // A copy of another size or from a closed window is made again.
  if (!c.Live() || c.x2 - c.x1 != x2 - x1 || c.y2 - c.y1 != y2 - y1) {
    c.Destroy();
    if (!c.Create(x2 - x1, y2 - y1)) return false;
  }
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  while (glGetError() != GL_NO_ERROR) {
  }
  c.Bind(true);
  c.Blit(true, x1, y1, x2, y2);
  c.Unbind();
  // A driver may still refuse to copy depth between the two; the screen then
  // draws everything, as without a copy.
  if (glGetError() != GL_NO_ERROR) return Release(), false;
  c.captured = true;
  return true;
}

void KitFrameCopy::Restore(int x1, int y1, int x2, int y2) const {
  const int corners[4] = {x1, y1, x2, y2};
  RestoreAll(corners, 1);
}

void KitFrameCopy::RestoreAll(const int* corners, size_t count) const {
  const Impl& c = *impl_;
  if (!IsLive() || count == 0) return;
  c.Bind(false);
  for (const int* r = corners; r != corners + 4 * count; r += 4) c.RestoreBound(r[0], r[1], r[2], r[3]);
  c.Unbind();
}

bool KitFrameCopy::IsLive() const { return impl_->captured && impl_->Live(); }

bool KitFrameCopy::Covers(int x1, int y1, int x2, int y2) const {
  const Impl& c = *impl_;
  return IsLive() && c.x1 == x1 && c.y1 == y1 && c.x2 == x2 && c.y2 == y2;
}

void KitFrameCopy::Release() { impl_->Destroy(); }
