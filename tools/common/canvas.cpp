// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

// Draws antialiased 2D art into a float canvas. A Shape pairs a distance function, negative inside
// and positive outside, with bounds; a Paint gives a colour for a point. The fill methods sample
// both at pixel centres, turn distance into coverage and blend the result through Put. Masks carry
// coverage with their own origin, so they can be blurred or dilated before FillMask paints them.
// Canvas pixels are premultiplied by alpha, which Get and ToRgba8 undo, and the seeded noise at
// the end repeats for equal input.
constexpr float kPi = 3.14159265358979f;

float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// A one-pixel ramp centred on the edge: distance -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

Rect UnionRect(Rect a, Rect b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rectangles that don't meet give an inverted result, x1 below x0; the Mask constructor turns such
// a negative size into zero.
Rect IntersectRect(Rect a, Rect b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Pixel range a shape's bounds touch, one pixel of antialiasing included.
void PixelRange(Rect r, int width, int height, int& x0, int& y0, int& x1, int& y1) {
  // The low ends are inclusive and the high ends exclusive: bounds from 10.2 to 20.7 give x0 = 9
  // and x1 = 22, so pixels 9 to 21 are visited.
  x0 = std::max(0, static_cast<int>(std::floor(r.x0)) - 1);
  y0 = std::max(0, static_cast<int>(std::floor(r.y0)) - 1);
  x1 = std::min(width, static_cast<int>(std::ceil(r.x1)) + 1);
  y1 = std::min(height, static_cast<int>(std::ceil(r.y1)) + 1);
}

// One separable box pass over rows of `count` values spaced `stride` apart; edges clamp.
void BoxPass(float* data, int count, int stride, int channels, int radius, std::vector<float>& scratch) {
  // Results go to scratch first, because the running sum still needs the unblurred values behind
  // the current position.
  scratch.resize(static_cast<size_t>(count) * channels);
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int c = 0; c < channels; ++c) {
    // stride counts floats, not pixels. count must be at least 1, or the clamp range would be
    // inverted.
    auto at = [&](int i) { return data[static_cast<size_t>(std::clamp(i, 0, count - 1)) * stride + c]; };
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
      scratch[static_cast<size_t>(i) * channels + c] = sum * scale;
      // Slides the window one step by adding the value that enters and dropping the one that
      // leaves, so the cost doesn't grow with the radius.
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < channels; ++c)
      data[static_cast<size_t>(i) * stride + c] = scratch[static_cast<size_t>(i) * channels + c];
}

// Unsigned arithmetic wraps by definition, so negative coordinates hash as predictably as positive
// ones.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^
               static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

}  // namespace

// ---- colours ----

Color Rgba(float r, float g, float b, float a) { return {r, g, b, a}; }

// Takes 0xRRGGBB: 0xFF8000 gives red 1, green 128/255 (about 0.5) and blue 0.
Color Hex(uint32_t rgb, float a) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// Clamping t lets gradients hold their end colours beyond their ends. The channels are blended as
// straight, not premultiplied, colour.
Color Mix(Color from, Color to, float t) {
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// The target white is opaque, so Mix would also pull alpha towards 1; WithAlpha puts the original
// alpha back.
Color Brighter(Color c, float amount) { return WithAlpha(Mix(c, {1, 1, 1, 1}, amount), c.a); }
Color Darker(Color c, float amount) { return WithAlpha(Mix(c, {0, 0, 0, 1}, amount), c.a); }

// ---- shapes ----

Shape RectShape(Rect r) { return RoundedRectShape(r, 0); }

Shape RoundedRectShape(Rect r, float radius) {
  // Limits the radius to half the shorter side, so the inner half sizes stay non-negative: a 100
  // by 20 rectangle with radius 30 gets radius 10 and round ends.
  radius = std::min(radius, std::min(r.Width(), r.Height()) * 0.5f);
  const float cx = r.CenterX(), cy = r.CenterY();
  const float hx = r.Width() * 0.5f - radius, hy = r.Height() * 0.5f - radius;
  return {[=](float x, float y) {
            // Measures against the rectangle shrunk by the radius. Beyond a corner both excesses
            // count, giving a round distance; inside, the larger negative one wins; subtracting
            // the radius then moves the edge outwards.
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          r};
}

Shape CircleShape(float cx, float cy, float radius) {
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; },
          {cx - radius, cy - radius, cx + radius, cy + radius}};
}

