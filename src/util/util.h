// SPDX-License-Identifier: GPL-3.0-or-later
// Error reporting, resource paths and the two shared bitmap fonts.
#pragma once

#include <string>
#include <vector>

#include "kit.h"
#include "util/language.h"

// Appends "Error: <message>\t<location>" to errorLog.txt in the executable's
// folder and remembers the last report for the error screen. A report about
// a file ends the location with a tab and the file's path below content/.
// Control characters in the message (a tab, an escape sequence from a damaged
// file) are written as \xNN, so that each report stays one plain line.
class ErrorReporter {
 public:
  static void Report(const char* message, const char* sourcePath, int line);
  static void Report(const char* message, const char* sourcePath, int line, const std::string& filePath);
  static void DeleteLog();
  // At the first start-up pass of a run: the last run's log is kept as
  // errorLog.previous.txt (replacing the one before it), so what it told is
  // still there after one more start. A display-mode restart keeps appending.
  static void KeepPreviousLog();
  static std::string LogPath();
  static std::string PreviousLogPath();
};

extern std::string lastErrorMessage;
extern std::string lastErrorLocation;  // "file: <base>\t line: <n>[\t<file>]\n"
extern std::string lastErrorFile;      // the file of the last report, or empty

// Screen width recorded at start-up; selects content/graphics/<width>.
extern int graphicsWidth;

// The files the game writes: beside the content in a build folder, in the
// user's folders for an installed game. The saved game, the scores and the
// daily results are kept per language: English's have the plain names,
// another language's add its code (save-fr.dat, scores-fr.txt, daily-fr.txt).
std::string ConfigFilePath();  // config.ini: settings, crash marker, high score
// save.dat: the game left to be resumed
std::string SaveFilePath(const std::string& language = PlayLanguage().code);
// scores.txt: the top-ten table and statistics, beside config.ini
std::string ScoresFilePath(const std::string& language = PlayLanguage().code);
// daily.txt: the daily challenge's results, beside scores.txt
std::string DailyFilePath(const std::string& language = PlayLanguage().code);
// replays/: a file per recorded game, beside save.dat; made by the first write.
std::string ReplaysFolderPath();

// A file named relative to the executable's folder; one leading '/' or '\'
// is dropped.
std::string ResourcePath(const std::string& name);
// content/graphics/<graphicsWidth>/<name>.<extension>, or the play language's
// own copy in content/graphics/<graphicsWidth>/<code>/ when there is one.
std::string GraphicsPath(const std::string& name, const std::string& extension);

// The shared fonts: built on the first request, the same instance afterwards.
KitFont* GetAlphaFont(int screenWidth);
KitFont* GetNumbersFont(int resolutionIndex);
int AlphaLineHeight();
// The text fonts of every screen added around the play screen (sheets,
// pages, notices, questions): the menus' bold sans, proportional, every
// printable character (' '..'~'), white with a soft shadow, to be tinted.
// Text for body lines, Heading (larger) for titles. Built on the first
// request like the others; none when a picture or glyph table is missing.
KitFont* GetTextFont(int screenWidth);
KitFont* GetHeadingFont(int screenWidth);
int TextLineHeight();
int HeadingLineHeight();
// Lines no wider than width pixels in this font, broken between words; a word
// wider than a whole line is broken where it must be. Nothing is cut off.
std::vector<std::string> WrapToWidth(const KitFont& font, const std::string& text, int width);
// Text centred between left and right, wrapped onto as many lines as it needs
// from y down (a translation may be far longer than the English); returns the
// number of lines drawn. The font turns white after each line, so every line
// is tinted again in {r, g, b, a}.
struct TextTint {
  float r = 1, g = 1, b = 1, a = 1;
};
int DrawCentredWrapped(KitFont& font, const std::string& text, int left, int right, int y, int lineHeight,
                       TextTint tint);
void FreeFonts();

// Glyph tables (exposed for tests): 38 glyphs + end for Alpha, 10 + end for Numbers.
void BuildAlphaTable(int screenWidth, KitGlyph (&table)[39], int& lineHeight);
void BuildNumbersTable(int resolutionIndex, KitGlyph (&table)[11]);
