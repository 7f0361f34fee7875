// SPDX-License-Identifier: GPL-3.0-or-later
// The six level colours of the letter cubes, level pictures and banners, in
// the standard palette and in the colour-blind-safe one, and the ink the
// letters get on a face of each colour.
#pragma once

#include "canvas.h"

namespace gen {

enum class Palette { Standard, Safe };

constexpr int kLevelColourCount = 6;

Color LevelColour(int colour, Palette palette);  // colour 0..5, clamped

// Relative luminance of an sRGB colour (0 black .. 1 white), as contrast ratios use.
float RelativeLuminance(Color c);
// (lighter + 0.05) / (darker + 0.05).
float ContrastRatio(Color a, Color b);

// Light faces carry dark letters, dark faces light ones.
bool IsLightFace(Color face);
Color LetterInk(Color face);
// The lightest and darkest shade of a face's gradient (top and bottom).
Color FaceTop(Color face);
Color FaceBottom(Color face);

}  // namespace gen
