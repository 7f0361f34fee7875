// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/util.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "util/glyphTable.h"
#include "util/language.h"

// Records errors, builds the paths of the files the game reads and writes, and hands out shared
// bitmap fonts with the text wrapping that uses them. The state is shared by the whole program:
// the strings of the last report, the width GraphicsPath selects pictures by, and the fonts, which
// are built on request and held until FreeFonts. While a font is held its getter ignores the size
// it is given, so a new screen width needs FreeFonts first. A font that cannot be loaded is
// reported through ErrorReporter and its getter returns null.
std::string lastErrorMessage;
std::string lastErrorLocation;
std::string lastErrorFile;
int graphicsWidth = 640;

namespace {

const char* kSource = ".\\src\\util";

// The part of a source path after its last '/' or, failing that, its last '\'.
std::string BaseOf(const char* sourcePath) {
  // A null path becomes an empty one, as a std::string must not be built from null. The backslash
  // counts only when there is no '/' at all.
  const std::string path = sourcePath ? sourcePath : "";
  size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) cut = path.find_last_of('\\');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// The part of a path below the content folder, with forward slashes, so the
// player sees which of the game's files is meant.
std::string ContentRelative(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  // The match must start a folder name: "C:\game\content\data\config.ini" becomes
  // "data/config.ini", while "mycontent/a.png" stays whole. The 8 is the length of "content/".
  const size_t at = path.rfind("content/");
  if (at != std::string::npos && (at == 0 || path[at - 1] == '/')) return path.substr(at + 8);
  return path;
}

// Control characters as \xNN: the log keeps one report a line, and a
// terminal showing it runs no escape sequence.
std::string PlainLine(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for control
    // characters; as unsigned they are 0x80 or more and are kept as they are. A tab comes out as
    // \x09.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7f) {
      out += ch;
      continue;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  }
  return out;
}

std::unique_ptr<KitFont> alphaFont;
std::unique_ptr<KitFont> numbersFont;
std::unique_ptr<KitFont> textFont;
std::unique_ptr<KitFont> headingFont;
int alphaLineHeight = 13;
int textLineHeight = 13, headingLineHeight = 20;
// Set when a load fails, so that a screen asking for its font on every frame does not fill the log
// with the same report.
bool textFontFailed = false, headingFontFailed = false;

}  // namespace

std::string ErrorReporter::LogPath() { return MakeUserFilePath(UserFolder::State, "errorLog.txt"); }

std::string ConfigFilePath() { return MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini"); }
// English keeps the plain names; another language adds its code: scores-fr.txt.
std::string Suffix(const std::string& language) { return language == "en" ? "" : "-" + language; }
std::string SaveFilePath(const std::string& language) {
  return MakeUserFilePath(UserFolder::Data, "content\\data\\save" + Suffix(language) + ".dat");
}
std::string ScoresFilePath(const std::string& language) {
  return MakeUserFilePath(UserFolder::Config, "content\\data\\scores" + Suffix(language) + ".txt");
}
std::string DailyFilePath(const std::string& language) {
  return MakeUserFilePath(UserFolder::Config, "content\\data\\daily" + Suffix(language) + ".txt");
}
std::string ReplaysFolderPath() { return MakeUserFilePath(UserFolder::Data, "content\\data\\replays"); }

std::string ErrorReporter::PreviousLogPath() {
  return MakeUserFilePath(UserFolder::State, "errorLog.previous.txt");
}

void ErrorReporter::DeleteLog() { std::remove(LogPath().c_str()); }

void ErrorReporter::KeepPreviousLog() { std::rename(LogPath().c_str(), PreviousLogPath().c_str()); }

void ErrorReporter::Report(const char* message, const char* sourcePath, int line) {
  Report(message, sourcePath, line, std::string());
}

void ErrorReporter::Report(const char* message, const char* sourcePath, int line,
                           const std::string& filePath) {
  lastErrorMessage = PlainLine(message ? message : "");
  lastErrorFile = filePath.empty() ? std::string() : ContentRelative(filePath);
  // With kSource as the source path this reads "file: util", then for example "\t line: 12" and
  // "\tgraphics/640/Text.fnt".
  lastErrorLocation = "file: " + BaseOf(sourcePath) + "\t line: " + std::to_string(line) +
                      (lastErrorFile.empty() ? "" : "\t" + lastErrorFile) + "\n";
  // The log is opened and closed for each report, so the line has left the program's buffers
  // before the game goes on. If it cannot be opened, the strings set above still hold the report.
  if (FILE* log = std::fopen(LogPath().c_str(), "a")) {
    std::fprintf(log, "Error: %s\t%s", lastErrorMessage.c_str(), lastErrorLocation.c_str());
    std::fclose(log);
  }
}

std::string ResourcePath(const std::string& name) { return MakeFilePath(name); }

std::string GraphicsPath(const std::string& name, const std::string& extension) {
  const std::string folder = "/content/graphics/" + std::to_string(graphicsWidth) + "/";
  const std::string file = name + "." + extension;
  // A picture with words has its own copy per language; the others are shared.
  const std::string code = PlayLanguage().code;
  if (code != "en") {
    const std::string own = ResourcePath(folder + code + "/" + file);
    // With the error code, a failed look-up gives false instead of an exception, and the shared
    // picture is used. For "fr" at width 800, Numbers.png is sought in 800/fr/ first and then in
    // 800/.
    std::error_code error;
    if (std::filesystem::is_regular_file(own, error)) return own;
  }
  return ResourcePath(folder + file);
}

void BuildAlphaTable(int screenWidth, KitGlyph (&table)[39], int& lineHeight) {
  // Any width other than 800 and 1024 gets the 640 cells, the same choice GetAlphaFont makes for
  // the folder; the two must stay in step.
  const int w = screenWidth == 800 ? 15 : screenWidth == 1024 ? 18 : 12;
  const int h = screenWidth == 800 ? 17 : screenWidth == 1024 ? 21 : 13;
  lineHeight = h;
  const char* characters = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int k = 0; k < 36; ++k) {
    // The cells stand side by side in one row and the right column is inclusive: at width 800,
    // where w is 15, 'c' (k = 2) runs from column 30 to 44.
    table[k] = {static_cast<unsigned char>(characters[k]),
                static_cast<uint16_t>(k * w),
                0,
                static_cast<int16_t>(k * w + w - 1),
                static_cast<int16_t>(h),
                static_cast<int16_t>(w),
                static_cast<int16_t>(h)};
  }
  // The space has no area in the picture, only a width to advance by.
  table[36] = {' ', 0, 0, 0, 0, static_cast<int16_t>(w), static_cast<int16_t>(h)};
  // The full stop follows the 36 whole cells and takes half of one: at width 640, columns 432 to
  // 437.
  table[37] = {'.',
               static_cast<uint16_t>(36 * w),
               0,
               static_cast<int16_t>(36 * w + w / 2 - 1),
               static_cast<int16_t>(h),
               static_cast<int16_t>(w / 2),
               static_cast<int16_t>(h)};
  // The all-zero entry ends the table, which is handed to KitFont without a count.
  table[38] = {0, 0, 0, 0, 0, 0, 0};
}

