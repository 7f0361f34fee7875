// The letter atlas as the game's TGA reader takes it: the 12-byte header
// template, 24-bit pixels, 28 x 6 tiles, rows delivered in file order. The
// board puts a tile's first delivered row at the top of a cube face, so the
// file must hold the letters top row first or they show upside down.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contentManifest.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Atlas {
  int width = 0;
  int height = 0;
  Bytes pixels;  // blue, green, red; rows in file order
};

// The reader's rules: the fixed 12-byte header, non-zero sizes, 24 or 32
// bits, and all pixel bytes present.
bool ReadLikeTheGame(const Bytes& file, Atlas& atlas, int& bits) {
  static const std::uint8_t kTemplate[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  if (file.size() < 18 || std::memcmp(file.data(), kTemplate, 12) != 0) return false;
  atlas.width = file[12] | file[13] << 8;
  atlas.height = file[14] | file[15] << 8;
  bits = file[16];
  if (atlas.width == 0 || atlas.height == 0 || (bits != 24 && bits != 32)) return false;
  const std::size_t size = static_cast<std::size_t>(atlas.width) * atlas.height * (bits / 8);
  if (file.size() - 18 < size) return false;
  atlas.pixels.assign(file.begin() + 18, file.begin() + 18 + static_cast<std::ptrdiff_t>(size));
  return true;
}

// Bright, unsaturated pixels: the cream letter face, not the coloured tile.
bool IsInk(const Atlas& a, int x, int y) {
  const std::uint8_t* p = &a.pixels[(static_cast<std::size_t>(y) * a.width + x) * 3];
  return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

int InkIn(const Atlas& a, int left, int top, int w, int h) {
  int ink = 0;
  for (int y = top; y < top + h; ++y)
    for (int x = left; x < left + w; ++x) ink += IsInk(a, x, y);
  return ink;
}

class LetterAtlas : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
    const std::string path =
        std::string(dir ? dir : ".") + "/content/graphics/" + std::to_string(GetParam()) + "/Letters.tga";
    std::ifstream in(path, std::ios::binary);
    if (!in) GTEST_SKIP() << path << " has not been built";
    const Bytes file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int bits = 0;
    ASSERT_TRUE(ReadLikeTheGame(file, atlas, bits)) << path << " is refused by the game's reader";
    ASSERT_EQ(bits, 24);
    tile = LetterTileSize(GetParam());
  }
  int TileLeft(int letter) const { return (letter % 28) * tile; }
  int TileTop(int colour) const { return colour * tile; }

  Atlas atlas;
  int tile = 0;
};

TEST_P(LetterAtlas, Holds28By6TilesOfTheScreenWidthsSize) {
  EXPECT_EQ(atlas.width, 28 * tile);
  EXPECT_EQ(atlas.height, 6 * tile);
}

TEST_P(LetterAtlas, LettersAreUprightAndUnmirroredInFileRowOrder) {
  const int half = tile / 2;
  for (int colour : {0, 5}) {
    const int top = TileTop(colour);
    const int t = TileLeft('t' - 'a'), l = TileLeft('l' - 'a');
    EXPECT_GT(2 * InkIn(atlas, t, top, tile, half), 3 * InkIn(atlas, t, top + half, tile, half))
        << "'T' of colour " << colour << " must carry its bar in the first file rows";
    EXPECT_GT(InkIn(atlas, l, top + half, tile, half), InkIn(atlas, l, top, tile, half))
        << "'L' of colour " << colour << " must carry its foot in the last file rows";
    EXPECT_GT(InkIn(atlas, l, top, half, tile), 2 * InkIn(atlas, l + half, top, half, tile))
        << "'L' of colour " << colour << " must stand on the left";
  }
}

TEST_P(LetterAtlas, RowsFollowTheLevelColoursInBlueGreenRedBytes) {
  // Average of tile 26 (the plain level-colour face) of the first and last row.
  auto average = [&](int colour, int channel) {
    long sum = 0;
    for (int y = 0; y < tile; ++y)
      for (int x = 0; x < tile; ++x)
        sum += atlas.pixels[(static_cast<std::size_t>(TileTop(colour) + y) * atlas.width + TileLeft(26) + x) * 3 +
                            channel];
    return sum / (tile * tile);
  };
  const int kBlue = 0, kGreen = 1, kRed = 2;
  EXPECT_GT(average(0, kBlue), average(0, kRed) + 40) << "row 0 is teal";
  EXPECT_GT(average(0, kGreen), average(0, kRed) + 40) << "row 0 is teal";
  EXPECT_GT(average(5, kRed), average(5, kGreen) + 40) << "row 5 is red";
  EXPECT_GT(average(5, kRed), average(5, kBlue) + 40) << "row 5 is red";
}

INSTANTIATE_TEST_SUITE_P(EveryScreenWidth, LetterAtlas, ::testing::ValuesIn(kScreenWidths));

}  // namespace
