// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph table reader on any bytes: a table it takes has an end entry,
// characters a font can hold (' '..'~' and the Latin-1 letters), and
// columns the kit can place.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "util/glyphTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GlyphTable table;
  std::string why;
  if (!ParseGlyphTable(std::string(reinterpret_cast<const char*>(data), size), table, why)) return 0;
  if (table.glyphs.empty() || table.glyphs.back().character != 0 || table.lineHeight <= 0) {
    std::fprintf(stderr, "a table without its end or height was taken\n");
    std::abort();
  }
  for (size_t k = 0; k + 1 < table.glyphs.size(); ++k) {
    const KitGlyph& g = table.glyphs[k];
    const bool latin1 = g.character >= 0xA0;  // the accented letters of the other languages
    if (g.character < ' ' || (g.character > '~' && !latin1) || g.right < static_cast<int>(g.left) - 1 ||
        g.advance < 0) {
      std::fprintf(stderr, "a glyph the kit cannot draw was taken\n");
      std::abort();
    }
  }
  return 0;
}
