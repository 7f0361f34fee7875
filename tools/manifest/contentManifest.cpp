// SPDX-License-Identifier: GPL-3.0-or-later
#include "contentManifest.h"

#include <iterator>
#include <set>
#include <utility>

namespace {

void AddPicture(std::vector<ContentFile>& files, const std::string& path, ContentKind kind, int w, int h) {
  ContentFile file;
  file.path = path;
  file.kind = kind;
  file.width = w;
  file.height = h;
  files.push_back(file);
}

void AddSound(std::vector<ContentFile>& files, const std::string& name, double minSeconds, double maxSeconds,
              bool loops = false) {
  ContentFile file;
  file.path = "sound/" + name + ".ogg";
  file.kind = ContentKind::Ogg;
  file.minSeconds = minSeconds;
  file.maxSeconds = maxSeconds;
  file.loops = loops;
  files.push_back(file);
}

std::vector<LayoutPicture> BuildLayoutPictures() {
  std::vector<LayoutPicture> pictures = {
      {"Window", 458, 210},   // menu panel frame at (91,195)
      {"ScoreCel", 458, 34},  // high-score plate over the top of the panel
      {"Sheet", 600, 358},    // the summary's and the score table's panel at (20,28), above the web link and
                              // Done
      {"About", 382, 136},    // at (129,232)
      {"Help1", 408, 150},    // help pages at (116,220)
      {"Help2", 408, 150},
      {"Help3", 408, 150},
      {"Help4", 408, 150},
      {"Arrow", 39, 31},
      {"Pointer", 25, 25},
      {"Move", 74, 54},    // HUD mode picture at (534,176)
      {"Rotate", 68, 66},  // HUD mode picture at (540,165)
  };
  struct Button {
    const char* name;
    int w, h;
    int pixelWidths[3] = {0, 0, 0};
  };
  // The options labels are as wide as the pixel offsets that place each row's
  // arrows after them; the six display-mode names share one width.
  const Button buttons[] = {
      // The main menu's entries, as wide as its column: room for every language's words.
      {"Help", 140, 19, {}},
      {"About", 140, 19, {}},
      {"Options", 140, 19, {}},
      {"NewGame", 140, 19, {}},
      {"Resume", 140, 19, {}},
      {"Daily", 140, 19, {}},
      {"Scores", 140, 19, {}},
      {"QuitEntry", 140, 19, {}},  // the main menu's last entry, a word like the others
      {"FXVol", 163, 17, {163, 196, 241}},
      {"MVol", 190, 17, {190, 228, 280}},
      {"Res", 150, 17, {150, 188, 240}},
      {"Mode", 53, 17, {51, 65, 89}},
      {"Look", 150, 17, {150, 188, 240}},  // lined up with "Res"
      {"Lang", 150, 17, {150, 188, 240}},  // lined up with "Res"
      {"Controls", 80, 17, {}},            // the options screen's way to the controls page
      // Apply is as wide as the room the slid value leaves it at each width,
      // and as high as the values.
      {"Apply", 58, 21, {58, 72, 92}},
      {"Quit", 53, 28, {}},  // the button over the play screen
      {"Done", 90, 28, {}},  // the Done button (53 wide) and its Escape key beside it
      {"ArrowL", 14, 17},
      {"ArrowR", 14, 17},
      // option values
      {"0", 26, 21},
      {"1", 26, 21},
      {"2", 26, 21},
      {"3", 26, 21},
      {"4", 26, 21},
      {"5", 26, 21},
      {"6", 26, 21},
      {"7", 26, 21},
      {"8", 26, 21},
      {"9", 26, 21},
      {"10", 26, 21},
      {"640-16", 130, 21},
      {"800-16", 130, 21},
      {"1024-16", 130, 21},
      {"640-32", 130, 21},
      {"800-32", 130, 21},
      {"1024-32", 130, 21},
      {"Full", 103, 21},
      {"Win", 73, 21},
      {"LookStd", 150, 21},
      {"LookSafe", 150, 21},
      {"LookCalm", 150, 21},
      {"LookBoth", 150, 21},
  };
  // The language names, values of the options' language row, as wide as
  // the display modes'.
  std::vector<Button> all(std::begin(buttons), std::end(buttons));
  static std::vector<std::string> languageNames;
  languageNames.reserve(std::size(kLanguageCodes));
  for (const char* code : kLanguageCodes) {
    languageNames.push_back(std::string("Lang-") + code);
    all.push_back({languageNames.back().c_str(), 130, 21});
  }
  static std::vector<std::string> names;  // keeps the suffixed names alive
  names.reserve(2 * all.size());
  for (const Button& b : all) {
    for (const char* suffix : {"S", "A"}) {
      names.push_back(std::string(b.name) + suffix);
      pictures.push_back(
          {names.back().c_str(), b.w, b.h, {b.pixelWidths[0], b.pixelWidths[1], b.pixelWidths[2]}});
    }
  }
  return pictures;
}

}  // namespace

