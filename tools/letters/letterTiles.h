// SPDX-License-Identifier: GPL-3.0-or-later
// The letter tiles: faces of the letter cubes, one colour per level. Tile
// number = letter (0..25 for a..z, 26 the plain level face, 27 the hidden
// letter) + 28 x colour, as the board and the banners index the atlas.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "levelPalette.h"

constexpr int kTilesPerRow = 28;
constexpr int kColourRows = 6;
constexpr int kPlainTile = 26;
constexpr int kHiddenTile = 27;

// One tile of size x size pixels, upright (top row first). Tiles of the safe
// palette carry their colour's mark in a corner.
gen::Canvas DrawLetterTile(int size, int tile, gen::Palette palette = gen::Palette::Standard);

// All 168 tiles: 28 x size wide, 6 x size high, tile i at column i mod 28, row i div 28.
gen::Canvas DrawLetterAtlas(int size, gen::Palette palette);

// A letter beyond A..Z (Ñ, Ä, Ö, Ü; UTF-8) on the face of colour row `row`,
// drawn as the atlas draws A..Z.
gen::Canvas DrawExtraLetterTile(int size, int row, const std::string& letter,
                                gen::Palette palette = gen::Palette::Standard);

// A language's own letters beside the atlas: one column per letter in the
// language's order, one row per colour, as in the atlas.
gen::Canvas DrawExtraLetterAtlas(int size, const std::vector<std::string>& letters, gen::Palette palette);
