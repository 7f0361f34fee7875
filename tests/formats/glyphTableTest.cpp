// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph table of a proportional font: what the letters tool writes reads
// back, and anything else is refused with a reason, never half taken.
#include <gtest/gtest.h>

#include "util/glyphTable.h"

namespace {

TEST(GlyphTableTest, ATableReadsBackGlyphByGlyph) {
  GlyphTable table;
  std::string why;
  ASSERT_TRUE(ParseGlyphTable("glyphor-font 1\nheight 13\n32 0 4 4\n65 16 10 9\r\n\n", table, why)) << why;
  EXPECT_EQ(table.lineHeight, 13);
  ASSERT_EQ(table.glyphs.size(), 3u);
  const KitGlyph& a = table.glyphs[1];
  EXPECT_EQ(a.character, 'A');
  EXPECT_EQ(a.left, 16);
  EXPECT_EQ(a.right, 25);
  EXPECT_EQ(a.top, 0);
  EXPECT_EQ(a.bottom, 12);
  EXPECT_EQ(a.advance, 9);
  EXPECT_EQ(table.glyphs[2].character, 0) << "the kit's end entry";
}

// The tables the letters tool writes now: rows of cells, Latin-1 letters.
TEST(GlyphTableTest, ASecondRowGlyphKeepsItsTop) {
  GlyphTable table;
  std::string why;
  ASSERT_TRUE(ParseGlyphTable("glyphor-font 2\nheight 13\n65 16 0 10 9\n201 32 13 10 9\n", table, why))
      << why;
  ASSERT_EQ(table.glyphs.size(), 3u);
  const KitGlyph& e = table.glyphs[1];
  EXPECT_EQ(e.character, 0xC9);
  EXPECT_EQ(e.left, 32);
  EXPECT_EQ(e.top, 13);
  EXPECT_EQ(e.bottom, 25);
  EXPECT_EQ(e.right, 41);
}

TEST(GlyphTableTest, AnythingElseIsRefused) {
  const char* const bad[] = {
      "",
      "glyphor-font 3\nheight 13\n65 0 9 9\n",             // another version
      "glyphor-font 2\nheight 13\n65 0 9 9\n",             // version 2 without a top
      "glyphor-font 2\nheight 13\n128 0 0 9 9\n",          // a Latin-1 control code
      "glyphor-font 2\nheight 13\n256 0 0 9 9\n",          // past Latin-1
      "glyphor-font 1\nheight 13\n201 0 9 9\n",            // a letter version 1 never had
      "glyphor-font 2\nheight 13\n65 0 32000 9 9\n",       // a top past what the kit can place
      "glyphor-font 1\n65 0 9 9\n",                        // no height
      "glyphor-font 1\nheight 0\n65 0 9 9\n",              // no room for a glyph
      "glyphor-font 1\nheight 999\n65 0 9 9\n",            // far too tall
      "glyphor-font 1\nheight 13\n",                       // no glyphs
      "glyphor-font 1\nheight 13\n31 0 9 9\n",             // a control character
      "glyphor-font 1\nheight 13\n127 0 9 9\n",            // past '~'
      "glyphor-font 1\nheight 13\n65 0 9 9\n65 16 9 9\n",  // listed twice
      "glyphor-font 1\nheight 13\n65 -1 9 9\n",            // a negative column
      "glyphor-font 1\nheight 13\n65 40000 9 9\n",         // past what the kit can place
      "glyphor-font 1\nheight 13\n65 0 9\n",               // a number missing
      "glyphor-font 1\nheight 13\n65 0 9 9 1\n",           // one too many
      "glyphor-font 1\nheight 13\n65 0 9x 9\n",            // junk in a number
  };
  for (const char* text : bad) {
    GlyphTable table;
    std::string why;
    EXPECT_FALSE(ParseGlyphTable(text, table, why)) << text;
    EXPECT_FALSE(why.empty()) << text;
    EXPECT_TRUE(table.glyphs.empty()) << text;
  }
}

}  // namespace
