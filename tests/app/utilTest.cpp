// SPDX-License-Identifier: GPL-3.0-or-later
// Error log, paths, bitmap fonts and the error screen, through the kit's double.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

#include <cstring>
#include <vector>

#include "app/app.h"
#include "fake/kitFake.h"
#include "scratchFolder.h"
#include "util/language.h"
#include "util/util.h"

namespace {

class UtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetExecutableFolder(folder.path);
    FreeFonts();
    WriteStrip("content/graphics/640/Alpha.png", 12 * 39, 13);
  }
  void TearDown() override { FreeFonts(); }

  // A blank glyph strip so the double has a picture to draw from.
  void WriteStrip(const std::string& relative, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 255);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    folder.Write(relative, "");
    ASSERT_TRUE(png_image_write_to_file(&image, (folder.path + "/" + relative).c_str(), 0, pixels.data(), 0,
                                        nullptr));
  }

  ScratchFolder folder;
};

TEST_F(UtilTest, ReportsAppendExactLogLines) {
  ErrorReporter::DeleteLog();
  ErrorReporter::Report("unable to load resource", ".\\src\\app", 648);
  ErrorReporter::Report("resolution not supported", "grid", 12);
  EXPECT_EQ(folder.Read("errorLog.txt"),
            "Error: unable to load resource\tfile: app\t line: 648\n"
            "Error: resolution not supported\tfile: grid\t line: 12\n");
  EXPECT_EQ(lastErrorMessage, "resolution not supported");
  EXPECT_EQ(lastErrorLocation, "file: grid\t line: 12\n");

  ErrorReporter::DeleteLog();  // a new start-up pass begins with an empty log
  ErrorReporter::Report("x", "a/b\\c", 1);
  EXPECT_EQ(folder.Read("errorLog.txt"), "Error: x\tfile: b\\c\t line: 1\n")
      << "the base is taken after the last '/' when there is one";
}

TEST_F(UtilTest, PathsResolveInTheExecutableFolder) {
  EXPECT_EQ(ResourcePath("content\\sound\\Logo.ogg"), folder.path + "/content/sound/Logo.ogg");
  EXPECT_EQ(ResourcePath("\\content\\graphics\\Load.png"), folder.path + "/content/graphics/Load.png");
  graphicsWidth = 1024;
  EXPECT_EQ(GraphicsPath("Screen", "jpg"), folder.path + "/content/graphics/1024/Screen.jpg");
  graphicsWidth = 640;
}

// A picture with words is read from the play language's folder when it has
// one there; any other picture, and every picture in English, from the
// shared folder.
TEST_F(UtilTest, PicturesOfTheLanguageFallBackToTheSharedOnes) {
  graphicsWidth = 800;
  folder.Write("content/graphics/800/de/Help1.png", "x");
  folder.Write("content/graphics/800/fr/Help1.png", "x");
  const std::string shared = folder.path + "/content/graphics/800/";
  struct Case {
    const char* language;
    const char* name;
    std::string expected;
  } cases[] = {{"de", "Help1", shared + "de/Help1.png"},
               {"de", "Arrow", shared + "Arrow.png"},
               {"it", "Help1", shared + "Help1.png"},
               {"en", "Help1", shared + "Help1.png"}};
  for (const Case& c : cases) {
    SetPlayLanguage(c.language);
    EXPECT_EQ(GraphicsPath(c.name, "png"), c.expected) << c.language << " " << c.name;
  }
  SetPlayLanguage("en");
  graphicsWidth = 640;
}

TEST_F(UtilTest, AlphaFontMeasuresAndSkipsUnknownCharacters) {
  KitFont* font = GetAlphaFont(640);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->TextWidth("v.1.0", 0), 48);
  EXPECT_EQ(font->TextWidth("LOUD!", 0), 0) << "upper case and punctuation have no glyph";
  EXPECT_EQ(AlphaLineHeight(), 13);
  EXPECT_EQ(GetAlphaFont(1024), font) << "the first request decides the size";
}

// Without its picture a font would draw the score and the high score blank:
// it is refused like any other missing picture, and the log names the file.
TEST_F(UtilTest, FontWithoutItsPictureIsAFailure) {
  std::remove((folder.path + "/content/graphics/640/Alpha.png").c_str());
  EXPECT_EQ(GetAlphaFont(640), nullptr);
  EXPECT_EQ(GetNumbersFont(0), nullptr);
  const std::string log = folder.Read("errorLog.txt");
  EXPECT_NE(log.find("Error: unable to load resource\tfile: util\t line: "), std::string::npos) << log;
  EXPECT_NE(log.find("\tgraphics/640/Alpha.png\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\tgraphics/640/Numbers.png\n"), std::string::npos) << log;
}

