#include "letterTiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "text.h"

namespace {

const gen::Color kCream = gen::Rgba(1.0f, 0.97f, 0.88f);

const gen::Font& TileFont() {
  static const gen::Font font("DejaVuSans-Bold.ttf");
  return font;
}

float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
float Luminance(gen::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

// Light faces (teal, green, yellow) carry dark letters, dark faces (purple,
// blue, red) light ones: either way the letter keeps a contrast of well over
// 4.5:1 to its face, and enough of it when a turned cube catches less light.
bool IsLightFace(gen::Color colour) { return Luminance(colour) > 0.25f; }

// Ink of the letters on a face of this colour.
gen::Color LetterInk(gen::Color colour) {
  return IsLightFace(colour) ? gen::Mix(gen::Darker(colour, 0.9f), gen::Rgba(0.02f, 0.02f, 0.06f), 0.5f)
                             : gen::Rgba(1.0f, 0.99f, 0.95f);
}

// The cube face: the row's colour, lighter at the top, with a bevelled rim so
// that tile edges read as cube edges. Dark faces are kept a little darker
// than the level colour so their light letters stand out further.
void DrawFace(gen::Canvas& tile, gen::Color colour) {
  const float s = static_cast<float>(tile.Width());
  const bool light = IsLightFace(colour);
  tile.Fill(gen::VerticalGradient(0, gen::Brighter(colour, light ? 0.2f : 0.08f), s,
                                  gen::Darker(colour, light ? 0.04f : 0.24f)));
  const gen::Rect all{0, 0, s, s};
  tile.Bevel(gen::RectShape(all), std::max(2.0f, s / 18.0f), gen::Rgba(1, 1, 1, 0.55f), gen::Rgba(0, 0, 0, 0.5f));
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
  tile.FillShape(diamond, gen::VerticalGradient(c - r, gen::Brighter(colour, 0.55f), c + r, gen::Brighter(colour, 0.2f)));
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

}  // namespace

gen::Color LevelColour(int colour) {
  static const gen::Color colours[kColourRows] = {
      gen::Rgba(0.32f, 0.75f, 0.78f), gen::Rgba(0.54f, 0.32f, 0.79f), gen::Rgba(0.18f, 0.70f, 0.22f),
      gen::Rgba(0.96f, 0.78f, 0.12f), gen::Rgba(0.16f, 0.42f, 0.72f), gen::Rgba(0.68f, 0.13f, 0.13f),
  };
  return colours[std::clamp(colour, 0, kColourRows - 1)];
}

gen::Canvas DrawLetterTile(int size, int tile) {
  const int letter = tile % kTilesPerRow;
  const gen::Color colour = LevelColour(tile / kTilesPerRow);
  gen::Canvas canvas(size, size);
  DrawFace(canvas, colour);
  if (letter < 26)
    DrawSymbol(canvas, colour, std::string(1, static_cast<char>('A' + letter)), LetterInk(colour));
  else if (letter == kPlainTile)
    DrawEmblem(canvas, colour);
  else
    DrawHidden(canvas, colour);
  return canvas;
}

gen::Canvas DrawLetterAtlas(int size) {
  gen::Canvas atlas(kTilesPerRow * size, kColourRows * size);
  for (int tile = 0; tile < kTilesPerRow * kColourRows; ++tile)
    atlas.Draw(DrawLetterTile(size, tile), (tile % kTilesPerRow) * size, (tile / kTilesPerRow) * size);
  return atlas;
}