bool PictureCarriesWords(const std::string& name) {
  static const std::set<std::string> kPages = {"Screen", "About", "Help1", "Help2",
                                               "Help3",  "Help4", "Move",  "Rotate"};
  // Buttons, each an S and an A picture.
  static const std::set<std::string> kButtons = {
      "Help",  "About", "Options", "NewGame", "Resume",  "Daily",    "Scores",   "QuitEntry",
      "FXVol", "MVol",  "Res",     "Mode",    "Look",    "Lang",     "Controls", "Apply",
      "Quit",  "Done",  "Full",    "Win",     "LookStd", "LookSafe", "LookCalm", "LookBoth"};
  if (kPages.count(name)) return true;
  if (name.rfind("Level", 0) == 0) return true;  // Level1..6 and LevelSafe1..6 name their panels
  const char last = name.empty() ? '\0' : name.back();
  return (last == 'S' || last == 'A') && kButtons.count(name.substr(0, name.size() - 1));
}

int ScreenHeightFor(int width) { return width * 3 / 4; }

int LayoutToPixels(int value, int width) {
  return static_cast<int>(static_cast<float>(value) * (static_cast<float>(width) / 640.0f));
}

int LetterTileSize(int width) { return width == 800 ? 50 : width == 1024 ? 64 : 40; }

void AlphaGlyphSize(int width, int& w, int& h) {
  w = width == 800 ? 15 : width == 1024 ? 18 : 12;
  h = width == 800 ? 17 : width == 1024 ? 21 : 13;
}

void NumbersGlyphSize(int width, int& w, int& h) {
  w = width == 800 ? 17 : width == 1024 ? 22 : 15;
  h = width == 800 ? 31 : width == 1024 ? 39 : 27;
}

void TextGlyphSize(int width, int& w, int& h) {
  w = width == 800 ? 20 : width == 1024 ? 25 : 16;
  h = width == 800 ? 16 : width == 1024 ? 20 : 13;
}

void HeadingGlyphSize(int width, int& w, int& h) {
  w = width == 800 ? 32 : width == 1024 ? 40 : 26;
  h = width == 800 ? 25 : width == 1024 ? 32 : 20;
}

int PictureWidthAt(const LayoutPicture& picture, int screenWidth) {
  const int index = screenWidth == 800 ? 1 : screenWidth == 1024 ? 2 : 0;
  return picture.pixelWidths[index] > 0 ? picture.pixelWidths[index]
                                        : LayoutToPixels(picture.width, screenWidth);
}

const std::vector<LayoutPicture>& LayoutPictures() {
  static const std::vector<LayoutPicture> pictures = BuildLayoutPictures();
  return pictures;
}

