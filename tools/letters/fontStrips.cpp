#include "fontStrips.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "text.h"

namespace {

// Letters use the wide bold face so they fill their fixed cells; digits of
// the Numbers font use the condensed one, narrowed further to fit tall cells.
const gen::Font& AlphaFont() {
  static const gen::Font font("DejaVuSans-Bold.ttf");
  return font;
}
const gen::Font& NumbersFont() {
  static const gen::Font font("DejaVuSansCondensed-Bold.ttf");
  return font;
}

// Narrows a coverage mask to width columns by area averaging, keeping its
// height and baseline, so a wide glyph fits its cell without shrinking.
gen::Mask Squeezed(const gen::Mask& m, int width) {
  if (width >= m.Width() || width <= 0) return m;
  gen::Mask out(width, m.Height());
  out.originX = m.originX;
  out.originY = m.originY;
  const float scale = static_cast<float>(m.Width()) / width;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < width; ++x) {
      const float from = x * scale, to = from + scale;
      float sum = 0;
      for (int sx = static_cast<int>(from); sx < static_cast<int>(std::ceil(to)); ++sx) {
        const float overlap = std::min(to, sx + 1.0f) - std::max(from, static_cast<float>(sx));
        if (overlap > 0) sum += overlap * m.At(sx, y);
      }
      out.Ref(x, y) = std::min(1.0f, sum / scale);
    }
  return out;
}

struct GlyphStyle {
  const gen::Font* font = nullptr;
  float size = 0;
  int baseline = 0;     // row of the baseline inside the cell
  float squeeze = 1.0f;  // horizontal scale applied to every glyph
  gen::Paint fill;
  gen::Color outline;
  gen::Color shadow;
};

constexpr int kOutline = 1;  // pixels of dark rim around each glyph

// One glyph centred in its own cell picture (so nothing spills into a neighbour).
gen::Canvas DrawCell(const std::string& text, int width, int height, const GlyphStyle& style) {
  gen::Canvas cell(width, height);
  gen::Mask mask = style.font->Render(text, style.size);
  if (mask.Width() == 0) return cell;
  const int room = width - 2 * kOutline;
  const int narrowed = static_cast<int>(std::lround(mask.Width() * style.squeeze));
  mask = Squeezed(mask, std::min(room, narrowed));
  // Centre the ink box horizontally; the mask origin is relative to the pen.
  const int x = (width - mask.Width()) / 2 - mask.originX;
  if (style.shadow.a > 0) cell.FillMask(mask.Dilated(kOutline), x + 1, style.baseline + 1, gen::Solid(style.shadow));
  cell.FillMask(mask.Dilated(kOutline), x, style.baseline, gen::Solid(style.outline));
  cell.FillMask(mask, x, style.baseline, style.fill);
  return cell;
}

// Largest size whose ink from the top of `tall` to the bottom of `deep` fits in
// `rows`; ascent is that size's height above the baseline.
float FitRows(const gen::Font& font, const std::string& tall, const std::string& deep, int rows, int& ascent) {
  for (float size = static_cast<float>(rows) * 2; size > 4; size -= 0.25f) {
    const gen::TextMetrics up = font.Measure(tall, size), down = font.Measure(deep, size);
    if (down.inkBottom - up.inkTop <= rows) {
      ascent = -up.inkTop;
      return size;
    }
  }
  ascent = rows;
  return 4;
}

}  // namespace

gen::Canvas DrawAlphaStrip(int w, int h) {
  const int rows = h + 1;
  GlyphStyle style;
  int ascent = 0;
  style.font = &AlphaFont();
  // The tallest letters may lose the top row of their rim: larger letters
  // read better in these small cells than a complete outline.
  style.size = FitRows(AlphaFont(), "bdfhklt0123456789", "gjpqy", rows - kOutline, ascent);
  style.baseline = ascent;
  style.fill = gen::Solid(gen::Rgba(1, 1, 1));
  style.outline = gen::Rgba(0, 0, 0, 0.6f);

  gen::Canvas strip(36 * w + w / 2, rows);
  const std::string characters = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int k = 0; k < 36; ++k) strip.Draw(DrawCell(characters.substr(k, 1), w, rows, style), k * w, 0);
  strip.Draw(DrawCell(".", w / 2, rows, style), 36 * w, 0);
  return strip;
}

gen::Canvas DrawNumbersStrip(int w, int h) {
  const int rows = h + 1;
  const std::string digits = "0123456789";
  GlyphStyle style;
  int ascent = 0;
  style.font = &NumbersFont();
  style.size = FitRows(NumbersFont(), digits, digits, rows - 2 * kOutline - 1, ascent);  // one row left for the shadow
  style.baseline = kOutline + ascent;
  // Every digit narrowed by the same amount so the figures look alike.
  int widest = 0;
  for (char d : digits) widest = std::max(widest, NumbersFont().Render(std::string(1, d), style.size).Width());
  style.squeeze = std::min(1.0f, static_cast<float>(w - 2 * kOutline - 1) / widest);
  style.fill = gen::VerticalGradient(static_cast<float>(kOutline), gen::Rgba(1, 1, 1),
                                     static_cast<float>(style.baseline), gen::Rgba(0.84f, 0.85f, 0.88f));
  style.outline = gen::Rgba(0, 0, 0, 0.75f);
  style.shadow = gen::Rgba(0, 0, 0, 0.35f);

  gen::Canvas strip(10 * w, rows);
  for (int k = 0; k < 10; ++k) strip.Draw(DrawCell(digits.substr(k, 1), w, rows, style), k * w, 0);
  return strip;
}
