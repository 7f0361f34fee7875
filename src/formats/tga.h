// SPDX-License-Identifier: GPL-3.0-or-later
// Reader of uncompressed true-colour TGA pictures (the letter atlas). The
// pixels come back exactly as stored: blue, green, red (and alpha), rows in
// file order whatever the origin bit says. The atlas is stored top row first
// so that each tile's first row is the top edge of a cube face.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct TgaImage {
  std::unique_ptr<uint8_t[]> pixels;  // width * height * bitsPerPixel / 8 bytes
  uint32_t bitsPerPixel = 0;          // 24 or 32
  uint32_t width = 0;
  uint32_t height = 0;
};

// Reads the file at path (a full path). Reports "invalid parameters" for a
// missing path or image and "unable to load file: <path>" when it cannot be
// opened; any other mismatch or short file returns false without a report.
bool LoadTga(const char* path, TgaImage* image);
// The same from bytes in memory.
bool LoadTgaFromMemory(const uint8_t* data, size_t size, TgaImage* image);

// Whether the image can serve as the letter atlas for tiles of tileSize
// pixels: 24-bit, 28 tiles across and at least six rows of tiles. The caller
// reports a refusal.
bool IsLetterAtlas(const TgaImage& image, int tileSize);
// The same for a language's strip of its letters after z: 24-bit, one
// column per letter and at least six rows of tiles.
bool IsLetterStrip(const TgaImage& image, int tileSize, int letters);
