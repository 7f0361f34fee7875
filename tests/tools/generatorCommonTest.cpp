// SPDX-License-Identifier: GPL-3.0-or-later
// The generators' writers must produce files the game's own decoder reads back
// exactly, and text placement must keep labels inside their pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/image.h"
#include "generator.h"

namespace {

using namespace gen;
namespace fs = std::filesystem;

// Writes small canvases as PNG, TGA and JPEG into a scratch folder and reads them back with
// DecodeImageFile, comparing pixels, orientation and alpha. Separate checks cover a write that has
// to fail and labels drawn by DrawTextFitted, whose visible pixels are measured by InkBox. The
// folder path holds the test's name, so tests of this suite do not share files. SetUp clears that
// path without creating it, so a test that opens files there itself must create the folder first.
class GeneratorCommonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("glyphor_tools_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an interrupted run would let the existence checks see stale results. The
    // folder stays absent, which is how the round trip shows that the writers create missing
    // parents.
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  fs::path folder_;
};

// Four corners of different colours and alphas show row order, channel order and alpha handling.
Canvas Fixture(int w, int h, bool opaque) {
  // The opaque variant keeps every alpha at 1, for the writer called without alpha: 0.5 could not
  // survive that round trip.
  Canvas c(w, h, Rgba(0.2f, 0.4f, 0.6f, opaque ? 1.0f : 0.5f));
  c.Set(0, 0, Rgba(1, 0, 0, 1));
  c.Set(w - 1, 0, Rgba(0, 1, 0, opaque ? 1.0f : 0.25f));
  c.Set(0, h - 1, Rgba(0, 0, 1, opaque ? 1.0f : 0.75f));
  c.Set(w - 1, h - 1, Rgba(1, 1, 1, opaque ? 1.0f : 0.0f));
  return c;
}

TEST_F(GeneratorCommonTest, LosslessWritersRoundTripThroughTheGameDecoder) {
  struct Case {
    const char* file;
    bool opaque;
    // The lambdas capture nothing, so they convert to this plain function pointer, and writers
    // with different parameters fit one table.
    bool (*write)(const Canvas&, const std::string&);
  };
  const Case cases[] = {
      {"a.png", false, [](const Canvas& c, const std::string& p) { return WritePng(c, p); }},
      {"b.tga", true, [](const Canvas& c, const std::string& p) { return WriteTga(c, p, false); }},
      {"c.tga", false, [](const Canvas& c, const std::string& p) { return WriteTga(c, p, true); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    // Width and height differ and are both odd, so swapped dimensions or wrongly padded rows would
    // show up.
    const Canvas canvas = Fixture(7, 5, k.opaque);
    ASSERT_TRUE(k.write(canvas, Path(std::string("nested/") + k.file)));  // folder is created
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(DecodeImageFile(Path(std::string("nested/") + k.file), image, &error)) << error;
    EXPECT_EQ(image.width, 7);
    EXPECT_EQ(image.height, 5);
    EXPECT_EQ(image.rgba, canvas.ToRgba8()) << "pixels differ after the round trip";
    // Straight (not premultiplied) colour, top row first.
    const uint8_t* topRight = &image.rgba[6 * 4];
    EXPECT_EQ(topRight[0], 0);
    EXPECT_EQ(topRight[1], 255);
    // 0.25 x 255 is 63.75, which must round to 64; cutting off the fraction would give 63.
    EXPECT_EQ(topRight[3], k.opaque ? 255 : 64);
    // Row 4, column 0 of a 7 pixel wide image is pixel 28, so its bytes start at 112.
    const uint8_t* bottomLeft = &image.rgba[(4 * 7) * 4];
    EXPECT_EQ(bottomLeft[2], 255);
    EXPECT_EQ(bottomLeft[3], k.opaque ? 255 : 191);
    EXPECT_FALSE(fs::exists(Path(std::string("nested/") + k.file + ".tmp")));
  }
}

TEST_F(GeneratorCommonTest, JpegKeepsSizeAndColoursClose) {
  Canvas canvas(32, 24, Hex(0x3060a0));
  canvas.FillShape(RectShape({0, 12, 32, 24}), Hex(0xe0c040));
  ASSERT_TRUE(WriteJpeg(canvas, Path("d.jpg")));
  DecodedImage image;
  ASSERT_TRUE(DecodeImageFile(Path("d.jpg"), image));
  ASSERT_EQ(image.width, 32);
  ASSERT_EQ(image.height, 24);
  // JPEG is lossy, hence the tolerance of 8 per channel and sample points at least 8 rows from the
  // colour edge at row 12. The fixed stride of 32 relies on the size having been asserted above.
  const auto near = [&](int x, int y, int r, int g, int b) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * 32 + x) * 4];
    EXPECT_NEAR(p[0], r, 8);
    EXPECT_NEAR(p[1], g, 8);
    EXPECT_NEAR(p[2], b, 8);
  };
  near(4, 3, 0x30, 0x60, 0xa0);  // top half stays blue: rows are not flipped
  near(4, 20, 0xe0, 0xc0, 0x40);
}

