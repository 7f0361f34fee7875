// SPDX-License-Identifier: GPL-3.0-or-later
// The letter-atlas TGA reader on any bytes.
#include <cstdint>

#include "formats/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaImage image;
  if (!LoadTgaFromMemory(data, size, &image)) return 0;
  IsLetterAtlas(image, 32);
  IsLetterAtlas(image, 1);
  // Every pixel the reader promises is there to read.
  const size_t bytes = static_cast<size_t>(image.width) * image.height * (image.bitsPerPixel / 8);
  volatile uint8_t sum = 0;
  for (size_t i = 0; i < bytes; i += 97) sum = sum + image.pixels[i];
  if (bytes) sum = sum + image.pixels[bytes - 1];
  return 0;
}
