// SPDX-License-Identifier: GPL-3.0-or-later
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace gen {

namespace fs = std::filesystem;

namespace {

// Finds a font file, turns UTF-8 text into a coverage mask with FreeType and paints that mask in
// layers on a canvas. Font::Render is the core: Measure takes the ink box from its mask, FitSize
// calls Measure at falling sizes, and the DrawText family uses both to place the pen. The mask's
// origin is relative to the pen on the baseline, which lets the same numbers serve measuring and
// drawing. A font that failed to load renders an empty mask, so drawing with it does nothing.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text yields one '?' per byte, because only one byte is
    // skipped before decoding resumes.
    const bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= text.size();
    if (extra < 0 || truncated) {
      out.push_back('?');  // stray byte
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte. For C3 A9, extra is 1: C3 & 1F = 3, then
    // (3 << 6) | 29 gives E9 (all hex).
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string SearchFolder(const fs::path& folder, const std::string& fileName) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "";
  if (fs::exists(folder / fileName, ec)) return (folder / fileName).string();
  // Sorted so the same machine always picks the same file.
  std::vector<fs::path> found;
  // The error code forms keep an unreadable folder from throwing; an error ends the walk, and
  // matches found so far still count.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().filename() == fileName) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found.empty() ? "" : found.front().string();
}

}  // namespace

std::string FindFontFile(const std::string& fileName) {
  std::vector<fs::path> folders;
  if (const char* dir = std::getenv("GLYPHOR_FONT_DIR")) folders.emplace_back(dir);
  // The first folder with a match wins, so the specific folders come before /usr/share/fonts,
  // whose recursive search would be slower and broader.
  folders.emplace_back("/usr/share/fonts/truetype/dejavu");
  folders.emplace_back("/usr/share/fonts/TTF");
  folders.emplace_back("/usr/share/fonts/dejavu");
  folders.emplace_back("/usr/share/fonts");
  folders.emplace_back("/usr/local/share/fonts");
  for (const fs::path& folder : folders) {
    const std::string path = SearchFolder(folder, fileName);
    if (!path.empty()) return path;
  }
  return "";
}

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    // The face belongs to the library, so it goes first. Either may be null when the constructor
    // stopped early.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font(const std::string& fileName) : face_(std::make_unique<Face>()) {
  // A name with a slash is taken as a path and not searched for; if it is missing, FT_New_Face
  // below reports it.
  path_ = fileName.find('/') != std::string::npos ? fileName : FindFontFile(fileName);
  if (path_.empty()) {
    error_ = "font " + fileName + " not found (install fonts-dejavu-core and fonts-dejavu-extra)";
    return;
  }
  if (FT_Init_FreeType(&face_->library) != 0) {
    error_ = "cannot start FreeType";
    return;
  }
  if (FT_New_Face(face_->library, path_.c_str(), 0, &face_->face) != 0) {
    // Ok() and ~Face both test this pointer, so it must be null after a failure.
    face_->face = nullptr;
    error_ = "cannot read font " + path_;
  }
}

// Defined here because unique_ptr needs the complete Face type to delete it.
Font::~Font() = default;

bool Font::Ok() const { return face_ && face_->face; }

Mask Font::Render(const std::string& text, float pixelSize) const {
  Mask empty;
  if (!Ok() || pixelSize <= 0) return empty;
  FT_Face face = face_->face;
  // Sizes are in 1/64 units, so 12.25 becomes 784; at 72 dpi a point equals a pixel. This changes
  // the shared face although Render is const, so one Font must not be used from two threads at
  // once.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * 64)), 72, 72);

  struct Placed {
    int left, top, width, height;
    std::vector<uint8_t> coverage;
  };
  std::vector<Placed> glyphs;
  FT_Pos pen = 0;  // 26.6
  FT_UInt previous = 0;
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -(1 << 20), y1 = -(1 << 20);
  for (uint32_t cp : DecodeUtf8(text)) {
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 is the missing glyph, which takes no part in kerning.
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern;
      if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x;
    }
    previous = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Placed p;
    // Adding 32 rounds the 26.6 pen to the nearest pixel: 100 (1.56 px) gives 132 >> 6 = 2.
    p.left = static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
    p.top = -slot->bitmap_top;
    p.width = static_cast<int>(bitmap.width);
    p.height = static_cast<int>(bitmap.rows);
    pen += slot->advance.x;
    // The pen has already moved, so a space keeps its width though it adds no ink.
    if (p.width == 0 || p.height == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    p.coverage.resize(static_cast<size_t>(p.width) * p.height);
    // The next FT_Load_Glyph overwrites the slot, so the pixels are copied. Rows are pitch bytes
    // apart, which can exceed the width.
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        p.coverage[static_cast<size_t>(y) * p.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    x0 = std::min(x0, p.left);
    y0 = std::min(y0, p.top);
    x1 = std::max(x1, p.left + p.width);
    y1 = std::max(y1, p.top + p.height);
    glyphs.push_back(std::move(p));
  }
  if (glyphs.empty()) return empty;
  Mask mask(x1 - x0, y1 - y0);
  mask.originX = x0;
  mask.originY = y0;
  for (const Placed& p : glyphs) {
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        float& v = mask.Ref(p.left - x0 + x, p.top - y0 + y);
        // Neighbouring glyph boxes can overlap, so coverage is summed and capped at 1.
        v = std::min(1.0f, v + p.coverage[static_cast<size_t>(y) * p.width + x] / 255.0f);
      }
    }
  }
  return mask;
}