TEST_F(GeneratorCommonTest, UnwritablePathFailsWithMessage) {
  fs::create_directories(folder_);
  std::FILE* blocker = std::fopen(Path("file").c_str(), "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  std::string error;
  EXPECT_FALSE(
      WritePng(Fixture(4, 4, true), Path("file/inside.png"), &error));  // a file stands where a folder should
  EXPECT_NE(error.find("inside.png"), std::string::npos);
}

// Bounding box of pixels with visible alpha.
void InkBox(const Canvas& c, int& x0, int& y0, int& x1, int& y1) {
  // The box starts inside out so the first visible pixel sets all four bounds. Bounds are
  // inclusive, and x1 stays -1 when nothing is visible.
  x0 = c.Width(), y0 = c.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Get(x, y).a > 0.3f)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
}

TEST_F(GeneratorCommonTest, FittedTextStaysInsideAndCentred) {
  const Font font("DejaVuSans-Bold.ttf");
  ASSERT_TRUE(font.Ok()) << font.Error();
  struct Case {
    const char* text;
    int w, h;
  };
  // Long labels in small buttons must shrink; a short one keeps its largest size.
  const Case cases[] = {{"Effects volume", 163, 17},
                        {"New Game", 104, 17},
                        {"Help", 45, 19},
                        {"1024 x 768, 32 bit", 120, 21},
                        {"10", 26, 21}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    Canvas c(k.w, k.h);
    const Rect box{3, 2, static_cast<float>(k.w) - 3, static_cast<float>(k.h) - 2};
    const float size = DrawTextFitted(c, font, k.text, box, 40, TextStyle{});
    EXPECT_GT(size, 6.0f);
    int x0, y0, x1, y1;
    InkBox(c, x0, y0, x1, y1);
    // An empty box would pass every check below, even the centring ones: (w - 1 + 1) / 2 is
    // exactly w / 2.
    ASSERT_GE(x1, 0) << "nothing drawn";
    // The limits allow one pixel beyond the box on each side for smoothed glyph edges.
    EXPECT_GE(x0, 2);
    EXPECT_GE(y0, 1);
    EXPECT_LE(x1, k.w - 3);
    EXPECT_LE(y1, k.h - 2);
    // The 1 turns inclusive pixel indices into edges: ink from 3 to 100 in a 104 wide canvas is
    // centred on (3 + 100 + 1) / 2 = 52.
    EXPECT_NEAR((x0 + x1 + 1) * 0.5, k.w * 0.5, 1.5) << "not centred across";
    EXPECT_NEAR((y0 + y1 + 1) * 0.5, k.h * 0.5, 1.5) << "not centred down";
  }
}

}  // namespace