void BuildNumbersTable(int resolutionIndex, KitGlyph (&table)[11]) {
  // Chosen by resolution index, not by width as in BuildAlphaTable; any index but 1 and 2 gets the
  // smallest cells.
  const int w = resolutionIndex == 1 ? 17 : resolutionIndex == 2 ? 22 : 15;
  const int h = resolutionIndex == 1 ? 31 : resolutionIndex == 2 ? 39 : 27;
  for (int k = 0; k < 10; ++k) {
    table[k] = {static_cast<unsigned char>('0' + k),
                static_cast<uint16_t>(k * w),
                0,
                static_cast<int16_t>(k * w + w - 1),
                static_cast<int16_t>(h),
                static_cast<int16_t>(w),
                static_cast<int16_t>(h)};
  }
  table[10] = {0, 0, 0, 0, 0, 0, 0};
}

// A font whose picture did not load would draw the score and the high score
// blank: like any other missing picture it is a failure.
static KitFont* KeepLoaded(std::unique_ptr<KitFont>& font, const std::string& path, int line) {
  // A null font is passed through without a word, because the caller has already reported the
  // failed allocation. The line passed in is the caller's, so the log tells which font it was.
  if (font && !font->HasPicture()) {
    font.reset();
    ErrorReporter::Report("unable to load resource", kSource, line, path);
  }
  return font.get();
}

KitFont* GetAlphaFont(int screenWidth) {
  if (alphaFont) return alphaFont.get();
  KitGlyph table[39];
  BuildAlphaTable(screenWidth, table, alphaLineHeight);
  const int folder = screenWidth == 800 || screenWidth == 1024 ? screenWidth : 640;
  const std::string path = ResourcePath("/content/graphics/" + std::to_string(folder) + "/Alpha.png");
  alphaFont.reset(new (std::nothrow) KitFont(path, table));
  if (!alphaFont) ErrorReporter::Report("could not allocate memory", kSource, __LINE__);
  return KeepLoaded(alphaFont, path, __LINE__);
}

KitFont* GetNumbersFont(int resolutionIndex) {
  if (numbersFont) return numbersFont.get();
  KitGlyph table[11];
  BuildNumbersTable(resolutionIndex, table);
  // The picture is chosen by graphicsWidth but the table by resolutionIndex, so both must stand
  // for the same display, or the digits are cut at the wrong columns. A language's own Numbers.png
  // must keep the same cells too.
  const std::string path = GraphicsPath("Numbers", "png");
  numbersFont.reset(new (std::nothrow) KitFont(path, table));
  if (!numbersFont) ErrorReporter::Report("could not allocate memory", kSource, __LINE__);
  return KeepLoaded(numbersFont, path, __LINE__);
}

