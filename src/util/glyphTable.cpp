// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/glyphTable.h"

#include <cstdio>
#include <sstream>

namespace {

constexpr long kMaxFileBytes = 64 * 1024;
constexpr int kMaxLineHeight = 256;
constexpr int kMaxLeft = 32000;  // the kit keeps a glyph's columns in 16 bits
constexpr int kMaxWidth = 512;

// One whole line of whitespace-separated integers, each within [0, limit].
bool ReadNumbers(const std::string& line, int* out, const int* limits, int count) {
  std::istringstream in(line);
  for (int k = 0; k < count; ++k) {
    long value = -1;
    if (!(in >> value) || value < 0 || value > limits[k]) return false;
    out[k] = static_cast<int>(value);
  }
  std::string rest;
  return !(in >> rest);
}

}  // namespace

bool ParseGlyphTable(const std::string& text, GlyphTable& table, std::string& why) {
  table = GlyphTable{};
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || (line != "glyphor-font 1" && line != "glyphor-font 1\r")) {
    why = "not a glyph table of version 1";
    return false;
  }
  if (!std::getline(in, line) || line.rfind("height ", 0) != 0) {
    why = "no height line";
    return false;
  }
  const int heightLimit[1] = {kMaxLineHeight};
  if (!ReadNumbers(line.substr(7), &table.lineHeight, heightLimit, 1) || table.lineHeight == 0) {
    why = "bad height";
    return false;
  }
  bool seen[128] = {};
  for (int number = 3; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    int v[4] = {};
    const int limits[4] = {'~', kMaxLeft, kMaxWidth, kMaxWidth};
    if (!ReadNumbers(line, v, limits, 4) || v[0] < ' ' || seen[v[0]]) {
      why = "bad glyph on line " + std::to_string(number);
      table = GlyphTable{};
      return false;
    }
    seen[v[0]] = true;
    KitGlyph g{};
    g.character = static_cast<unsigned char>(v[0]);
    g.left = static_cast<uint16_t>(v[1]);
    g.top = 0;
    // An empty glyph (the space) gets right < left, which the kit draws as nothing.
    g.right = static_cast<int16_t>(v[1] + v[2] - 1);
    g.bottom = static_cast<int16_t>(table.lineHeight - 1);
    g.advance = static_cast<int16_t>(v[3]);
    g.glyphHeight = static_cast<int16_t>(table.lineHeight);
    table.glyphs.push_back(g);
  }
  if (table.glyphs.empty()) {
    why = "no glyphs";
    return false;
  }
  table.glyphs.push_back(KitGlyph{});
  return true;
}

bool ReadGlyphTable(const std::string& path, GlyphTable& table, std::string& why) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    why = "cannot open";
    return false;
  }
  std::string text(static_cast<size_t>(kMaxFileBytes) + 1, '\0');
  const size_t got = std::fread(&text[0], 1, text.size(), file);
  std::fclose(file);
  if (got > static_cast<size_t>(kMaxFileBytes)) {
    why = "too large";
    return false;
  }
  text.resize(got);
  return ParseGlyphTable(text, table, why);
}