// radius is the middle of the band: radius 10 with thickness 4 covers 8 to 12.
Shape RingShape(float cx, float cy, float radius, float thickness) {
  const float h = thickness * 0.5f;
  return {[=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - radius) - h; },
          {cx - radius - h, cy - radius - h, cx + radius + h, cy + radius + h}};
}

// Angles are in radians and the arc runs from fromAngle upwards, so toAngle must not be the
// smaller one. The bounds are those of the full ring, larger than a short arc needs.
Shape ArcShape(float cx, float cy, float radius, float thickness, float fromAngle, float toAngle) {
  const float h = thickness * 0.5f;
  const float span = toAngle - fromAngle;
  const Point a{cx + radius * std::cos(fromAngle), cy + radius * std::sin(fromAngle)};
  const Point b{cx + radius * std::cos(toAngle), cy + radius * std::sin(toAngle)};
  return {[=](float x, float y) {
            float rel = std::atan2(y - cy, x - cx) - fromAngle;
            // fmod keeps the sign of its input, hence the correction below. With fromAngle 3 and a
            // point at angle -3, rel goes from -6 to about 0.28, just past the start.
            rel = std::fmod(rel, 2 * kPi);
            if (rel < 0) rel += 2 * kPi;
            if (rel <= span) return std::fabs(std::hypot(x - cx, y - cy) - radius) - h;
            // Outside the span the nearer end point counts, which gives the arc round caps.
            return std::min(std::hypot(x - a.x, y - a.y), std::hypot(x - b.x, y - b.y)) - h;
          },
          {cx - radius - h, cy - radius - h, cx + radius + h, cy + radius + h}};
}

Shape LineShape(Point a, Point b, float width) {
  const float h = width * 0.5f;
  const float dx = b.x - a.x, dy = b.y - a.y;
  // The floor avoids dividing by zero when both ends coincide; the line then becomes a disc.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return {[=](float x, float y) {
            // Clamping the projection to the segment makes the ends round, reaching half the width
            // past a and b.
            const float t = Clamp01(((x - a.x) * dx + (y - a.y) * dy) / len2);
            return std::hypot(x - a.x - t * dx, y - a.y - t * dy) - h;
          },
          {std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h}};
}

// The outline closes itself from the last point to the first, and the points are copied into the
// closure. Where it crosses itself, the even-odd rule decides what is inside.
Shape PolygonShape(const std::vector<Point>& points) {
  Rect bounds{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Point& p : points) bounds = UnionRect(bounds, {p.x, p.y, p.x, p.y});
  return {[points](float x, float y) {
            // Distance to the nearest edge, sign from the crossing count.
            const size_t n = points.size();
            float best = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
              const Point& a = points[j];
              const Point& b = points[i];
              const float ex = b.x - a.x, ey = b.y - a.y;
              const float wx = x - a.x, wy = y - a.y;
              const float t = Clamp01((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-6f));
              best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
              // Counts edges crossed to the right of the point. The two ends must lie on different
              // sides of y, so ey can't be zero here and a shared vertex isn't counted twice when
              // the outline passes through it.
              if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
            }
            return inside ? -best : best;
          },
          bounds};
}

// The sign is exact, but inside an overlap the depth can come out too small, which matters to
// callers that use depth, such as Bevel.
Shape Union(const Shape& a, const Shape& b) {
  return {[a, b](float x, float y) { return std::min(a.distance(x, y), b.distance(x, y)); },
          UnionRect(a.bounds, b.bounds)};
}

Shape Intersection(const Shape& a, const Shape& b) {
  return {[a, b](float x, float y) { return std::max(a.distance(x, y), b.distance(x, y)); },
          IntersectRect(a.bounds, b.bounds)};
}

// Negating b swaps its inside and outside. Cutting can't add area, so the bounds of a are enough.
Shape Difference(const Shape& a, const Shape& b) {
  return {[a, b](float x, float y) { return std::max(a.distance(x, y), -b.distance(x, y)); }, a.bounds};
}

// The stroke is centred on the edge, half inside and half outside, so the bounds must grow by half
// the thickness.
Shape Outline(const Shape& s, float thickness) {
  const float h = thickness * 0.5f;
  return {[s, h](float x, float y) { return std::fabs(s.distance(x, y)) - h; }, s.bounds.Inset(-h)};
}

