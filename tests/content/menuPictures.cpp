// SPDX-License-Identifier: GPL-3.0-or-later
// Menu pictures measured at the places the options screen draws them. Each
// row of the options screen is a label, then a left and a right arrow and a
// value picture at a fixed pixel offset per screen width; the display-mode
// and window-mode values slide right to make room for an Apply button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/image.h"
#include "contentManifest.h"
#include "menu/optionsLayout.h"

namespace {

std::string PicturePath(int width, const std::string& name) {
  const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/content/graphics/" + (width ? std::to_string(width) + "/" : "") +
         name + ".png";
}

// Columns holding pixels of at least minAlpha, inclusive; right < left when none.
struct Columns {
  int left = 1 << 20, right = -1;
};

Columns InkColumns(const DecodedImage& p, int minAlpha) {
  Columns c;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3] >= minAlpha)
        c.left = std::min(c.left, x), c.right = std::max(c.right, x);
  return c;
}

int WidthClass(int width) { return width == 800 ? 1 : width == 1024 ? 2 : 0; }

// Per row: the label picture, its x and the left arrow's x in layout units,
// and the pixel offset of the row's buttons at 640, 800 and 1024: the game's
// own table. The colour and motion row and the language row are lined up
// with the resolution row.
struct Row : optionslayout::Row {
  const char* label;
};
const Row kRows[optionslayout::kRows + 2] = {
    {optionslayout::kRowPlaces[0], "FXVol"}, {optionslayout::kRowPlaces[1], "MVol"},
    {optionslayout::kRowPlaces[2], "Res"},   {optionslayout::kRowPlaces[3], "Mode"},
    {optionslayout::kRowPlaces[2], "Look"},  {optionslayout::kRowPlaces[2], "Lang"},
};

class OptionsPictures : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!Load("ArrowLS", probe)) GTEST_SKIP() << "menu pictures not built";
    scale = static_cast<float>(GetParam()) / 640.0f;
  }
  bool Load(const std::string& name, DecodedImage& image) const {
    return DecodeImageFile(PicturePath(GetParam(), name), image);
  }
  DecodedImage Picture(const std::string& name) const {
    DecodedImage image;
    EXPECT_TRUE(Load(name, image)) << name << " missing";
    return image;
  }
  int X(int layout, int offset) const {
    return static_cast<int>(static_cast<float>(layout) * scale + offset);
  }

  DecodedImage probe;
  float scale = 1;
};

TEST_P(OptionsPictures, LabelsFitTheRoomTheirArrowOffsetsLeave) {
  for (const Row& row : kRows)
    for (const char* suffix : {"S", "A"}) {
      const DecodedImage label = Picture(std::string(row.label) + suffix);
      EXPECT_LE(label.width, row.offsets[WidthClass(GetParam())]) << row.label << suffix;
    }
}

// The visible text of every label ends the same distance before its row's
// left arrow, so the rows line up as one column of labels and arrows.
TEST_P(OptionsPictures, LabelTextEndsTheSameGapBeforeEveryRowsArrows) {
  const Columns arrow = InkColumns(Picture("ArrowLS"), 64);
  std::vector<int> gaps;
  for (const Row& row : kRows) {
    const Columns text = InkColumns(Picture(std::string(row.label) + "S"), 64);
    const int offset = row.offsets[WidthClass(GetParam())];
    const int gap = X(row.leftArrowX, offset) + arrow.left - (X(row.labelX, 0) + text.right);
    EXPECT_GT(gap, 1) << row.label << " runs into its arrow";
    gaps.push_back(gap);
  }
  const auto [least, most] = std::minmax_element(gaps.begin(), gaps.end());
  EXPECT_LE(*most - *least, 1) << "gaps before the arrows range from " << *least << " to " << *most
                               << " pixels";
}

TEST_P(OptionsPictures, DisplayModeNamesShareOneWidth) {
  const char* names[6] = {"640-16", "800-16", "1024-16", "640-32", "800-32", "1024-32"};
  const int width = Picture("640-16S").width;
  for (const char* name : names)
    for (const char* suffix : {"S", "A"})
      EXPECT_EQ(Picture(std::string(name) + suffix).width, width) << name << suffix;
}

