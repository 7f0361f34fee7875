// SPDX-License-Identifier: GPL-3.0-or-later
// Input edges in one place: every screen asks these small helpers whether an
// input was just pressed, is repeating while held, or whether what was down
// when the screen opened has been let go, instead of keeping flags of its own.
#pragma once

#include <cstdint>

// "Wait until released on entry": a screen opened by a press must not act on
// that same press. Arm it when the screen opens; it opens once every input it
// watches has been seen up in one frame.
class ReleaseGate {
 public:
  explicit ReleaseGate(bool open = false) : open_(open) {}
  void Arm() { open_ = false; }
  // Call once per frame with whether any watched input is down now.
  bool Open(bool anyDown) {
    if (!anyDown) open_ = true;
    return open_;
  }
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

// "Just pressed": true in the one frame an input goes down. Hold makes an
// input already down count as seen, so it acts only after a release.
class PressEdge {
 public:
  bool Pressed(bool down) {
    const bool pressed = down && !wasDown_;
    wasDown_ = down;
    return pressed;
  }
  void Hold() { wasDown_ = true; }
  void Release() { wasDown_ = false; }
  bool Held() const { return wasDown_; }

 private:
  bool wasDown_ = false;
};

// "Repeat while held": acts at the press, again after a pause and then
// steadily while the input stays down.
class KeyRepeat {
 public:
  KeyRepeat(uint32_t delayMs, uint32_t everyMs) : delayMs_(delayMs), everyMs_(everyMs) {}
  bool Step(bool down, uint32_t nowMs) {
    if (!down) {
      held_ = false;
      return false;
    }
    if (!held_) {
      held_ = true;
      since_ = nowMs;
      return true;
    }
    if (nowMs - since_ < delayMs_) return false;
    since_ = nowMs - delayMs_ + everyMs_;
    return true;
  }
  // Forgets a hold, so the next frame the input is down counts as a press.
  void Reset() { held_ = false; }

 private:
  uint32_t delayMs_, everyMs_;
  uint32_t since_ = 0;
  bool held_ = false;
};
