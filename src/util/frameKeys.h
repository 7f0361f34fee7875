// The per-frame key flags, owned by the main loop and read by the menus.
#pragma once

#include "kit.h"

class FrameKeys {
 public:
  // Once per frame before the screens run: a key reads as pressed when it is
  // down now and did not read as pressed last frame, so a held key reads as
  // pressed on every second frame.
  void Update() {
    for (int k = kKitKeyCount - 1; k >= 0; --k) pressed_[k] = IsKeyDown(k) && !pressed_[k];
  }
  bool Pressed(int key) const { return key >= 0 && key < kKitKeyCount && pressed_[key]; }

 private:
  bool pressed_[kKitKeyCount] = {};
};
