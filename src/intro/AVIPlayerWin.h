// SPDX-License-Identifier: GPL-3.0-or-later
// The intro video player: reads content/graphics/logo.avi with our own AVI
// reader, decodes each frame when it is due into a 512 x 512 RGBA buffer and
// shows it in the middle of the screen.
#pragma once

#include <cstdint>
#include <string>

#include "intro/aviReader.h"
#include "kit.h"

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  virtual bool Open(const std::string& path) = 0;
  virtual void Close() = 0;
  virtual void Update() = 0;
};

// Holds the 1 MiB frame buffer: create it on the heap.
class AVIPlayerWin : public VideoPlayer {
 public:
  static constexpr int kSize = 512;  // the video is this many pixels square

  AVIPlayerWin(int screenWidth, int screenHeight);
  ~AVIPlayerWin() override;
  AVIPlayerWin(const AVIPlayerWin&) = delete;
  AVIPlayerWin& operator=(const AVIPlayerWin&) = delete;

  bool Open(const std::string& path) override;
  void Close() override;
  // Shows the frame that is due, if it is not on screen yet; once the last
  // frame is reached, every call shows it again.
  void Update() override;
  // How long until the next frame is due; 0 when one is due now, after the
  // last frame and without a video.
  uint32_t MsToNextFrame() const;

  KGraphic picture;
  int screenWidth;
  int screenHeight;
  int16_t x;  // top-left of the video on screen
  int16_t y;
  AviReader stream;
  bool streamOpen = false;
  float msPerFrame = 0.0f;
  float elapsedMs = 0.0f;
  int frameCount = 0;
  int currentFrame = 0;
  int lastDecodedFrame = -1;
  int lastFailedFrame = -1;  // a broken frame is tried once, not on every call
  uint32_t lastTick = 0;
  uint8_t pixels[kSize * kSize * 4];  // bottom row first, as a bottom-up bitmap lies

 private:
  int FrameDue() const;
  void Draw();
};
