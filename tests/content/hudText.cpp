// SPDX-License-Identifier: GPL-3.0-or-later
// The Alpha and Numbers font pictures against the play screen that draws
// them. Every frame the play screen restores a few rectangles of the level
// picture and draws the score, the level number and the found words over
// them; ink that falls outside those rectangles is never erased and smears
// as the text changes. The glyph cells are fixed (W x (H + 1) pixels), so
// the clear columns and rows inside the cells decide whether text fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/image.h"
#include "contentManifest.h"

namespace {

std::string GraphicsPath(int width, const std::string& name) {
  const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/content/graphics/" + std::to_string(width) + "/" + name;
}

// Ink box of one cell of a font strip: columns and rows holding any
// non-transparent pixel, inclusive; empty when right < left.
struct Ink {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
  void Add(const Ink& o) {
    left = std::min(left, o.left), top = std::min(top, o.top);
    right = std::max(right, o.right), bottom = std::max(bottom, o.bottom);
  }
};

Ink CellInk(const DecodedImage& strip, int cellLeft, int cellWidth) {
  Ink ink;
  for (int y = 0; y < strip.height; ++y)
    for (int x = 0; x < cellWidth; ++x)
      if (strip.rgba[(static_cast<std::size_t>(y) * strip.width + cellLeft + x) * 4 + 3] > 0) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// A rectangle the play screen restores: [x0, x1) x [y0, y1), each corner
// the whole part of (value x scale + 0.5).
struct Restored {
  int x0, y0, x1, y1;
};
int Round(float v) { return static_cast<int>(v + 0.5f); }

// Where DrawTextCentered puts text of `width` pixels between left and right.
int CentredX(int left, int right, int width) { return left + (right - width - left) / 2; }

class HudText : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string error;
    if (!DecodeImageFile(GraphicsPath(GetParam(), "Alpha.png"), alpha, &error) ||
        !DecodeImageFile(GraphicsPath(GetParam(), "Numbers.png"), numbers, &error))
      GTEST_SKIP() << "font pictures not built: " << error;
    AlphaGlyphSize(GetParam(), alphaW, alphaH);
    NumbersGlyphSize(GetParam(), numbersW, numbersH);
    scale = static_cast<float>(GetParam()) / 640.0f;
  }
  // Union of the ink of the given cells: what any glyph of them may cover.
  Ink AnyOf(const DecodedImage& strip, int cellWidth, int firstCell, int cells) const {
    Ink all;
    for (int k = firstCell; k < firstCell + cells; ++k) all.Add(CellInk(strip, k * cellWidth, cellWidth));
    return all;
  }
  void ExpectInside(const char* what, int x, int y, int count, int cellWidth, const Ink& glyph,
                    const Restored& r) const {
    const int inkLeft = x + glyph.left, inkRight = x + (count - 1) * cellWidth + glyph.right;
    const int inkTop = y + glyph.top, inkBottom = y + glyph.bottom;
    EXPECT_GE(inkLeft, r.x0) << what << ": ink starts left of the restored area";
    EXPECT_LT(inkRight, r.x1) << what << ": ink ends right of the restored area";
    EXPECT_GE(inkTop, r.y0) << what << ": ink starts above the restored area";
    EXPECT_LT(inkBottom, r.y1) << what << ": ink ends below the restored area";
  }

  DecodedImage alpha, numbers;
  int alphaW = 0, alphaH = 0, numbersW = 0, numbersH = 0;
  float scale = 1;
};

TEST_P(HudText, AlphaLettersAndDigitsKeepThreeClearColumnsAtEachSide) {
  for (int k = 0; k < 36; ++k) {
    const Ink ink = CellInk(alpha, k * alphaW, alphaW);
    const char c = static_cast<char>(k < 26 ? 'a' + k : '0' + k - 26);
    ASSERT_FALSE(ink.Empty()) << "'" << c << "' draws nothing";
    EXPECT_GE(ink.left, 3) << "'" << c << "' reaches into the left margin of its cell";
    EXPECT_LE(ink.right, alphaW - 4) << "'" << c << "' reaches into the right margin of its cell";
  }
  // The full stop has half a cell; it must still leave its neighbours room.
  const Ink dot = CellInk(alpha, 36 * alphaW, alphaW / 2);
  ASSERT_FALSE(dot.Empty());
  EXPECT_GE(dot.left, 1);
  EXPECT_LE(dot.right, alphaW / 2 - 2);
}

TEST_P(HudText, NumbersDigitsLeaveClearSidesAndAnEmptyBottomRow) {
  for (int k = 0; k < 10; ++k) {
    const Ink ink = CellInk(numbers, k * numbersW, numbersW);
    ASSERT_FALSE(ink.Empty()) << "digit " << k << " draws nothing";
    EXPECT_GE(ink.left, 1) << "digit " << k;
    EXPECT_LE(ink.right, numbersW - 2) << "digit " << k;
    EXPECT_LT(ink.bottom, numbersH) << "digit " << k << " must leave row H empty";
  }
}

// The found words are centred between x 35 and 100 (layout units) with the
// newest at y 333 and older ones a line higher each; the list restores
// (16, y0 - 5) to (122, 348) before drawing. The longest word has 9 letters.
TEST_P(HudText, NineLetterWordsStayInsideTheRestoredWordList) {
  const Ink anyLetter = AnyOf(alpha, alphaW, 0, 26);
  const int nine = 9 * alphaW;
  const int x = CentredX(static_cast<int>(35 * scale), static_cast<int>(100 * scale), nine);
  for (int n : {1, 2, 16}) {
    const float y0 = 333 * scale - static_cast<float>((n - 1) * alphaH);
    const Restored r{Round(16 * scale), Round(y0 - 5 * scale), Round(122 * scale), Round(348 * scale)};
    for (int i : {0, n - 1}) {
      const int y = static_cast<int>(y0 + static_cast<float>(i * alphaH));
      ExpectInside(("word " + std::to_string(i) + " of " + std::to_string(n)).c_str(), x, y, 9, alphaW,
                   anyLetter, r);
    }
  }
}

// The score is centred between x 535 and 608 at y 44, the level number at
// y 116; their strips (538, 44)-(608, 70) and (538, 115)-(608, 140) are
// restored every frame.
TEST_P(HudText, FiveDigitScoreAndLevelNumberStayInsideTheirRestoredStrips) {
  const Ink anyDigit = AnyOf(numbers, numbersW, 0, 10);
  const int left = static_cast<int>(535 * scale), right = static_cast<int>(608 * scale);
  const Restored score{Round(538 * scale), Round(44 * scale), Round(608 * scale), Round(70 * scale)};
  for (int digits = 1; digits <= 5; ++digits) {
    const int x = CentredX(left, right, digits * numbersW);
    ExpectInside(("score of " + std::to_string(digits) + " digits").c_str(), x, static_cast<int>(44 * scale),
                 digits, numbersW, anyDigit, score);
  }
  const Restored level{Round(538 * scale), Round(115 * scale), Round(608 * scale), Round(140 * scale)};
  ExpectInside("level number", CentredX(left, right, numbersW), static_cast<int>(116 * scale), 1, numbersW,
               anyDigit, level);
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWidth, HudText, ::testing::ValuesIn(kScreenWidths));

}  // namespace
