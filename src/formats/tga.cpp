// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/tga.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "util/util.h"

namespace {

const char* kSource = ".\\src\\tga";

constexpr size_t kHeaderBytes = 18;
// ID length 0, no colour map, type 2 (uncompressed true-colour), empty
// colour-map fields, origin 0, 0.
const uint8_t kTemplate[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Fills the size fields from the 18-byte header and gives the pixel byte
// count; false for any kind of file other than the one accepted.
bool ReadHeader(const uint8_t* header, TgaImage& image, uint64_t& pixelBytes) {
  if (std::memcmp(header, kTemplate, sizeof kTemplate) != 0) return false;
  const uint32_t width = header[12] | header[13] << 8;
  const uint32_t height = header[14] | header[15] << 8;
  const uint32_t depth = header[16];
  if (width == 0 || height == 0 || (depth != 24 && depth != 32)) return false;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = depth;
  pixelBytes = static_cast<uint64_t>(width) * height * (depth / 8);
  return true;
}

// Pixel data follows the header; the buffer is only allocated once the
// source is known to hold all of it, so a lying header cannot ask for more.
bool ReadPixels(std::FILE* file, uint64_t pixelBytes, TgaImage& image) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
  const long end = std::ftell(file);
  if (end < here || static_cast<uint64_t>(end - here) < pixelBytes) return false;
  if (std::fseek(file, here, SEEK_SET) != 0) return false;
  image.pixels.reset(new (std::nothrow) uint8_t[pixelBytes]);
  if (!image.pixels) return false;
  if (std::fread(image.pixels.get(), 1, pixelBytes, file) != pixelBytes) {
    image.pixels.reset();
    return false;
  }
  return true;
}

}  // namespace

bool LoadTga(const char* path, TgaImage* image) {
  if (!path || !image) {
    ErrorReporter::Report("invalid parameters", kSource, __LINE__);
    return false;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (!file) {
    ErrorReporter::Report(("unable to load file: " + std::string(path)).c_str(), kSource, __LINE__);
    return false;
  }
  uint8_t header[kHeaderBytes];
  uint64_t pixelBytes = 0;
  TgaImage read;
  const bool ok = std::fread(header, 1, kHeaderBytes, file) == kHeaderBytes &&
                  ReadHeader(header, read, pixelBytes) && ReadPixels(file, pixelBytes, read);
  std::fclose(file);
  if (ok) *image = std::move(read);
  return ok;
}

bool LoadTgaFromMemory(const uint8_t* data, size_t size, TgaImage* image) {
  if (!data || !image || size < kHeaderBytes) return false;
  TgaImage read;
  uint64_t pixelBytes = 0;
  if (!ReadHeader(data, read, pixelBytes) || size - kHeaderBytes < pixelBytes) return false;
  read.pixels.reset(new (std::nothrow) uint8_t[pixelBytes]);
  if (!read.pixels) return false;
  std::memcpy(read.pixels.get(), data + kHeaderBytes, pixelBytes);
  *image = std::move(read);
  return true;
}

bool IsLetterAtlas(const TgaImage& image, int tileSize) { return IsLetterStrip(image, tileSize, 28); }

bool IsLetterStrip(const TgaImage& image, int tileSize, int letters) {
  if (!image.pixels || tileSize <= 0 || letters <= 0 || image.bitsPerPixel != 24) return false;
  return image.width == static_cast<uint32_t>(letters) * static_cast<uint32_t>(tileSize) &&
         image.height >= 6u * static_cast<uint32_t>(tileSize);
}
