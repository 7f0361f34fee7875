// SPDX-License-Identifier: GPL-3.0-or-later
// Where the options screen places its rows: one table for the game, the
// picture tool that draws the rows' labels and Apply to fit these places, the
// mock-ups and the tests. Plain numbers, no dependencies, so tools can use it.
#pragma once

namespace optionslayout {

// Effects volume, music volume, display mode (the colour and motion row and
// the language row sit under it, lined up with it), window mode.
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
    {150, 155, {150, 188, 240}},
    {235, 240, {51, 65, 89}},
};

// The screen's seven places from top to bottom: the four rows, the colour and
// motion row, the language row and the Controls entry, evenly spaced inside
// the menu panel
// (layout units: the panel spans y 195 to 405, its glass 198 to 400). A
// place's y is the top of its label and its arrows (17 high); the value
// pictures and Apply (21 high) start kValueRise higher, so that all share
// one middle line.
constexpr int kPlaces = 7;
constexpr int kFirstPlaceY = 209;
constexpr int kPlacePitch = 24;
constexpr int kValueRise = 2;
constexpr int PlaceY(int place) { return kFirstPlaceY + place * kPlacePitch; }
// The Controls entry's label, at the last place, centred in the panel.
constexpr int kControlsX = 290;
// The line that tells what the chosen row's value does, under the rows.
constexpr int kExplanationY = 378;

// The two rows whose value slides aside for Apply: the value's x and Apply's
// x (layout units), and how far the value slides per width class (pixels):
// far enough for an Apply as large as the values, the slid value still
// inside the panel. The language row slides as the display mode row does.
struct Slide {
  int row, valueX, applyX;
};
constexpr Slide kSlides[2] = {{2, 190, 187}, {3, 275, 272}};
constexpr int kSlideWidths[3] = {58, 72, 92};
constexpr int kApplyHeight = 21;

}  // namespace optionslayout
