// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontStrips.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "contentManifest.h"
#include "text.h"

namespace {

// Letters come from a monospaced bold face, so a found word reads as a word
// in the game's fixed cells; digits of the Numbers font use the bold face,
// narrowed only as far as a five-digit score needs and no taller than a
// digit of that width reads well.
const gen::Font& AlphaFont() {
  static const gen::Font font("DejaVuSansMono-Bold.ttf");
  return font;
}
const gen::Font& NumbersFont() {
  static const gen::Font font("DejaVuSans-Bold.ttf");
  return font;
}

// Narrows (or widens) a coverage mask to width columns by area averaging,
// keeping its height and baseline, so a glyph fits its cell without changing
// its height.
gen::Mask Squeezed(const gen::Mask& m, int width) {
  if (width == m.Width() || width <= 0) return m;
  gen::Mask out(width, m.Height());
  out.originX = m.originX;
  out.originY = m.originY;
  const float scale = static_cast<float>(m.Width()) / width;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < width; ++x) {
      const float from = x * scale, to = from + scale;
      float sum = 0;
      for (int sx = static_cast<int>(from); sx < static_cast<int>(std::ceil(to)) && sx < m.Width(); ++sx) {
        const float overlap = std::min(to, sx + 1.0f) - std::max(from, static_cast<float>(sx));
        if (overlap > 0) sum += overlap * m.At(sx, y);
      }
      out.Ref(x, y) = std::min(1.0f, sum / scale);
    }
  return out;
}

