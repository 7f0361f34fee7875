// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the board's resources on the kit's test double (no OpenGL context:
// texture calls do nothing): the dictionary and the letter atlases are found
// per screen size, and every way they can be missing or broken is reported
// in errorLog.txt under the board's name.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "board/grid.h"
#include "dictionaryWriter.h"
#include "fake/kitFake.h"
#include "kit.h"
#include "scratchFolder.h"
#include "util/util.h"

namespace {

// An atlas of 28 x 6 tiles of tileSize pixels, 24-bit, top row first.
std::string Atlas(int tileSize) {
  const int w = 28 * tileSize, h = 6 * tileSize;
  std::string bytes(18, '\0');
  bytes[2] = 2;
  bytes[12] = char(w & 0xFF);
  bytes[13] = char(w >> 8);
  bytes[14] = char(h & 0xFF);
  bytes[15] = char(h >> 8);
  bytes[16] = 24;
  bytes[17] = 0x20;
  bytes.append(size_t(w) * h * 3, '\x7f');
  return bytes;
}

class BoardResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetExecutableFolder(folder_.path);
    const std::vector<uint8_t> words = dictionarywriter::BuildDictionaryFile({"cube", "word"});
    folder_.Write("content/data/dictionary.bin", std::string(words.begin(), words.end()));
    folder_.Write("content/graphics/640/Letters.tga", Atlas(40));
    folder_.Write("content/graphics/800/Letters.tga", Atlas(50));
    graphicsWidth = 640;
  }
  std::string Log() const { return folder_.Read("errorLog.txt"); }
  ScratchFolder folder_;
};

TEST_F(BoardResourcesTest, LoadsBothLetterSetsAndTheWords) {
  Grid grid(nullptr);
  ASSERT_TRUE(grid.LoadResources(640, 480, true));
  EXPECT_TRUE(grid.GetDictionary().Contains("cube", 4));
  EXPECT_FLOAT_EQ(grid.view.scaleX, 1.0f);
  EXPECT_FLOAT_EQ(grid.view.scaleY, 1.0f);
  EXPECT_EQ(Log(), "");
}

TEST_F(BoardResourcesTest, EachMissingOrBrokenResourceFailsWithAReport) {
  struct Case {
    const char* name;
    std::string file;  // made missing (empty contents: removed) or replaced
    std::string contents;
    int height;
    bool large;
    const char* message;
  } cases[] = {
      {"no word list", "content/data/dictionary.bin", "", 480, false, "unable to load resource"},
      {"short word list", "content/data/dictionary.bin", "\x01\x02\x03", 480, false,
       "unable to load resource"},
      {"truncated atlas", "content/graphics/640/Letters.tga", Atlas(40).substr(0, 50000), 480, false,
       "unable to load resource"},
      {"atlas of the wrong tile size", "content/graphics/640/Letters.tga", Atlas(50), 480, false,
       "unable to load resource"},
      {"no large atlas", "content/graphics/800/Letters.tga", "", 480, true, "unable to load resource"},
      {"screen height not offered", "", "", 700, false, "resolution not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (!c.file.empty()) {
      std::remove((folder_.path + "/" + c.file).c_str());
      if (!c.contents.empty()) folder_.Write(c.file, c.contents);
    }
    ErrorReporter::DeleteLog();
    Grid grid(nullptr);
    EXPECT_FALSE(grid.LoadResources(640, c.height, c.large));
    const std::string log = Log();
    // A failure about a file names it below the content folder.
    const std::string file = c.file.empty() ? "" : "\t" + c.file.substr(std::string("content/").size());
    EXPECT_TRUE(std::regex_search(
        log, std::regex(std::string("Error: ") + c.message + "\tfile: grid\t line: [0-9]+" + file + "\n$")))
        << log;
  }
}

}  // namespace
