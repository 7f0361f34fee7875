// SPDX-License-Identifier: GPL-3.0-or-later
#include "letterTiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levelPalette.h"
#include "text.h"

namespace {

const gen::Color kCream = gen::Rgba(1.0f, 0.97f, 0.88f);

const gen::Font& TileFont() {
  static const gen::Font font("DejaVuSans-Bold.ttf");
  return font;
}

float Luminance(gen::Color c) { return gen::RelativeLuminance(c); }

// The cube face: the row's colour, lighter at the top, with a bevelled rim so
// that tile edges read as cube edges.
void DrawFace(gen::Canvas& tile, gen::Color colour) {
  const float s = static_cast<float>(tile.Width());
  tile.Fill(gen::VerticalGradient(0, gen::FaceTop(colour), s, gen::FaceBottom(colour)));
  const gen::Rect all{0, 0, s, s};
  tile.Bevel(gen::RectShape(all), std::max(2.0f, s / 18.0f), gen::Rgba(1, 1, 1, 0.55f),
             gen::Rgba(0, 0, 0, 0.5f));
  tile.FillShape(gen::Outline(gen::RectShape(all.Inset(0.5f)), 1.0f), gen::Rgba(0, 0, 0, 0.45f));
}

// A large, bold character centred on the face. Light letters get a dark rim
// and shadow; dark letters a faint light edge below, as if pressed into the
// face. Letters share one size and baseline; only wide ones are made smaller
// to keep a margin.
void DrawSymbol(gen::Canvas& tile, gen::Color colour, const std::string& text, gen::Color fill) {
  const gen::Font& font = TileFont();
  const float s = static_cast<float>(tile.Width());
  const float capSize = font.FitSize("H", s, s * 0.6f, s);
  const float size = std::min(capSize, font.FitSize(text, s * 0.84f, s * 0.74f, s));
  const gen::TextMetrics cap = font.Measure("H", size);
  const gen::TextMetrics ink = font.Measure(text, size);
  const float x = s * 0.5f - (ink.inkLeft + ink.inkRight) * 0.5f;
  const float baseline = s * 0.5f - (cap.inkTop + cap.inkBottom) * 0.5f;
  gen::TextStyle style;
  style.fill = gen::Solid(fill);
  style.shadowDx = style.shadowDy = std::max(1.0f, s / 32.0f);
  style.shadowBlur = s / 32.0f;
  if (Luminance(fill) > Luminance(colour)) {
    style.outline = gen::Darker(colour, 0.72f);
    style.outlineWidth = std::max(1.0f, s / 30.0f);
    style.shadow = gen::Rgba(0, 0, 0, 0.5f);
  } else {
    style.shadow = gen::WithAlpha(gen::Brighter(colour, 0.6f), 0.55f);
  }
  gen::DrawText(tile, font, text, size, std::floor(x + 0.5f), std::floor(baseline + 0.5f), style);
}

// The plain level face: a raised diamond in the middle.
void DrawEmblem(gen::Canvas& tile, gen::Color colour) {
  const float s = static_cast<float>(tile.Width()), c = s * 0.5f, r = s * 0.25f;
  const gen::Shape diamond = gen::PolygonShape({{c, c - r}, {c + r, c}, {c, c + r}, {c - r, c}});
  tile.DropShadow(diamond, s / 32.0f, s / 32.0f, s / 24.0f, gen::Rgba(0, 0, 0, 0.45f));
  tile.FillShape(diamond, gen::VerticalGradient(c - r, gen::Brighter(colour, 0.55f), c + r,
                                                gen::Brighter(colour, 0.2f)));
  tile.Bevel(diamond, std::max(1.0f, s / 28.0f), gen::Rgba(1, 1, 1, 0.6f), gen::Rgba(0, 0, 0, 0.35f));
  tile.FillShape(gen::Outline(diamond, std::max(1.0f, s / 40.0f)), gen::Darker(colour, 0.6f));
}

// A letter still to be revealed: a recessed panel holding a question mark.
void DrawHidden(gen::Canvas& tile, gen::Color colour) {
  const float s = static_cast<float>(tile.Width());
  const gen::Shape panel = gen::RoundedRectShape(gen::Rect{0, 0, s, s}.Inset(s * 0.14f), s * 0.08f);
  tile.FillShape(panel, gen::Darker(colour, 0.55f));
  // Light falls on the far (lower right) rim of a hollow.
  tile.Bevel(panel, std::max(1.0f, s / 24.0f), gen::Rgba(0, 0, 0, 0.45f), gen::Rgba(1, 1, 1, 0.35f));
  DrawSymbol(tile, gen::Darker(colour, 0.55f), "?", kCream);
}

// The colour's own mark in the top-left corner, in the letter's ink, so that
// a cube's colour can be told by shape as well: circle, triangle, square,
// diamond, cross and bar for colours 0 to 5.
void DrawColourMark(gen::Canvas& tile, gen::Color colour, int row) {
  const float s = static_cast<float>(tile.Width());
  const float c = s * 0.15f, r = std::max(2.0f, s * 0.065f);
  const float t = std::max(1.0f, s * 0.045f);
  gen::Shape mark;
  switch (row) {
    case 0: mark = gen::CircleShape(c, c, r); break;
    case 1: mark = gen::PolygonShape({{c, c - r}, {c + r, c + r * 0.8f}, {c - r, c + r * 0.8f}}); break;
    case 2: mark = gen::RectShape({c - r * 0.85f, c - r * 0.85f, c + r * 0.85f, c + r * 0.85f}); break;
    case 3: mark = gen::PolygonShape({{c, c - r}, {c + r, c}, {c, c + r}, {c - r, c}}); break;
    case 4:
      mark = gen::Union(gen::LineShape({c - r, c - r}, {c + r, c + r}, t),
                        gen::LineShape({c - r, c + r}, {c + r, c - r}, t));
      break;
    default: mark = gen::RectShape({c - r, c - t * 0.75f, c + r, c + t * 0.75f}); break;
  }
  tile.FillShape(mark, LetterInk(colour));
}

}  // namespace

