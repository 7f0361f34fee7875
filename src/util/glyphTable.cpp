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

// A version 1 line (code, left, width, advance) into the five numbers of
// version 2, with its top row 0.
bool ReadVersion1(const std::string& line, int* v, const int* limits) {
  const int limits4[4] = {limits[0], limits[1], limits[3], limits[4]};
  int four[4] = {};
  if (!ReadNumbers(line, four, limits4, 4)) return false;
  v[0] = four[0];
  v[1] = four[1];
  v[2] = 0;
  v[3] = four[2];
  v[4] = four[3];
  return true;
}

}  // namespace

bool ParseGlyphTable(const std::string& text, GlyphTable& table, std::string& why) {
  table = GlyphTable{};
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Version 1 held ' '..'~' in one row; version 2 adds each glyph's top row
  // and the Latin-1 letters.
  const int version = line == "glyphor-font 1" ? 1 : line == "glyphor-font 2" ? 2 : 0;
  if (version == 0) {
    why = "not a glyph table of version 1 or 2";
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
  bool seen[256] = {};
  for (int number = 3; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // code, left, top, width, advance; version 1 has no top.
    int v[5] = {};
    const int limits[5] = {version == 1 ? '~' : 0xFF, kMaxLeft, kMaxLeft - table.lineHeight, kMaxWidth,
                           kMaxWidth};
    const bool read = version == 1 ? ReadVersion1(line, v, limits) : ReadNumbers(line, v, limits, 5);
    if (!read || v[0] < ' ' || (v[0] >= 0x7F && v[0] < 0xA0) || seen[v[0]]) {
      why = "bad glyph on line " + std::to_string(number);
      table = GlyphTable{};
      return false;
    }
    seen[v[0]] = true;
    KitGlyph g{};
    g.character = static_cast<unsigned char>(v[0]);
    g.left = static_cast<uint16_t>(v[1]);
    g.top = static_cast<int16_t>(v[2]);
    // An empty glyph (the space) gets right < left, which the kit draws as nothing.
    g.right = static_cast<int16_t>(v[1] + v[3] - 1);
    g.bottom = static_cast<int16_t>(v[2] + table.lineHeight - 1);
    g.advance = static_cast<int16_t>(v[4]);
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
