// SPDX-License-Identifier: GPL-3.0-or-later
#include "imageWriters.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/atomicFile.h"

namespace gen {

namespace {

// Encodes a canvas as PNG, JPEG or TGA, or takes plain text, and puts it on disk through an
// AtomicFile. Each public writer runs the same steps: OpenTemporary opens the stream, an encoder
// or a plain fwrite fills it, and Finish commits or abandons it by the resulting flag. The
// encoders return just true or false; the error text is put together in OpenTemporary and Finish,
// and callers may pass a null error pointer.
void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// Makes the folder and opens "<path>.tmp" (see common/atomicFile.h); Finish
// commits it over path when the encoder succeeded.
bool OpenTemporary(AtomicFile& file, const std::string& path, std::string* error) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare name such as a.png has an empty parent, so there is no folder to make. ec keeps a
  // failed creation from throwing and is not read; the message comes from Open.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (file.Open(path)) return true;
  SetError(error, "cannot write " + path + ": " + file.Error());
  return false;
}

bool Finish(AtomicFile& file, const std::string& path, bool ok, std::string* error) {
  // The && keeps Commit from running after a failed encode. A failed Commit also falls through to
  // Abandon.
  if (ok && file.Commit()) return true;
  file.Abandon();
  SetError(error, "cannot write " + path + (file.Error().empty() ? "" : ": " + file.Error()));
  return false;
}

bool EncodePng(FILE* file, const Canvas& canvas, int compression) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Both buffers are built before setjmp, so a longjmp out of libpng skips no constructor. rows
  // points into rgba, which must stay alive and unresized until png_write_png returns.
  const std::vector<uint8_t> rgba = canvas.ToRgba8();
  std::vector<png_bytep> rows(static_cast<size_t>(canvas.Height()));
  for (int y = 0; y < canvas.Height(); ++y)
    rows[y] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * canvas.Width() * 4]);
  // With no handlers given, a libpng error below jumps back here with a nonzero value and ends in
  // this cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, compression);
  png_set_IHDR(png, info, canvas.Width(), canvas.Height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool EncodeJpeg(FILE* file, const Canvas& canvas, int quality) {
  const std::vector<uint8_t> rgba = canvas.ToRgba8();
  std::vector<uint8_t> row(static_cast<size_t>(canvas.Width()) * 3);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, file);
  cinfo.image_width = static_cast<JDIMENSION>(canvas.Width());
  cinfo.image_height = static_cast<JDIMENSION>(canvas.Height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; they also reset the quantisation
  // tables, so the quality must come after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  // jpeg_write_scanlines advances next_scanline, which ends the loop. Alpha is dropped, not
  // blended in.
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = &rgba[static_cast<size_t>(cinfo.next_scanline) * canvas.Width() * 4];
    for (int x = 0; x < canvas.Width(); ++x) {
      row[x * 3 + 0] = src[x * 4 + 0];
      row[x * 3 + 1] = src[x * 4 + 1];
      row[x * 3 + 2] = src[x * 4 + 2];
    }
    JSAMPROW rowPointer = row.data();
    jpeg_write_scanlines(&cinfo, &rowPointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

bool EncodeTga(FILE* file, const Canvas& canvas, bool withAlpha, TgaRows rows) {
  const int w = canvas.Width(), h = canvas.Height();
  // TGA stores each side in 16 bits. Empty canvases are refused here too, so WriteTga needs no
  // size test.
  if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) return false;
  const int bytesPerPixel = withAlpha ? 4 : 3;
  uint8_t header[18] = {};
  header[2] = 2;  // uncompressed true colour
  // Little-endian: a width of 300 gives 44 here and 1 in the next byte.
  header[12] = static_cast<uint8_t>(w & 0xFF);
  header[13] = static_cast<uint8_t>(w >> 8);
  header[14] = static_cast<uint8_t>(h & 0xFF);
  header[15] = static_cast<uint8_t>(h >> 8);
  header[16] = static_cast<uint8_t>(bytesPerPixel * 8);
  const bool topFirst = rows == TgaRows::TopFirst;
  // Alpha bits, and the origin bit that tells viewers the first stored row is the top one.
  header[17] = static_cast<uint8_t>((withAlpha ? 8 : 0) | (topFirst ? 0x20 : 0));
  std::vector<uint8_t> data(header, header + 18);
  const std::vector<uint8_t> rgba = canvas.ToRgba8();
  for (int i = 0; i < h; ++i) {
    // Bottom first with h = 4, i = 0 reads canvas row 3 and i = 3 reads row 0.
    const int y = topFirst ? i : h - 1 - i;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      data.push_back(p[2]);
      data.push_back(p[1]);
      data.push_back(p[0]);
      if (withAlpha) data.push_back(p[3]);
    }
  }
  return std::fwrite(data.data(), 1, data.size(), file) == data.size();
}

}  // namespace

bool WritePng(const Canvas& canvas, const std::string& path, std::string* error, int compression) {
  AtomicFile file;
  if (!OpenTemporary(file, path, error)) return false;
  // The size test comes first because EncodePng indexes into the pixel buffer; an empty canvas
  // still leaves through Finish.
  const bool ok = canvas.Width() > 0 && canvas.Height() > 0 && EncodePng(file.Stream(), canvas, compression);
  return Finish(file, path, ok, error);
}

bool WriteJpeg(const Canvas& canvas, const std::string& path, int quality, std::string* error) {
  AtomicFile file;
  if (!OpenTemporary(file, path, error)) return false;
  const bool ok = canvas.Width() > 0 && canvas.Height() > 0 && EncodeJpeg(file.Stream(), canvas, quality);
  return Finish(file, path, ok, error);
}

bool WriteTextFile(const std::string& text, const std::string& path, std::string* error) {
  AtomicFile file;
  if (!OpenTemporary(file, path, error)) return false;
  // Empty text succeeds, since 0 bytes written equals 0 asked for.
  const bool ok = std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size();
  return Finish(file, path, ok, error);
}

bool WriteTga(const Canvas& canvas, const std::string& path, bool withAlpha, std::string* error,
              TgaRows rows) {
  AtomicFile file;
  if (!OpenTemporary(file, path, error)) return false;
  const bool ok = EncodeTga(file.Stream(), canvas, withAlpha, rows);
  return Finish(file, path, ok, error);
}

}  // namespace gen
