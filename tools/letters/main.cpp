// SPDX-License-Identifier: GPL-3.0-or-later
// glyphor_letters <content folder>: writes, for each screen width, the letter
// atlases Letters.tga and LettersSafe.tga (the colour-blind-safe palette), the strips of the letters some
// languages add to A..Z (Letters-<code>.tga, LettersSafe-<code>.tga) and the font pictures Alpha.png,
// Numbers.png, Text.png and Heading.png (with their glyph tables) into graphics/<width>/, and the intro video
// graphics/logo.avi.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "aviWriter.h"
#include "contentManifest.h"
#include "fontStrips.h"
#include "imageWriters.h"
#include "jpegFrame.h"
#include "languages.h"
#include "letterTiles.h"
#include "logoVideo.h"

namespace {

// Draws the letter atlases and font strips for one screen width after another, then renders and
// encodes the intro video, stopping at the first thing that fails. The writer functions report
// through a bool that main turns into the exit code. Cell and tile sizes come from the manifest's
// size functions, so the pictures agree with the sizes listed there. Files written before a
// failure stay on disk.
constexpr int kVideoQuality = 82;

// Returns false whatever the message, so a caller can print and give up in one return statement.
bool Fail(const std::string& message) {
  std::fprintf(stderr, "glyphor_letters: %s\n", message.c_str());
  return false;
}

// <base>.png and its glyph table <base>.fnt.
bool WriteTextFont(const TextFontStrip& font, const std::string& base) {
  // The drawing step reports trouble inside the strip itself, so this is looked at before either
  // file is written.
  if (!font.error.empty()) return Fail(base + ": " + font.error);
  std::string error;
  if (!gen::WritePng(font.picture, base + ".png", &error)) return Fail(error);
  // A successful write short-circuits the ||; otherwise Fail prints the reason and makes the whole
  // expression false.
  return gen::WriteTextFile(GlyphTableText(font), base + ".fnt", &error) || Fail(error);
}

bool WriteWidth(const std::string& content, int width) {
  const std::string dir = content + "/graphics/" + std::to_string(width);
  // With an error_code the call does not throw, and a folder that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string error;
  for (const auto palette : {gen::Palette::Standard, gen::Palette::Safe}) {
    const std::string name = palette == gen::Palette::Safe ? "/LettersSafe.tga" : "/Letters.tga";
    if (!gen::WriteTga(DrawLetterAtlas(LetterTileSize(width), palette), dir + name, false, &error,
                       gen::TgaRows::TopFirst))
      return Fail(error);
  }
  for (const languages::Language& language : languages::AllLanguages()) {
    if (language.extras.empty()) continue;
    std::vector<std::string> capitals;
    // Indices 0 to 25 are A..Z, so the added letters start at 26: a LetterCount of 29 gives 26, 27
    // and 28, three atlas columns.
    for (int i = 26; i < language.LetterCount(); ++i) capitals.push_back(languages::UpperLetter(language, i));
    for (const auto palette : {gen::Palette::Standard, gen::Palette::Safe}) {
      const std::string name = (palette == gen::Palette::Safe ? "/LettersSafe-" : "/Letters-") +
                               language.code;
      if (!gen::WriteTga(DrawExtraLetterAtlas(LetterTileSize(width), capitals, palette), dir + name + ".tga",
                         false, &error, gen::TgaRows::TopFirst))
        return Fail(error);
    }
  }
  // One pair serves all four fonts. Each size call overwrites both values, so it must stay
  // directly before the strip that uses them.
  int w = 0, h = 0;
  AlphaGlyphSize(width, w, h);
  if (!gen::WritePng(DrawAlphaStrip(w, h), dir + "/Alpha.png", &error)) return Fail(error);
  NumbersGlyphSize(width, w, h);
  if (!gen::WritePng(DrawNumbersStrip(w, h), dir + "/Numbers.png", &error)) return Fail(error);
  TextGlyphSize(width, w, h);
  if (!WriteTextFont(DrawProportionalStrip(w, h), dir + "/Text")) return false;
  HeadingGlyphSize(width, w, h);
  return WriteTextFont(DrawProportionalStrip(w, h), dir + "/Heading");
}

bool WriteLogo(const std::string& content) {
  const LogoRenderer renderer;
  MjpegAviWriter avi(kLogoSize, kLogoSize, kLogoFramesPerSecond);
  // Frames are added in index order, which is the order they play in.
  for (int i = 0; i < kLogoFrames; ++i)
    avi.AddFrame(EncodeJpegFrame(renderer.Frame(i), kLogoSize, kLogoSize, kVideoQuality));
  std::string error;
  return avi.Write(content + "/graphics/logo.avi", error) || Fail(error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: glyphor_letters <content folder>\n");
    return 2;
  }
  const std::string content = argv[1];
  // Exit code 1 means something could not be written, 2 a wrong command line.
  for (int width : kScreenWidths)
    if (!WriteWidth(content, width)) return 1;
  return WriteLogo(content) ? 0 : 1;
}
