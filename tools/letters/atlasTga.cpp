/*
 * Turns a canvas into an uncompressed 24-bit TGA in memory, then writes it to a temporary file
 * that is renamed onto the target once complete. Failures return false with a message in error.
 */
#include "atlasTga.h"

#include <cstdint>
#include <cstdio>
#include <vector>

bool WriteAtlasTga(const gen::Canvas& canvas, const std::string& path, std::string& error) {
  const int w = canvas.Width(), h = canvas.Height();
  // The header has 16 bits for each side.
  if (w <= 0 || h <= 0 || w > 0xffff || h > 0xffff) {
    error = "atlas size out of range for " + path;
    return false;
  }
  std::vector<std::uint8_t> data(18, 0);
  data[2] = 2;  // uncompressed true colour
  // Low byte first: a width of 640 is stored as 128, 2.
  data[12] = static_cast<std::uint8_t>(w & 0xff);
  data[13] = static_cast<std::uint8_t>(w >> 8);
  data[14] = static_cast<std::uint8_t>(h & 0xff);
  data[15] = static_cast<std::uint8_t>(h >> 8);
  data[16] = 24;
  data[17] = 0x20;  // top-left origin: the first stored row is the top one
  const std::vector<std::uint8_t> rgba = canvas.ToRgba8();
  // Swaps red and blue and drops the alpha byte.
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    data.push_back(rgba[i + 2]);
    data.push_back(rgba[i + 1]);
    data.push_back(rgba[i]);
  }

  const std::string temp = path + ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (!file) {
    error = "cannot create " + temp;
    return false;
  }
  const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  // Closing flushes buffered bytes, so it can fail even after a full fwrite.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}
