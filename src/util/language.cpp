// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/language.h"

#include <cctype>

namespace {

// Holds the list of languages, selects the one in play, and turns words from board bytes into
// text. A board word has one byte per letter: 'a' to 'z', then the bytes after 'z' for a
// language's extra letters. In German '{' is index 26, shown as "ae", spoken as "ä" and
// capitalised as "Ä". The selected code is shared by the whole program and changes only through
// SetPlayLanguage, which stores nothing but listed codes.
std::string playLanguage = "en";

// The letter index of a board byte, or -1 for anything else.
int LetterIndex(char c, const LanguageInfo& language) {
  // The unsigned cast keeps bytes from 0x80 up from turning negative where char is signed. 'A'
  // gives -32 and so is no letter.
  const int index = static_cast<unsigned char>(c) - 'a';
  return index >= 0 && index < language.LetterCount() ? index : -1;
}

}  // namespace

const std::vector<LanguageInfo>& AllLanguages() {
  // Built on first use and never changed, so pointers and references into it stay valid. English
  // must stay first for EnglishLanguage, and the two lists of extras must pair up by position.
  static const std::vector<LanguageInfo> languages = {
      {"en", "English", "English", {}, {}},
      {"fr",
       "French",
       "Fran\xc3\xa7"
       "ais",
       {},
       {}},
      {"de", "German", "Deutsch", {"\xc3\xa4", "\xc3\xb6", "\xc3\xbc"}, {"ae", "oe", "ue"}},
      {"es", "Spanish", "Espa\xc3\xb1ol", {"\xc3\xb1"}, {"n"}},
      {"it", "Italian", "Italiano", {}, {}},
      {"nl", "Dutch", "Nederlands", {}, {}},
      {"pt", "Portuguese", "Portugu\xc3\xaas", {}, {}},
  };
  return languages;
}

const LanguageInfo* FindLanguage(const std::string& code) {
  for (const LanguageInfo& language : AllLanguages())
    if (code == language.code) return &language;
  return nullptr;
}

const LanguageInfo& EnglishLanguage() { return AllLanguages().front(); }

// The first variable that is set and not empty decides, even when its language is unknown:
// LC_ALL=C beats LANG=de_DE and gives English.
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& lookup) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(name);
    if (!value || !*value) continue;
    // Keeps the two-letter code, "de" from "de_DE.UTF-8"; a one-character value such as "C" is
    // taken whole.
    std::string code(value, value[1] ? 2 : 1);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "C", "POSIX", a code we do not have: English.
    return FindLanguage(code) ? code : "en";
  }
  return "en";
}

void SetPlayLanguage(const std::string& code) { playLanguage = FindLanguage(code) ? code : "en"; }

// The dereference needs no null check because playLanguage always holds a listed code.
const LanguageInfo& PlayLanguage() { return *FindLanguage(playLanguage); }

std::string LanguageFileSuffix() { return playLanguage == "en" ? "" : "-" + playLanguage; }

// An empty word passes.
bool IsWordOfLanguage(const std::string& word, const LanguageInfo& language) {
  for (char c : word)
    if (LetterIndex(c, language) < 0) return false;
  return true;
}

std::string ShownWord(const std::string& word, const LanguageInfo& language) {
  std::string out;
  for (char c : word) {
    const int index = LetterIndex(c, language);
    // Extras start at index 26. Anything else, even a byte that is no letter (-1), is copied
    // unchanged.
    out += index >= 26 ? language.plainExtras[static_cast<size_t>(index - 26)] : std::string(1, c);
  }
  return out;
}

std::string SpokenWord(const std::string& word, const LanguageInfo& language) {
  std::string out;
  for (char c : word) {
    const int index = LetterIndex(c, language);
    out += index >= 26 ? language.extras[static_cast<size_t>(index - 26)] : std::string(1, c);
  }
  return out;
}

// Works on the UTF-8 text from SpokenWord, so an extra letter is two bytes here: C3 A4 (ä) becomes
// C3 84 (Ä).
std::string UpperWord(const std::string& word, const LanguageInfo& language) {
  std::string out = SpokenWord(word, language);
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00E0..U+00FE: their capitals are 0x20 lower, in the same lead byte.
      out[i + 1] = static_cast<char>(static_cast<unsigned char>(out[i + 1]) - 0x20);
      ++i;
    }
  }
  return out;
}
