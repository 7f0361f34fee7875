// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of the intro video's container: a RIFF AVI file whose first video
// stream holds motion-JPEG frames. The whole file is kept in memory (the
// intro is a few MiB at most); every size, count and offset in it is checked
// against the bytes actually there before it is used, and nothing is
// allocated from a size the file claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AviReader {
 public:
  // Larger files are refused unread: an intro video is far smaller.
  static constexpr std::size_t kMaxFileBytes = 64u << 20;

  // Reads and parses the file; false with the reason in error.
  bool Load(const std::string& path, std::string& error);
  // Parses the file's bytes; false with the reason in error.
  bool Parse(std::vector<std::uint8_t> bytes, std::string& error);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Frames of the stream, as its header gives them.
  int FrameCount() const { return static_cast<int>(frameCount_); }
  // Duration of one frame: the stream's time scale over its rate.
  float MsPerFrame() const { return msPerFrame_; }

  // Decodes frame index into rgba (Width() x Height() pixels of 4 bytes) the
  // way a bottom-up bitmap lies in memory: the picture's bottom row first,
  // red, green, blue, the fourth byte of each pixel left as it was. False
  // when the frame is missing, is not a JPEG of the stream's size, or is
  // broken.
  bool DecodeFrame(int index, std::uint8_t* rgba);

 private:
  struct FrameChunk {
    std::size_t offset;  // of the JPEG data in bytes_
    std::uint32_t size;
  };
  bool ParseHeaderList(std::size_t begin, std::size_t end, std::string& error);
  bool ParseStreamList(std::size_t begin, std::size_t end, std::string& error);
  bool CollectFrames(std::size_t begin, std::size_t end, int depth, std::string& error);

  std::vector<std::uint8_t> bytes_;
  std::vector<FrameChunk> frames_;  // one per frame chunk actually in the file
  std::vector<std::uint8_t> row_;   // one decoded row, reused by every frame
  int streamIndex_ = -1;            // number of the video stream among the streams
  int streamsSeen_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::uint32_t frameCount_ = 0;
  float msPerFrame_ = 0.0f;
};
