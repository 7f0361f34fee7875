// SPDX-License-Identifier: GPL-3.0-or-later
// The TGA reader: only uncompressed true-colour pictures without an ID or
// colour map, pixels as stored, and never a read past the data.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake/kitFake.h"
#include "formats/tga.h"
#include "scratchFolder.h"
#include "util/util.h"

namespace {

// Checks the TGA reader on small pictures built in memory. A fixture holds header fields whose
// defaults describe an acceptable 2 x 2 picture of 24 bits; MakeTga turns it into bytes, and the
// tests change fields or patch bytes before handing them to LoadTgaFromMemory, or write them to a
// scratch folder for LoadTga. Since the defaults load, a refusal comes from what the test changed.
// The file test also depends on the shared last error and the log, so it sets the program folder
// and clears the message before its first load.
struct TgaFixture {
  uint8_t idLength = 0, colourMapType = 0, imageType = 2;
  uint16_t xOrigin = 0, yOrigin = 0, width = 2, height = 2;
  uint8_t depth = 24, descriptor = 0;
};

// Header plus width x height pixels whose bytes count up from 0.
std::vector<uint8_t> MakeTga(const TgaFixture& s) {
  // The header is 18 bytes with its 16-bit fields low byte first. Width lies at 12 and 13, height
  // at 14 and 15 and depth at 16; the tests below patch those offsets directly, so the order here
  // must not change.
  std::vector<uint8_t> f = {s.idLength,
                            s.colourMapType,
                            s.imageType,
                            0,
                            0,
                            0,
                            0,
                            0,
                            static_cast<uint8_t>(s.xOrigin),
                            static_cast<uint8_t>(s.xOrigin >> 8),
                            static_cast<uint8_t>(s.yOrigin),
                            static_cast<uint8_t>(s.yOrigin >> 8),
                            static_cast<uint8_t>(s.width),
                            static_cast<uint8_t>(s.width >> 8),
                            static_cast<uint8_t>(s.height),
                            static_cast<uint8_t>(s.height >> 8),
                            s.depth,
                            s.descriptor};
  // Widening the width first keeps the product in size_t. The default picture gives 2 * 2 * 3 = 12
  // bytes, a file of 30; a zero width or height leaves the header alone.
  const size_t bytes = size_t{s.width} * s.height * (s.depth / 8);
  // In a small picture each pixel byte equals its own offset, so shifted, swapped or flipped data
  // shows up in a comparison. Past 255 the values wrap to 0.
  for (size_t i = 0; i < bytes; ++i) f.push_back(static_cast<uint8_t>(i));
  return f;
}

TEST(TgaReader, RefusesOtherKindsOfFile) {
  struct Case {
    const char* what;
    TgaFixture fixture;
  };
  // Starts every case from fresh defaults, so one case's change cannot leak into the next.
  auto with = [](auto change) {
    TgaFixture s;
    change(s);
    return s;
  };
  // Each file carries all the pixel bytes its header asks for, so none is refused merely for being
  // short. A y origin of 256 is stored as 0, 1 and is caught only if the high byte is looked at
  // too.
  const Case cases[] = {
      {"run-length encoded", with([](TgaFixture& s) { s.imageType = 10; })},
      {"colour-mapped", with([](TgaFixture& s) { s.imageType = 1, s.colourMapType = 1, s.depth = 8; })},
      {"image ID", with([](TgaFixture& s) { s.idLength = 4; })},
      {"x origin", with([](TgaFixture& s) { s.xOrigin = 1; })},
      {"y origin", with([](TgaFixture& s) { s.yOrigin = 256; })},
      {"16-bit", with([](TgaFixture& s) { s.depth = 16; })},
      {"zero width", with([](TgaFixture& s) { s.width = 0; })},
      {"zero height", with([](TgaFixture& s) { s.height = 0; })},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = MakeTga(c.fixture);
    // A new image for each case, so the null check below cannot be met or missed because of an
    // earlier load.
    TgaImage image;
    EXPECT_FALSE(LoadTgaFromMemory(file.data(), file.size(), &image)) << c.what;
    EXPECT_FALSE(image.pixels) << c.what;
  }
}

TEST(TgaReader, AcceptsTrueColourAsStored) {
  for (uint8_t depth : {24, 32}) {
    TgaFixture fixture;
    // Width and height differ so that a reader mixing them up is noticed.
    fixture.width = 3;
    fixture.height = 2;
    fixture.depth = depth;
    fixture.descriptor = 0x20;  // top-left origin: not honoured, rows stay in file order
    std::vector<uint8_t> file = MakeTga(fixture);
    // Data longer than the header calls for must still load. The value 0xee does not occur among
    // the pixel bytes, which stop at 17 or 23.
    file.insert(file.end(), 26, 0xee);  // a footer is not read
    TgaImage image;
    ASSERT_TRUE(LoadTgaFromMemory(file.data(), file.size(), &image)) << int{depth};
    EXPECT_EQ(image.bitsPerPixel, depth);
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    const size_t bytes = 3 * 2 * depth / 8;
    // Byte for byte equality from offset 18 on means neither the colour order nor the row order
    // may be converted while loading.
    EXPECT_EQ(std::vector<uint8_t>(image.pixels.get(), image.pixels.get() + bytes),
              std::vector<uint8_t>(file.begin() + 18, file.begin() + 18 + bytes));
  }
}

TEST(TgaReader, RefusesShortData) {
  TgaFixture fixture;
  std::vector<uint8_t> file = MakeTga(fixture);
  file.pop_back();
  TgaImage image;
  EXPECT_FALSE(LoadTgaFromMemory(file.data(), file.size(), &image)) << "one byte short";
  // The buffer holds more than 17 bytes, so the refusal must come from the size passed in, which
  // is one less than the header needs.
  EXPECT_FALSE(LoadTgaFromMemory(file.data(), 17, &image)) << "header cut";
  // A header claiming 65535 x 65535 at 32 bits over a few bytes: refused
  // before any buffer of that size is asked for.
  std::vector<uint8_t> liar(MakeTga(TgaFixture{}));
  // 65535 * 65535 * 4 is 17179344900 bytes, more than 32 bits can hold, so the size check must not
  // be done in 32-bit arithmetic.
  liar[12] = liar[13] = liar[14] = liar[15] = 0xff;
  liar[16] = 32;
  EXPECT_FALSE(LoadTgaFromMemory(liar.data(), liar.size(), &image));
  EXPECT_FALSE(image.pixels);
}

TEST(TgaReader, LoadsFilesAndReportsMissingOnes) {
  ScratchFolder folder;
  // The error log goes to the program folder. Pointing it at the scratch folder before anything is
  // reported makes the first logged line the one this test causes.
  fakekit::SetExecutableFolder(folder.path);
  const std::string good = folder.path + "/Letters.tga";
  const std::string shortFile = folder.path + "/Short.tga";
  const std::string huge = folder.path + "/Huge.tga";
  std::vector<uint8_t> bytes = MakeTga(TgaFixture{});
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadTga opens it.
  std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::ofstream(shortFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1);
  // Done only after the other two files are written, as they need the unpatched header.
  bytes[12] = bytes[13] = bytes[14] = bytes[15] = 0xff;
  std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

  // The message is shared state that earlier tests may have set; the check for an empty one below
  // needs it cleared.
  lastErrorMessage.clear();
  TgaImage image;
  ASSERT_TRUE(LoadTga(good.c_str(), &image));
  EXPECT_EQ(image.width, 2u);
  // The last of the 12 pixel bytes, whose value equals its offset, shows that the picture was read
  // to its end.
  EXPECT_EQ(image.pixels[11], 11);
  TgaImage refused;
  EXPECT_FALSE(LoadTga(shortFile.c_str(), &refused));
  EXPECT_FALSE(LoadTga(huge.c_str(), &refused));
  EXPECT_EQ(lastErrorMessage, "") << "format mismatches and short files are not reported";

  const std::string missing = folder.path + "/Nothing.tga";
  EXPECT_FALSE(LoadTga(missing.c_str(), &refused));
  EXPECT_EQ(lastErrorMessage, "unable to load file: " + missing);
  // rfind with position 0 tests for a prefix, so the text after the tab is not pinned.
  EXPECT_EQ(lastErrorLocation.rfind("file: tga\t", 0), 0u) << lastErrorLocation;
  std::ifstream log(ErrorReporter::LogPath());
  std::string line;
  std::getline(log, line);
  EXPECT_EQ(line.rfind("Error: unable to load file: " + missing, 0), 0u) << line;

  EXPECT_FALSE(LoadTga(nullptr, &refused));
  EXPECT_EQ(lastErrorMessage, "invalid parameters");
  EXPECT_FALSE(LoadTga(good.c_str(), nullptr));
}

TEST(TgaReader, LetterAtlasNeedsItsSize) {
  struct Case {
    uint16_t width, height;
    uint8_t depth;
    int tile;
    bool atlas;
  };
  // An atlas is exactly 28 tiles wide, at least 6 tiles high and 24 bits deep. With tile 4 that
  // means 112 x 24: widths of 108 and 116 fail, as does a height of 23, while 32 passes. Tile 5
  // would need 140 x 30.
  const Case cases[] = {
      {28 * 4, 6 * 4, 24, 4, true},      {28 * 4, 8 * 4, 24, 4, true},  // taller is fine
      {28 * 4, 6 * 4, 32, 4, false},     {27 * 4, 6 * 4, 24, 4, false}, {29 * 4, 6 * 4, 24, 4, false},
      {28 * 4, 6 * 4 - 1, 24, 4, false}, {28 * 4, 6 * 4, 24, 5, false}, {28 * 4, 6 * 4, 24, 0, false},
  };
  for (const Case& c : cases) {
    TgaFixture fixture;
    fixture.width = c.width;
    fixture.height = c.height;
    fixture.depth = c.depth;
    const std::vector<uint8_t> file = MakeTga(fixture);
    TgaImage image;
    // Every picture here must load, so a false answer below comes from the atlas check and not
    // from the reader.
    ASSERT_TRUE(LoadTgaFromMemory(file.data(), file.size(), &image));
    EXPECT_EQ(IsLetterAtlas(image, c.tile), c.atlas) << c.width << "x" << c.height << " tile " << c.tile;
  }
  EXPECT_FALSE(IsLetterAtlas(TgaImage{}, 4)) << "an empty image";
}

}  // namespace
