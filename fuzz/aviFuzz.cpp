// SPDX-License-Identifier: GPL-3.0-or-later
// The intro video's AVI reader on any bytes: parsing, then decoding the first
// frames, the last one and one past the end into a buffer of the size the
// reader promised.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "intro/aviReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AviReader reader;
  std::string error;
  if (!reader.Parse(std::vector<std::uint8_t>(data, data + size), error)) return 0;
  if (reader.Width() <= 0 || reader.Height() <= 0 || reader.FrameCount() < 0) std::abort();
  // Frames of a size the game could show are decoded; a claimed size beyond
  // that only slows the run down with a huge blank buffer.
  const size_t pixels = static_cast<size_t>(reader.Width()) * reader.Height();
  if (pixels > 1024 * 1024) return 0;
  std::vector<std::uint8_t> rgba(pixels * 4);
  for (int index : {0, 1, 2, reader.FrameCount() - 1, reader.FrameCount(), -1})
    reader.DecodeFrame(index, rgba.data());
  return 0;
}
