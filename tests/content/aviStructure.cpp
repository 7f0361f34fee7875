// SPDX-License-Identifier: GPL-3.0-or-later
// Structure of the intro video as the game's reader will meet it: a RIFF AVI
// with one 512 x 512 motion-JPEG stream, an index that points at the frames,
// and a length within the 3.5 s the intro plays.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Falls back to the current directory when the variable is unset, so the test can also be run by
// hand from the build folder.
std::string BuiltContent(const std::string& relative) {
  const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/content/" + relative;
}

bool ReadFile(const std::string& path, Bytes& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Assembles four little-endian bytes: 00 02 00 00 gives 512. There is no range check, so the
// caller must know that at + 4 does not pass the end. The top byte is widened to unsigned first,
// since shifting a value of 0x80 or more by 24 would not fit a signed int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t U16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::string FourCc(const Bytes& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

struct Chunk {
  // Four characters, padded with spaces where the name is shorter. Lists share the id LIST and are
  // told apart by the first four bytes of their data.
  std::string id;
  std::size_t data = 0;  // offset of the chunk's data (after id and size)
  std::uint32_t size = 0;
};

// Splits [begin, end) into chunks; fails when a chunk runs past the end.
bool ReadChunks(const Bytes& b, std::size_t begin, std::size_t end, std::vector<Chunk>& chunks) {
  std::size_t at = begin;
  // A chunk header takes eight bytes, so this condition is what makes the id and size reads below
  // stay in range.
  while (at + 8 <= end) {
    Chunk c{FourCc(b, at), at + 8, U32(b, at + 4)};
    // Comparing with the space left, instead of adding size to data, cannot overflow: the loop
    // condition already ensures that data is at most end.
    if (c.size > end - c.data) return false;
    chunks.push_back(c);
    // RIFF pads chunk data to an even length without counting the pad in the size: a size of 5
    // moves on by 6.
    at = c.data + c.size + (c.size & 1);
  }
  // A final odd chunk may lack its pad byte, which leaves at one past end. With begin 0, end 19
  // and a size of 11, at becomes 8 + 11 + 1 = 20. One to seven stray bytes after the last chunk
  // are a failure.
  return at == end || at == end + 1;
}

// Returns the first match, or null. The pointer refers into the caller's vector, so that vector
// must outlive it and must not grow meanwhile.
const Chunk* Find(const std::vector<Chunk>& chunks, const std::string& id, const Bytes& b,
                  const char* listType = nullptr) {
  for (const Chunk& c : chunks) {
    if (c.id != id) continue;
    if (listType && (c.size < 4 || FourCc(b, c.data) != listType)) continue;
    return &c;
  }
  return nullptr;
}

// libjpeg's default error handler ends the process; a broken frame must fail
// the test instead.
struct JpegErrors {
  // Has to stay the first member: OnJpegError casts the manager's address back to the whole
  // struct.
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

// libjpeg requires that error_exit does not return, so control jumps back to the setjmp in
// DecodeJpeg.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1); }

// On success rgb holds tightly packed rows, top row first, three bytes per pixel. On failure the
// outputs may be partly written and must not be used.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int& width, int& height, Bytes& rgb) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = OnJpegError;
  // Returns 0 when first called and 1 when OnJpegError jumps here. It has to come before the
  // libjpeg calls that can fail, or the jump would have no valid target.
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // Reading the header sets a default output colour space, so the choice comes after it and before
  // decompression starts. RGB gives the three bytes per pixel that the buffer size below counts
  // on.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  rgb.resize(static_cast<std::size_t>(width) * height * 3);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the target row is worked out anew each time
    // round.
    JSAMPROW row = &rgb[static_cast<std::size_t>(info.output_scanline) * width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

class LogoVideo : public ::testing::Test {
 protected:
  // A missing file skips the tests, while a malformed one fails them. A fatal failure here keeps
  // the test body from running, so the bodies can use the three chunk pointers without checking
  // for null.
  void SetUp() override {
    const std::string path = BuiltContent("graphics/logo.avi");
    if (!ReadFile(path, file)) GTEST_SKIP() << path << " has not been built";
    ASSERT_GE(file.size(), 12u);
    ASSERT_EQ(FourCc(file, 0), "RIFF");
    ASSERT_EQ(FourCc(file, 8), "AVI ");
    // The RIFF size leaves out the id and the size field itself: a file of 1000 bytes must say
    // 992.
    ASSERT_EQ(U32(file, 4), file.size() - 8) << "RIFF size must cover the whole file";
    ASSERT_TRUE(ReadChunks(file, 12, file.size(), top)) << "a top-level chunk runs past the end";
    hdrl = Find(top, "LIST", file, "hdrl");
    movi = Find(top, "LIST", file, "movi");
    idx1 = Find(top, "idx1", file);
    ASSERT_TRUE(hdrl && movi && idx1) << "hdrl, movi and idx1 are all needed";
  }

  Bytes file;
  std::vector<Chunk> top;
  // These three point into top, which must stay unchanged after SetUp.
  const Chunk* hdrl = nullptr;
  const Chunk* movi = nullptr;
  const Chunk* idx1 = nullptr;
};

TEST_F(LogoVideo, HeadersDescribeOne512SquareMotionJpegStreamWithinTheIntroTime) {
  std::vector<Chunk> header;
  // The first four data bytes are the list type, so the nested chunks start after them. Find has
  // already made sure that those four bytes exist.
  ASSERT_TRUE(ReadChunks(file, hdrl->data + 4, hdrl->data + hdrl->size, header));
  const Chunk* avih = Find(header, "avih", file);
  const Chunk* strl = Find(header, "LIST", file, "strl");
  ASSERT_TRUE(avih && strl);
  // The size checks come before the field reads because U32 does not guard its offsets.
  ASSERT_GE(avih->size, 56u);
  const std::uint32_t usPerFrame = U32(file, avih->data);
  const std::uint32_t totalFrames = U32(file, avih->data + 16);
  EXPECT_EQ(U32(file, avih->data + 24), 1u) << "one stream";
  EXPECT_EQ(U32(file, avih->data + 32), 512u);
  EXPECT_EQ(U32(file, avih->data + 36), 512u);

  std::vector<Chunk> stream;
  ASSERT_TRUE(ReadChunks(file, strl->data + 4, strl->data + strl->size, stream));
  const Chunk* strh = Find(stream, "strh", file);
  const Chunk* strf = Find(stream, "strf", file);
  ASSERT_TRUE(strh && strf);
  ASSERT_GE(strh->size, 48u);
  ASSERT_GE(strf->size, 40u);
  EXPECT_EQ(FourCc(file, strh->data), "vids");
  EXPECT_EQ(FourCc(file, strh->data + 4), "MJPG");
  // rate / scale is frames per second. With scale 1, rate 30 and length 90 the video lasts 3
  // seconds.
  const std::uint32_t scale = U32(file, strh->data + 20);
  const std::uint32_t rate = U32(file, strh->data + 24);
  const std::uint32_t length = U32(file, strh->data + 32);
  ASSERT_GT(scale, 0u);
  ASSERT_GT(rate, 0u);
  EXPECT_EQ(length, totalFrames);
  EXPECT_GT(length, 1u);
  // The intro stops after 3.5 s, so the whole video has to fit in it.
  EXPECT_LE(static_cast<double>(length) * scale / rate, 3.5);
  // The header stores whole microseconds, so 30 frames per second gives 33333 against 33333.33;
  // the tolerance absorbs the rounding.
  EXPECT_NEAR(usPerFrame, 1e6 * scale / rate, 1.0);

  EXPECT_EQ(U32(file, strf->data), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(static_cast<std::int32_t>(U32(file, strf->data + 4)), 512);
  EXPECT_EQ(static_cast<std::int32_t>(U32(file, strf->data + 8)), 512) << "bottom-up 512 rows";
  EXPECT_EQ(U16(file, strf->data + 14), 24) << "decoded as 24-bit pixels";
  EXPECT_EQ(FourCc(file, strf->data + 16), "MJPG");
}

TEST_F(LogoVideo, IndexPointsAtEveryFrameChunkAndTheFirstFrameDecodes) {
  std::vector<Chunk> frames;
  ASSERT_TRUE(ReadChunks(file, movi->data + 4, movi->data + movi->size, frames));
  ASSERT_FALSE(frames.empty());
  for (const Chunk& c : frames) EXPECT_EQ(c.id, "00dc");

  // An index entry is 16 bytes: chunk id, flags, offset and size, four bytes each.
  ASSERT_EQ(idx1->size % 16, 0u);
  const std::size_t entries = idx1->size / 16;
  ASSERT_EQ(entries, frames.size()) << "one index entry per frame";
  const std::size_t moviBase = movi->data;  // offsets count from the 'movi' form type
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t e = idx1->data + 16 * i;
    EXPECT_EQ(FourCc(file, e), "00dc");
    EXPECT_TRUE(U32(file, e + 4) & 0x10) << "every motion-JPEG frame is a key frame";
    const std::size_t chunkAt = moviBase + U32(file, e + 8);
    ASSERT_LE(chunkAt + 8, file.size()) << "entry " << i;
    // Frame data starts eight bytes after its chunk header. The first frame directly follows the
    // form type, so its offset is 4: both sides are then movi->data + 4. Comparing by position
    // also requires the index to be in file order.
    ASSERT_EQ(chunkAt, frames[i].data - 8) << "entry " << i << " must point at its frame chunk";
    EXPECT_EQ(U32(file, e + 12), frames[i].size) << "entry " << i;
  }

  int width = 0, height = 0;
  Bytes rgb;
  ASSERT_TRUE(DecodeJpeg(&file[frames[0].data], frames[0].size, width, height, rgb));
  EXPECT_EQ(width, 512);
  EXPECT_EQ(height, 512);
  const Chunk& last = frames.back();
  ASSERT_TRUE(DecodeJpeg(&file[last.data], last.size, width, height, rgb));
  EXPECT_EQ(width, 512);
  EXPECT_EQ(height, 512);
  EXPECT_LT(file.size(), 3u * 1024 * 1024) << "the intro video stays small";
}

// The game clears the screen to white around the video, so the picture must
// meet that white without a visible edge: every pixel of the outer 8-pixel
// band of every decoded frame within 3 levels of 255.
TEST_F(LogoVideo, EveryFrameFadesToWhiteAtItsEdges) {
  std::vector<Chunk> frames;
  ASSERT_TRUE(ReadChunks(file, movi->data + 4, movi->data + movi->size, frames));
  ASSERT_FALSE(frames.empty());
  constexpr int kBand = 8;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    int width = 0, height = 0;
    Bytes rgb;
    ASSERT_TRUE(DecodeJpeg(&file[frames[i].data], frames[i].size, width, height, rgb)) << "frame " << i;
    ASSERT_EQ(width, 512);
    ASSERT_EQ(height, 512);
    int darkest = 255, atX = 0, atY = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Skips the interior, columns and rows 8 to 503 of 512, leaving the band on all four
        // sides.
        if (x >= kBand && y >= kBand && x < width - kBand && y < height - kBand) continue;
        // The channels are checked separately, so a faint tint counts too: 255, 255, 250 gives 250
        // and fails.
        for (int k = 0; k < 3; ++k) {
          const int v = rgb[(static_cast<std::size_t>(y) * width + x) * 3 + k];
          // The strict comparison keeps the first place, in row order, where the darkest value
          // occurs, and the frame is then reported once instead of per pixel.
          if (v < darkest) darkest = v, atX = x, atY = y;
        }
      }
    EXPECT_GE(darkest, 252) << "frame " << i << " has " << darkest << " at (" << atX << ", " << atY << ")";
  }
}

}  // namespace
