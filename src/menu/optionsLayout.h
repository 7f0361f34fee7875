// SPDX-License-Identifier: GPL-3.0-or-later
// Where the options screen places its rows: one table for the game, the
// picture tool that draws the rows' labels and Apply to fit these places, the
// mock-ups and the tests. Plain numbers, no dependencies, so tools can use it.
#pragma once

namespace optionslayout {

// Effects volume, music volume, display mode (the colour and motion row sits
// under it, lined up with it), window mode.
constexpr int kRows = 4;

// Per row, in layout units of the 640 x 480 screen: the label's x and the
// left arrow's x, and the pixel offset of the row's arrows and value after the
// scaled label at each width class (640, 800, 1024): the label pictures differ
// in width per class.
struct Row {
  int labelX, leftArrowX;
  int offsets[3];
};
constexpr Row kRowPlaces[kRows] = {
    {213, 218, {163, 196, 241}},
    {203, 208, {190, 228, 280}},
    {150, 155, {167, 201, 254}},
    {235, 240, {51, 65, 89}},
};

// The two rows whose value slides aside for Apply: the value's x and Apply's
// x (layout units), and how far the value slides per width class (pixels).
struct Slide {
  int row, valueX, applyX;
};
constexpr Slide kSlides[2] = {{2, 190, 187}, {3, 275, 272}};
constexpr int kSlideWidths[3] = {37, 45, 50};

}  // namespace optionslayout
