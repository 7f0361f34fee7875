// SPDX-License-Identifier: GPL-3.0-or-later
// Every content file the game reads, with the size rules it must meet. The
// generators take their picture sizes from here and a test checks the built
// content/ folder against it, so this table is the one place to change them.
#pragma once

#include <string>
#include <vector>

enum class ContentKind { Png, Jpg, Tga, Ogg, Avi, Bin, Ini, Glyphs };

struct ContentFile {
  std::string path;  // relative to content/, '/' separated
  ContentKind kind;
  int width = 0;  // pictures: exact pixel size
  int height = 0;
  double minSeconds = 0;  // sounds: length bounds
  double maxSeconds = 0;
  bool loops = false;  // sounds meant to loop seamlessly
};

// The three picture folders.
constexpr int kScreenWidths[3] = {640, 800, 1024};
int ScreenHeightFor(int width);
// A layout value (designed for 640 x 480) in pixels at this width: truncated.
int LayoutToPixels(int value, int width);

// Picture sizes that depend on the width (letter tile, glyph cells).
int LetterTileSize(int width);                     // 40, 50, 64
void AlphaGlyphSize(int width, int& w, int& h);    // 12x13, 15x17, 18x21
void NumbersGlyphSize(int width, int& w, int& h);  // 15x27, 17x31, 22x39
// The two text fonts, proportional: every printable ASCII character (' '..'~'),
// each at the left of a cell w x h (h is the line height), with a glyph table
// beside the picture (Text.fnt, Heading.fnt).
void TextGlyphSize(int width, int& w, int& h);     // 16x13, 20x16, 25x20
void HeadingGlyphSize(int width, int& w, int& h);  // 26x20, 32x25, 40x32
// ' '..'~', the Latin-1 letters and ¡ª«°º»¿, in rows of kTextGlyphColumns
// cells (so that the widest picture stays a small texture).
constexpr int kTextGlyphCount = 95 + 7 + 64;
constexpr int kTextGlyphColumns = 48;
constexpr int kTextGlyphRows = (kTextGlyphCount + kTextGlyphColumns - 1) / kTextGlyphColumns;

// The languages the game offers, by their ISO 639-1 codes, English first.
constexpr const char* kLanguageCodes[] = {"en", "fr", "de", "es", "it", "nl", "pt"};

// Whether a picture of graphics/<width>/ (its file name without extension)
// carries words: each language but English then has its own copy in
// graphics/<width>/<code>/, which the game reads in place of the English one.
bool PictureCarriesWords(const std::string& name);

// Layout-unit pictures: name (without extension) and size in layout units.
// A few pictures must fit a room that does not grow with the layout scale
// (the options labels, placed before arrows at fixed pixel offsets): they
// give their pixel width for 640, 800 and 1024 instead.
struct LayoutPicture {
  const char* name;
  int width;
  int height;
  int pixelWidths[3] = {0, 0, 0};
};
const std::vector<LayoutPicture>& LayoutPictures();                 // every png drawn at a layout size
int PictureWidthAt(const LayoutPicture& picture, int screenWidth);  // in pixels

std::vector<ContentFile> ContentManifest();
const ContentFile* FindContent(const std::string& path);