// Gives 13 until GetAlphaFont first builds its table, then the height of the last one built, even
// after FreeFonts. Ask for the font before the height.
int AlphaLineHeight() { return alphaLineHeight; }

namespace {

// A proportional font of the picture folder for this width: <name>.png and
// its glyph table <name>.fnt. A table that cannot be read is reported like a
// missing picture.
// A font that failed is reported once and not tried again until FreeFonts.
KitFont* LoadTextFont(std::unique_ptr<KitFont>& font, bool& failed, int& lineHeight, int screenWidth,
                      const char* name) {
  if (font || failed) return font.get();
  // Assumed failed from here on, so the early return below leaves the flag set; only a font with
  // its picture clears it.
  failed = true;
  const int folder = screenWidth == 800 || screenWidth == 1024 ? screenWidth : 640;
  const std::string base = ResourcePath("/content/graphics/" + std::to_string(folder) + "/" + name);
  GlyphTable table;
  std::string why;
  if (!ReadGlyphTable(base + ".fnt", table, why)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, base + ".fnt");
    return nullptr;
  }
  // Set once the glyph table is read, so TextLineHeight and HeadingLineHeight give their starting
  // values until then.
  lineHeight = table.lineHeight;
  font.reset(new (std::nothrow) KitFont(base + ".png", table.glyphs.data()));
  if (!font) ErrorReporter::Report("could not allocate memory", kSource, __LINE__);
  failed = KeepLoaded(font, base + ".png", __LINE__) == nullptr;
  return font.get();
}

}  // namespace

KitFont* GetTextFont(int screenWidth) {
  return LoadTextFont(textFont, textFontFailed, textLineHeight, screenWidth, "Text");
}
KitFont* GetHeadingFont(int screenWidth) {
  return LoadTextFont(headingFont, headingFontFailed, headingLineHeight, screenWidth, "Heading");
}
int HeadingLineHeight() { return headingLineHeight; }
int TextLineHeight() { return textLineHeight; }

// Pointers got from the font getters are dead after this call and must be fetched again. Clearing
// the flags lets a font that failed be tried once more.
void FreeFonts() {
  textFont.reset();
  headingFont.reset();
  textFontFailed = headingFontFailed = false;
  alphaFont.reset();
  numbersFont.reset();
}

// Lines no wider than width pixels, broken between words; a word wider than
// a whole line is broken where it must be. Nothing is cut off.
std::vector<std::string> WrapToWidth(const KitFont& font, const std::string& text, int width) {
  // There is a line from the start, so lines.back() is valid throughout, and an empty text gives
  // one empty line.
  std::vector<std::string> lines(1);
  auto fits = [&](const std::string& line) { return font.TextWidth(line.c_str(), 0) <= width; };
  size_t i = 0;
  while (i < text.size()) {
    // Without a further space find gives npos, which min turns into the end of the text. Two
    // spaces in a row yield an empty word, which adds its space to a line already begun.
    const size_t end = std::min(text.find(' ', i), text.size());
    std::string word = text.substr(i, end - i);
    i = end + 1;
    std::string& line = lines.back();
    if (fits(line + (line.empty() ? "" : " ") + word)) {
      line += (line.empty() ? "" : " ") + word;
      continue;
    }
    // A line still empty is used for the word instead of being left blank. Once a line is added
    // the reference line may dangle, so the code below goes through lines.back().
    if (!line.empty()) lines.emplace_back();
    // Each round moves the longest piece that fits to a line of its own. At four equal letters a
    // line, "a abcdefghij k" gives "a", "abcd", "efgh" and "ij k": the last piece stays open for
    // the words after it.
    while (!fits(word)) {
      size_t cut = word.size() - 1;
      // Never inside a UTF-8 sequence: its continuation bytes are 10xxxxxx.
      auto inside = [&](size_t at) { return (static_cast<unsigned char>(word[at]) & 0xC0) == 0x80; };
      while (cut > 1 && (inside(cut) || !fits(word.substr(0, cut)))) --cut;
      lines.back() = word.substr(0, cut);
      lines.emplace_back();
      word = word.substr(cut);
    }
    lines.back() = word;
  }
  return lines;
}

int DrawCentredWrapped(KitFont& font, const std::string& text, int left, int right, int y, int lineHeight,
                       TextTint tint) {
  const std::vector<std::string> lines = WrapToWidth(font, text, right - left);
  for (size_t n = 0; n < lines.size(); ++n) {
    SetColor(tint.r, tint.g, tint.b, tint.a);
    font.DrawTextCentered(lines[n].c_str(), left, right, y + static_cast<int>(n) * lineHeight, 0);
  }
  // An empty text counts as one line, as WrapToWidth returns it, so a caller that moves down by
  // this count still leaves a row for it.
  return static_cast<int>(lines.size());
}
