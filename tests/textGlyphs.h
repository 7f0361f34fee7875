// SPDX-License-Identifier: GPL-3.0-or-later
// Reading back what the fake kit drew with the Text font: the character (as
// UTF-8) whose glyph starts at a place of the font's picture at the screen
// width the game uses.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kit.h"
#include "util/glyphTable.h"
#include "util/util.h"

inline std::string TextGlyphAt(int width, int left, int top) {
  static std::map<int, GlyphTable> tables;
  GlyphTable& table = tables[width];
  if (table.glyphs.empty()) {
    std::string why;
    const std::string path = ResourcePath("/content/graphics/" + std::to_string(width) + "/Text.fnt");
    EXPECT_TRUE(ReadGlyphTable(path, table, why)) << path << ": " << why;
  }
  for (const KitGlyph& g : table.glyphs) {
    if (g.character == 0 || g.left != left || g.top != top) continue;
    const unsigned char c = g.character;
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return "?";
}
