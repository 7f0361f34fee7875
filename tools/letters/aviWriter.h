// SPDX-License-Identifier: GPL-3.0-or-later
// A writer of RIFF AVI files holding one motion-JPEG video stream: a header
// list (avih, one strl with strh and a BITMAPINFOHEADER), the frames as '00dc'
// chunks inside 'movi', and an idx1 index of key frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class MjpegAviWriter {
 public:
  MjpegAviWriter(int width, int height, int framesPerSecond);

  // One frame: a complete JPEG stream (SOI to EOI) of width x height pixels.
  void AddFrame(std::vector<std::uint8_t> jpeg);

  // The whole file in memory; Write replaces path with it whole (WriteFileAtomically).
  std::vector<std::uint8_t> Build() const;
  bool Write(const std::string& path, std::string& error) const;

  int FrameCount() const { return static_cast<int>(frames.size()); }

 private:
  int width;
  int height;
  int framesPerSecond;
  std::vector<std::vector<std::uint8_t>> frames;
};
