// SPDX-License-Identifier: GPL-3.0-or-later
// Writes every menu, help, HUD and backdrop picture of content/graphics for
// the three screen widths, at the sizes the content manifest gives; the
// pictures with words once more per language, in the words of its catalogue
// (<po folder>/<code>.po).
//   glyphor_pictures <content folder> [stamp file] [po folder]
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "contentManifest.h"
#include "formats/poCatalog.h"
#include "pictures.h"

namespace pictures {

using namespace gen;

// Walks the content manifest and, for each picture this tool is responsible for, derives the
// drawing name, language and scale from the path, draws it, checks its size and writes it.
// DrawPicture maps the name to a drawing function. The current language is state shared with the
// drawing code, so main sets it through UseLanguage before it draws. The first unknown name, wrong
// size or failed write ends the run with exit code 1, and the stamp is written only after the
// whole list is done.
bool DrawPicture(const std::string& name, const Frame& f, Canvas& out) {
  // The length and digit tests keep apart names with the same start: HelpS is as long as Help1,
  // but S is not a digit from 1 to 4, so it falls through to the button branch. Levels are passed
  // on as 1 to 6, help pages as 0 to 3, so Level3 gives 3 and Help3 gives 2.
  if (name == "Screen")
    out = DrawScreen(f);
  else if (name.size() == 6 && name.rfind("Level", 0) == 0 && name[5] >= '1' && name[5] <= '6')
    out = DrawLevel(f, name[5] - '0', Palette::Standard);
  else if (name.size() == 10 && name.rfind("LevelSafe", 0) == 0 && name[9] >= '1' && name[9] <= '6')
    out = DrawLevel(f, name[9] - '0', Palette::Safe);
  else if (name == "Window")
    out = DrawWindow(f);
  else if (name == "ScoreCel")
    out = DrawScoreCel(f);
  else if (name == "Sheet")
    out = DrawSheet(f);
  else if (name == "About")
    out = DrawAbout(f);
  else if (name.size() == 5 && name.rfind("Help", 0) == 0 && name[4] >= '1' && name[4] <= '4')
    out = DrawHelp(f, name[4] - '1');
  else if (name == "Arrow")
    out = DrawArrow(f);
  else if (name == "Pointer")
    out = DrawPointer(f);
  else if (name == "Move")
    out = DrawMove(f);
  else if (name == "Rotate")
    out = DrawRotate(f);
  else if (name == "Load")
    out = DrawLoad(f);
  else if (name.size() > 1 && (name.back() == 'S' || name.back() == 'A'))
    return DrawButton(name.substr(0, name.size() - 1), name.back() == 'A', f, out);
  else
    return false;
  return true;
}

}  // namespace pictures

