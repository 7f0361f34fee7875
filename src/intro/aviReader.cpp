// SPDX-License-Identifier: GPL-3.0-or-later
#include "intro/aviReader.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#include <jpeglib.h>

namespace {

// Frame sizes beyond this are refused before any row buffer is sized from them.
constexpr int kMaxFrameSide = 8192;

std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t S32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

bool IsFourCc(const std::uint8_t* p, const char* code) { return std::memcmp(p, code, 4) == 0; }

// FourCC codes of the compression are matched without regard to case: both
// "MJPG" and "mjpg" occur.
bool IsMotionJpeg(const std::uint8_t* p) {
  const char code[] = "MJPG";
  for (int i = 0; i < 4; ++i) {
    const int c = p[i] >= 'a' && p[i] <= 'z' ? p[i] - 'a' + 'A' : p[i];
    if (c != code[i]) return false;
  }
  return true;
}

struct Chunk {
  const std::uint8_t* id = nullptr;
  std::size_t data = 0;  // offset of the chunk's data, after its id and size
  std::uint32_t size = 0;
  std::size_t next = 0;  // offset of the following chunk (data is padded to even length)
};

// The chunk at `at` inside [at, end). False when even its header is not
// there; error set when it claims more data than the range holds.
bool NextChunk(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end, Chunk& chunk,
               std::string& error) {
  if (end - at < 8) return false;
  chunk.id = &bytes[at];
  chunk.size = U32(&bytes[at + 4]);
  chunk.data = at + 8;
  if (chunk.size > end - chunk.data) {
    error = "a chunk claims more data than the file holds";
    return false;
  }
  // The pad byte after an odd-sized chunk may be missing at the very end.
  chunk.next = chunk.data + chunk.size + (chunk.size & 1);
  if (chunk.next > end) chunk.next = end;
  return true;
}

bool IsList(const std::vector<std::uint8_t>& bytes, const Chunk& chunk, const char* type) {
  return IsFourCc(chunk.id, "LIST") && chunk.size >= 4 && IsFourCc(&bytes[chunk.data], type);
}

// libjpeg reports fatal errors through error_exit, which must not return: it
// jumps back to the decoder. Warnings (damaged data it can get past) stay quiet.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }
void OnJpegMessage(j_common_ptr) {}

// Decodes a JPEG of exactly width x height into rgba bottom row first. No
// object with a destructor may live here: a libjpeg error jumps over it.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int width, int height, std::uint8_t* row,
                std::uint8_t* rgba) {
  if (size == 0) return false;  // an empty frame chunk repeats the previous picture
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  errors.manager.output_message = OnJpegMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width != static_cast<JDIMENSION>(width) ||
      info.image_height != static_cast<JDIMENSION>(height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_width != static_cast<JDIMENSION>(width) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
    std::uint8_t* out = rgba + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      out[x * 4 + 0] = row[x * 3 + 0];
      out[x * 4 + 1] = row[x * 3 + 1];
      out[x * 4 + 2] = row[x * 3 + 2];
    }
  }
  jpeg_abort_decompress(&info);  // finishing would only check for trailing data
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

bool AviReader::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  const std::streamoff length = in.tellg();
  if (length < 0 || static_cast<unsigned long long>(length) > kMaxFileBytes) {
    error = "the file is larger than an intro video can be";
    return false;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
    error = "cannot read " + path;
    return false;
  }
  return Parse(std::move(bytes), error);
}

bool AviReader::Parse(std::vector<std::uint8_t> bytes, std::string& error) {
  *this = AviReader();
  bytes_ = std::move(bytes);
  if (bytes_.size() < 12 || !IsFourCc(&bytes_[0], "RIFF") || !IsFourCc(&bytes_[8], "AVI ")) {
    error = "not a RIFF AVI file";
    return false;
  }
  const std::uint32_t riffSize = U32(&bytes_[4]);
  if (riffSize < 4 || riffSize > bytes_.size() - 8) {
    error = "the file is shorter than its RIFF header says";
    return false;
  }
  const std::size_t end = 8 + static_cast<std::size_t>(riffSize);
  bool haveHeader = false;
  std::size_t moviBegin = 0, moviEnd = 0;
  Chunk chunk;
  for (std::size_t at = 12; NextChunk(bytes_, at, end, chunk, error); at = chunk.next) {
    if (IsList(bytes_, chunk, "hdrl") && !haveHeader) {
      if (!ParseHeaderList(chunk.data + 4, chunk.data + chunk.size, error)) return false;
      haveHeader = true;
    } else if (IsList(bytes_, chunk, "movi") && moviEnd == 0) {
      moviBegin = chunk.data + 4;
      moviEnd = chunk.data + chunk.size;
    }
  }
  if (!error.empty()) return false;
  if (streamIndex_ < 0) {
    error = "no video stream";
    return false;
  }
  if (moviEnd == 0) {
    error = "no frame data";
    return false;
  }
  if (!CollectFrames(moviBegin, moviEnd, 0, error)) return false;
  if (frameCount_ == 0) {
    error = "the video has no frames";
    return false;
  }
  if (frames_.size() < frameCount_) {
    error = "the file holds fewer frames than its stream header says";
    return false;
  }
  row_.assign(static_cast<std::size_t>(width_) * 3, 0);
  return true;
}

