// SPDX-License-Identifier: GPL-3.0-or-later
// The per-frame key flags, owned by the main loop and read by the menus.
#pragma once

#include "kit.h"
#include "util/controls.h"

class FrameKeys {
 public:
  // Once per frame before the screens run: a key reads as pressed when it is
  // down now and did not read as pressed last frame, so a held key reads as
  // pressed on every second frame.
  void Update() {
    for (int k = kKitKeyCount - 1; k >= 0; --k) pressed_[k] = Down(k) && !pressed_[k];
  }
  bool Pressed(int key) const { return key >= 0 && key < kKitKeyCount && pressed_[key]; }

  // Down on the keyboard, or through the bindings for the keys the menus
  // use, so that every menu also works with a pad alone: the pad's directions
  // stand for the arrows, what is bound to Choose for Return, what is bound
  // to Back for Escape.
  bool Down(int key) const { return IsKeyDown(key) || PadDown(key); }

  // Any input of the pad down, so that the menus' release latches also wait
  // for the pad; false without the bindings.
  bool AnyPadDown() const {
    for (int input = 0; pad && input < kPadInputCount; ++input) {
      if (PadInputDown(0, input)) return true;
    }
    return false;
  }

  // The pad's input bound to Choose (the keyboard's Choose keys aside: on the
  // end sheets Space types or is the mode key, and only Return goes on).
  bool PadChooseDown() const { return pad && pad->PadHeld(Action::Choose); }

  const Controls* pad = nullptr;  // the bindings; none: the keyboard's keys only

 private:
  bool PadDown(int key) const {
    if (!pad) return false;
    switch (key) {
      case kKeyLeft: return PadInputDown(0, kPadLeft);
      case kKeyRight: return PadInputDown(0, kPadRight);
      case kKeyUp: return PadInputDown(0, kPadUp);
      case kKeyDown: return PadInputDown(0, kPadDown);
      case kKeyReturn: return pad->Held(Action::Choose);
      case kKeyEscape: return pad->Held(Action::Back);
      default: return false;
    }
  }
  bool pressed_[kKitKeyCount] = {};
};
