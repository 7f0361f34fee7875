// SPDX-License-Identifier: GPL-3.0-or-later
// The picture decoder (png, jpeg, tga chosen by content) on any bytes: no
// crash, no huge allocation, and what it accepts is a whole picture.
#include <cstdint>
#include <cstdlib>

#include "common/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodedImage image;
  if (!DecodeImageBytes(data, size, image)) {
    if (!image.rgba.empty()) std::abort();
    return 0;
  }
  if (image.width < 1 || image.height < 1 || image.width > kMaxImageSide || image.height > kMaxImageSide ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    std::abort();
  return 0;
}
