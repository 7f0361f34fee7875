#include "common/image.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    SetError(error, image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    SetError(error, image.message);
    png_image_free(&image);
    return false;
  }
  return true;
}

struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

bool DecodeJpeg(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string* error) {
  jpeg_decompress_struct info;
  JpegErrorManager manager;
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = JpegErrorExit;
  std::vector<uint8_t> row;
  if (setjmp(manager.jump)) {
    SetError(error, manager.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  row.resize(static_cast<size_t>(out.width) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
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
bool DecodeTga(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string* error) {
  if (bytes.size() < 18) {
    SetError(error, "tga header too short");
    return false;
  }
  const int idLength = bytes[0];
  const int imageType = bytes[2];
  const int width = bytes[12] | (bytes[13] << 8);
  const int height = bytes[14] | (bytes[15] << 8);
  const int bits = bytes[16];
  const bool topFirst = (bytes[17] & 0x20) != 0;
  if (bytes[1] != 0 || imageType != 2 || (bits != 24 && bits != 32) || width == 0 || height == 0) {
    SetError(error, "unsupported tga");
    return false;
  }
  const size_t stride = static_cast<size_t>(bits / 8);
  const size_t start = 18 + static_cast<size_t>(idLength);
  const size_t need = static_cast<size_t>(width) * height * stride;
  if (bytes.size() < start || bytes.size() - start < need) {
    SetError(error, "tga pixel data too short");
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgba.assign(static_cast<size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y) {
    const int srcRow = topFirst ? y : height - 1 - y;
    const uint8_t* src = &bytes[start + static_cast<size_t>(srcRow) * width * stride];
    uint8_t* dst = &out.rgba[static_cast<size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x) {
      dst[x * 4 + 0] = src[x * stride + 2];
      dst[x * 4 + 1] = src[x * stride + 1];
      dst[x * 4 + 2] = src[x * stride + 0];
      if (stride == 4) dst[x * 4 + 3] = src[x * stride + 3];
    }
  }
  return true;
}

}  // namespace

bool DecodeImageFile(const std::string& path, DecodedImage& out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    SetError(error, "cannot open " + path);
    return false;
  }
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes, out, error);
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return DecodeJpeg(bytes, out, error);
  return DecodeTga(bytes, out, error);
}