// A negative amount shrinks the shape; the bounds then stay as they were, which is larger than
// needed but still covers it.
Shape Grown(const Shape& s, float amount) {
  return {[s, amount](float x, float y) { return s.distance(x, y) - amount; },
          s.bounds.Inset(-std::max(amount, 0.0f))};
}

// ---- paints ----

Paint Solid(Color c) {
  return [c](float, float) { return c; };
}

// Projects the point onto the line between the ends: from (0,0) to (10,0), x = 5 gives 50/100 =
// 0.5 whatever y is.
Paint LinearGradient(Point from, Color c0, Point to, Color c1) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return [=](float x, float y) { return Mix(c0, c1, ((x - from.x) * dx + (y - from.y) * dy) / len2); };
}

Paint VerticalGradient(float y0, Color top, float y1, Color bottom) {
  return LinearGradient({0, y0}, top, {0, y1}, bottom);
}

Paint VerticalGradient3(float y0, Color top, float yMid, Color mid, float y1, Color bottom) {
  return [=](float, float y) {
    // The minimum divisor allows stops that coincide, giving a hard step instead of a division by
    // zero.
    if (y < yMid) return Mix(top, mid, (y - y0) / std::max(yMid - y0, 1e-6f));
    return Mix(mid, bottom, (y - yMid) / std::max(y1 - yMid, 1e-6f));
  };
}

Paint RadialGradient(float cx, float cy, float radius, Color inner, Color outer) {
  return [=](float x, float y) { return Mix(inner, outer, std::hypot(x - cx, y - cy) / radius); };
}

// ---- masks ----

Mask::Mask(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      values_(static_cast<size_t>(width_) * height_, 0.0f) {}

// Reading outside gives zero coverage, which Dilated relies on when its disc reaches past the
// source.
float Mask::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return values_[static_cast<size_t>(y) * width_ + x];
}

// Three box passes come close to a Gaussian. Each spreads coverage by box pixels, so the result
// grows by three boxes per side and its origin moves back to match: radius 10 gives box 3 and 9
// extra pixels. The minimum box of 1 means that even radius 0 softens a little.
Mask Mask::Blurred(float radius) const {
  const int box = std::max(1, static_cast<int>(std::lround(radius / 3.0f)));
  const int grow = box * 3;
  Mask out(width_ + 2 * grow, height_ + 2 * grow);
  out.originX = originX - grow;
  out.originY = originY - grow;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.Ref(x + grow, y + grow) = At(x, y);
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    // Rows have neighbouring values one float apart; columns have them a whole row width apart.
    for (int y = 0; y < out.height_; ++y)
      BoxPass(&out.values_[static_cast<size_t>(y) * out.width_], out.width_, 1, 1, box, scratch);
    for (int x = 0; x < out.width_; ++x) BoxPass(&out.values_[x], out.height_, out.width_, 1, box, scratch);
  }
  return out;
}

// Takes the strongest coverage within a disc around each pixel. The work per pixel grows with the
// square of the radius.
Mask Mask::Dilated(float radius) const {
  const int grow = static_cast<int>(std::ceil(radius));
  Mask out(width_ + 2 * grow, height_ + 2 * grow);
  out.originX = originX - grow;
  out.originY = originY - grow;
  for (int y = 0; y < out.height_; ++y) {
    for (int x = 0; x < out.width_; ++x) {
      float best = 0;
      for (int dy = -grow; dy <= grow; ++dy) {
        for (int dx = -grow; dx <= grow; ++dx) {
          // Softens the rim of the disc: with radius 2, an offset at distance 2 weighs 0.5 and one
          // at distance 1 weighs 1.
          const float weight =
              Clamp01(radius + 0.5f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
          if (weight > 0) best = std::max(best, weight * At(x - grow + dx, y - grow + dy));
        }
      }
      out.Ref(x, y) = best;
    }
  }
  return out;
}

// The origin records where the mask lies in the shape's coordinates, so FillMask at (0, 0) lands
// exactly on the shape. padding adds an empty margin on each side.
Mask ShapeMask(const Shape& s, int padding) {
  const int x0 = static_cast<int>(std::floor(s.bounds.x0)) - 1 - padding;
  const int y0 = static_cast<int>(std::floor(s.bounds.y0)) - 1 - padding;
  const int x1 = static_cast<int>(std::ceil(s.bounds.x1)) + 1 + padding;
  const int y1 = static_cast<int>(std::ceil(s.bounds.y1)) + 1 + padding;
  Mask m(x1 - x0, y1 - y0);
  m.originX = x0;
  m.originY = y0;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x)
      m.Ref(x, y) =
          Coverage(s.distance(static_cast<float>(x0 + x) + 0.5f, static_cast<float>(y0 + y) + 0.5f));
  return m;
}

