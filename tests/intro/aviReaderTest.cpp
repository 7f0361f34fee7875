// SPDX-License-Identifier: GPL-3.0-or-later
// The intro video's reader on small files: what the generator writes is read
// with the stream's own timing, and damaged files are refused, never trusted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "intro/aviReader.h"
#include "introFixtures.h"

namespace {

using introtest::Bytes;
using introtest::FindFourCc;
using introtest::MakeVideo;
using introtest::PatchStreamHeader;
using introtest::PutU32;

// Offsets of the fields in the stream header's data.
constexpr std::size_t kStrhHandler = 4, kStrhScale = 20, kStrhRate = 24, kStrhLength = 32;

// Patches the stream header of a generated video and checks what Parse makes of it. A frame lasts
// 1000 * scale / rate milliseconds: scale 1 at rate 25 gives 40, scale 2 gives 80. The frame count
// is held to the stream's length even when more frames are stored.
TEST(AviReader, ReadsTheFrameCountAndTheStreamsFrameDuration) {
  struct Case {
    const char* what;
    int framesPerSecond, frames;
    std::function<void(Bytes&)> patch;
    int expectFrames;
    float expectMs;
  };
  const Case cases[] = {
      {"25 frames a second", 25, 3, nullptr, 3, 40.0f},
      {"30 frames a second", 30, 2, nullptr, 2, 33.333f},
      {"time scale 2 at rate 25: two 25ths of a second per frame", 25, 3,
       [](Bytes& b) { PatchStreamHeader(b, kStrhScale, 2); }, 3, 80.0f},
      {"frames past the stream's length are not played", 25, 3,
       [](Bytes& b) { PatchStreamHeader(b, kStrhLength, 2); }, 2, 40.0f},
      {"lower-case codec code", 25, 2,
       [](Bytes& b) {
         // Rewrites every occurrence, because the codec is named in the stream header and again in
         // the stream format. The search resumes four bytes on, past the code just changed.
         for (std::size_t at = 0; (at = FindFourCc(b, "MJPG", at)) != std::string::npos; at += 4)
           b[at] = 'm', b[at + 1] = 'j', b[at + 2] = 'p', b[at + 3] = 'g';
       },
       2, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // MakeVideo takes the frame count before the rate, the reverse of their order in Case.
    Bytes file = MakeVideo(16, c.frames, c.framesPerSecond);
    // Cases without a patch hold an empty function, and calling one would throw.
    if (c.patch) c.patch(file);
    AviReader reader;
    std::string error;
    ASSERT_TRUE(reader.Parse(file, error)) << error;
    EXPECT_EQ(reader.Width(), 16);
    EXPECT_EQ(reader.Height(), 16);
    EXPECT_EQ(reader.FrameCount(), c.expectFrames);
    // A third of a second's hundredth has no exact float, so 30 frames a second is compared within
    // a tolerance.
    EXPECT_NEAR(reader.MsPerFrame(), c.expectMs, 0.01f);
  }
}

TEST(AviReader, RefusesDamagedFiles) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  // In RIFF a chunk's size follows its four-letter code, hence + 4 after "00dc", while a list's
  // size precedes its type, hence - 4 before "movi". The RIFF size leaves out the first 8 bytes,
  // so storing the whole file size points 8 past the end. A chunk size of 0xfffffff0 would wrap if
  // added to an offset in 32 bits. The frame width lies 8 bytes past "strf" for code and size, and
  // 4 more for the format's own size field.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"not a RIFF file", [](Bytes& b) { b[0] = 'X'; }},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"RIFF size past the end", [](Bytes& b) { PutU32(b, 4, static_cast<std::uint32_t>(b.size())); }},
      {"frame chunk size past the end", [](Bytes& b) { PutU32(b, FindFourCc(b, "00dc") + 4, 0xfffffff0u); }},
      {"movi list size past the end", [](Bytes& b) { PutU32(b, FindFourCc(b, "movi") - 4, 0x7ffffff0u); }},
      // Sizing a frame table from this count would ask for gigabytes.
      {"stream claims four billion frames", [](Bytes& b) { PatchStreamHeader(b, kStrhLength, 0xffffffffu); }},
      {"stream claims no frames", [](Bytes& b) { PatchStreamHeader(b, kStrhLength, 0); }},
      {"no frame rate", [](Bytes& b) { PatchStreamHeader(b, kStrhRate, 0); }},
      {"no video stream",
       [](Bytes& b) {
         // Only the stream's type changes, to "auds"; its frames stay in the file but no longer
         // belong to a video stream.
         const std::size_t type = FindFourCc(b, "vids");
         b[type] = 'a', b[type + 1] = 'u', b[type + 2] = 'd', b[type + 3] = 's';
       }},
      {"another codec",
       [](Bytes& b) {
         // Stored low byte first, the number spells X, V, I, D. Both places that name the codec
         // are changed, and the second search starts at "strf" to pass over the one in the stream
         // header.
         PatchStreamHeader(b, kStrhHandler, 0x44495658);  // "XVID"
         PutU32(b, FindFourCc(b, "MJPG", FindFourCc(b, "strf")), 0x44495658);
       }},
      {"frame width out of range", [](Bytes& b) { PutU32(b, FindFourCc(b, "strf") + 8 + 4, 100000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so damage does not add up.
    Bytes file = MakeVideo(16, 3, 25);
    c.damage(file);
    AviReader reader;
    std::string error;
    EXPECT_FALSE(reader.Parse(file, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(AviReader, RefusesAMissingFile) {
  AviReader reader;
  std::string error;
  EXPECT_FALSE(reader.Load("/nonexistent/logo.avi", error));
  EXPECT_FALSE(error.empty());
}

// Frames come out the way a bottom-up bitmap lies in memory: the picture's
// bottom row first. The fourth byte of each pixel is left alone.
TEST(AviReader, DecodesAFrameBottomRowFirst) {
  AviReader reader;
  std::string error;
  // The video is a temporary that is gone after this statement, yet frames are decoded below, so
  // the reader must keep the bytes itself.
  ASSERT_TRUE(reader.Parse(MakeVideo(16, 2, 25), error)) << error;
  // The fill value makes a write to any fourth byte visible.
  Bytes rgba(16 * 16 * 4, 0x55);
  ASSERT_TRUE(reader.DecodeFrame(0, rgba.data()));
  const std::uint8_t* firstRow = &rgba[0];
  // Row 15 of 16 starts at byte 960, with 16 pixels of 4 bytes in each row.
  const std::uint8_t* lastRow = &rgba[15 * 16 * 4];
  // JPEG is lossy, so the colours are checked against wide limits. Byte 0 of a pixel is red and
  // byte 2 is blue.
  EXPECT_GT(firstRow[2], 180) << "first row in memory is the picture's blue bottom";
  EXPECT_LT(firstRow[0], 80);
  EXPECT_GT(lastRow[0], 180) << "last row in memory is the picture's red top";
  EXPECT_LT(lastRow[2], 80);
  for (std::size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 0x55) << "byte " << i;
  // RIFF pads chunks to an even length that the stored size does not include, so finding this
  // frame depends on skipping the pad byte.
  EXPECT_TRUE(reader.DecodeFrame(1, rgba.data())) << "the frame after the padded odd-sized one";
}

// All of these files pass Parse, which must not be taken as proof that a frame can be decoded;
// DecodeFrame has to refuse on its own.
TEST(AviReader, FramesThatCannotBeShownAreRefused) {
  struct Case {
    const char* what;
    Bytes file;
    int index;
  };
  Bytes garbage = MakeVideo(16, 2, 25);
  // Skips the chunk's code and size to reach the JPEG data.
  const std::size_t firstFrame = FindFourCc(garbage, "00dc") + 8;
  // Destroys the JPEG's opening marker but leaves the chunk size intact, so the file still parses.
  for (std::size_t i = 0; i < 32; ++i) garbage[firstFrame + i] = 'x';
  // The first video declares 16 x 16 but holds 32 x 32 pictures. Decoded in full, one would need
  // 4096 bytes where the caller provides 1024. With two frames the valid indexes are 0 and 1.
  const Case cases[] = {
      {"JPEG larger than the header says", MakeVideo(16, 2, 25, 32), 0},
      {"not a JPEG at all", garbage, 0},
      {"past the last frame", MakeVideo(16, 2, 25), 2},
      {"before the first frame", MakeVideo(16, 2, 25), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AviReader reader;
    std::string error;
    ASSERT_TRUE(reader.Parse(c.file, error)) << error;
    Bytes rgba(16 * 16 * 4);
    EXPECT_FALSE(reader.DecodeFrame(c.index, rgba.data()));
  }
}

// The built intro video reads as the player will play it.
TEST(AviReader, ReadsTheBuiltIntroVideo) {
  // Without the variable the path is taken relative to the current directory.
  const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
  const std::string path = std::string(dir ? dir : ".") + "/content/graphics/logo.avi";
  AviReader reader;
  std::string error;
  if (!reader.Load(path, error)) GTEST_SKIP() << path << ": " << error;
  EXPECT_EQ(reader.Width(), 512);
  EXPECT_EQ(reader.Height(), 512);
  EXPECT_GT(reader.FrameCount(), 1);
  // At 40 ms a frame, 87 frames last 3480 ms and pass, while 88 last 3520 and fail.
  EXPECT_LE(reader.FrameCount() * reader.MsPerFrame(), 3500.0f) << "the whole video fits in the intro";
  // One buffer of 1048576 bytes is reused for all frames, each overwriting the one before.
  std::vector<std::uint8_t> rgba(512 * 512 * 4);
  for (int i = 0; i < reader.FrameCount(); ++i)
    ASSERT_TRUE(reader.DecodeFrame(i, rgba.data())) << "frame " << i;
}

}  // namespace
