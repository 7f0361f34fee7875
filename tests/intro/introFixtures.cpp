// SPDX-License-Identifier: GPL-3.0-or-later
#include "introFixtures.h"

#include <cstring>
#include <fstream>

#include "aviWriter.h"
#include "jpegFrame.h"

namespace introtest {

// Builds two-tone JPEGs and motion-JPEG videos in memory and edits their raw bytes. MakeVideo
// encodes one picture and adds it as every frame. FindFourCc then locates a chunk in the finished
// bytes, so that PatchStreamHeader, through PutU32, can overwrite a number in place without moving
// anything behind it. WriteBytes puts the result on disk.
Bytes TwoToneJpeg(int side, const std::uint8_t top[3], const std::uint8_t bottom[3]) {
  Bytes rgb(static_cast<std::size_t>(side) * side * 3);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      std::memcpy(&rgb[(static_cast<std::size_t>(y) * side + x) * 3], y < side / 2 ? top : bottom, 3);
  return EncodeJpegFrame(rgb, side, side, 90);
}

Bytes MakeVideo(int headerSide, int frames, int framesPerSecond, int jpegSide) {
  const std::uint8_t red[3] = {230, 20, 20}, blue[3] = {20, 20, 230};
  const Bytes jpeg = TwoToneJpeg(jpegSide, red, blue);
  MjpegAviWriter writer(headerSide, headerSide, framesPerSecond);
  for (int i = 0; i < frames; ++i) {
    Bytes frame = jpeg;
    // Bytes after the end-of-image marker are ignored by decoders; they make
    // the first chunk odd-sized and the next one start after a pad byte.
    if (i == 0 && frame.size() % 2 == 0) frame.push_back(0);
    writer.AddFrame(frame);
  }
  return writer.Build();
}

std::size_t FindFourCc(const Bytes& bytes, const char* code, std::size_t from) {
  // The bound keeps the four-byte compare inside the vector, so fewer than four bytes left give
  // npos.
  for (std::size_t at = from; at + 4 <= bytes.size(); ++at)
    if (std::memcmp(&bytes[at], code, 4) == 0) return at;
  return std::string::npos;
}

void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  // Lowest byte first, as AVI files store numbers: 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PatchStreamHeader(Bytes& bytes, std::size_t field, std::uint32_t value) {
  // The 8 skips the chunk's code and its size, four bytes each.
  PutU32(bytes, FindFourCc(bytes, "strh") + 8 + field, value);
}

bool WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace introtest
