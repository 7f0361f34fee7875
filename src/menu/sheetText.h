// SPDX-License-Identifier: GPL-3.0-or-later
// What the end sheets and the Scores place share to write their text: each
// text in its colour, at the left, the right or the centre, and the clock.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "kit.h"
#include "menu/textColours.h"

namespace sheettext {

// The middle of the title plate at the top of a sheet, in layout rows.
constexpr int kPlateY = 51;

inline int Trunc(float value) { return static_cast<int>(value); }

inline void Tint(const textcolour::Colour& c) { SetColor(c.r, c.g, c.b, 1); }

// The font sets white after every text, so each text gets its colour.
inline void Say(KitFont& font, const std::string& text, int x, int y, const textcolour::Colour& c) {
  Tint(c);
  font.DrawText(text.c_str(), x, y, 0);
}
inline void SayRight(KitFont& font, const std::string& text, int right, int y, const textcolour::Colour& c) {
  Say(font, text, right - font.TextWidth(text.c_str(), 0), y, c);
}
inline void SayCentred(KitFont& font, const std::string& text, int centre, int y,
                       const textcolour::Colour& c) {
  Tint(c);
  font.DrawTextCentered(text.c_str(), centre, centre, y, 0);
}

// "m:ss", or "h:mm:ss" from an hour on.
inline std::string Clock(uint64_t seconds) {
  char text[32];
  if (seconds >= 3600)
    std::snprintf(text, sizeof text, "%u:%02u:%02u", static_cast<unsigned>(seconds / 3600),
                  static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
  else
    std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(seconds / 60),
                  static_cast<unsigned>(seconds % 60));
  return text;
}

}  // namespace sheettext