// ---- canvas ----

Canvas::Canvas(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
  Fill(fill);
}

// Divides alpha back out to return straight colour; zero alpha returns early because there is
// nothing to divide by.
Color Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const float* p = At(x, y);
  if (p[3] <= 0) return {};
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

// Replaces the pixel without blending, storing colour premultiplied by alpha.
void Canvas::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float* p = At(x, y);
  p[0] = c.r * c.a;
  p[1] = c.g * c.a;
  p[2] = c.b * c.a;
  p[3] = c.a;
}

// The blending fills end here, so clipping to the canvas is done once for them all. c is straight
// colour; coverage scales its alpha.
void Canvas::Put(int x, int y, Color c, float coverage, Blend mode) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const float a = Clamp01(c.a * coverage);
  if (a <= 0) return;
  float* p = At(x, y);
  if (mode == Blend::Over) {
    const float keep = 1 - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
  } else {
    // Alpha must be updated first, because the colour sums are capped at the new alpha to stay
    // valid premultiplied values. On an opaque pixel, red 0.8 plus 0.5 stops at 1.
    p[3] = a + p[3] * (1 - a);
    p[0] = std::min(p[3], p[0] + c.r * a);
    p[1] = std::min(p[3], p[1] + c.g * a);
    p[2] = std::min(p[3], p[2] + c.b * a);
  }
}

void Canvas::Fill(Color c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Set(x, y, c);
}

void Canvas::Fill(const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      Set(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
}

// The paint receives canvas coordinates, not ones relative to the shape, so gradient ends must be
// given in canvas space.
void Canvas::FillShape(const Shape& s, const Paint& paint, Blend mode, float opacity) {
  int x0, y0, x1, y1;
  PixelRange(s.bounds, width_, height_, x0, y0, x1, y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float cover = Coverage(s.distance(px, py));
      if (cover > 0) Put(x, y, paint(px, py), cover * opacity, mode);
    }
  }
}

// x and y are added to the mask's own origin; they are an offset, not the place of its top left
// corner.
void Canvas::FillMask(const Mask& m, int x, int y, const Paint& paint, Blend mode, float opacity) {
  for (int my = 0; my < m.Height(); ++my) {
    const int cy = y + m.originY + my;
    if (cy < 0 || cy >= height_) continue;
    for (int mx = 0; mx < m.Width(); ++mx) {
      const int cx = x + m.originX + mx;
      const float cover = m.At(mx, my);
      if (cx < 0 || cx >= width_ || cover <= 0) continue;
      Put(cx, cy, paint(static_cast<float>(cx) + 0.5f, static_cast<float>(cy) + 0.5f), cover * opacity, mode);
    }
  }
}

// src should be another canvas, since reading and writing alternate pixel by pixel. Parts that
// fall outside are dropped by Put.
void Canvas::Draw(const Canvas& src, int x, int y, float opacity, Blend mode) {
  for (int sy = 0; sy < src.height_; ++sy)
    for (int sx = 0; sx < src.width_; ++sx) Put(x + sx, y + sy, src.Get(sx, sy), opacity, mode);
}

// The shadow also covers the area of the shape itself, so draw it before the shape. The offset is
// rounded to whole pixels.
void Canvas::DropShadow(const Shape& s, float dx, float dy, float blur, Color c) {
  const Mask m = ShapeMask(s).Blurred(blur);
  FillMask(m, static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)), Solid(c));
}

// Additive blending brightens what is already there, including the inside of the shape.
void Canvas::Glow(const Shape& s, float blur, Color c) {
  const Mask m = ShapeMask(s).Blurred(blur);
  FillMask(m, 0, 0, Solid(c), Blend::Add);
}

