// SPDX-License-Identifier: GPL-3.0-or-later
// Checksums and compression through zlib, which the kit links for its
// pictures anyway; both kits share this file.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "kit.h"

uint32_t Crc32(const uint8_t* data, size_t size) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib counts in uInt: a larger block goes in pieces.
  constexpr size_t kPiece = 1u << 30;
  for (size_t done = 0; done < size; done += kPiece)
    crc = crc32(crc, data + done, static_cast<uInt>(std::min(kPiece, size - done)));
  return static_cast<uint32_t>(crc);
}

std::vector<uint8_t> PackBytes(const uint8_t* data, size_t size) {
  uLongf packedSize = compressBound(static_cast<uLong>(size));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) != Z_OK)
    return std::vector<uint8_t>();
  packed.resize(packedSize);
  return packed;
}

bool UnpackBytes(const uint8_t* data, size_t size, size_t most, std::vector<uint8_t>& out, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  if (size > 0xFFFFFFFFu) return false;  // more than zlib takes in one go, and than any caller packs
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (inflateInit(&stream) != Z_OK) return false;
  stream.next_in = const_cast<Bytef*>(data);
  stream.avail_in = static_cast<uInt>(size);
  std::vector<uint8_t> unpacked;
  std::vector<uint8_t> buffer(64 * 1024);
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&stream, Z_NO_FLUSH);
    const size_t made = buffer.size() - stream.avail_out;
    if (unpacked.size() + made > most) {
      inflateEnd(&stream);
      if (tooLarge) *tooLarge = true;
      return false;
    }
    unpacked.insert(unpacked.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(made));
  }
  inflateEnd(&stream);
  // Anything but the stream's end is a fault; Z_BUF_ERROR: the input ended first.
  if (result != Z_STREAM_END) return false;
  out = std::move(unpacked);
  return true;
}