bool AviReader::ParseHeaderList(std::size_t begin, std::size_t end, std::string& error) {
  Chunk chunk;
  for (std::size_t at = begin; NextChunk(bytes_, at, end, chunk, error); at = chunk.next) {
    if (!IsList(bytes_, chunk, "strl")) continue;
    if (!ParseStreamList(chunk.data + 4, chunk.data + chunk.size, error)) return false;
    ++streamsSeen_;
  }
  return error.empty();
}

// One stream's header (strh) and format (strf); the first video stream is the one played.
bool AviReader::ParseStreamList(std::size_t begin, std::size_t end, std::string& error) {
  const std::uint8_t* strh = nullptr;
  const std::uint8_t* strf = nullptr;
  std::uint32_t strfSize = 0;
  Chunk chunk;
  for (std::size_t at = begin; NextChunk(bytes_, at, end, chunk, error); at = chunk.next) {
    if (IsFourCc(chunk.id, "strh") && chunk.size >= 36) strh = &bytes_[chunk.data];
    if (IsFourCc(chunk.id, "strf")) {
      strf = &bytes_[chunk.data];
      strfSize = chunk.size;
    }
  }
  if (!error.empty()) return false;
  if (streamIndex_ >= 0 || !strh || !IsFourCc(strh, "vids")) return true;
  if (!strf || strfSize < 40) {
    error = "the video stream has no picture format";
    return false;
  }
  if (!IsMotionJpeg(strh + 4) && !IsMotionJpeg(strf + 16)) {
    error = "the video is not motion-JPEG";
    return false;
  }
  const std::int32_t width = S32(strf + 4);
  const std::int32_t height = S32(strf + 8);  // negative: stored top-down
  if (width <= 0 || width > kMaxFrameSide || height == 0 || height < -kMaxFrameSide ||
      height > kMaxFrameSide) {
    error = "the video's frame size is out of range";
    return false;
  }
  const std::uint32_t scale = U32(strh + 20);
  const std::uint32_t rate = U32(strh + 24);
  if (scale == 0 || rate == 0) {
    error = "the video stream has no frame rate";
    return false;
  }
  streamIndex_ = streamsSeen_;
  width_ = width;
  height_ = height < 0 ? -height : height;
  frameCount_ = U32(strh + 32);
  msPerFrame_ = static_cast<float>(1000.0 * scale / rate);
  return true;
}

// Frame chunks are named by the stream's two-digit number and "dc"
// (compressed) or "db"; they may sit inside 'rec ' lists.
bool AviReader::CollectFrames(std::size_t begin, std::size_t end, int depth, std::string& error) {
  const std::uint8_t name[2] = {static_cast<std::uint8_t>('0' + streamIndex_ / 10 % 10),
                                static_cast<std::uint8_t>('0' + streamIndex_ % 10)};
  Chunk chunk;
  for (std::size_t at = begin; NextChunk(bytes_, at, end, chunk, error); at = chunk.next) {
    if (frames_.size() >= frameCount_) return true;
    if (depth == 0 && IsList(bytes_, chunk, "rec ")) {
      if (!CollectFrames(chunk.data + 4, chunk.data + chunk.size, 1, error)) return false;
      continue;
    }
    if (chunk.id[0] == name[0] && chunk.id[1] == name[1] && chunk.id[2] == 'd' &&
        (chunk.id[3] == 'c' || chunk.id[3] == 'b'))
      frames_.push_back({chunk.data, chunk.size});
  }
  return error.empty();
}

bool AviReader::DecodeFrame(int index, std::uint8_t* rgba) {
  if (index < 0 || static_cast<std::size_t>(index) >= frames_.size()) return false;
  const FrameChunk& frame = frames_[static_cast<std::size_t>(index)];
  return DecodeJpeg(bytes_.data() + frame.offset, frame.size, width_, height_, row_.data(), rgba);
}