void Canvas::Bevel(const Shape& s, float width, Color light, Color dark) {
  int x0, y0, x1, y1;
  PixelRange(s.bounds, width_, height_, x0, y0, x1, y1);
  // The vector has length 1 (0.36 + 0.64), so its dot product with the unit normal stays within -1
  // to 1.
  const float lx = -0.6f, ly = -0.8f;  // light from above, a little from the left
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float d = s.distance(px, py);
      // Keeps only the band from the antialiased rim to width pixels inside.
      if (d > 0.5f || d < -width) continue;
      const float e = 0.5f;
      // The change in distance across one pixel points outwards and serves as the edge normal.
      // Where it vanishes, as midway between two opposite edges, there is no direction to light
      // and the pixel is skipped.
      float nx = s.distance(px + e, py) - s.distance(px - e, py);
      float ny = s.distance(px, py + e) - s.distance(px, py - e);
      const float len = std::hypot(nx, ny);
      if (len < 1e-5f) continue;
      nx /= len;
      ny /= len;
      const float facing = nx * lx + ny * ly;
      // Strongest at the rim and gone at depth width: on a top edge with width 4, depth 1 gives
      // 0.75 * 0.8 = 0.6.
      const float strength = Coverage(d) * (1 - Clamp01(-d / width)) * std::fabs(facing);
      Put(x, y, facing > 0 ? light : dark, strength);
    }
  }
}

// Blurring premultiplied values keeps transparent pixels from bleeding colour into their
// neighbours. Unlike Mask::Blurred the size stays fixed, so edge pixels are repeated outwards.
void Canvas::BoxBlur(int radius, int passes) {
  if (radius <= 0 || width_ == 0 || height_ == 0) return;
  std::vector<float> scratch;
  for (int pass = 0; pass < passes; ++pass) {
    for (int y = 0; y < height_; ++y) BoxPass(At(0, y), width_, 4, 4, radius, scratch);
    for (int x = 0; x < width_; ++x) BoxPass(At(x, 0), height_, width_ * 4, 4, radius, scratch);
  }
}

void Canvas::AddNoise(float amount, uint32_t seed) {
  Rng rng(seed);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float* p = At(x, y);
      // One draw serves all three channels, so the noise shifts brightness evenly. Scaling by
      // alpha and clamping to it leaves transparent pixels untouched and keeps the colour
      // premultiplied.
      const float n = rng.Uniform(-amount, amount) * p[3];
      for (int c = 0; c < 3; ++c) p[c] = std::clamp(p[c] + n, 0.0f, p[3]);
    }
  }
}

// Puts the background behind the picture and makes it opaque; the alpha of background is ignored.
void Canvas::Flatten(Color background) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float* p = At(x, y);
      const float keep = 1 - p[3];
      p[0] += background.r * keep;
      p[1] += background.g * keep;
      p[2] += background.b * keep;
      p[3] = 1;
    }
  }
}

// Returns rows from y = 0 on, four bytes per pixel, with straight rather than premultiplied alpha.
std::vector<uint8_t> Canvas::ToRgba8() const {
  std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Color c = Get(x, y);
      uint8_t* o = &out[(static_cast<size_t>(y) * width_ + x) * 4];
      const uint8_t a = byte(c.a);
      // An alpha that rounds to 0, such as 0.001, also zeroes the colour, so invisible pixels come
      // out with identical bytes.
      o[0] = a ? byte(c.r) : 0;
      o[1] = a ? byte(c.g) : 0;
      o[2] = a ? byte(c.b) : 0;
      o[3] = a;
    }
  }
  return out;
}

// ---- noise ----

uint32_t Rng::Next() {
  // This is SplitMix64: the state only steps by a constant, and the mixing works on a copy, of
  // which the upper 32 bits are returned.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Uses 24 random bits because a float holds that many exactly, so the fraction stays below 1.
float Rng::Uniform(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

// For n of zero or less it returns 0 without advancing the generator.
int Rng::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

float ValueNoise(float x, float y, uint32_t seed) {
  // floor, not truncation, keeps cells even across zero: x = -0.3 lies in cell -1 at 0.7.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // Smoothstep flattens the slope at the lattice points, so cell borders don't show as creases;
  // 0.25 becomes about 0.156.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto v = [&](int dx, int dy) {
    return static_cast<float>(Hash(ix + dx, iy + dy, seed) >> 8) / 16777216.0f;
  };
  const float top = v(0, 0) + (v(1, 0) - v(0, 0)) * tx;
  const float bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * tx;
  return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1, frequency = 1;
  for (int i = 0; i < octaves; ++i) {
    // A different seed per octave keeps the layers from repeating the same lattice values.
    sum += amplitude * ValueNoise(x * frequency, y * frequency, seed + static_cast<uint32_t>(i) * 1013u);
    weight += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  return sum / weight;
}

}  // namespace gen