namespace {

// Pictures other generators write (icon.png: glyphor_icons, the rest glyphor_letters).
const std::set<std::string> kNotOurs = {"Letters.tga",        "LettersSafe.tga", "Letters-es.tga",
                                        "LettersSafe-es.tga", "Letters-de.tga",  "LettersSafe-de.tga",
                                        "Alpha.png",          "Numbers.png",     "Text.png",
                                        "Text.fnt",           "Heading.png",     "Heading.fnt",
                                        "logo.avi",           "icon.png"};

// For a path without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path comes
// back.
std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// 640, 800 or 1024 for "graphics/<width>/...", 640 (layout size) for graphics/ itself.
int FolderWidth(const std::string& path) {
  // In "graphics/800/fr/About.png" the search starts at 9 and finds the slash at 12, which leaves
  // "800". A folder directly under graphics/ must start with a number, since std::stoi throws
  // otherwise.
  const size_t start = std::string("graphics/").size();
  const size_t end = path.find('/', start);
  return end == std::string::npos ? 640 : std::stoi(path.substr(start, end - start));
}

// The language of "graphics/<width>/<code>/Name.png"; "en" for the shared pictures.
std::string FolderLanguage(const std::string& path) {
  // "graphics/800/fr/About.png" gives the folder "fr", and "graphics/800/About.png" gives "800",
  // whose digit means English. For "graphics/Load.png" there is no earlier slash, so before + 1
  // wraps to 0 and the folder is "graphics", English again.
  const size_t last = path.rfind('/');
  const size_t before = path.rfind('/', last - 1);
  const std::string folder = path.substr(before + 1, last - before - 1);
  return folder.empty() || std::isdigit(static_cast<unsigned char>(folder[0])) || folder == "graphics"
             ? "en"
             : folder;
}

// Each language's catalogue; a language without one keeps the English words.
std::map<std::string, PoCatalog> ReadCatalogues(const std::string& poFolder) {
  std::map<std::string, PoCatalog> catalogues;
  for (const char* code : kLanguageCodes) {
    // English is the language of the drawings themselves and needs no catalogue. Without a po
    // folder the map stays empty and no messages are printed.
    if (std::string(code) == "en" || poFolder.empty()) continue;
    std::ifstream in(poFolder + "/" + code + ".po", std::ios::binary);
    // A missing catalogue is reported but does not stop the run; the language simply gets no entry
    // in the map.
    if (!in) {
      std::fprintf(stderr, "glyphor_pictures: no %s/%s.po: its pictures keep the English words\n",
                   poFolder.c_str(), code);
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    catalogues[code] = PoCatalog::Parse(text.str());
  }
  return catalogues;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <content folder> [stamp file]\n", argv[0]);
    return 2;
  }
  const std::string contentDir = argv[1];
  const pictures::Fonts fonts;
  std::string error;
  if (!fonts.Ok(error)) {
    std::fprintf(stderr, "glyphor_pictures: %s\n", error.c_str());
    return 1;
  }
  // The arguments go by position, so a po folder can only be given after a stamp file. The map
  // must outlive the loop and stay unchanged, because UseLanguage is handed pointers to its
  // elements.
  const std::map<std::string, PoCatalog> catalogues = ReadCatalogues(argc > 3 ? argv[3] : "");
  int written = 0;
  for (const ContentFile& file : ContentManifest()) {
    const std::string fileName = FileName(file.path);
    // Sounds and data files drop out by their path. The other generators' files are matched by
    // bare file name, so one entry covers all three widths.
    if (file.path.rfind("graphics/", 0) != 0 || kNotOurs.count(fileName)) continue;
    const std::string name = fileName.substr(0, fileName.rfind('.'));
    const std::string language = FolderLanguage(file.path);
    // The manifest lists the shared pictures first and then each language's copies together, so
    // the language seldom changes. Load.png comes after the last language and switches back to
    // "en", which has no catalogue and so passes nullptr.
    if (language != pictures::PictureLanguage()) {
      const auto it = catalogues.find(language);
      pictures::UseLanguage(language, it == catalogues.end() ? nullptr : &it->second);
    }
    // The scale is relative to the 640-wide layout: 1.25 for 800, 1.6 for 1024, and 1 for
    // Load.png.
    const pictures::Frame frame{file.width, file.height, static_cast<float>(FolderWidth(file.path)) / 640.0f,
                                fonts};
    gen::Canvas canvas;
    if (!pictures::DrawPicture(name, frame, canvas)) {
      std::fprintf(stderr, "glyphor_pictures: no drawing for %s\n", file.path.c_str());
      return 1;
    }
    // The manifest's size is binding, so a drawing that comes out even one pixel off stops the run
    // before its file is written.
    if (canvas.Width() != file.width || canvas.Height() != file.height) {
      std::fprintf(stderr, "glyphor_pictures: %s drawn at %dx%d, wanted %dx%d\n", file.path.c_str(),
                   canvas.Width(), canvas.Height(), file.width, file.height);
      return 1;
    }
    const std::string path = contentDir + "/" + file.path;
    std::error_code made;
    // Language copies lie one level deeper, as in graphics/800/fr/, so the parent folder is made
    // for each picture.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), made);
    const bool ok = file.kind == ContentKind::Jpg ? gen::WriteJpeg(canvas, path, 90, &error)
                                                  : gen::WritePng(canvas, path, &error);
    if (!ok) {
      std::fprintf(stderr, "glyphor_pictures: %s\n", error.c_str());
      return 1;
    }
    ++written;
  }
  // Every failure returns earlier, so a new stamp stands for a complete set of pictures.
  if (argc > 2) {
    if (FILE* stamp = std::fopen(argv[2], "w")) {
      std::fprintf(stamp, "%d pictures\n", written);
      std::fclose(stamp);
    }
  }
  return 0;
}
