// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as OpenGL textures.
//
// A picture may be loaded before the window (and so the GL context) exists:
// its pixels then wait in memory and become a texture at the first draw. A
// picture whose context was closed (the window reopened in another mode)
// loads itself again from its file at its next draw.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "common/image.h"
#include "sdl/sdlKit.h"

using sdlkit::HasContext;
using sdlkit::Win;

struct KGraphic::Impl {
  std::string path;  // file it came from; "<pixels>" for CreateFromPixels
  bool fromFile = false;
  int width = 0, height = 0;
  bool linear = true;
  bool keepAlpha = true;
  KitBlendMode blend = KitBlendMode::Normal;

  GLuint texture = 0;
  uint32_t generation = 0;  // context the texture belongs to
  int texWidth = 0, texHeight = 0;
  std::vector<uint8_t> pending;  // pixels waiting for a context

  GLint appliedFilter = 0;  // filter last set on the texture

  bool TextureLive() const { return texture != 0 && generation == Win().contextGeneration && HasContext(); }
  bool Upload(const uint8_t* rgba);
  bool EnsureTexture();
  void ApplyFilter();
  void UseFilter(GLint filter);
  void Draw(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipH, bool flipV,
            bool blended, float angle, float scale);
};

namespace {

void ForceOpaque(std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

// Copies the last column and row into the padding of a power-of-two texture,
// so that filtering at the picture's edge does not pull in black.
void FillPadding(const uint8_t* rgba, int w, int h, int texW, int texH) {
  if (w < texW) {
    std::vector<uint8_t> column(size_t(h) * 4);
    for (int y = 0; y < h; ++y) std::memcpy(&column[size_t(y) * 4], rgba + (size_t(y) * w + w - 1) * 4, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, w, 0, 1, h, GL_RGBA, GL_UNSIGNED_BYTE, column.data());
  }
  if (h < texH)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba + size_t(h - 1) * w * 4);
}

}  // namespace

void KGraphic::Impl::ApplyFilter() {
  appliedFilter = 0;
  UseFilter(linear ? GL_LINEAR : GL_NEAREST);
}

// The texture must be bound.
void KGraphic::Impl::UseFilter(GLint filter) {
  if (filter == appliedFilter) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  appliedFilter = filter;
}

namespace {

bool Whole(float v) { return v == std::floor(v); }

}  // namespace

bool KGraphic::Impl::Upload(const uint8_t* rgba) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  const int tw = sdlkit::TextureSize(width), th = sdlkit::TextureSize(height);
  if (tw > maxSize || th > maxSize) {
    std::fprintf(stderr, "kit: picture %s is %dx%d, larger than textures may be\n", path.c_str(), width,
                 height);
    return false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  ApplyFilter();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (tw == width && th == height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    FillPadding(rgba, width, height, tw, th);
  }
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &texture);
    texture = 0;
    return false;
  }
  texWidth = tw;
  texHeight = th;
  generation = Win().contextGeneration;
  return true;
}

bool KGraphic::Impl::EnsureTexture() {
  if (TextureLive()) return true;
  if (!HasContext() || width <= 0) return false;
  texture = 0;  // a texture of a closed context is gone with it
  if (!pending.empty()) {
    const bool ok = Upload(pending.data());
    if (ok) std::vector<uint8_t>().swap(pending);
    return ok;
  }
  if (!fromFile) return false;
  DecodedImage image;
  if (!DecodeImageFile(path, image) || image.width != width || image.height != height) return false;
  if (!keepAlpha) ForceOpaque(image.rgba);
  return Upload(image.rgba.data());
}

