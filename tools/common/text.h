// SPDX-License-Identifier: GPL-3.0-or-later
// Text for the content generators, drawn with FreeType from the system's
// DejaVu fonts (Debian packages fonts-dejavu-core and, for the condensed faces,
// fonts-dejavu-extra).
//
//   gen::Font bold("DejaVuSans-Bold.ttf");    // found in the usual font folders
//   float size = bold.FitSize("New Game", w - 8, h - 4, 20);
//   gen::DrawTextCentered(canvas, bold, "New Game", size, cx, cy, style);
//
// Sizes are pixel sizes (em height) and may be fractional. Text is UTF-8.
// Centring uses the ink box, so capitals sit visually in the middle.
#pragma once

#include <memory>
#include <string>

#include "canvas.h"

namespace gen {

// Full path of a font file such as "DejaVuSans-Bold.ttf", or "" when none is
// installed. GLYPHOR_FONT_DIR, if set, is searched first.
std::string FindFontFile(const std::string& fileName);

struct TextMetrics {
  float advance = 0;  // pen movement
  // Ink box relative to the pen origin on the baseline (top is negative).
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
  float ascender = 0, descender = 0;  // of the face at this size; descender is negative
  int InkWidth() const { return inkRight - inkLeft; }
  int InkHeight() const { return inkBottom - inkTop; }
};

class Font {
 public:
  explicit Font(const std::string& fileName);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool Ok() const;
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

  TextMetrics Measure(const std::string& text, float pixelSize) const;
  // Coverage of the text; the mask origin is relative to the pen origin on the baseline.
  Mask Render(const std::string& text, float pixelSize) const;
  // Largest size (quarter-pixel steps, at most maxSize) whose ink fits the box.
  float FitSize(const std::string& text, float maxWidth, float maxHeight, float maxSize,
                float minSize = 4) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  std::string path_;
  std::string error_;
};

struct TextStyle {
  Paint fill = Solid({1, 1, 1, 1});
  Color outline{};  // drawn when outlineWidth > 0
  float outlineWidth = 0;
  Color shadow{};  // drawn when its alpha > 0
  float shadowDx = 0, shadowDy = 0, shadowBlur = 0;
  Color glow{};  // added light around the letters when glowBlur > 0
  float glowBlur = 0;
};

// Pen origin at (x, baseline).
void DrawText(Canvas& canvas, const Font& font, const std::string& text, float size, float x, float baseline,
              const TextStyle& style);
// Ink box centred on (cx, cy).
void DrawTextCentered(Canvas& canvas, const Font& font, const std::string& text, float size, float cx,
                      float cy, const TextStyle& style);
// Left edge of the ink at x, vertically centred on cy.
void DrawTextLeft(Canvas& canvas, const Font& font, const std::string& text, float size, float x, float cy,
                  const TextStyle& style);
// Shrinks the text to fit inside box (no larger than maxSize) and centres it; returns the size used.
float DrawTextFitted(Canvas& canvas, const Font& font, const std::string& text, Rect box, float maxSize,
                     const TextStyle& style);

}  // namespace gen
