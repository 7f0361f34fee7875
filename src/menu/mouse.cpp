// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/mouse.h"

#include <new>

#include "util/util.h"

namespace {
const char* kSource = ".\\src\\mouse";
std::unique_ptr<Mouse> instance;

// The system cursor's size in a window; the desktop's standard arrow.
constexpr int kSystemCursorSize = 32;
}  // namespace

Mouse::Mouse() {
  // Starting both times at now makes the rest period count from creation; from zero, a fading
  // pointer could begin invisible.
  lastMoveTime = lastDrawTime = Milliseconds();
  ReleasePointerClip();
}

// Created on first use and owned by instance, so callers must not delete it. A failed allocation
// is reported and gives null, and the next call tries again. Pointers kept from before Destroy
// dangle.
Mouse* Mouse::Instance() {
  if (!instance) {
    instance.reset(new (std::nothrow) Mouse());
    if (!instance) ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
  }
  return instance.get();
}

void Mouse::Destroy() { instance.reset(); }

// The old picture and size go first, so a failed load leaves no picture and a zero size, and
// DrawPointer then draws nothing.
bool Mouse::LoadPointer(const std::string& path, bool inWindow, bool sameWidth, int width, int height) {
  pointerPicture.reset();
  this->sameWidthAsDesktop = sameWidth;
  x = y = 0;
  pointerWidth = pointerHeight = 0;
  moved = false;
  if (inWindow) {
    pointerWidth = pointerHeight = kSystemCursorSize;
    return true;
  }
  pointerPicture = std::make_unique<KGraphic>();
  if (!pointerPicture->LoadImageFile(path, true, true)) {
    pointerPicture.reset();
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, path);
    return false;
  }
  pointerWidth = width;
  pointerHeight = height;
  return true;
}

void Mouse::Update() {
  // Oldest first: each position must be passed on before it is overwritten.
  olderX = previousX;
  olderY = previousY;
  previousX = x;
  previousY = y;
  const int cx = static_cast<int16_t>(PointerX());
  const int cy = static_cast<int16_t>(PointerY());
  if (windowed) {
    // The kit reports client pixels whatever the window's size, so a window
    // as wide as the desktop needs no title-bar correction.
    x = cx;
    y = cy;
  } else {
    // Stretch the cursor range so the picture can reach past the left and top edges.
    const int w = screenWidth > 0 ? screenWidth : 1;
    const int h = screenHeight > 0 ? screenHeight : 1;
    // With w 640 and a picture 32 wide, cx 0 gives -32, 320 gives 304 and 640 gives 640.
    // Multiplying before dividing keeps the integer precision.
    x = (w + pointerWidth) * cx / w - pointerWidth;
    y = (h + pointerHeight) * cy / h - pointerHeight;
    if (x < -pointerWidth) x = -pointerWidth;
    if (x > w) x = w;
    if (y < -pointerHeight) y = -pointerHeight;
    if (y > h) y = h;
  }
  moved = x != previousX || y != previousY;
  if (moved) lastMoveTime = lastDrawTime = Milliseconds();
  leftDown = IsLeftButtonDown();
  rightDown = IsRightButtonDown();
  // True only in the Update that first sees the button down; a second Update in the same frame
  // would lose the click.
  leftClicked = leftDown && !wasDown_[0];
  rightClicked = rightDown && !wasDown_[1];
  wasDown_[0] = leftDown;
  wasDown_[1] = rightDown;
}

void Mouse::DrawPointer() {
  const uint32_t now = Milliseconds();
  lastDrawTime = now;
  const uint32_t rest = now - lastMoveTime;
  float alpha = 1.0f;
  // Opaque up to 800 ms of rest, half faded at 1200, gone from 1600.
  if (fadeEnabled && rest > 800) alpha = rest < 1600 ? 1.0f - (rest - 800) / 800.0f : 0.0f;
  if (alpha <= 0.0f || !pointerPicture) return;
  SetColor(1, 1, 1, alpha);
  pointerPicture->DrawBlended(0, 0, static_cast<float>(pointerPicture->Width()),
                              static_cast<float>(pointerPicture->Height()), static_cast<float>(x),
                              static_cast<float>(y));
  SetColor(1, 1, 1, 1);
}
