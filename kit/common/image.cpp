// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/image.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// A header that claims more is refused before anything is allocated for it.
bool SizeAllowed(uint64_t width, uint64_t height, std::string* error) {
  // Both sides are checked before any decoder multiplies them into a buffer size. Refusing zero
  // also means a picture that decodes has at least one pixel.
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) {
    SetError(error, "picture size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  // Opening at the end makes tellg give the file's length; the seek back to the start must come
  // before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  // Read at the size the file has: byte by byte, the vector would end up
  // with up to twice the room, next to the decoded picture.
  const std::streamoff size = in.tellg();
  in.seekg(0);
  // tellg gives -1 on failure, which has to be caught before the cast to size_t turns it into a
  // huge length.
  if (size < 0 || !in) return false;
  bytes.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (in.gcount() != size) return false;
  return true;
}

bool DecodePng(const uint8_t* bytes, size_t size, DecodedImage& out, std::string* error) {
  png_image image;
  // libpng's simplified API requires a zeroed structure with its version set before the first
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes, size)) {
    SetError(error, image.message);
    return false;
  }
  if (!SizeAllowed(image.width, image.height, error)) {
    png_image_free(&image);
    return false;
  }
  // Set between the two read steps, this has libpng convert grey, palette and 16-bit pictures to
  // four 8-bit channels, the layout the buffer below is sized for.
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // The exception passes on to DecodeImageBytes, which reports it, but libpng's read state has to
  // be freed here first.
  try {
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  } catch (const std::bad_alloc&) {
    png_image_free(&image);
    throw;
  }
  // A row stride of 0 means tightly packed rows. No background colour is needed because the alpha
  // channel is kept.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

struct JpegErrorManager {
  // Must stay the first member: JpegErrorExit casts libjpeg's pointer to it back to the whole
  // structure.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's own handler ends the process, and a replacement must not return, so this one keeps the
// message and jumps back into DecodeJpeg.
void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings about damaged data are not printed: a damaged picture either
// decodes as far as it goes or fails with a message of its own.
void JpegQuietMessage(j_common_ptr) {}

bool DecodeJpeg(const uint8_t* bytes, size_t size, DecodedImage& out, std::string* error) {
  jpeg_decompress_struct info;
  JpegErrorManager manager;
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = JpegErrorExit;
  manager.base.output_message = JpegQuietMessage;
  // Declared ahead of setjmp because a longjmp must not skip a destructor.
  std::vector<uint8_t> row;
  // setjmp gives 0 when first called and 1 when JpegErrorExit jumps here, so this block runs for
  // an error in any libjpeg call below.
  if (setjmp(manager.jump)) {
    SetError(error, manager.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!SizeAllowed(info.image_width, info.image_height, error)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Has to follow jpeg_read_header, which picks a default, and precede the start of decompression.
  // The row buffer and the copy loop count on three bytes per pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  try {
    // The fill of 255 makes the picture opaque, as the copy loop writes only the three colours.
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    row.resize(static_cast<size_t>(out.width) * 3);
  } catch (const std::bad_alloc&) {
    jpeg_destroy_decompress(&info);
    throw;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    // Taken before the read, which moves output_scanline on to the next row.
    const int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, rows, 1);
    uint8_t* dst = &out.rgba[static_cast<size_t>(y) * out.width * 4];
    for (int x = 0; x < out.width; ++x) {
      dst[x * 4 + 0] = row[x * 3 + 0];
      dst[x * 4 + 1] = row[x * 3 + 1];
      dst[x * 4 + 2] = row[x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Uncompressed true-colour TGA only; rows are turned top-first for display.
bool DecodeTga(const uint8_t* bytes, size_t size, DecodedImage& out, std::string* error) {
  if (size < 18) {
    SetError(error, "tga header too short");
    return false;
  }
  const int idLength = bytes[0];
  const int imageType = bytes[2];
  // Sizes are little-endian: bytes 0x80 0x02 give 128 + 512 = 640.
  const int width = bytes[12] | (bytes[13] << 8);
  const int height = bytes[14] | (bytes[15] << 8);
  const int bits = bytes[16];
  const bool topFirst = (bytes[17] & 0x20) != 0;
  if (bytes[1] != 0 || imageType != 2 || (bits != 24 && bits != 32)) {
    SetError(error, "unsupported tga");
    return false;
  }
  if (!SizeAllowed(width, height, error)) return false;
  const size_t stride = static_cast<size_t>(bits / 8);
  const size_t start = 18 + static_cast<size_t>(idLength);
  const size_t need = static_cast<size_t>(width) * height * stride;
  // The first test keeps the subtraction from wrapping. A 2 x 2 picture of 24 bits without an id
  // needs 18 + 12 = 30 bytes; extra bytes at the end are ignored.
  if (size < start || size - start < need) {
    SetError(error, "tga pixel data too short");
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    // In a bottom-first file of height 4, output row 0 comes from stored row 3.
    const int srcRow = topFirst ? y : height - 1 - y;
    const uint8_t* src = &bytes[start + static_cast<size_t>(srcRow) * width * stride];
    uint8_t* dst = &out.rgba[static_cast<size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      // TGA stores blue first, so red and blue change places.
      dst[x * 4 + 0] = src[x * stride + 2];
      dst[x * 4 + 1] = src[x * stride + 1];
      dst[x * 4 + 2] = src[x * stride + 0];
      if (stride == 4) dst[x * 4 + 3] = src[x * stride + 3];
    }
  }
  return true;
}

bool DecodeByContent(const uint8_t* bytes, size_t size, DecodedImage& out, std::string* error) {
  // TGA has no leading signature, so it comes last and its header checks refuse whatever is no
  // picture at all.
  if (size >= 8 && png_sig_cmp(bytes, 0, 8) == 0) return DecodePng(bytes, size, out, error);
  if (size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return DecodeJpeg(bytes, size, out, error);
  return DecodeTga(bytes, size, out, error);
}

}  // namespace

bool DecodeImageBytes(const uint8_t* bytes, size_t size, DecodedImage& out, std::string* error) {
  bool decoded = false;
  try {
    decoded = DecodeByContent(bytes, size, out, error);
  } catch (const std::bad_alloc&) {
    SetError(error, "out of memory for the picture");
  }
  // A decoder can fail after setting the size and part of the pixels; the reset leaves the caller
  // an empty picture instead.
  if (!decoded) out = DecodedImage();
  return decoded;
}

bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string* error) {
  std::vector<uint8_t> bytes;
  try {
    if (!ReadWholeFile(path, bytes)) {
      SetError(error, "cannot open " + path);
      return false;
    }
  } catch (const std::bad_alloc&) {
    SetError(error, "out of memory for " + path);
    return false;
  }
  // An empty file gets this far and is refused as a TGA with too short a header.
  return DecodeImageBytes(bytes.data(), bytes.size(), out, error);
}
