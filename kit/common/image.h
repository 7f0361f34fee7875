// SPDX-License-Identifier: GPL-3.0-or-later
// Picture decoding shared by both kit implementations (no OpenGL here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

// Larger pictures than any texture the game uses are refused from their header.
constexpr int kMaxImageSide = 4096;

// png, jpg/jpeg and uncompressed tga (24/32-bit), chosen by content, not name.
// False (and an explanation in error) for a missing or broken file, or one
// wider or higher than kMaxImageSide; out is then left empty.
bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string* error = nullptr);
// The same from bytes in memory.
bool DecodeImageBytes(const uint8_t* bytes, size_t size, DecodedImage& out, std::string* error = nullptr);
