// The two bitmap-font pictures: one row of fixed cells, W x (H + 1) pixels
// each, in the order of the game's glyph tables. Glyphs are white on a
// transparent background (the game tints them with the drawing colour) with
// a thin dark outline so they read over any backdrop.
#pragma once

#include "canvas.h"

// 'a'..'z' then '0'..'9' at k x W, then '.' in a half cell at 36 x W.
gen::Canvas DrawAlphaStrip(int cellWidth, int cellHeight);
// '0'..'9' at k x W; larger digits for the score and the level number.
gen::Canvas DrawNumbersStrip(int cellWidth, int cellHeight);