// Where a glyph may put ink inside its cell: columns [left, right), rows
// [top, bottom). Everything else stays transparent.
struct InkBox {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct GlyphStyle {
  const gen::Font* font = nullptr;
  float size = 0;
  int baseline = 0;      // row of the baseline inside the cell
  float squeeze = 1.0f;  // horizontal scale applied to every glyph (then each is fitted to its room)
  int outline = 0;       // pixels of dark rim around each glyph
  int shadowDx = 0, shadowDy = 0;
  gen::Paint fill;
  gen::Color outlineColour;
  gen::Color shadow;
  // Extra pixels the rim and shadow add to the ink on each side.
  int PadLeft() const { return outline; }
  int PadRight() const { return outline + std::max(0, shadowDx); }
  int PadTop() const { return outline; }
  int PadBottom() const { return outline + std::max(0, shadowDy); }
};

// One glyph centred in its own ink box (so nothing spills into a neighbour or
// into the clear margins of the cell).
gen::Canvas DrawCell(const std::string& text, int width, int height, const InkBox& box,
                     const GlyphStyle& style) {
  gen::Canvas cell(width, height);
  gen::Mask mask = style.font->Render(text, style.size);
  if (mask.Width() == 0) return cell;
  const int room = box.Width() - style.PadLeft() - style.PadRight();
  const int narrowed = static_cast<int>(std::lround(mask.Width() * style.squeeze));
  mask = Squeezed(mask, std::min(room, narrowed));
  // Centre the ink box horizontally; the mask origin is relative to the pen.
  const int inkLeft = box.left + style.PadLeft() + (room - mask.Width()) / 2;
  const int x = inkLeft - mask.originX;
  const gen::Mask rim = style.outline > 0 ? mask.Dilated(static_cast<float>(style.outline)) : mask;
  if (style.shadow.a > 0)
    cell.FillMask(rim, x + style.shadowDx, style.baseline + style.shadowDy, gen::Solid(style.shadow));
  if (style.outline > 0) cell.FillMask(rim, x, style.baseline, gen::Solid(style.outlineColour));
  cell.FillMask(mask, x, style.baseline, style.fill);
  // Antialiasing of the rim may reach a fraction of a pixel past the box.
  for (int y = 0; y < height; ++y)
    for (int cx = 0; cx < width; ++cx)
      if (cx < box.left || cx >= box.right || y < box.top || y >= box.bottom) cell.Set(cx, y, {});
  return cell;
}

// Largest size whose ink from the top of `tall` to the bottom of `deep` fits
// in `rows`; ascent is that size's height above the baseline.
float FitRows(const gen::Font& font, const std::string& tall, const std::string& deep, int rows,
              int& ascent) {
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

// The same narrowing for every glyph, so that the widest fits its room.
float SqueezeFor(const std::string& glyphs, const GlyphStyle& style, int room) {
  int widest = 0;
  for (char c : glyphs) widest = std::max(widest, style.font->Render(std::string(1, c), style.size).Width());
  return widest > 0 ? std::min(1.0f, static_cast<float>(room) / widest) : 1.0f;
}

void FitStyle(GlyphStyle& style, const InkBox& box, const std::string& glyphs, const std::string& tall,
              const std::string& deep) {
  int ascent = 0;
  style.size = FitRows(*style.font, tall, deep, box.Height() - style.PadTop() - style.PadBottom(), ascent);
  style.baseline = box.top + style.PadTop() + ascent;
  style.squeeze = SqueezeFor(glyphs, style, box.Width() - style.PadLeft() - style.PadRight());
}

// Clear columns at each side of a Numbers cell and clear rows at its foot.
// The score is centred on a strip that the play screen restores every frame,
// and at 640 a five-digit score starts four pixels left of that strip; the
// level number's strip ends a few rows above the foot of the cells.
// The digits are centred on the row of the cell that meets the middle of
// the dark box the level picture draws under the score and the level.
struct NumbersMargins {
  int left, right, bottom;
  int middleRow;
};

NumbersMargins NumbersMarginsFor(int w) {
  if (w <= 15) return {4, 2, 4, 13};  // 640 x 480
  if (w <= 17) return {3, 3, 2, 16};  // 800 x 600
  return {3, 3, 1, 21};               // 1024 x 768
}

// Height of a digit against its width: a bold face's own digits narrowed by
// a sixth or so, well clear of the thin, tall shapes a full cell height gives.
constexpr float kDigitTallness = 1.6f;

}  // namespace

int AlphaSideMargin() { return 3; }

gen::Canvas DrawAlphaStrip(int w, int h) {
  const int rows = h + 1;
  const std::string characters = "abcdefghijklmnopqrstuvwxyz0123456789";
  GlyphStyle style;
  style.font = &AlphaFont();
  // A soft shadow straight below keeps the letters apart from light spots of
  // a backdrop without taking width from the narrow cells.
  style.shadowDy = 1;
  style.shadow = gen::Rgba(0, 0, 0, 0.7f);
  style.fill = gen::Solid(gen::Rgba(1, 1, 1));
  const InkBox box{AlphaSideMargin(), 0, w - AlphaSideMargin(), rows};
  FitStyle(style, box, characters, "bdfhklt0123456789", "gjpqy");
  // Letters are widened until an 'n' fills the room between the margins, so
  // a word reads as one; the widest (m, w) are then narrowed to fit.
  const int room = box.Width() - style.PadLeft() - style.PadRight();
  style.squeeze = std::min(1.3f, static_cast<float>(room) / AlphaFont().Render("n", style.size).Width());

  gen::Canvas strip(36 * w + w / 2, rows);
  for (int k = 0; k < 36; ++k) strip.Draw(DrawCell(characters.substr(k, 1), w, rows, box, style), k * w, 0);
  const int half = w / 2;
  strip.Draw(DrawCell(".", half, rows, {1, 0, half - 1, rows}, style), 36 * w, 0);
  return strip;
}

gen::Canvas DrawNumbersStrip(int w, int h) {
  const int rows = h + 1;
  const std::string digits = "0123456789";
  const NumbersMargins margins = NumbersMarginsFor(w);
  GlyphStyle style;
  style.font = &NumbersFont();
  // A shadow straight below, as under the letters: no width is lost to a rim.
  style.shadowDy = 1;
  style.shadow = gen::Rgba(0, 0, 0, 0.75f);
  const InkBox box{margins.left, 0, w - margins.right, rows - margins.bottom};
  const int room = box.Width();
  const int tall =
      std::min(box.Height() - style.PadBottom(), static_cast<int>(std::lround(room * kDigitTallness)));
  int ascent = 0;
  style.size = FitRows(*style.font, digits, digits, tall, ascent);
  const gen::TextMetrics ink = style.font->Measure(digits, style.size);
  style.baseline = margins.middleRow - static_cast<int>(std::lround((ink.inkTop + ink.inkBottom) * 0.5f));
  style.baseline = std::min(style.baseline, box.bottom - style.PadBottom() - ink.inkBottom);
  style.squeeze = SqueezeFor(digits, style, room);
  const int top = style.baseline + ink.inkTop;
  style.fill = gen::VerticalGradient(static_cast<float>(top), gen::Rgba(1, 1, 1),
                                     static_cast<float>(style.baseline), gen::Rgba(0.84f, 0.85f, 0.88f));

  gen::Canvas strip(10 * w, rows);
  for (int k = 0; k < 10; ++k) strip.Draw(DrawCell(digits.substr(k, 1), w, rows, box, style), k * w, 0);
  return strip;
}

namespace {

// A Latin-1 code as UTF-8, as the face's renderer reads text.
std::string Utf8Of(unsigned char c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

// The text fonts' characters: printable ASCII, the marks the catalogues use
// and every Latin-1 letter.
std::vector<unsigned char> TextFontCharacters() {
  std::vector<unsigned char> out;
  for (int c = ' '; c <= '~'; ++c) out.push_back(static_cast<unsigned char>(c));
  for (unsigned char c : {0xA1, 0xAA, 0xAB, 0xB0, 0xBA, 0xBB, 0xBF}) out.push_back(c);
  for (int c = 0xC0; c <= 0xFF; ++c) out.push_back(static_cast<unsigned char>(c));
  return out;
}

// Squashes the part of a glyph above the baseline into `rows`, leaving what
// hangs below as it is, so that an accented capital's mark stays inside the
// line without shrinking the letters of every other glyph.
gen::Mask FittedAbove(const gen::Mask& m, int rows) {
  const int above = -m.originY;
  if (above <= rows || rows <= 0) return m;
  const int below = m.Height() - above;
  gen::Mask out(m.Width(), rows + std::max(0, below));
  out.originX = m.originX;
  out.originY = -rows;
  const float scale = static_cast<float>(above) / rows;
  for (int x = 0; x < m.Width(); ++x) {
    for (int y = 0; y < rows; ++y) {
      const float from = y * scale, to = from + scale;
      float sum = 0;
      for (int sy = static_cast<int>(from); sy < static_cast<int>(std::ceil(to)) && sy < above; ++sy) {
        const float overlap = std::min(to, sy + 1.0f) - std::max(from, static_cast<float>(sy));
        if (overlap > 0) sum += overlap * m.At(x, sy);
      }
      out.Ref(x, y) = std::min(1.0f, sum / scale);
    }
    for (int y = 0; y < below; ++y) out.Ref(x, rows + y) = m.At(x, above + y);
  }
  return out;
}

}  // namespace

std::string GlyphTableText(const TextFontStrip& strip) {
  std::string text = "glyphor-font 2\nheight " + std::to_string(strip.lineHeight) + "\n";
  for (size_t k = 0; k < strip.glyphs.size(); ++k) {
    const TextGlyph& g = strip.glyphs[k];
    const int left = static_cast<int>(k) % strip.columns * strip.cellWidth;
    const int top = static_cast<int>(k) / strip.columns * strip.lineHeight;
    text += std::to_string(static_cast<int>(g.character)) + " " + std::to_string(left) + " " +
            std::to_string(top) + " " + std::to_string(g.width) + " " + std::to_string(g.advance) + "\n";
  }
  return text;
}

// The text fonts of the sheets and pages added around the play screen: the
// menus' bold sans, proportional, white with the soft shadow of the menus'
// words (the game tints them gold or cream). Each glyph sits at the left of
// its own cell with its pen origin on the cell's left edge, so the game can
// draw the cell at the pen; the table gives how far the pen then moves.
TextFontStrip DrawProportionalStrip(int cellWidth, int lineHeight) {
  const std::vector<unsigned char> characters = TextFontCharacters();
  GlyphStyle style;
  style.font = &NumbersFont();  // the bold sans of the menus
  style.shadowDx = 1;
  style.shadowDy = 1;
  style.shadow = gen::Rgba(0, 0, 0, 0.8f);
  style.fill = gen::Solid(gen::Rgba(1, 1, 1));
  int ascent = 0;
  style.size = FitRows(*style.font, "AbdfhklM0|", "gjpqy|", lineHeight - style.PadBottom(), ascent);
  style.baseline = ascent;

  TextFontStrip out;
  out.cellWidth = cellWidth;
  out.lineHeight = lineHeight;
  out.columns = kTextGlyphColumns;
  const int count = static_cast<int>(characters.size());
  out.picture = gen::Canvas(out.columns * cellWidth, (count + out.columns - 1) / out.columns * lineHeight);
  for (int k = 0; k < count; ++k) {
    const std::string glyph = Utf8Of(characters[k]);
    const gen::TextMetrics m = style.font->Measure(glyph, style.size);
    TextGlyph g;
    g.character = characters[k];
    g.advance = static_cast<int>(std::lround(m.advance));
    // Ink left of the pen (a j's hook) is clipped; the cell holds the rest.
    g.width = std::max(g.advance, m.inkRight + style.PadRight());
    if (g.width > cellWidth) {
      out.error = "glyph '" + glyph + "' is " + std::to_string(g.width) + " px wide, its cell " +
                  std::to_string(cellWidth);
      return out;
    }
    if (glyph != " ") {
      gen::Canvas cell(cellWidth, lineHeight);
      const gen::Mask mask = FittedAbove(style.font->Render(glyph, style.size), style.baseline);
      cell.FillMask(mask, style.shadowDx, style.baseline + style.shadowDy, gen::Solid(style.shadow));
      cell.FillMask(mask, 0, style.baseline, style.fill);
      for (int y = 0; y < lineHeight; ++y)
        for (int x = g.width; x < cellWidth; ++x) cell.Set(x, y, {});
      out.picture.Draw(cell, k % out.columns * cellWidth, k / out.columns * lineHeight);
    }
    out.glyphs.push_back(g);
  }
  return out;
}
