// SPDX-License-Identifier: GPL-3.0-or-later
// The two bitmap-font pictures: one row of fixed cells, W x (H + 1) pixels
// each, in the order of the game's glyph tables. Glyphs are white on a
// transparent background (the game tints them with the drawing colour), with
// a dark shadow or rim so they read over any backdrop, and clear columns at
// both sides of every cell so neighbouring glyphs never touch.
#pragma once

#include "canvas.h"

// 'a'..'z' then '0'..'9' at k x W, then '.' in a half cell at 36 x W.
gen::Canvas DrawAlphaStrip(int cellWidth, int cellHeight);
// Clear columns at the left and at the right of every Alpha letter cell.
int AlphaSideMargin();
// '0'..'9' at k x W; larger digits for the score and the level number.
gen::Canvas DrawNumbersStrip(int cellWidth, int cellHeight);
// ' '..'~' at (c - ' ') x W in cells W x H: the small font of the summary
// and the score table, with capitals and punctuation.
gen::Canvas DrawTextStrip(int cellWidth, int cellHeight);
