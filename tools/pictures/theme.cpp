// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme.h"

#include <cmath>

namespace pictures {

using namespace gen;

// Gives the pictures their shared look: text styles, a starry sky, glass panels and recessed
// boxes, plus a check that the fonts are usable. The styles are returned by value, so a caller can
// alter its own copy before drawing. The painters draw straight onto the given canvas, and the
// order of their calls decides which layer lies on top. Panel rectangles and radii arrive in
// pixels, but star-free areas are in 640 x 480 layout units. The font check stops at the first
// failure and passes on its message.
bool Fonts::Ok(std::string& error) const {
  for (const Font* font : {&bold, &regular, &condensed, &condensedBold, &logo}) {
    if (!font->Ok()) {
      error = font->Error();
      return false;
    }
  }
  return true;
}

TextStyle GoldText(const Frame& f, float glow) {
  TextStyle style;
  style.fill = [](float, float) { return theme::kGold; };
  style.shadow = Rgba(0, 0, 0, 0.85f);
  // The floor of one pixel keeps the shadow from slipping under the letters at small scales.
  style.shadowDx = std::max(1.0f, f.S(1));
  style.shadowDy = std::max(1.0f, f.S(1));
  style.shadowBlur = f.S(1.5f);
  if (glow > 0) {
    style.glow = WithAlpha(theme::kGold, glow);
    style.glowBlur = f.S(5);
  }
  return style;
}

TextStyle PlainText(const Frame& f, Color colour) {
  TextStyle style;
  style.fill = Solid(colour);
  style.shadow = Rgba(0, 0, 0, 0.8f);
  style.shadowDx = std::max(1.0f, f.S(0.8f));
  style.shadowDy = std::max(1.0f, f.S(0.8f));
  style.shadowBlur = f.S(1);
  return style;
}

namespace {

bool Inside(const std::vector<Rect>& rects, float x, float y) {
  for (const Rect& r : rects)
    if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) return true;
  return false;
}

}  // namespace

void PaintSky(Canvas& c, const Frame& f, Color top, Color bottom, Color tint, uint32_t seed,
              const std::vector<Rect>& starFree) {
  const float h = static_cast<float>(c.Height());
  const float inv = 1.0f / f.scale;
  // Nebula in layout units so every width shows the same clouds.
  c.Fill([&](float x, float y) {
    const Color base = Mix(top, bottom, y / h);
    const float lx = x * inv, ly = y * inv;
    const float cloud = FractalNoise(lx / 170.0f, ly / 140.0f, 5, seed);
    const float wisps = FractalNoise(lx / 60.0f + 7.3f, ly / 45.0f, 3, seed + 17);
    // Noise below the thresholds adds no tint: a cloud of 0.65 with wisps under 0.6 gives 0.2 *
    // 1.3 = 0.26. The cap of 0.55 below keeps the base gradient showing.
    const float amount = std::max(0.0f, cloud - 0.45f) * 1.3f + std::max(0.0f, wisps - 0.6f) * 0.35f;
    return WithAlpha(Mix(base, tint, std::min(0.55f, amount)), 1);
  });
  // Stars: a few bright with halos, many faint.
  Rng rng(seed * 31 + 5);
  for (int i = 0; i < 170; ++i) {
    const float x = rng.Uniform(0, 640), y = rng.Uniform(0, 480);
    const float bright = rng.Uniform();
    // Squaring keeps middling stars small: a brightness of 0.5 gives a radius of 0.575, and 1
    // gives 1.25.
    const float size = 0.35f + bright * bright * 0.9f;
    // A skipped star also skips its colour draw, so changing starFree shifts the random sequence
    // for the stars after it.
    if (Inside(starFree, x, y)) continue;
    const Color star = Mix(Hex(0xbcd4ff), Hex(0xfff2d0), rng.Uniform());
    c.FillShape(CircleShape(f.S(x), f.S(y), f.S(size)), WithAlpha(star, 0.35f + 0.65f * bright), Blend::Add);
    if (bright > 0.9f) c.Glow(CircleShape(f.S(x), f.S(y), f.S(1.2f)), f.S(6), WithAlpha(star, 0.35f));
  }
}

void PaintGlassPanel(Canvas& c, const Frame& f, Rect r, float radius, Color body, Color rim, float opacity) {
  const Shape panel = RoundedRectShape(r, radius);
  c.DropShadow(panel, f.S(2), f.S(3), f.S(6), Rgba(0, 0, 0, 0.55f * opacity));
  c.FillShape(panel, VerticalGradient(r.y0, WithAlpha(Brighter(body, 0.18f), 0.80f * opacity), r.y1,
                                      WithAlpha(Darker(body, 0.55f), 0.88f * opacity)));
  // Sheen across the upper part, as light on curved glass.
  const Rect sheen{r.x0 + f.S(3), r.y0 + f.S(2), r.x1 - f.S(3), r.y0 + r.Height() * 0.42f};
  c.FillShape(RoundedRectShape(sheen, radius * 0.8f),
              VerticalGradient(sheen.y0, Rgba(1, 1, 1, 0.16f * opacity), sheen.y1, Rgba(1, 1, 1, 0.0f)));
  c.Bevel(panel, f.S(4), Rgba(1, 1, 1, 0.35f * opacity), Rgba(0, 0, 0, 0.45f * opacity));
  c.FillShape(Outline(Grown(panel, -f.S(0.8f)), std::max(1.0f, f.S(1.3f))), WithAlpha(rim, 0.9f * opacity));
}

void PaintInsetBox(Canvas& c, const Frame& f, Rect r, float radius, Color rim) {
  const Shape box = RoundedRectShape(r, radius);
  // The rim goes on before the dark fill, which then covers nearly all of whatever reaches inside
  // the box.
  c.FillShape(Outline(Grown(box, f.S(1.2f)), std::max(1.0f, f.S(1.6f))), WithAlpha(rim, 0.95f));
  c.FillShape(box, VerticalGradient(r.y0, Hex(0x02040c, 0.92f), r.y1, Hex(0x0a1024, 0.92f)));
  // Inner shadow: dark along the top-left inside edge, faint light at the bottom.
  c.Bevel(box, f.S(4), Rgba(0, 0, 0, 0.7f), Rgba(1, 1, 1, 0.12f));
}

}  // namespace pictures
