// SPDX-License-Identifier: GPL-3.0-or-later
// The font pictures. Alpha and Numbers: one row of fixed cells, W x (H + 1)
// pixels each, in the order of the game's glyph tables, with clear columns at
// both sides of every cell so neighbouring glyphs never touch. The text fonts:
// proportional glyphs with a table of their own. Glyphs are white on a
// transparent background (the game tints them with the drawing colour), with
// a dark shadow or rim so they read over any backdrop.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

// 'a'..'z' then '0'..'9' at k x W, then '.' in a half cell at 36 x W.
gen::Canvas DrawAlphaStrip(int cellWidth, int cellHeight);
// Clear columns at the left and at the right of every Alpha letter cell.
int AlphaSideMargin();
// '0'..'9' at k x W; larger digits for the score and the level number.
gen::Canvas DrawNumbersStrip(int cellWidth, int cellHeight);
// The proportional text fonts: ' '..'~' and the Latin-1 letters, each glyph
// at the left of its own cell of cellWidth x lineHeight pixels, with its pen
// origin on the cell's left edge; the cells fill rows of `columns`.
struct TextGlyph {
  unsigned char character = 0;  // Latin-1
  int width = 0;                // pixels of the cell the glyph uses (ink and shadow)
  int advance = 0;              // how far the pen moves after it
};
struct TextFontStrip {
  gen::Canvas picture;
  std::vector<TextGlyph> glyphs;
  int cellWidth = 0;
  int lineHeight = 0;
  int columns = 1;
  std::string error;  // set when a glyph does not fit its cell
};
TextFontStrip DrawProportionalStrip(int cellWidth, int lineHeight);
// The glyph table the game reads beside the picture:
//   glyphor-font 2
//   height <line height>
//   <Latin-1 code> <left> <top> <width> <advance>     one line per glyph
std::string GlyphTableText(const TextFontStrip& strip);