// Apply shows where the value picture was once that has slid right by 37,
// 45 or 50 pixels (its place after the 0.25 s slide); neither picture may
// cover the other.
TEST_P(OptionsPictures, SlidValueLeavesTheApplyButtonClear) {
  struct Slide {
    int row, applyX, valueX;
    std::vector<std::string> values;
  };
  const std::vector<Slide> slides = {
      {2, 187, 190, {"640-16", "800-16", "1024-16", "640-32", "800-32", "1024-32"}},
      {3, 272, 275, {"Full", "Win"}},
  };
  const int r = WidthClass(GetParam());
  const float slide = static_cast<float>(optionslayout::kSlideWidths[r]) *
                      (1.0f + std::sin(12.0f * 0.25f - 1.5f)) / 2.0f;
  for (const Slide& s : slides) {
    const int offset = kRows[s.row].offsets[r];
    const int applyX = X(s.applyX, offset);
    const int valueX =
        static_cast<int>(static_cast<float>(s.valueX) * scale + static_cast<float>(offset) + slide);
    for (const char* applySuffix : {"S", "A"}) {
      const int applyEnd = applyX + InkColumns(Picture(std::string("Apply") + applySuffix), 1).right;
      for (const std::string& value : s.values)
        for (const char* suffix : {"S", "A"}) {
          const int valueStart = valueX + InkColumns(Picture(value + suffix), 1).left;
          EXPECT_LT(applyEnd, valueStart) << "Apply" << applySuffix << " under " << value << suffix;
        }
    }
  }
}

// How much a button's highlighted picture differs from its normal one: the
// mean colour change over the pixels either of them covers, both laid over
// the dark blue of the menu panel.
double HighlightChange(const DecodedImage& normal, const DecodedImage& active) {
  const double panel[3] = {28, 52, 112};
  double sum = 0;
  int count = 0;
  for (int y = 0; y < std::min(normal.height, active.height); ++y)
    for (int x = 0; x < std::min(normal.width, active.width); ++x) {
      const std::uint8_t* n = &normal.rgba[(static_cast<std::size_t>(y) * normal.width + x) * 4];
      const std::uint8_t* a = &active.rgba[(static_cast<std::size_t>(y) * active.width + x) * 4];
      if (n[3] == 0 && a[3] == 0) continue;
      for (int k = 0; k < 3; ++k) {
        const double over = panel[k] + (n[k] - panel[k]) * n[3] / 255.0;
        const double lit = panel[k] + (a[k] - panel[k]) * a[3] / 255.0;
        sum += std::fabs(lit - over) / 3;
      }
      ++count;
    }
  return count ? sum / count : 0;
}

TEST_P(OptionsPictures, SmallArrowsHighlightAsPlainlyAsTheOtherButtons) {
  const char* others[] = {"Help", "About", "Options", "NewGame", "Resume", "FXVol", "MVol",
                          "Res",  "Mode",  "Apply",   "Quit",    "Done",   "7",     "Full"};
  double weakestOther = 1e9;
  std::string weakestName;
  for (const char* name : others) {
    const double change = HighlightChange(Picture(std::string(name) + "S"), Picture(std::string(name) + "A"));
    if (change < weakestOther) weakestOther = change, weakestName = name;
  }
  for (const char* arrow : {"ArrowL", "ArrowR"}) {
    const double change =
        HighlightChange(Picture(std::string(arrow) + "S"), Picture(std::string(arrow) + "A"));
    EXPECT_GE(change, weakestOther) << arrow << " changes less than " << weakestName;
  }
}

// Soft edges (glow, shadow, rim) must end inside a picture: one that reaches
// the edge shows a cut line where the game draws it.
TEST_P(OptionsPictures, MenuArrowStaysInsideItsPicture) {
  const DecodedImage arrow = Picture("Arrow");
  for (int y = 0; y < arrow.height; ++y)
    for (int x = 0; x < arrow.width; ++x) {
      if (x != 0 && y != 0 && x != arrow.width - 1 && y != arrow.height - 1) continue;
      ASSERT_EQ(arrow.rgba[(static_cast<std::size_t>(y) * arrow.width + x) * 4 + 3], 0)
          << "the arrow touches the edge of its picture at (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWidth, OptionsPictures, ::testing::ValuesIn(kScreenWidths));

// The loading picture is drawn on a black screen: outside its rounded frame
// it must be transparent black, not the square corners of a backdrop.
TEST(LoadPicture, CornersOutsideTheRoundedFrameAreTransparentBlack) {
  DecodedImage load;
  if (!DecodeImageFile(PicturePath(0, "Load"), load)) GTEST_SKIP() << "Load.png not built";
  for (int corner = 0; corner < 4; ++corner)
    for (int d = 0; d < 3; ++d) {
      const int x = corner % 2 ? load.width - 1 - d : d, y = corner / 2 ? load.height - 1 - d : d;
      const std::uint8_t* p = &load.rgba[(static_cast<std::size_t>(y) * load.width + x) * 4];
      EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0) << "pixel (" << x << ", " << y << ")";
    }
}

}  // namespace
