// SPDX-License-Identifier: GPL-3.0-or-later
// The pointer: position, buttons and press edges, updated once per frame; in
// full screen it draws its own picture, which fades while the mouse rests
// during play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit.h"

class Mouse {
 public:
  static Mouse* Instance();
  static void Destroy();

  bool LoadPointer(const std::string& path, bool windowed, bool sameWidthAsDesktop, int width, int height);
  void Update();
  void DrawPointer();

  int32_t x = 0, y = 0;
  int32_t previousX = 0, previousY = 0;
  int32_t olderX = 0, olderY = 0;
  int32_t pointerWidth = 0, pointerHeight = 0;
  int32_t screenWidth = 640, screenHeight = 480;
  bool moved = true;
  bool windowed = false;
  bool sameWidthAsDesktop = false;
  std::unique_ptr<KGraphic> pointerPicture;
  bool fadeEnabled = false;
  bool leftDown = false, rightDown = false;
  bool leftClicked = false, rightClicked = false;
  uint32_t lastMoveTime = 0;
  uint32_t lastDrawTime = 0;

 private:
  Mouse();
  bool wasDown_[2] = {false, false};
};
