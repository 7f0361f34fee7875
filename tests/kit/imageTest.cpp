// SPDX-License-Identifier: GPL-3.0-or-later
// The picture decoder against headers that claim more than any texture the
// game uses: refused from the header, before anything is allocated for them.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/image.h"

namespace {

// Builds small PNG, JPEG and TGA files in memory, some with headers that claim far more than their
// data holds, and feeds them to DecodeImageBytes. The table puts sizes just inside the 4096-pixel
// limit next to sizes just beyond it. A refusal must leave an error text and no pixels; a success
// must give four bytes per pixel.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is noted after the
  // length is written.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

// An RGBA PNG claiming width x height; its pixel data holds `rows` black rows.
std::vector<uint8_t> Png(uint32_t width, uint32_t height, uint32_t rows) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, width);
  PutBigEndian(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
  PutChunk(out, "IHDR", header);
  // Each row is one filter byte and four bytes per pixel. With rows at 0 the file stays tiny
  // whatever size the header claims.
  const std::vector<uint8_t> raw(static_cast<size_t>(rows) * (1 + width * 4), 0);
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
  // resize.
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

// An 8 x 8 JPEG whose frame header is then made to claim width x height.
std::vector<uint8_t> Jpeg(uint16_t width, uint16_t height) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, the library allocates one itself; it belongs to the caller and is freed
  // below, once copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 8;
  info.image_height = 8;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(8 * 3, 128);
  while (info.next_scanline < 8) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  // The bound keeps i + 8 inside the data. For 20,000, which is 0x4E20, the bytes written are 0x4E
  // and 0x20, high byte first.
  for (size_t i = 0; i + 9 < out.size(); ++i) {
    if (out[i] == 0xFF && out[i + 1] == 0xC0) {  // baseline frame: length, precision, height, width
      out[i + 5] = static_cast<uint8_t>(height >> 8);
      out[i + 6] = static_cast<uint8_t>(height);
      out[i + 7] = static_cast<uint8_t>(width >> 8);
      out[i + 8] = static_cast<uint8_t>(width);
      break;
    }
  }
  return out;
}

// A 24-bit TGA of width x 1 with all its pixels present.
std::vector<uint8_t> Tga(uint16_t width) {
  std::vector<uint8_t> out(18, 0);
  // Type 2 is uncompressed true colour. TGA stores sizes low byte first, so a width of 4097
  // becomes 0x01, 0x10.
  out[2] = 2;
  out[12] = static_cast<uint8_t>(width);
  out[13] = static_cast<uint8_t>(width >> 8);
  out[14] = 1;
  out[16] = 24;
  out.resize(18 + static_cast<size_t>(width) * 3, 200);
  return out;
}

TEST(PictureDecoder, SizesBeyondTheLargestTextureAreRefusedFromTheHeader) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
  };
  // At four bytes per pixel, 65536 x 16385 needs 4,295,229,440 bytes, which wraps to 262,144 in 32
  // bits and would look harmless. The 4097-wide TGA has all its data, so only its size can be the
  // reason for refusal.
  const Case cases[] = {
      {"PNG of 4096 x 2", Png(4096, 2, 2), true},
      {"PNG one pixel too wide", Png(4097, 1, 1), false},
      {"PNG one pixel too high", Png(1, 4097, 1), false},
      {"tiny PNG claiming 1,000,000 x 1,073 (4 GB)", Png(1000000, 1073, 0), false},
      {"PNG whose byte count wraps at 32 bits", Png(65536, 16385, 0), false},
      {"JPEG of 8 x 8", Jpeg(8, 8), true},
      {"JPEG claiming 20,000 x 20,000", Jpeg(20000, 20000), false},
      {"JPEG claiming 4097 x 8", Jpeg(4097, 8), false},
      {"TGA of 4096 x 1", Tga(4096), true},
      {"TGA of 4097 x 1, every pixel there", Tga(4097), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for every case, so pixels from an accepted picture cannot be mistaken for leftovers of
    // a refused one.
    DecodedImage image;
    std::string error;
    const bool decoded = DecodeImageBytes(c.bytes.data(), c.bytes.size(), image, &error);
    EXPECT_EQ(decoded, c.accepted) << error;
    if (decoded) {
      EXPECT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
    } else {
      EXPECT_TRUE(image.rgba.empty()) << "a refused picture leaves nothing behind";
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