gen::Canvas DrawLetterTile(int size, int tile, gen::Palette palette) {
  const int letter = tile % kTilesPerRow;
  const int row = tile / kTilesPerRow;
  const gen::Color colour = gen::LevelColour(row, palette);
  gen::Canvas canvas(size, size);
  DrawFace(canvas, colour);
  if (letter < 26)
    DrawSymbol(canvas, colour, std::string(1, static_cast<char>('A' + letter)), LetterInk(colour));
  else if (letter == kPlainTile)
    DrawEmblem(canvas, colour);
  else
    DrawHidden(canvas, colour);
  if (palette == gen::Palette::Safe) DrawColourMark(canvas, colour, row);
  return canvas;
}

gen::Canvas DrawLetterAtlas(int size, gen::Palette palette) {
  gen::Canvas atlas(kTilesPerRow * size, kColourRows * size);
  for (int tile = 0; tile < kTilesPerRow * kColourRows; ++tile)
    atlas.Draw(DrawLetterTile(size, tile, palette), (tile % kTilesPerRow) * size,
               (tile / kTilesPerRow) * size);
  return atlas;
}

gen::Canvas DrawExtraLetterTile(int size, int row, const std::string& letter, gen::Palette palette) {
  const gen::Color colour = gen::LevelColour(row, palette);
  gen::Canvas canvas(size, size);
  DrawFace(canvas, colour);
  DrawSymbol(canvas, colour, letter, LetterInk(colour));
  if (palette == gen::Palette::Safe) DrawColourMark(canvas, colour, row);
  return canvas;
}

gen::Canvas DrawExtraLetterAtlas(int size, const std::vector<std::string>& letters, gen::Palette palette) {
  const int columns = static_cast<int>(letters.size());
  gen::Canvas atlas(columns * size, kColourRows * size);
  for (int row = 0; row < kColourRows; ++row)
    for (int column = 0; column < columns; ++column)
      atlas.Draw(DrawExtraLetterTile(size, row, letters[static_cast<size_t>(column)], palette), column * size,
                 row * size);
  return atlas;
}
