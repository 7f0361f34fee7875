// SPDX-License-Identifier: GPL-3.0-or-later
// The languages the game plays in: which one is chosen, the letters each adds
// to a..z, and how a word of the board is shown and spoken.
//
// On the board a letter is a byte, 'a' + its index: 'a'..'z', then '{', '|'
// and '}' for a language's own letters (Ñ in Spanish; Ä, Ö, Ü in German), as
// in the word files.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct LanguageInfo {
  const char* code;     // ISO 639-1, "fr"
  const char* name;     // in English, for notices: "French"
  const char* ownName;  // in itself: "Français"
  // The letters after z, lowercase UTF-8, and how the ASCII fonts write them.
  std::vector<std::string> extras;
  std::vector<std::string> plainExtras;
  int LetterCount() const { return 26 + static_cast<int>(extras.size()); }
};

// English first, then the others in the order the options offer them.
const std::vector<LanguageInfo>& AllLanguages();
// nullptr for a code the game does not have.
const LanguageInfo* FindLanguage(const std::string& code);
// English, which is always there.
const LanguageInfo& EnglishLanguage();

// The language the environment asks for: the first of LANGUAGE (a colon
// list: its first entry), LC_ALL, LC_MESSAGES and LANG that is set and not
// empty, by its first two letters; "en" when that is not a language we have.
// lookup reads one variable (nullptr when unset).
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup);

// The language being played in this run (English until start-up chooses).
// The score, daily and saved-game files are kept per language.
void SetPlayLanguage(const std::string& code);
const LanguageInfo& PlayLanguage();
// "" for English, "-fr" for French: what the per-language file names add.
std::string LanguageFileSuffix();

// Whether every byte of word is a letter of the language.
bool IsWordOfLanguage(const std::string& word, const LanguageInfo& language);
// A board word as the ASCII fonts can show it (Ä as AE, Ñ as N).
std::string ShownWord(const std::string& word, const LanguageInfo& language = PlayLanguage());
// A board word in capitals as the cubes show them, in UTF-8 ("AÑO").
std::string UpperWord(const std::string& word, const LanguageInfo& language);
// A board word with its own letters in UTF-8, for the speech voice.
std::string SpokenWord(const std::string& word, const LanguageInfo& language);
