// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/AVIPlayerWin.h"

#include <cstdio>
#include <cstring>

#include "util/util.h"

namespace {
const char* kSource = ".\\src\\AVIPlayerWin";

// The log gets the usual message; the reason goes to the console for whoever
// looks into it.
void ReportOpenFailure(const std::string& path, const std::string& why, int line) {
  ErrorReporter::Report("unable to load resource", kSource, line, path);
  std::fprintf(stderr, "intro video %s: %s\n", path.c_str(), why.c_str());
}
}  // namespace

AVIPlayerWin::AVIPlayerWin(int width, int height)
    : screenWidth(width),
      screenHeight(height),
      x(static_cast<int16_t>(width / 2 - kSize / 2)),
      y(static_cast<int16_t>(height / 2 - kSize / 2)) {
  std::memset(pixels, 0xff, sizeof pixels);  // opaque white until the first frame
}

AVIPlayerWin::~AVIPlayerWin() { Close(); }

bool AVIPlayerWin::Open(const std::string& path) {
  Close();
  std::string why;
  if (!stream.Load(path, why)) {
    ReportOpenFailure(path, why, __LINE__);
    return false;
  }
  if (stream.Width() != kSize || stream.Height() != kSize) {
    ReportOpenFailure(path, "the video is not 512 x 512 pixels", __LINE__);
    stream = AviReader();
    return false;
  }
  streamOpen = true;
  frameCount = stream.FrameCount();
  msPerFrame = stream.MsPerFrame();
  elapsedMs = 0.0f;
  currentFrame = 0;
  lastDecodedFrame = -1;
  lastFailedFrame = -1;
  lastTick = Milliseconds();
  if (!picture.CreateFromPixels(pixels, kSize, kSize, true)) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    Close();
    return false;
  }
  // The buffer is opaque, so normal blending shows it as it is; nearest
  // filtering keeps the frame's own pixels at 512 x 512.
  picture.SetBlendMode(KitBlendMode::Normal);
  picture.SetTextureFilter(false);
  return true;
}

void AVIPlayerWin::Close() {
  if (streamOpen) stream = AviReader();
  streamOpen = false;
  frameCount = 0;
  picture.Free();
}

// The frame whose time has come, never past the last one (a stalled loop
// must still end on the last picture).
int AVIPlayerWin::FrameDue() const {
  const float frame = elapsedMs / msPerFrame;
  if (!(frame < static_cast<float>(frameCount - 1))) return frameCount - 1;
  return static_cast<int>(frame);
}

void AVIPlayerWin::Update() {
  if (!streamOpen) return;
  if (currentFrame < frameCount - 1) {
    const uint32_t now = Milliseconds();
    elapsedMs += static_cast<float>(now - lastTick);
    lastTick = now;
    currentFrame = FrameDue();
    if (currentFrame == lastDecodedFrame) return;
  }
  if (currentFrame != lastDecodedFrame) {
    if (currentFrame == lastFailedFrame) return;
    if (!stream.DecodeFrame(currentFrame, pixels)) {
      lastFailedFrame = currentFrame;
      return;
    }
    lastDecodedFrame = currentFrame;
    picture.RefreshFromPixels(pixels);
  }
  Draw();
  PresentFrame();
}

uint32_t AVIPlayerWin::MsToNextFrame() const {
  if (!streamOpen || currentFrame >= frameCount - 1) return 0;
  if (currentFrame != lastDecodedFrame && currentFrame != lastFailedFrame) return 0;
  const float wait = static_cast<float>(currentFrame + 1) * msPerFrame - elapsedMs;
  return wait > 0.0f ? static_cast<uint32_t>(wait) : 0;
}

// The buffer lies bottom row first, so it is drawn flipped. On a 480-line
// screen the video is scaled to 480 pixels high about the screen's centre.
void AVIPlayerWin::Draw() {
  if (screenHeight == 480)
    picture.DrawTransformed(0, 0, kSize, kSize, x, y, 0.0f, 0.9375f, false, true);
  else
    picture.DrawOpaque(0, 0, kSize, kSize, x, y, false, true);
}
