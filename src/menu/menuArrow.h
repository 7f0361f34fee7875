// SPDX-License-Identifier: GPL-3.0-or-later
// The swaying arrow that points at the current choice of a menu. Both arrows
// share one sway phase and one clock, so they move in step.
#pragma once

#include <cstdint>
#include <vector>

#include "kit.h"
#include "util/frameKeys.h"

struct ArrowPlace {
  int32_t x, y;  // layout units
};

class MenuArrow {
 public:
  // The picture is not owned; w x h layout units of it are drawn.
  void SetPicture(KGraphic* picture, int w, int h);
  bool SetPositions(int count, const ArrowPlace* places);
  // i >= 0 selects place i; i < 0 lets Up and Down step one place per press.
  // Select draws the arrow at once; Choose leaves that to a later Draw.
  int Select(int i);
  int Choose(int i);
  void Draw();

  float scaleX = 1.0f, scaleY = 1.0f;  // layout scale, set by the menu before SetPicture
  KGraphic* picture = nullptr;
  int32_t width = 0, height = 0;
  std::vector<ArrowPlace> positions;
  int count = 0;
  int index = 0;
  bool visible = true;
  bool still = false;  // reduced motion: no sway
  bool upReleased = false, downReleased = false;
  int skip = -1;                    // a place Up and Down step over (none: -1)
  const FrameKeys* keys = nullptr;  // Up and Down, also from a pad; none: the keyboard
};
