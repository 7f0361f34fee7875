// Picture decoding shared by both kit implementations (no OpenGL here).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

// png, jpg/jpeg and uncompressed tga (24/32-bit), chosen by content, not name.
// False (and an explanation in error) for a missing or broken file.
bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string* error = nullptr);
