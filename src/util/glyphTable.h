// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph table of a proportional text font, a small text file beside its
// picture (written by the letters tool):
//
//   glyphor-font 1
//   height 13
//   65 528 10 9        character code, left column, width, advance
//
// Every glyph spans the picture's full height from its left column, with its
// pen origin on that column.
#pragma once

#include <string>
#include <vector>

#include "kit.h"

struct GlyphTable {
  int lineHeight = 0;
  std::vector<KitGlyph> glyphs;  // ends with the kit's end entry (character 0)
};

// False, with the reason, for text that is not such a table: a wrong first
// line, a bad or missing height, a glyph outside ' '..'~', a character
// listed twice, numbers out of range or trailing junk on a line.
bool ParseGlyphTable(const std::string& text, GlyphTable& table, std::string& why);
// Reads and parses the file (at most 64 KiB).
bool ReadGlyphTable(const std::string& path, GlyphTable& table, std::string& why);
