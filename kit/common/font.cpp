// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmap font drawing, shared by the real kit and the test double: both only
// differ in how KGraphic puts the glyph rectangle on screen.
#include <cstring>

#include "kit.h"

KitFont::KitFont(const std::string& picturePath, const KitGlyph* table) {
  std::memset(glyphs_, 0, sizeof glyphs_);
  std::memset(present_, 0, sizeof present_);
  for (const KitGlyph* g = table; g && g->character != 0; ++g) {
    glyphs_[g->character] = *g;
    present_[g->character] = true;
  }
  picture_.LoadImageFile(picturePath, true, true);
}

KitFont::~KitFont() = default;

const KitGlyph* KitFont::Find(unsigned char c) const { return present_[c] ? &glyphs_[c] : nullptr; }

namespace {

// The next character of UTF-8 text as a Latin-1 code, or '?' for one
// outside Latin-1 or a broken sequence; p moves past it.
unsigned char NextCharacter(const char*& p) {
  const unsigned char lead = static_cast<unsigned char>(*p++);
  if (lead < 0x80) return lead;
  if ((lead == 0xC2 || lead == 0xC3) && (static_cast<unsigned char>(*p) & 0xC0) == 0x80)
    return static_cast<unsigned char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(*p++) & 0x3F));
  while ((static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;  // the rest of a longer sequence
  return '?';
}

// A Latin-1 letter's base letter, for a font without accented glyphs.
unsigned char BaseLetter(unsigned char c) {
  static const char kBase[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
  if (c >= 0xC0) return static_cast<unsigned char>(kBase[c - 0xC0]);
  if (c == 0xAB || c == 0xBB) return '"';
  return '?';
}

}  // namespace

const KitGlyph* KitFont::Next(const char*& p) const {
  const unsigned char c = NextCharacter(p);
  if (const KitGlyph* g = Find(c)) return g;
  return c >= 0x80 ? Find(BaseLetter(c)) : nullptr;
}

int KitFont::TextWidth(const char* text, int spacing) const {
  int width = 0;
  for (const char* p = text; p && *p;) {
    if (const KitGlyph* g = Next(p)) width += spacing + g->advance;
  }
  return width;
}

void KitFont::DrawText(const char* text, int x, int y, int spacing) {
  int pen = x;
  for (const char* p = text; p && *p;) {
    const KitGlyph* g = Next(p);
    if (!g) continue;
    // Glyph rectangles are inclusive; the kit's source rectangles are not.
    if (g->right >= g->left && g->bottom >= g->top)
      picture_.DrawBlended(g->left, g->top, g->right + 1, g->bottom + 1, static_cast<float>(pen),
                           static_cast<float>(y));
    pen += spacing + g->advance;
  }
  SetColor(1, 1, 1, 1);
}

void KitFont::DrawTextCentered(const char* text, int left, int right, int y, int spacing) {
  const int width = TextWidth(text, spacing);
  if (width <= 0) return;
  DrawText(text, left + (right - width - left) / 2, y, spacing);
}
