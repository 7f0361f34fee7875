// SPDX-License-Identifier: GPL-3.0-or-later
#include "optionsLayout.h"

#include <cmath>
#include <cstring>

#include "menu/optionsLayout.h"

namespace pictures {

namespace {

// Works out, in whole pixels, where the option labels and left arrows fall at a screen width, and
// how much room that leaves for label pictures and the Apply button. Table positions are
// multiplied by width / 640, while row offsets and slide widths are already pixels, picked by
// width class and added unscaled. A label name is first turned into a row, which then selects the
// places.
int WidthClass(int screenWidth) { return screenWidth == 800 ? 1 : screenWidth == 1024 ? 2 : 0; }
float Scale(int screenWidth) { return static_cast<float>(screenWidth) / 640.0f; }

// The game's table; the slide ends at x(0.25) = trunc(base + W (1 + sin 1.5) / 2).
using optionslayout::kSlides;
using optionslayout::kSlideWidths;
using RowTable = optionslayout::Row;
constexpr const RowTable* kRows = optionslayout::kRowPlaces;

}  // namespace

int OptionRowOf(const char* labelName) {
  // The colour and motion row and the language row are placed exactly as the
  // resolution row above them.
  if (std::strcmp(labelName, "Look") == 0 || std::strcmp(labelName, "Lang") == 0) return 2;
  const char* names[kOptionRows] = {"FXVol", "MVol", "Res", "Mode"};
  for (int row = 0; row < kOptionRows; ++row)
    if (std::strcmp(labelName, names[row]) == 0) return row;
  return -1;
}

// The row indexes the table unchecked, so a -1 from OptionRowOf must be filtered out first.
OptionRowPlaces OptionRowAt(int row, int screenWidth) {
  const RowTable& r = kRows[row];
  const float s = Scale(screenWidth);
  const float offset = static_cast<float>(r.offsets[WidthClass(screenWidth)]);
  OptionRowPlaces places;
  places.labelX = static_cast<int>(static_cast<float>(r.labelX) * s);
  places.leftArrowX = static_cast<int>(static_cast<float>(r.leftArrowX) * s + offset);
  places.pictureRoom = places.leftArrowX - places.labelX;
  return places;
}

// Rounds to nearest: 8 at 640, 10 at 800, and 12.8 becomes 13 at 1024.
int LabelGapAt(int screenWidth) { return static_cast<int>(std::lround(8.0f * Scale(screenWidth))); }

int ApplyRoomAt(int screenWidth) {
  const float s = Scale(screenWidth);
  const int r = WidthClass(screenWidth);
  const float slide = static_cast<float>(kSlideWidths[r]) * (1.0f + std::sin(12.0f * 0.25f - 1.5f)) / 2.0f;
  int room = 1 << 20;
  for (const optionslayout::Slide& t : kSlides) {
    const float offset = static_cast<float>(kRows[t.row].offsets[r]);
    // Both edges are cut to whole pixels before subtracting, so the room matches the drawn places.
    const int valueX = static_cast<int>(static_cast<float>(t.valueX) * s + offset + slide);
    const int applyX = static_cast<int>(static_cast<float>(t.applyX) * s + offset);
    if (valueX - applyX < room) room = valueX - applyX;
  }
  return room;
}

}  // namespace pictures
