// SPDX-License-Identifier: GPL-3.0-or-later
// Raster drawing for the content generators.
//
// A Canvas holds float RGBA pixels (premultiplied inside, straight colours in
// the interface). Shapes are signed distance functions (negative inside, in
// pixels) with a bounding box, so every edge is antialiased the same way and
// shapes combine freely: rounded rectangles, circles, rings, arcs, thick
// lines, polygons, unions, differences and outlines. Paints colour a shape:
// solid, linear, vertical and radial gradients. A Mask is a coverage map
// (text, blurred shapes) used for shadows, glows and outlines.
//
// Everything is deterministic: noise comes from a fixed-seed generator.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace gen {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

Color Rgba(float r, float g, float b, float a = 1.0f);
Color Hex(uint32_t rgb, float a = 1.0f);  // 0xRRGGBB
Color Mix(Color from, Color to, float t);
Color WithAlpha(Color c, float a);
Color Brighter(Color c, float amount);  // moves towards white by amount 0..1
Color Darker(Color c, float amount);    // moves towards black by amount 0..1

struct Point {
  float x = 0, y = 0;
};

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  float CenterX() const { return (x0 + x1) * 0.5f; }
  float CenterY() const { return (y0 + y1) * 0.5f; }
  Rect Inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
  Rect Offset(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

// A shape: signed distance (pixels, negative inside) and where it can be non-empty.
struct Shape {
  std::function<float(float x, float y)> distance;
  Rect bounds;
};

Shape RectShape(Rect r);
Shape RoundedRectShape(Rect r, float radius);
Shape CircleShape(float cx, float cy, float radius);
Shape RingShape(float cx, float cy, float radius, float thickness);
// Part of a ring between two angles (radians, 0 = +x, growing clockwise on screen).
Shape ArcShape(float cx, float cy, float radius, float thickness, float fromAngle, float toAngle);
Shape LineShape(Point a, Point b, float width);        // round caps
Shape PolygonShape(const std::vector<Point>& points);  // any simple polygon
Shape Union(const Shape& a, const Shape& b);
Shape Intersection(const Shape& a, const Shape& b);
Shape Difference(const Shape& a, const Shape& b);  // a without b
Shape Outline(const Shape& s, float thickness);    // band centred on the edge
Shape Grown(const Shape& s, float amount);         // negative shrinks

// A paint gives the colour at a point.
using Paint = std::function<Color(float x, float y)>;
Paint Solid(Color c);
Paint LinearGradient(Point from, Color c0, Point to, Color c1);
Paint VerticalGradient(float y0, Color top, float y1, Color bottom);
Paint VerticalGradient3(float y0, Color top, float yMid, Color mid, float y1, Color bottom);
Paint RadialGradient(float cx, float cy, float radius, Color inner, Color outer);

enum class Blend { Over, Add };

// Coverage 0..1 per pixel.
class Mask {
 public:
  Mask() = default;
  Mask(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const;  // 0 outside
  float& Ref(int x, int y) { return values_[static_cast<size_t>(y) * width_ + x]; }

  Mask Blurred(float radius) const;  // three box passes, grows by radius on each side
  Mask Dilated(float radius) const;  // for outlines; grows by ceil(radius) on each side
  int originX = 0;                   // where pixel (0,0) of the mask sits relative to its owner
  int originY = 0;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<float> values_;
};

Mask ShapeMask(const Shape& s, int padding = 0);  // covers the shape's bounds

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Color fill = {});
  int Width() const { return width_; }
  int Height() const { return height_; }

  Color Get(int x, int y) const;    // straight alpha; transparent outside
  void Set(int x, int y, Color c);  // replaces
  void Put(int x, int y, Color c, float coverage = 1.0f, Blend mode = Blend::Over);

  void Fill(Color c);
  void Fill(const Paint& paint);  // replaces every pixel
  void FillShape(const Shape& s, const Paint& paint, Blend mode = Blend::Over, float opacity = 1.0f);
  void FillShape(const Shape& s, Color c, Blend mode = Blend::Over) { FillShape(s, Solid(c), mode); }
  // Places the mask with its origin at (x, y).
  void FillMask(const Mask& m, int x, int y, const Paint& paint, Blend mode = Blend::Over,
                float opacity = 1.0f);
  void Draw(const Canvas& src, int x, int y, float opacity = 1.0f, Blend mode = Blend::Over);

  // Soft shadow of a shape: offset, blurred, in colour c.
  void DropShadow(const Shape& s, float dx, float dy, float blur, Color c);
  // Soft light around a shape (added, so it brightens what is below).
  void Glow(const Shape& s, float blur, Color c);
  // Lit edge inside a shape: light from the top-left, dark towards the bottom-right.
  void Bevel(const Shape& s, float width, Color light, Color dark);
  // Straight line of the given width (round caps).
  void DrawLine(Point a, Point b, float width, Color c) { FillShape(LineShape(a, b, width), c); }

  void BoxBlur(int radius, int passes = 3);
  // Film grain: +-amount per channel, seeded so builds repeat.
  void AddNoise(float amount, uint32_t seed);
  // Keeps the picture but takes alpha away everywhere (for JPEG backdrops).
  void Flatten(Color background);

  // 8-bit straight RGBA, top row first, rounded.
  std::vector<uint8_t> ToRgba8() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<float> pixels_;  // premultiplied RGBA
  float* At(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  const float* At(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
};

// Fixed-seed generator (splitmix64) and smooth value noise.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint32_t Next();
  float Uniform(float lo = 0.0f, float hi = 1.0f);
  int Below(int n);  // 0..n-1

 private:
  uint64_t state_;
};

float ValueNoise(float x, float y, uint32_t seed);                 // 0..1, smooth
float FractalNoise(float x, float y, int octaves, uint32_t seed);  // 0..1

}  // namespace gen
