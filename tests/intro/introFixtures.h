// SPDX-License-Identifier: GPL-3.0-or-later
// Small intro videos made on the spot with the generator's own writer, and
// helpers to break them in the ways a damaged file would be.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace introtest {

using Bytes = std::vector<std::uint8_t>;

// A JPEG of side x side pixels: the top half in one colour, the bottom half in another.
Bytes TwoToneJpeg(int side, const std::uint8_t top[3], const std::uint8_t bottom[3]);

// A motion-JPEG AVI of `frames` two-tone frames of jpegSide pixels under a
// header that says headerSide. The first frame has an odd length, so the
// writer pads its chunk.
Bytes MakeVideo(int headerSide, int frames, int framesPerSecond, int jpegSide);
inline Bytes MakeVideo(int side, int frames, int framesPerSecond) {
  return MakeVideo(side, frames, framesPerSecond, side);
}

// Offset of the first occurrence of a four-character code at or after `from`.
std::size_t FindFourCc(const Bytes& bytes, const char* code, std::size_t from = 0);
void PutU32(Bytes& bytes, std::size_t at, std::uint32_t value);
// Field of the video stream header (strh) at the given offset in its data.
void PatchStreamHeader(Bytes& bytes, std::size_t field, std::uint32_t value);

bool WriteBytes(const std::string& path, const Bytes& bytes);

}  // namespace introtest
