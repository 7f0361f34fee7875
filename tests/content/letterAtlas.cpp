// SPDX-License-Identifier: GPL-3.0-or-later
// The letter atlas as the game's TGA reader takes it: the 12-byte header
// template, 24-bit pixels, 28 x 6 tiles, rows delivered in file order. The
// board puts a tile's first delivered row at the top of a cube face, so the
// file must hold the letters top row first or they show upside down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contentManifest.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Atlas {
  int width = 0;
  int height = 0;
  Bytes pixels;  // blue, green, red; rows in file order
};

// The reader's rules: the fixed 12-byte header, non-zero sizes, 24 or 32
// bits, and all pixel bytes present.
bool ReadLikeTheGame(const Bytes& file, Atlas& atlas, int& bits) {
  static const std::uint8_t kTemplate[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (file.size() < 18 || std::memcmp(file.data(), kTemplate, 12) != 0) return false;
  atlas.width = file[12] | file[13] << 8;
  atlas.height = file[14] | file[15] << 8;
  bits = file[16];
  if (atlas.width == 0 || atlas.height == 0 || (bits != 24 && bits != 32)) return false;
  const std::size_t size = static_cast<std::size_t>(atlas.width) * atlas.height * (bits / 8);
  if (file.size() - 18 < size) return false;
  atlas.pixels.assign(file.begin() + 18, file.begin() + 18 + static_cast<std::ptrdiff_t>(size));
  return true;
}

// WCAG relative luminance of an sRGB colour given as 0..1 channels.
double Luminance(const double rgb[3]) {
  double linear[3];
  for (int k = 0; k < 3; ++k)
    linear[k] = rgb[k] <= 0.04045 ? rgb[k] / 12.92 : std::pow((rgb[k] + 0.055) / 1.055, 2.4);
  return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double ContrastRatio(const double a[3], const double b[3]) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Mean colours of a letter tile: the face from four patches just inside the
// rim (letters keep clear of the corners), the letter from the pixels that
// stand out most from that face, on whichever side (lighter or darker) the
// strongest of them lies. Antialiased edges and any rim of the other side
// fall out.
struct TileColours {
  double face[3] = {0, 0, 0};
  double letter[3] = {0, 0, 0};
  std::vector<bool> ink;  // tile x tile, true on the letter's pixels
  int InkIn(int tile, int left, int top, int w, int h) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += ink[static_cast<std::size_t>(y) * tile + x];
    return n;
  }
};

TileColours MeasureTile(const Atlas& a, int left, int top, int tile) {
  auto rgb = [&](int x, int y, double out[3]) {
    const std::uint8_t* p = &a.pixels[(static_cast<std::size_t>(top + y) * a.width + left + x) * 3];
    out[0] = p[2] / 255.0;
    out[1] = p[1] / 255.0;
    out[2] = p[0] / 255.0;
  };
  TileColours c;
  const int inset = std::max(3, tile / 12), patch = tile / 8;
  int count = 0;
  for (int corner = 0; corner < 4; ++corner) {
    const int x0 = corner % 2 ? tile - inset - patch : inset, y0 = corner / 2 ? tile - inset - patch : inset;
    for (int y = y0; y < y0 + patch; ++y)
      for (int x = x0; x < x0 + patch; ++x) {
        double p[3];
        rgb(x, y, p);
        for (int k = 0; k < 3; ++k) c.face[k] += p[k];
        ++count;
      }
  }
  for (double& v : c.face) v /= count;
  const double faceL = Luminance(c.face);
  double strongest = 0;
  for (int y = inset; y < tile - inset; ++y)
    for (int x = inset; x < tile - inset; ++x) {
      double p[3];
      rgb(x, y, p);
      const double d = Luminance(p) - faceL;
      if (std::fabs(d) > std::fabs(strongest)) strongest = d;
    }
  count = 0;
  c.ink.assign(static_cast<std::size_t>(tile) * tile, false);
  for (int y = inset; y < tile - inset; ++y)
    for (int x = inset; x < tile - inset; ++x) {
      double p[3];
      rgb(x, y, p);
      if ((Luminance(p) - faceL) / strongest < 0.5) continue;
      c.ink[static_cast<std::size_t>(y) * tile + x] = true;
      for (int k = 0; k < 3; ++k) c.letter[k] += p[k];
      ++count;
    }
  for (double& v : c.letter) v /= std::max(count, 1);
  return c;
}

class LetterAtlas : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/content/graphics/" +
                             std::to_string(GetParam()) + "/Letters.tga";
    std::ifstream in(path, std::ios::binary);
    if (!in) GTEST_SKIP() << path << " has not been built";
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int bits = 0;
    ASSERT_TRUE(ReadLikeTheGame(file, atlas, bits)) << path << " is refused by the game's reader";
    ASSERT_EQ(bits, 24);
    tile = LetterTileSize(GetParam());
  }
  int TileLeft(int letter) const { return (letter % 28) * tile; }
  int TileTop(int colour) const { return colour * tile; }
  TileColours Measure(char letter, int colour) const {
    return MeasureTile(atlas, TileLeft(letter - 'a'), TileTop(colour), tile);
  }

  Atlas atlas;
  int tile = 0;
};

