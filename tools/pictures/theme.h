// SPDX-License-Identifier: GPL-3.0-or-later
// The look shared by every picture: night-blue backdrops with soft light,
// glassy bevelled panels, warm gold for titles and highlights.
#pragma once

#include <string>
#include <vector>

#include "generator.h"

namespace pictures {

struct Fonts {
  gen::Font bold{"DejaVuSans-Bold.ttf"};
  gen::Font regular{"DejaVuSans.ttf"};
  gen::Font condensed{"DejaVuSansCondensed.ttf"};
  gen::Font condensedBold{"DejaVuSansCondensed-Bold.ttf"};
  gen::Font logo{"DejaVuSerif-Bold.ttf"};
  bool Ok(std::string& error) const;
};

// One picture being drawn: its pixel size and the layout-to-pixel scale.
struct Frame {
  int width;
  int height;
  float scale;  // 1, 1.25 or 1.6
  const Fonts& fonts;
  float S(float layout) const { return layout * scale; }
  gen::Rect R(float x0, float y0, float x1, float y1) const { return {S(x0), S(y0), S(x1), S(y1)}; }
};

namespace theme {
const gen::Color kNight = gen::Hex(0x060b22);
const gen::Color kDeepBlue = gen::Hex(0x0d1a45);
const gen::Color kGlass = gen::Hex(0x1c3470);
const gen::Color kGold = gen::Hex(0xf2c25a);
const gen::Color kPaleGold = gen::Hex(0xfff0b8);
const gen::Color kDarkGold = gen::Hex(0x9a6a18);
const gen::Color kCream = gen::Hex(0xe8e2cf);
const gen::Color kInk = gen::Hex(0x050814);
}  // namespace theme

// Gold text with a soft dark shadow; size-dependent in pixels.
gen::TextStyle GoldText(const Frame& f, float glow = 0);
gen::TextStyle PlainText(const Frame& f, gen::Color colour);

// Night sky: gradient, tinted nebula, soft light and stars. `tint` colours the nebula.
void PaintSky(gen::Canvas& c, const Frame& f, gen::Color top, gen::Color bottom, gen::Color tint,
              uint32_t seed, const std::vector<gen::Rect>& starFree);

// A glassy panel: shadow, translucent gradient body, top sheen, bevel and a thin rim.
void PaintGlassPanel(gen::Canvas& c, const Frame& f, gen::Rect r, float radius, gen::Color body,
                     gen::Color rim, float opacity);
// A dark recessed box (text is drawn into it by the game).
void PaintInsetBox(gen::Canvas& c, const Frame& f, gen::Rect r, float radius, gen::Color rim);

}  // namespace pictures
