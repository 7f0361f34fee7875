// SPDX-License-Identifier: GPL-3.0-or-later
#include "jpegFrame.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

// Compresses the picture row by row into a buffer libjpeg allocates, then returns a copy; rgb must
// hold width x height x 3 bytes.
std::vector<std::uint8_t> EncodeJpegFrame(const std::vector<std::uint8_t>& rgb, int width, int height,
                                          int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);  // a failure here is a programming error: libjpeg exits
  jpeg_create_compress(&info);

  // Null and zero make libjpeg allocate the buffer and grow it as needed.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space and would overwrite the quality and coding settings
  // below.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.optimize_coding = TRUE;  // smaller frames, same pictures
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline; at width 320, row 2 starts at byte 1920.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<std::size_t>(info.next_scanline) * width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);

  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  // jpeg_destroy_compress leaves this buffer to the caller.
  std::free(buffer);
  return bytes;
}
