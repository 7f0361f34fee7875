// SPDX-License-Identifier: GPL-3.0-or-later
// Where the options screen places its pictures, in pixels at each screen
// width: a label, then the left and right arrows and the value picture at a
// fixed pixel offset after the scaled label position. The label pictures and
// the Apply button are drawn to fit these places.
#pragma once

#include "menu/optionsLayout.h"

namespace pictures {

constexpr int kOptionRows = optionslayout::kRows;

// "FXVol", "MVol", "Res" (and "Look" and "Lang" below it), "Mode"; -1 for others.
int OptionRowOf(const char* labelName);

struct OptionRowPlaces {
  int labelX;       // left edge of the label picture
  int pictureRoom;  // pixels from labelX to the left arrow button
  int leftArrowX;
};
OptionRowPlaces OptionRowAt(int row, int screenWidth);

// Pixels kept clear between the end of every label's text and its row's left
// arrow button, the same on every row.
int LabelGapAt(int screenWidth);

// Width the Apply button may use: from its place to the left edge of the
// value picture once that has slid aside, on the tighter of the two rows.
int ApplyRoomAt(int screenWidth);

}  // namespace pictures