std::vector<ContentFile> ContentManifest() {
  std::vector<ContentFile> files;
  for (int width : kScreenWidths) {
    const std::string dir = "graphics/" + std::to_string(width) + "/";
    const int height = ScreenHeightFor(width);
    AddPicture(files, dir + "Screen.jpg", ContentKind::Jpg, width, height);
    for (int level = 1; level <= 6; ++level) {
      AddPicture(files, dir + "Level" + std::to_string(level) + ".jpg", ContentKind::Jpg, width, height);
      AddPicture(files, dir + "LevelSafe" + std::to_string(level) + ".jpg", ContentKind::Jpg, width, height);
    }
    for (const LayoutPicture& p : LayoutPictures())
      AddPicture(files, dir + p.name + ".png", ContentKind::Png, PictureWidthAt(p, width),
                 LayoutToPixels(p.height, width));
    int w = 0, h = 0;
    AlphaGlyphSize(width, w, h);
    AddPicture(files, dir + "Alpha.png", ContentKind::Png, 36 * w + w / 2, h + 1);
    NumbersGlyphSize(width, w, h);
    AddPicture(files, dir + "Numbers.png", ContentKind::Png, 10 * w, h + 1);
    TextGlyphSize(width, w, h);
    AddPicture(files, dir + "Text.png", ContentKind::Png, kTextGlyphColumns * w, kTextGlyphRows * h);
    files.push_back({dir + "Text.fnt", ContentKind::Glyphs});
    HeadingGlyphSize(width, w, h);
    AddPicture(files, dir + "Heading.png", ContentKind::Png, kTextGlyphColumns * w, kTextGlyphRows * h);
    files.push_back({dir + "Heading.fnt", ContentKind::Glyphs});
    const int s = LetterTileSize(width);
    AddPicture(files, dir + "Letters.tga", ContentKind::Tga, 28 * s, 6 * s);
    AddPicture(files, dir + "LettersSafe.tga", ContentKind::Tga, 28 * s, 6 * s);
    // The letters Spanish (Ñ) and German (Ä, Ö, Ü) add to A..Z, in the atlas's rows.
    for (const auto& [code, letters] : {std::pair<const char*, int>{"es", 1}, {"de", 3}}) {
      AddPicture(files, dir + "Letters-" + code + ".tga", ContentKind::Tga, letters * s, 6 * s);
      AddPicture(files, dir + "LettersSafe-" + code + ".tga", ContentKind::Tga, letters * s, 6 * s);
    }
  }
  // The other languages' copies of the pictures with words.
  const size_t shared = files.size();
  for (const char* code : kLanguageCodes) {
    if (std::string(code) == "en") continue;
    for (size_t i = 0; i < shared; ++i) {
      const ContentFile& file = files[i];
      const size_t slash = file.path.rfind('/'), dot = file.path.rfind('.');
      if (!PictureCarriesWords(file.path.substr(slash + 1, dot - slash - 1))) continue;
      ContentFile own = file;
      own.path = file.path.substr(0, slash + 1) + code + file.path.substr(slash);
      files.push_back(own);
    }
  }
  AddPicture(files, "graphics/Load.png", ContentKind::Png, 400, 120);
  AddPicture(files, "graphics/icon.png", ContentKind::Png, 64, 64);  // the window's icon
  AddPicture(files, "graphics/logo.avi", ContentKind::Avi, 512, 512);

  AddSound(files, "Logo", 1.0, 3.5);
  AddSound(files, "Wave", 0.3, 2.0);
  AddSound(files, "BOver", 0.03, 0.5);
  AddSound(files, "LClick", 0.03, 0.5);
  AddSound(files, "preview", 0.1, 1.0);
  AddSound(files, "CLeft", 0.05, 0.6);
  AddSound(files, "CRight", 0.05, 0.6);
  AddSound(files, "CDown", 0.05, 0.6);
  AddSound(files, "CUp", 0.05, 0.6);
  AddSound(files, "move", 0.05, 0.6);
  AddSound(files, "Complet", 0.5, 3.0);
  AddSound(files, "Space", 0.05, 0.6);
  AddSound(files, "Drop", 0.05, 0.6);
  AddSound(files, "Score", 0.1, 2.0, true);
  AddSound(files, "gameover", 1.0, 4.0);
  AddSound(files, "Slam", 0.05, 0.8);
  for (int i = 0; i < 4; ++i) AddSound(files, "Create" + std::to_string(i), 0.2, 2.5);
  AddSound(files, "menu", 30.0, 90.0, true);
  AddSound(files, "level", 120.0, 240.0, true);  // one tune for all six levels: long enough not to wear

  ContentFile dictionary;
  dictionary.path = "data/dictionary.bin";
  dictionary.kind = ContentKind::Bin;
  files.push_back(dictionary);
  // The word lists and cube tables of the other languages.
  for (const char* code : {"fr", "de", "es", "it", "nl", "pt"}) {
    ContentFile words;
    words.path = std::string("data/words-") + code + ".bin";
    words.kind = ContentKind::Bin;
    files.push_back(words);
  }
  // The texts' translations, read at start (a missing one leaves English).
  for (const char* code : {"fr", "de", "es", "it", "nl", "pt"}) {
    ContentFile texts;
    texts.path = std::string("data/") + code + ".po";
    texts.kind = ContentKind::Bin;
    files.push_back(texts);
  }
  ContentFile definitions;  // optional for the game: without it the summary shows no senses
  definitions.path = "data/definitions.bin";
  definitions.kind = ContentKind::Bin;
  files.push_back(definitions);
  ContentFile config;
  config.path = "data/config.ini";
  config.kind = ContentKind::Ini;
  files.push_back(config);
  return files;
}

const ContentFile* FindContent(const std::string& path) {
  static const std::vector<ContentFile> files = ContentManifest();
  for (const ContentFile& f : files) {
    if (f.path == path) return &f;
  }
  return nullptr;
}
