// SPDX-License-Identifier: GPL-3.0-or-later
#include <cmath>

#include "levelPalette.h"
#include "pictures.h"

namespace pictures {

using namespace gen;

namespace {

// The size, at most size, at which a line of words is no wider than width.
float Fitted(const Font& font, const std::string& words, float size, float width) {
  return font.FitSize(words, width, size * 2, size);
}

// The pattern with its "%s" replaced by part.
std::string Filled(std::string pattern, const std::string& part) {
  const size_t at = pattern.find("%s");
  return at == std::string::npos ? pattern : pattern.replace(at, 2, part);
}

// HUD labels: near-white with a dark rim, readable on every level colour.
TextStyle LabelText(const Frame& f) {
  TextStyle style = PlainText(f, Hex(0xfff6dc));
  style.outline = Rgba(0.02f, 0.03f, 0.08f, 0.75f);
  style.outlineWidth = f.S(1);
  return style;
}

// A small letter cube seen slightly from above and the right.
void PaintCube(Canvas& c, const Frame& f, float x, float y, float size, Color colour,
               const std::string& letter) {
  const float d = size * 0.28f;
  const Rect front{f.S(x), f.S(y), f.S(x + size), f.S(y + size)};
  const std::vector<Point> top = {
      {f.S(x), f.S(y)}, {f.S(x + d), f.S(y - d)}, {f.S(x + size + d), f.S(y - d)}, {f.S(x + size), f.S(y)}};
  const std::vector<Point> side = {{f.S(x + size), f.S(y)},
                                   {f.S(x + size + d), f.S(y - d)},
                                   {f.S(x + size + d), f.S(y + size - d)},
                                   {f.S(x + size), f.S(y + size)}};
  c.DropShadow(RectShape(front), f.S(2), f.S(3), f.S(4), Rgba(0, 0, 0, 0.5f));
  c.FillShape(PolygonShape(top), Brighter(colour, 0.3f));
  c.FillShape(PolygonShape(side), Darker(colour, 0.35f));
  c.FillShape(RoundedRectShape(front, f.S(2)),
              VerticalGradient(front.y0, Brighter(colour, 0.15f), front.y1, Darker(colour, 0.2f)));
  c.Bevel(RoundedRectShape(front, f.S(2)), f.S(3), Rgba(1, 1, 1, 0.35f), Rgba(0, 0, 0, 0.35f));
  // Dark letters on the light colours, light ones on the dark, as on the game's cubes.
  const float luminance = 0.2126f * colour.r * colour.r + 0.7152f * colour.g * colour.g +
                          0.0722f * colour.b * colour.b;
  const bool lightFace = luminance > 0.3f;
  TextStyle ink = PlainText(f, lightFace ? Mix(Darker(colour, 0.9f), Hex(0x05050f), 0.5f) : Hex(0xfdf8e8));
  ink.shadow = lightFace ? WithAlpha(Brighter(colour, 0.6f), 0.55f) : Rgba(0, 0, 0, 0.6f);
  DrawTextCentered(c, f.fonts.bold, letter, f.S(size * 0.62f), front.CenterX(), front.CenterY(), ink);
}

// Globe with "www" and "visit us": the web-link hot spot of the menus. The
// words stay inside the badge in every language.
void PaintWebBadge(Canvas& c, const Frame& f) {
  const float cx = f.S(69), cy = f.S(410), r = f.S(16);
  PaintGlassPanel(c, f, f.R(37, 389, 101, 451), f.S(10), theme::kGlass, WithAlpha(theme::kGold, 0.7f), 0.8f);
  const Shape globe = CircleShape(cx, cy, r);
  c.Glow(globe, f.S(6), Rgba(0.3f, 0.6f, 1.0f, 0.5f));
  c.FillShape(globe, RadialGradient(cx - r * 0.35f, cy - r * 0.4f, r * 1.6f, Hex(0x8fd0ff), Hex(0x0b2a6a)));
  const Color line = Rgba(0.85f, 0.95f, 1.0f, 0.55f);
  const float t = std::max(1.0f, f.S(0.9f));
  c.FillShape(
      Intersection(Union(Union(RingShape(cx, cy, r * 0.45f, t), LineShape({cx, cy - r}, {cx, cy + r}, t)),
                         Union(LineShape({cx - r, cy}, {cx + r, cy}, t),
                               Union(LineShape({cx - r, cy - r * 0.5f}, {cx + r, cy - r * 0.5f}, t),
                                     LineShape({cx - r, cy + r * 0.5f}, {cx + r, cy + r * 0.5f}, t)))),
                   globe),
      line);
  c.FillShape(Outline(globe, t), Rgba(0.8f, 0.9f, 1, 0.7f));
  TextStyle www = GoldText(f, 0);
  www.fill = Solid(Hex(0xffffff));
  www.outline = Hex(0x08204a);
  www.outlineWidth = f.S(1.2f);
  DrawTextCentered(c, f.fonts.bold, "www", f.S(11), cx, cy, www);
  DrawTextCentered(c, f.fonts.bold, Tr("visit us"), Fitted(f.fonts.bold, Tr("visit us"), f.S(10), f.S(58)),
                   cx, f.S(439), GoldText(f, 0.3f));
}

}  // namespace

Canvas DrawScreen(const Frame& f) {
  Canvas c(f.width, f.height);
  const std::vector<Rect> starFree = {{10, 10, 95, 45}, {530, 415, 640, 480}, {30, 380, 110, 460}};
  PaintSky(c, f, Hex(0x040818), Hex(0x17306a), Hex(0x4a3c9a), 11, starFree);
  // Soft light behind the spinning title cubes and a glow where the panel stands.
  c.FillShape(RectShape({0, 0, static_cast<float>(f.width), static_cast<float>(f.height)}),
              RadialGradient(f.S(320), f.S(100), f.S(300), Rgba(0.35f, 0.45f, 1.0f, 0.22f),
                             Rgba(0.2f, 0.3f, 0.8f, 0)),
              Blend::Add);
  c.FillShape(
      RectShape({0, 0, static_cast<float>(f.width), static_cast<float>(f.height)}),
      RadialGradient(f.S(320), f.S(300), f.S(280), Rgba(1.0f, 0.75f, 0.35f, 0.10f), Rgba(1, 0.75f, 0.35f, 0)),
      Blend::Add);
  // A thin gold horizon under the title strip.
  c.FillShape(LineShape({f.S(40), f.S(189)}, {f.S(600), f.S(189)}, f.S(1.2f)), [&](float x, float) {
    return WithAlpha(theme::kGold, 0.75f * (1 - std::fabs(x - f.S(320)) / f.S(280)));
  });
  c.Glow(LineShape({f.S(120), f.S(189)}, {f.S(520), f.S(189)}, f.S(1)), f.S(8), Rgba(1, 0.75f, 0.3f, 0.35f));
  // The name spelled in cubes along the bottom, below the panel.
  const std::string name = "GLYPHOR";
  for (size_t i = 0; i < name.size(); ++i)
    PaintCube(c, f, 214 + static_cast<float>(i) * 31, 431, 24,
              LevelColour(static_cast<int>(i % 6), Palette::Standard), std::string(1, name[i]));
  PaintWebBadge(c, f);
  c.AddNoise(0.012f, 3);
  c.Flatten(theme::kNight);
  return c;
}

Canvas DrawLevel(const Frame& f, int level, Palette palette) {
  const Color colour = LevelColour((level - 1) % 6, palette);
  const Color panel = Mix(Darker(colour, 0.3f), theme::kDeepBlue, 0.35f);
  const TextStyle label = LabelText(f);
  Canvas c(f.width, f.height);
  PaintSky(c, f, Mix(theme::kNight, colour, 0.12f), Mix(theme::kNight, colour, 0.45f), Brighter(colour, 0.1f),
           100 + static_cast<uint32_t>(level), {{530, 415, 640, 480}});

  // The well: dark and recessed, framed by rails in the level colour.
  const Rect well = f.R(135, 0, 505, 464);
  c.FillShape(RectShape(well), VerticalGradient(well.y0, Mix(Hex(0x020308), colour, 0.05f), well.y1,
                                                Mix(Hex(0x05070f), colour, 0.14f)));
  c.FillShape(RectShape(well), [&](float x, float) {
    const float edge = std::min(x - well.x0, well.x1 - x) / f.S(28);
    return Rgba(0, 0, 0, 0.55f * std::max(0.0f, 1 - edge));
  });
  c.FillShape(RectShape(well),
              RadialGradient(f.S(320), f.S(470), f.S(230), WithAlpha(colour, 0.16f), WithAlpha(colour, 0)),
              Blend::Add);
  // Rails shaded like round metal bars: dark edges, a bright line along the middle.
  for (const Rect& rail : {f.R(127, 0, 135, 472), f.R(505, 0, 513, 472), f.R(127, 464, 513, 472)}) {
    const bool vertical = rail.Height() > rail.Width();
    c.FillShape(RectShape(rail), [&, rail, vertical](float x, float y) {
      const float t = vertical ? (x - rail.x0) / rail.Width() : (y - rail.y0) / rail.Height();
      const float shine = 1 - std::fabs(t - 0.38f) * 2.2f;
      return shine > 0 ? Mix(Darker(colour, 0.25f), Brighter(colour, 0.35f), shine)
                       : Darker(colour, 0.25f - shine * 0.4f);
    });
  }
  c.Glow(RectShape(f.R(127, 0, 135, 472)), f.S(5), WithAlpha(colour, 0.18f));
  c.Glow(RectShape(f.R(505, 0, 513, 472)), f.S(5), WithAlpha(colour, 0.18f));

  // Found words on the left.
  PaintGlassPanel(c, f, f.R(9, 12, 129, 358), f.S(10), panel, Brighter(colour, 0.5f), 1.0f);
  DrawTextCentered(c, f.fonts.bold, Tr("WORDS"), Fitted(f.fonts.bold, Tr("WORDS"), f.S(13), f.S(104)),
                   f.S(69), f.S(27), label);
  PaintInsetBox(c, f, f.R(16, 40, 122, 350), f.S(6), Darker(colour, 0.2f));

  // Score, level and mode on the right.
  PaintGlassPanel(c, f, f.R(521, 12, 623, 272), f.S(10), panel, Brighter(colour, 0.5f), 1.0f);
  DrawTextCentered(c, f.fonts.bold, Tr("SCORE"), Fitted(f.fonts.bold, Tr("SCORE"), f.S(12), f.S(88)),
                   f.S(571.5f), f.S(32), label);
  PaintInsetBox(c, f, f.R(531, 40, 612, 74), f.S(6), Darker(colour, 0.2f));
  DrawTextCentered(c, f.fonts.bold, Tr("LEVEL"), Fitted(f.fonts.bold, Tr("LEVEL"), f.S(12), f.S(88)),
                   f.S(571.5f), f.S(104), label);
  PaintInsetBox(c, f, f.R(531, 112, 612, 146), f.S(6), Darker(colour, 0.2f));
  PaintInsetBox(c, f, f.R(531, 156, 613, 235), f.S(8), Darker(colour, 0.2f));
  DrawTextCentered(c, f.fonts.bold, Tr("MODE"), Fitted(f.fonts.bold, Tr("MODE"), f.S(11), f.S(88)), f.S(572),
                   f.S(245), label);
  // The line below (which key switches) is the game's: the player may bind another.

  // The name under the words panel.
  TextStyle logo = GoldText(f, 0.4f);
  logo.fill = VerticalGradient(f.S(398), theme::kPaleGold, f.S(418), Hex(0xd8962a));
  DrawTextCentered(c, f.fonts.logo, "Glyphor", f.S(22), f.S(69), f.S(408), logo);
  const std::string name = Filled(Tr("Level %s"), std::to_string(level));
  DrawTextCentered(c, f.fonts.bold, name, Fitted(f.fonts.bold, name, f.S(10), f.S(104)), f.S(69), f.S(430),
                   PlainText(f, Brighter(colour, 0.45f)));
  c.AddNoise(0.012f, 40 + static_cast<uint32_t>(level));
  c.Flatten(theme::kNight);
  return c;
}

namespace {

Shape ArrowHead(Point tip, float dx, float dy, float length, float halfWidth) {
  // dx, dy: unit direction the arrow points.
  const Point base{tip.x - dx * length, tip.y - dy * length};
  return PolygonShape({tip,
                       {base.x - dy * halfWidth, base.y + dx * halfWidth},
                       {base.x + dy * halfWidth, base.y - dx * halfWidth}});
}

void PaintSymbol(Canvas& c, const Frame& f, const Shape& s) {
  c.FillShape(Grown(s, f.S(1.3f)), Rgba(0.02f, 0.03f, 0.1f, 0.9f));
  c.FillShape(s, VerticalGradient(0, Hex(0xffffff), static_cast<float>(c.Height()), Hex(0xffe4a0)));
}

TextStyle ModeTitle(const Frame& f) {
  TextStyle style = PlainText(f, Hex(0xffffff));
  style.outline = Rgba(0.02f, 0.03f, 0.1f, 0.9f);
  style.outlineWidth = f.S(1.2f);
  return style;
}

}  // namespace

Canvas DrawMove(const Frame& f) {
  Canvas c(f.width, f.height);
  DrawTextCentered(c, f.fonts.bold, Tr("MOVE"), Fitted(f.fonts.bold, Tr("MOVE"), f.S(14), f.S(70)), f.S(37),
                   f.S(11), ModeTitle(f));
  const float y = f.S(34), t = f.S(3.6f);
  Shape left = Union(LineShape({f.S(10), y}, {f.S(24), y}, t), ArrowHead({f.S(5), y}, -1, 0, f.S(9), f.S(7)));
  Shape right =
      Union(LineShape({f.S(50), y}, {f.S(64), y}, t), ArrowHead({f.S(69), y}, 1, 0, f.S(9), f.S(7)));
  Shape down = Union(LineShape({f.S(37), f.S(25)}, {f.S(37), f.S(41)}, t),
                     ArrowHead({f.S(37), f.S(49)}, 0, 1, f.S(9), f.S(7)));
  PaintSymbol(c, f, Union(Union(left, right), down));
  return c;
}

Canvas DrawRotate(const Frame& f) {
  Canvas c(f.width, f.height);
  const float cx = f.S(34), cy = f.S(27), r = f.S(15);
  const float kPi = 3.14159265f;
  // Three quarters of a turn, ending in an arrow head that points along the turn.
  // Most of a clockwise turn, ending at the top in a head that points right.
  const float to = -kPi * 0.5f, from = to - kPi * 1.62f;
  const Point end{cx, cy - r};
  const Shape arc = Union(ArcShape(cx, cy, r, f.S(4), from, to - 0.15f),
                          ArrowHead({end.x + f.S(7), end.y}, 1, 0, f.S(11), f.S(7.5f)));
  PaintSymbol(c, f, arc);
  // A small cube in the middle of the turn.
  const Rect box{cx - f.S(6), cy - f.S(6), cx + f.S(6), cy + f.S(6)};
  PaintSymbol(c, f, RoundedRectShape(box, f.S(2)));
  DrawTextCentered(c, f.fonts.bold, Tr("ROTATE"), Fitted(f.fonts.bold, Tr("ROTATE"), f.S(12), f.S(64)),
                   f.S(34), f.S(57), ModeTitle(f));
  return c;
}

}  // namespace pictures
