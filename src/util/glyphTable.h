// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph table of a proportional text font, a small text file beside its
// picture (written by the letters tool):
//
//   glyphor-font 2
//   height 13
//   65 528 0 10 9      Latin-1 code, left column, top row, width, advance
//
// Every glyph spans one line height down from its top row, with its pen
// origin on its left column. Version 1 tables (one row of ' '..'~', no top
// column) still read.
#pragma once

#include <string>
#include <vector>

#include "kit.h"

struct GlyphTable {
  int lineHeight = 0;
  std::vector<KitGlyph> glyphs;  // ends with the kit's end entry (character 0)
};

// False, with the reason, for text that is not such a table: a wrong first
// line, a bad or missing height, a glyph outside ' '..'~' and 0xA0..0xFF (' '..'~' in version 1), a character
// listed twice, numbers out of range or trailing junk on a line.
bool ParseGlyphTable(const std::string& text, GlyphTable& table, std::string& why);
// Reads and parses the file (at most 64 KiB).
bool ReadGlyphTable(const std::string& path, GlyphTable& table, std::string& why);
