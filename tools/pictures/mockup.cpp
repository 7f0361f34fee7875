// SPDX-License-Identifier: GPL-3.0-or-later
// Mock-ups of the play screen and the options screen at each screen width,
// put together from the built pictures at the places the game draws them, so
// the content can be judged as a player meets it. A second play picture
// outlines the rectangles the play screen restores every frame: text that
// crosses an outline would smear in the game.
//   glyphor_mockup <content folder> <output folder>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/image.h"
#include "contentManifest.h"
#include "generator.h"
#include "menu/optionsLayout.h"

namespace {

using namespace gen;

Canvas Load(const std::string& contentDir, int width, const std::string& name, bool& ok) {
  const std::string path = contentDir + "/graphics/" + (width ? std::to_string(width) + "/" : "") + name;
  DecodedImage image;
  std::string error;
  if (!DecodeImageFile(path, image, &error)) {
    std::fprintf(stderr, "glyphor_mockup: %s\n", error.c_str());
    ok = false;
    return Canvas(1, 1);
  }
  Canvas c(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
      c.Set(x, y, Rgba(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f));
    }
  return c;
}

// Copies the source rectangle [sx, sx + w) x [sy, sy + h) blended to (dx, dy).
void Blit(Canvas& to, const Canvas& from, int sx, int sy, int w, int h, int dx, int dy, float opacity = 1) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) to.Put(dx + x, dy + y, from.Get(sx + x, sy + y), opacity);
}

// The game's bitmap text: fixed cells of W x (H + 1), one advance per glyph.
struct BitmapFont {
  Canvas strip;
  int w = 0, h = 0;
  bool alpha = true;
  int Width(const std::string& text) const {
    int width = 0;
    for (char c : text) width += c == '.' && alpha ? w / 2 : w;
    return width;
  }
  void Draw(Canvas& to, const std::string& text, int x, int y, float opacity = 1) const {
    for (char c : text) {
      int cell = -1, advance = w;
      if (alpha && c >= 'a' && c <= 'z') cell = c - 'a';
      if (c >= '0' && c <= '9') cell = alpha ? 26 + c - '0' : c - '0';
      if (alpha && c == '.') cell = 36, advance = w / 2;
      if (cell >= 0) Blit(to, strip, cell * w, 0, advance, h + 1, x, y, opacity);
      x += advance;
    }
  }
  void DrawCentered(Canvas& to, const std::string& text, int left, int right, int y,
                    float opacity = 1) const {
    const int width = Width(text);
    if (width > 0) Draw(to, text, left + (right - width - left) / 2, y, opacity);
  }
};

void Outline(Canvas& c, int x0, int y0, int x1, int y1, Color colour) {
  for (int x = x0; x < x1; ++x) c.Put(x, y0, colour), c.Put(x, y1 - 1, colour);
  for (int y = y0; y < y1; ++y) c.Put(x0, y, colour), c.Put(x1 - 1, y, colour);
}

bool Write(const Canvas& c, const std::string& path) {
  std::string error;
  if (WritePng(c, path, &error, 1)) return true;
  std::fprintf(stderr, "glyphor_mockup: %s\n", error.c_str());
  return false;
}

int T(float v) { return static_cast<int>(v); }
int R(float v) { return static_cast<int>(v + 0.5f); }

bool PlayScreen(const std::string& content, int width, const std::string& out) {
  bool ok = true;
  const float s = static_cast<float>(width) / 640.0f;
  const Canvas level = Load(content, width, "Level1.jpg", ok);
  const Canvas rotate = Load(content, width, "Rotate.png", ok);
  const Canvas quit = Load(content, width, "QuitS.png", ok);
  const Canvas letters = Load(content, width, "Letters.tga", ok);
  BitmapFont alpha{Load(content, width, "Alpha.png", ok)};
  BitmapFont numbers{Load(content, width, "Numbers.png", ok)};
  if (!ok) return false;
  AlphaGlyphSize(width, alpha.w, alpha.h);
  NumbersGlyphSize(width, numbers.w, numbers.h);
  numbers.alpha = false;

  Canvas screen = level;
  // A few landed cubes, seen flat: nine columns across the well, rows from the floor.
  const int tile = LetterTileSize(width);
  const float cell = 370.0f * s / 9.0f;
  const char* rows[] = {"glyphsxbw", "qcrate.on", "..wordy.."};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 9; ++col) {
      const char ch = rows[r][col];
      if (ch == '.') continue;
      const int colour = (col + r) % 3 == 0 ? 0 : (col * 7 + r) % 6;
      const int x = T(135 * s + cell * col + (cell - tile) / 2),
                y = T(464 * s - cell * (r + 1) + (cell - tile) / 2);
      Blit(screen, letters, (ch - 'a') * tile, colour * tile, tile, tile, x, y);
    }
  Blit(screen, rotate, 0, 0, rotate.Width(), rotate.Height(), T(540 * s), T(165 * s));
  Blit(screen, quit, 0, 0, quit.Width(), quit.Height(), T(546 * s), T(427 * s));
  numbers.DrawCentered(screen, "12345", T(535 * s), T(608 * s), T(44 * s));
  numbers.DrawCentered(screen, "1", T(535 * s), T(608 * s), T(116 * s));
  const std::vector<std::string> words = {"cab",       "quiz",      "jumps",    "lexicon",  "glyph", "oxygen",
                                          "wax",       "interface", "vortex",   "mammoth",  "fizz",  "kayak",
                                          "wonderful", "quartz",    "mumbling", "bewitched"};
  const int n = static_cast<int>(words.size());
  const float y0 = 333 * s - static_cast<float>((n - 1) * alpha.h);
  for (int i = 0; i < n; ++i)
    alpha.DrawCentered(screen, words[static_cast<size_t>(i)], T(35 * s), T(100 * s),
                       T(y0 + static_cast<float>(i * alpha.h)), (i + 1) * (0.75f / n) + 0.25f);
  if (!Write(screen, out + "/play-" + std::to_string(width) + ".png")) return false;

  // The restored rectangles of a play frame.
  const Color mark = Rgba(1, 0, 1, 1);
  Outline(screen, R(538 * s), R(44 * s), R(608 * s), R(70 * s), mark);
  Outline(screen, R(538 * s), R(115 * s), R(608 * s), R(140 * s), mark);
  Outline(screen, R(532 * s), R(156 * s), R(612 * s), R(235 * s), mark);
  Outline(screen, R(540 * s), R(422 * s), R(599 * s), R(458 * s), mark);
  Outline(screen, R(16 * s), R(y0 - 5 * s), R(122 * s), R(348 * s), mark);
  return Write(screen, out + "/play-regions-" + std::to_string(width) + ".png");
}