void KGraphic::Impl::Draw(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipH,
                          bool flipV, bool blended, float angle, float scale) {
  if (!EnsureTexture()) return;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, blend == KitBlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Drawn 1:1 on whole pixels every sample falls on a texel's centre, where
  // linear filtering gives the texel itself: the cheaper nearest filter then
  // draws the same picture (a software renderer restores half the screen
  // from pictures in every play frame).
  const bool exact = angle == 0 && scale == 1 && Whole(sx1) && Whole(sy1) && Whole(sx2) && Whole(sy2) &&
                     Whole(dx) && Whole(dy);
  UseFilter(exact || !linear ? GL_NEAREST : GL_LINEAR);
  const float* tint = Win().tint;
  glColor4f(tint[0], tint[1], tint[2], tint[3]);

  float u1 = sx1 / texWidth, u2 = sx2 / texWidth;
  float v1 = sy1 / texHeight, v2 = sy2 / texHeight;
  if (flipH) std::swap(u1, u2);
  if (flipV) std::swap(v1, v2);
  const float w = sx2 - sx1, h = sy2 - sy1;

  // Turned or scaled, the picture stays within the circle through its corners.
  const float reach = (angle != 0 ? std::sqrt(w * w + h * h) / 2 : 0) * std::fabs(scale);
  const float halfW = angle != 0 ? reach : std::fabs(w * scale) / 2;
  const float halfH = angle != 0 ? reach : std::fabs(h * scale) / 2;
  sdlkit::NoteDrawn(dx + w / 2 - halfW, dy + h / 2 - halfH, dx + w / 2 + halfW, dy + h / 2 + halfH);

  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  // Turned and scaled about the centre of the target rectangle; positive
  // angles turn clockwise on screen (y points down).
  glTranslatef(dx + w / 2, dy + h / 2, 0);
  if (angle != 0) glRotatef(angle, 0, 0, 1);
  if (scale != 1) glScalef(scale, scale, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(u1, v1);
  glVertex2f(-w / 2, -h / 2);
  glTexCoord2f(u2, v1);
  glVertex2f(w / 2, -h / 2);
  glTexCoord2f(u2, v2);
  glVertex2f(w / 2, h / 2);
  glTexCoord2f(u1, v2);
  glVertex2f(-w / 2, h / 2);
  glEnd();
  glPopMatrix();
}

// ---------------------------------------------------------------------------
KGraphic::KGraphic() : impl_(std::make_unique<Impl>()) {}
KGraphic::~KGraphic() { Free(); }

bool KGraphic::LoadImageFile(const std::string& path, bool highQuality, bool keepAlpha) {
  Free();
  DecodedImage image;
  if (!DecodeImageFile(path, image)) return false;
  if (!keepAlpha) ForceOpaque(image.rgba);
  Impl& p = *impl_;
  p.path = path;
  p.fromFile = true;
  p.width = image.width;
  p.height = image.height;
  p.linear = highQuality;
  p.keepAlpha = keepAlpha;
  if (!HasContext()) {
    p.pending = std::move(image.rgba);
    return true;
  }
  if (p.Upload(image.rgba.data())) return true;
  Free();
  return false;
}

bool KGraphic::CreateFromPixels(const uint8_t* rgba, int w, int h, bool highQuality) {
  Free();
  if (!rgba || w <= 0 || h <= 0) return false;
  Impl& p = *impl_;
  p.path = "<pixels>";
  p.width = w;
  p.height = h;
  p.linear = highQuality;
  if (!HasContext()) {
    p.pending.assign(rgba, rgba + size_t(w) * h * 4);
    return true;
  }
  if (p.Upload(rgba)) return true;
  Free();
  return false;
}

void KGraphic::RefreshFromPixels(const uint8_t* rgba) {
  Impl& p = *impl_;
  if (!rgba || p.width <= 0) return;
  if (p.TextureLive()) {
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  } else if (HasContext()) {
    p.pending.clear();
    p.texture = 0;
    p.Upload(rgba);
  } else {
    p.pending.assign(rgba, rgba + size_t(p.width) * p.height * 4);
  }
}

void KGraphic::Free() {
  Impl& p = *impl_;
  if (p.TextureLive()) glDeleteTextures(1, &p.texture);
  p = Impl();
}

int KGraphic::Width() const { return impl_->width; }
int KGraphic::Height() const { return impl_->height; }
const std::string& KGraphic::Path() const { return impl_->path; }

void KGraphic::DrawOpaque(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipH,
                          bool flipV) {
  impl_->Draw(sx1, sy1, sx2, sy2, dx, dy, flipH, flipV, false, 0, 1);
}

void KGraphic::DrawBlended(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipH,
                           bool flipV) {
  impl_->Draw(sx1, sy1, sx2, sy2, dx, dy, flipH, flipV, true, 0, 1);
}

void KGraphic::DrawTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                               float scale, bool flipH, bool flipV) {
  impl_->Draw(sx1, sy1, sx2, sy2, dx, dy, flipH, flipV, true, angle, scale);
}

void KGraphic::SetBlendMode(KitBlendMode mode) { impl_->blend = mode; }

void KGraphic::SetTextureFilter(bool linear) {
  Impl& p = *impl_;
  p.linear = linear;
  if (!p.TextureLive()) return;
  glBindTexture(GL_TEXTURE_2D, p.texture);
  p.ApplyFilter();
}