// A text font without its glyph table, or with a damaged one, is refused
// like a missing picture, and told once however often it is asked for.
TEST_F(UtilTest, TextFontWithoutAGoodGlyphTableIsAFailureToldOnce) {
  WriteStrip("content/graphics/640/Text.png", 16 * 95, 13);
  for (const char* table : {static_cast<const char*>(nullptr), "glyphor-font 1\nheight 13\n65 0 x 9\n"}) {
    SCOPED_TRACE(table ? "damaged" : "missing");
    FreeFonts();
    std::remove((folder.path + "/errorLog.txt").c_str());
    if (table) folder.Write("content/graphics/640/Text.fnt", table);
    EXPECT_EQ(GetTextFont(640), nullptr);
    EXPECT_EQ(GetTextFont(640), nullptr);
    const std::string log = folder.Read("errorLog.txt");
    const size_t first = log.find("\tgraphics/640/Text.fnt\n");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("\tgraphics/640/Text.fnt\n", first + 1), std::string::npos) << log;
  }
  folder.Write("content/graphics/640/Text.fnt", "glyphor-font 1\nheight 13\n65 0 9 9\n");
  FreeFonts();
  ASSERT_NE(GetTextFont(640), nullptr) << "a good table after FreeFonts is read afresh";
  EXPECT_EQ(GetTextFont(640)->TextWidth("AA", 0), 18);
}

// UTF-8 text finds the Latin-1 glyphs of a table in rows; a letter the font
// lacks is drawn as its base letter.
TEST_F(UtilTest, AccentedLettersDrawTheirOwnGlyphsFromTheSecondRow) {
  WriteStrip("content/graphics/640/Text.png", 16 * 48, 13 * 2);
  folder.Write("content/graphics/640/Text.fnt", "glyphor-font 2\nheight 13\n69 16 0 9 8\n201 32 13 10 11\n");
  FreeFonts();
  KitFont* font = GetTextFont(640);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->TextWidth("\xC3\x89", 0), 11) << "E acute has a glyph of its own";
  EXPECT_EQ(font->TextWidth("\xC3\x8A", 0), 8) << "E circumflex is drawn as E";
  fakekit::ClearDraws();
  font->DrawText("E\xC3\x89\xC3\x8A", 100, 50, 0);
  const auto& draws = fakekit::Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[1].sx1, 32);
  EXPECT_EQ(draws[1].sy1, 13) << "the second row of the picture";
  EXPECT_EQ(draws[1].sy2, 26);
  EXPECT_EQ(draws[2].sx1, 16);
  EXPECT_EQ(draws[2].dx, 100 + 8 + 11);
  FreeFonts();
}

TEST_F(UtilTest, NumbersFontCentresTheScore) {
  graphicsWidth = 1024;
  WriteStrip("content/graphics/1024/Numbers.png", 220, 40);
  KitFont* font = GetNumbersFont(2);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->TextWidth("12345", 0), 110);
  fakekit::ClearDraws();
  font->DrawTextCentered("12345", static_cast<int>(535 * 1.6f), static_cast<int>(608 * 1.6f), 70, 0);
  const auto& draws = fakekit::Draws();
  ASSERT_EQ(draws.size(), 5u);
  EXPECT_EQ(draws[0].dx, 859);
  EXPECT_EQ(draws[1].dx, 881);
  EXPECT_EQ(draws[0].sx1, 22) << "glyph '1' starts one cell in";
  EXPECT_EQ(draws[0].sy2 - draws[0].sy1, 40) << "a glyph covers rows 0 to H inclusive";
  EXPECT_EQ(GetNumbersFont(1), font);
  graphicsWidth = 640;
}

TEST_F(UtilTest, ErrorScreenWaitsForReleaseThenQuits) {
  fakekit::SetDesktopMode(1024, 768, 32);
  App app;
  fakekit::SetKey(kKeyA, true);  // held from before the error
  EXPECT_EQ(app.ErrorScreen(), AppState::Error);
  EXPECT_EQ(app.ErrorScreen(), AppState::Error);
  fakekit::SetKey(kKeyA, false);
  EXPECT_EQ(app.ErrorScreen(), AppState::Error);
  fakekit::SetKey(kKey0 + 9, true);  // digit 9 is not one of the keys that count
  EXPECT_EQ(app.ErrorScreen(), AppState::Error);
  fakekit::SetKey(kKey0 + 9, false);
  fakekit::SetMouseButtons(false, true);
  EXPECT_EQ(app.ErrorScreen(), AppState::Quit);
}

}  // namespace
