// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelPalette.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

const Color kStandard[kLevelColourCount] = {
    {0.32f, 0.75f, 0.78f, 1}, {0.54f, 0.32f, 0.79f, 1}, {0.18f, 0.70f, 0.22f, 1},
    {0.96f, 0.78f, 0.12f, 1}, {0.16f, 0.42f, 0.72f, 1}, {0.68f, 0.13f, 0.13f, 1},
};

// Chosen so that any two stay far apart (in lightness as much as in hue)
// with full colour vision and with each of the three kinds of dichromacy,
// and so that every face keeps clear contrast to its letters.
const Color kSafe[kLevelColourCount] = {
    {0.05f, 0.68f, 0.55f, 1},  // teal
    {0.34f, 0.11f, 0.26f, 1},  // plum
    {0.84f, 0.94f, 0.22f, 1},  // lime
    {0.80f, 0.62f, 1.00f, 1},  // lavender
    {0.08f, 0.10f, 0.95f, 1},  // blue
    {0.74f, 0.02f, 0.02f, 1},  // red
};

float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

}  // namespace

Color LevelColour(int colour, Palette palette) {
  const int i = std::clamp(colour, 0, kLevelColourCount - 1);
  return palette == Palette::Safe ? kSafe[i] : kStandard[i];
}

float RelativeLuminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Either way the letter keeps a contrast of well over 4.5:1 to its face, and
// enough of it when a turned cube catches less light.
bool IsLightFace(Color face) { return RelativeLuminance(face) > 0.25f; }

Color LetterInk(Color face) {
  return IsLightFace(face) ? Mix(Darker(face, 0.9f), Rgba(0.02f, 0.02f, 0.06f), 0.5f)
                           : Rgba(1.0f, 0.99f, 0.95f);
}

// Dark faces are kept a little darker than the level colour so their light
// letters stand out further.
Color FaceTop(Color face) { return Brighter(face, IsLightFace(face) ? 0.2f : 0.08f); }
Color FaceBottom(Color face) { return Darker(face, IsLightFace(face) ? 0.04f : 0.24f); }

}  // namespace gen
