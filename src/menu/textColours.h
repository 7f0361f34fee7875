// SPDX-License-Identifier: GPL-3.0-or-later
// The colours the text of the sheets and pages is tinted with: gold for
// titles and headings, cream for values, a pale blue for meanings and
// explanations, a dim blue-grey for hints.
#pragma once

namespace textcolour {

struct Colour {
  float r, g, b;
};
constexpr Colour kGold{1.0f, 0.84f, 0.45f};
constexpr Colour kCream{1.0f, 0.96f, 0.86f};
constexpr Colour kSense{0.74f, 0.82f, 1.0f};
constexpr Colour kDim{0.62f, 0.66f, 0.78f};

}  // namespace textcolour