// The options screen with the display-mode row selected, another mode chosen
// and its value slid aside so that Apply shows.
bool OptionsScreen(const std::string& content, int width, const std::string& out) {
  using optionslayout::PlaceY;
  bool ok = true;
  const float s = static_cast<float>(width) / 640.0f;
  const int r = width == 800 ? 1 : width == 1024 ? 2 : 0;
  // The rows' pixel offsets; the colour and motion row and the language row
  // use the resolution row's.
  int offsets[optionslayout::kRows][3];
  for (int row = 0; row < optionslayout::kRows; ++row)
    for (int c = 0; c < 3; ++c) offsets[row][c] = optionslayout::kRowPlaces[row].offsets[c];
  const int* slide = optionslayout::kSlideWidths;
  Canvas screen = Load(content, width, "Screen.jpg", ok);
  const Canvas window = Load(content, width, "Window.png", ok);
  const Canvas arrow = Load(content, width, "Arrow.png", ok);
  if (!ok) return false;
  Blit(screen, window, 0, 0, window.Width(), window.Height(), T(91 * s), T(195 * s));
  auto draw = [&](const std::string& name, int x, int y) {
    const Canvas p = Load(content, width, name + ".png", ok);
    Blit(screen, p, 0, 0, p.Width(), p.Height(), x, y);
  };
  const int selected = 2;
  // Per place: label, its x, the row whose offsets and arrows it uses.
  constexpr int kRowPlaces = optionslayout::kPlaces - 1;  // the last is the Controls entry
  const char* labels[kRowPlaces] = {"FXVol", "MVol", "Res", "Mode", "Look", "Lang"};
  const int labelX[kRowPlaces] = {213, 203, 150, 235, 150, 150}, rowOf[kRowPlaces] = {0, 1, 2, 3, 2, 2};
  const int leftX[4] = {218, 208, 155, 240}, rightX[4] = {233, 223, 170, 255};
  auto valueY = [&](int place) { return T((PlaceY(place) - optionslayout::kValueRise) * s); };
  for (int place = 0; place < kRowPlaces; ++place) {
    const int row = rowOf[place];
    const float off = static_cast<float>(offsets[row][r]);
    const bool chosen = place == selected;
    draw(std::string(labels[place]) + (chosen ? "A" : "S"), T(labelX[place] * s), T(PlaceY(place) * s));
    draw(std::string("ArrowR") + (chosen ? "A" : "S"), T(rightX[row] * s + off), T(PlaceY(place) * s));
    draw("ArrowLS", T(leftX[row] * s + off), T(PlaceY(place) * s));
  }
  draw("ControlsS", T(optionslayout::kControlsX * s), T(PlaceY(kRowPlaces) * s));
  const float resBase = 190 * s + static_cast<float>(offsets[2][r]);
  draw("ApplyS", T(187 * s + static_cast<float>(offsets[2][r])), valueY(2));
  draw("DoneS", T(546 * s), T(427 * s));
  draw("7S", T(253 * s + static_cast<float>(offsets[0][r])), valueY(0));
  draw("10S", T(243 * s + static_cast<float>(offsets[1][r])), valueY(1));
  const float slid = static_cast<float>(slide[r]) * (1.0f + std::sin(12.0f * 0.25f - 1.5f)) / 2.0f;
  draw("1024-32A", T(resBase + slid), valueY(2));
  draw("FullS", T(275 * s + static_cast<float>(offsets[3][r])), valueY(3));
  draw("LookSafeS", T(190 * s + static_cast<float>(offsets[2][r])), valueY(4));
  draw("Lang-ptS", T(190 * s + static_cast<float>(offsets[2][r])), valueY(5));
  // The arrow at the selected row, swayed to its right-most place.
  Blit(screen, arrow, 0, 0, T(39 * s), T(31 * s), T(s * (3 + labelX[selected] - 36)),
       T(s * (PlaceY(selected) - 2)));
  return ok && Write(screen, out + "/options-" + std::to_string(width) + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <content folder> <output folder>\n", argv[0]);
    return 2;
  }
  for (int width : kScreenWidths)
    if (!PlayScreen(argv[1], width, argv[2]) || !OptionsScreen(argv[1], width, argv[2])) return 1;
  return 0;
}