TEST_P(LetterAtlas, Holds28By6TilesOfTheScreenWidthsSize) {
  EXPECT_EQ(atlas.width, 28 * tile);
  EXPECT_EQ(atlas.height, 6 * tile);
}

TEST_P(LetterAtlas, LettersAreUprightAndUnmirroredInFileRowOrder) {
  const int half = tile / 2;
  for (int colour : {0, 5}) {
    const TileColours t = Measure('t', colour), l = Measure('l', colour);
    EXPECT_GT(2 * t.InkIn(tile, 0, 0, tile, half), 3 * t.InkIn(tile, 0, half, tile, half))
        << "'T' of colour " << colour << " must carry its bar in the first file rows";
    EXPECT_GT(l.InkIn(tile, 0, half, tile, half), l.InkIn(tile, 0, 0, tile, half))
        << "'L' of colour " << colour << " must carry its foot in the last file rows";
    EXPECT_GT(l.InkIn(tile, 0, 0, half, tile), 2 * l.InkIn(tile, half, 0, half, tile))
        << "'L' of colour " << colour << " must stand on the left";
  }
}

TEST_P(LetterAtlas, RowsFollowTheLevelColoursInBlueGreenRedBytes) {
  // Average of tile 26 (the plain level-colour face) of the first and last row.
  auto average = [&](int colour, int channel) {
    long sum = 0;
    for (int y = 0; y < tile; ++y)
      for (int x = 0; x < tile; ++x)
        sum +=
            atlas
                .pixels[(static_cast<std::size_t>(TileTop(colour) + y) * atlas.width + TileLeft(26) + x) * 3 +
                        channel];
    return sum / (tile * tile);
  };
  const int kBlue = 0, kGreen = 1, kRed = 2;
  EXPECT_GT(average(0, kBlue), average(0, kRed) + 40) << "row 0 is teal";
  EXPECT_GT(average(0, kGreen), average(0, kRed) + 40) << "row 0 is teal";
  EXPECT_GT(average(5, kRed), average(5, kGreen) + 40) << "row 5 is red";
  EXPECT_GT(average(5, kRed), average(5, kBlue) + 40) << "row 5 is red";
}

// Every letter must read on every level colour: a contrast of 4.5:1 between
// the mean letter and face colours, and still 3:1 when the board's light
// leaves the face at 60 % (a cube turned almost edge-on to the light).
TEST_P(LetterAtlas, LettersStandOutFromTheirFaceInFullAndDimLight) {
  for (int colour = 0; colour < 6; ++colour) {
    double weakest = 1e9, weakestDim = 1e9;
    char weakestLetter = '?';
    for (int letter = 0; letter < 26; ++letter) {
      const TileColours c = Measure(static_cast<char>('a' + letter), colour);
      double dimFace[3], dimLetter[3];
      for (int k = 0; k < 3; ++k) {
        dimFace[k] = c.face[k] * 0.6;
        dimLetter[k] = c.letter[k] * 0.6;
      }
      const double full = ContrastRatio(c.face, c.letter), dim = ContrastRatio(dimFace, dimLetter);
      if (full < weakest) weakestLetter = static_cast<char>('a' + letter);
      weakest = std::min(weakest, full);
      weakestDim = std::min(weakestDim, dim);
    }
    EXPECT_GE(weakest, 4.5) << "colour " << colour << ", letter " << weakestLetter;
    EXPECT_GE(weakestDim, 3.0) << "colour " << colour << " in dim light";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWidth, LetterAtlas, ::testing::ValuesIn(kScreenWidths));

}  // namespace