TextMetrics Font::Measure(const std::string& text, float pixelSize) const {
  TextMetrics m;
  if (!Ok()) return m;
  const Mask mask = Render(text, pixelSize);  // also sets the face size
  FT_Face face = face_->face;
  m.ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  m.descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
  FT_Pos pen = 0;
  for (uint32_t cp : DecodeUtf8(text)) {
    if (FT_Load_Char(face, cp, FT_LOAD_TARGET_LIGHT) == 0) pen += face->glyph->advance.x;
  }
  m.advance = static_cast<float>(pen) / 64.0f;
  m.inkLeft = mask.originX;
  m.inkTop = mask.originY;
  m.inkRight = mask.originX + mask.Width();
  m.inkBottom = mask.originY + mask.Height();
  return m;
}

float Font::FitSize(const std::string& text, float maxWidth, float maxHeight, float maxSize,
                    float minSize) const {
  // Each step renders the text again. minSize is returned unmeasured, so the ink may still exceed
  // the box there.
  for (float size = maxSize; size > minSize; size -= 0.25f) {
    const TextMetrics m = Measure(text, size);
    if (m.InkWidth() <= maxWidth && m.InkHeight() <= maxHeight) return size;
  }
  return minSize;
}

void DrawText(Canvas& canvas, const Font& font, const std::string& text, float size, float x, float baseline,
              const TextStyle& style) {
  const Mask mask = font.Render(text, size);
  if (mask.Width() == 0) return;
  const int px = static_cast<int>(std::lround(x)), py = static_cast<int>(std::lround(baseline));
  // Layers go from back to front: glow, shadow, outline, then the fill on top.
  if (style.glowBlur > 0 && style.glow.a > 0)
    canvas.FillMask(mask.Blurred(style.glowBlur), px, py, Solid(style.glow), Blend::Add);
  if (style.shadow.a > 0) {
    const Mask shadow = style.shadowBlur > 0 ? mask.Blurred(style.shadowBlur) : mask;
    canvas.FillMask(shadow, px + static_cast<int>(std::lround(style.shadowDx)),
                    py + static_cast<int>(std::lround(style.shadowDy)), Solid(style.shadow));
  }
  if (style.outlineWidth > 0 && style.outline.a > 0)
    canvas.FillMask(mask.Dilated(style.outlineWidth), px, py, Solid(style.outline));
  canvas.FillMask(mask, px, py, style.fill);
}

void DrawTextCentered(Canvas& canvas, const Font& font, const std::string& text, float size, float cx,
                      float cy, const TextStyle& style) {
  const TextMetrics m = font.Measure(text, size);
  // An ink box from 1 to 21 has its middle at 11, so cx = 50 puts the pen at 39.
  const float x = cx - static_cast<float>(m.inkLeft + m.inkRight) * 0.5f;
  const float baseline = cy - static_cast<float>(m.inkTop + m.inkBottom) * 0.5f;
  DrawText(canvas, font, text, size, std::floor(x + 0.5f), std::floor(baseline + 0.5f), style);
}

void DrawTextLeft(Canvas& canvas, const Font& font, const std::string& text, float size, float x, float cy,
                  const TextStyle& style) {
  const TextMetrics m = font.Measure(text, size);
  const float baseline = cy - static_cast<float>(m.inkTop + m.inkBottom) * 0.5f;
  // Subtracting inkLeft removes the gap before the first letter's ink: x = 10 with inkLeft 2
  // starts the pen at 8.
  DrawText(canvas, font, text, size, x - static_cast<float>(m.inkLeft), std::floor(baseline + 0.5f), style);
}

float DrawTextFitted(Canvas& canvas, const Font& font, const std::string& text, Rect box, float maxSize,
                     const TextStyle& style) {
  // No minimum is passed, so FitSize stops at its default of 4.
  const float size = font.FitSize(text, box.Width(), box.Height(), maxSize);
  DrawTextCentered(canvas, font, text, size, box.CenterX(), box.CenterY(), style);
  return size;
}

}  // namespace gen
