// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace languages {

namespace {

// Lowercase accented letter -> the letters it folds to, per language.
using FoldTable = std::map<std::string, std::string>;

// Keys are lowercase characters in UTF-8, because FoldWord lowers a character before it looks it
// up. A value may be longer than one letter (œ gives "oe"). Letters that have a place of their own
// in a language, such as the German ä, are matched as extras before this table is asked. The
// tables are static, so the reference stays valid; an unknown code gets an empty table.
const FoldTable& FoldsOf(const std::string& code) {
  static const std::map<std::string, FoldTable> tables = {
      {"fr",
       {{"à", "a"},
        {"â", "a"},
        {"ä", "a"},
        {"ç", "c"},
        {"é", "e"},
        {"è", "e"},
        {"ê", "e"},
        {"ë", "e"},
        {"î", "i"},
        {"ï", "i"},
        {"ô", "o"},
        {"ö", "o"},
        {"ù", "u"},
        {"û", "u"},
        {"ü", "u"},
        {"ÿ", "y"},
        {"æ", "ae"},
        {"œ", "oe"}}},
      {"de", {{"ß", "ss"}}},
      {"es", {{"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}, {"ü", "u"}}},
      {"it",
       {{"à", "a"},
        {"á", "a"},
        {"è", "e"},
        {"é", "e"},
        {"ì", "i"},
        {"í", "i"},
        {"î", "i"},
        {"ò", "o"},
        {"ó", "o"},
        {"ù", "u"},
        {"ú", "u"}}},
      {"nl", {{"á", "a"}, {"à", "a"}, {"â", "a"}, {"ä", "a"}, {"ç", "c"}, {"é", "e"}, {"è", "e"},
              {"ê", "e"}, {"ë", "e"}, {"í", "i"}, {"ì", "i"}, {"î", "i"}, {"ï", "i"}, {"ó", "o"},
              {"ò", "o"}, {"ô", "o"}, {"ö", "o"}, {"ú", "u"}, {"ù", "u"}, {"û", "u"}, {"ü", "u"}}},
      {"pt",
       {{"á", "a"},
        {"à", "a"},
        {"â", "a"},
        {"ã", "a"},
        {"ç", "c"},
        {"é", "e"},
        {"ê", "e"},
        {"í", "i"},
        {"ó", "o"},
        {"ô", "o"},
        {"õ", "o"},
        {"ú", "u"},
        {"ü", "u"}}},
  };
  static const FoldTable none;
  const auto it = tables.find(code);
  return it == tables.end() ? none : it->second;
}

// Stops at the first malformed sequence with `valid` false. The result then holds only the
// characters before it, so the flag has to be tested before the result is used.
std::vector<uint32_t> DecodeUtf8(const std::string& text, bool& valid) {
  std::vector<uint32_t> out;
  valid = true;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the number of bytes that follow: 110 one, 1110 two, 11110
    // three. A stray continuation byte matches none and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      valid = false;
      return out;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three more
    // bytes. For é (C3 A9) that is 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        return out;
      }
      cp = cp << 6 | (next & 0x3F);
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

// Must cover the same characters as ToLower, or CaseOf and FoldWord would disagree on what a
// capital is. 0xD7 is the multiplication sign, which sits among the Latin-1 capitals.
bool IsUpper(uint32_t cp) {
  return (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || cp == 0x152 || cp == 0x178 ||
         cp == 0x1E9E;
}

// Latin-1 keeps the ASCII distance of 0x20: É 0xC9 becomes é 0xE9. Characters outside the set come
// back unchanged.
uint32_t ToLower(uint32_t cp) {
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
  if (cp == 0x152) return 0x153;  // Œ
  if (cp == 0x178) return 0xFF;   // Ÿ
  if (cp == 0x1E9E) return 0xDF;  // capital sharp s
  return cp;
}

// Takes folded letters, not UTF-8: '{', '|' and '}' are what FoldWord writes for the German ä, ö
// and ü.
bool HasVowel(const std::string& letters) { return letters.find_first_of("aeiouy{|}") != std::string::npos; }

// Lowercase, Capitalised or anything else (all capitals, IJmuiden, eBay).
enum class Case { Lower, Capitalised, Other };

// Only capitals are looked at, so an entry with a digit or a hyphen can still be Lower; FoldWord
// turns it down later. Empty or malformed entries are Other, which PlayableWords skips.
Case CaseOf(const std::string& entry) {
  bool valid = false;
  const std::vector<uint32_t> cps = DecodeUtf8(entry, valid);
  if (!valid || cps.empty()) return Case::Other;
  const bool restLower = std::none_of(cps.begin() + 1, cps.end(), IsUpper);
  if (!restLower) return Case::Other;
  return IsUpper(cps[0]) ? Case::Capitalised : Case::Lower;
}

// A German capitalised entry is taken for a noun when the list gives it a
// plural or a case ending beyond the genitive -s, or when it is such a form
// of one (Frauen from Frau). Names only take -s: Peter, Peters.
bool InflectsAsNoun(const std::string& entry, const std::set<std::string>& listed) {
  // Compares raw spellings, so `listed` has to hold the entries as the word list writes them,
  // capitals and accents included.
  static const char* const kEndings[] = {"e", "en", "n", "es", "nen"};
  auto hasForms = [&listed](const std::string& stem) {
    for (const char* ending : kEndings)
      if (listed.count(stem + ending)) return true;
    return false;
  };
  if (hasForms(entry)) return true;
  // Plurals with an umlaut: Kuh, Kühe; Vater, Väter; Haus, Häuser.
  const size_t vowel = entry.find_last_of("aou");
  // The second test makes entry[vowel - 1] readable. The search is for plain lowercase letters, so
  // bytes of an umlaut never match.
  if (vowel != std::string::npos && vowel > 0) {
    // In "au" the a takes the umlaut: the last match in Haus is the u, so `at` steps back one and
    // gives "Häus", and "Häuser" is found with "er". Vater gives "Väter" with the empty ending.
    const bool au = entry[vowel] == 'u' && entry[vowel - 1] == 'a';
    const size_t at = au ? vowel - 1 : vowel;
    const char* umlaut = entry[at] == 'a' ? "ä" : entry[at] == 'o' ? "ö" : "ü";
    const std::string plural = entry.substr(0, at) + umlaut + entry.substr(at + 1);
    for (const char* ending : {"", "e", "er", "en"})
      if (listed.count(plural + ending)) return true;
  }
  // And the plurals themselves: Kühe from Kuh, Häuser from Haus.
  for (const char* ending : {"", "e", "er", "en", "ern"}) {
    const std::string e = ending;
    if (entry.size() <= e.size() || entry.compare(entry.size() - e.size(), e.size(), e) != 0) continue;
    std::string singular = entry.substr(0, entry.size() - e.size());
    for (const auto& [marked, plain] : {std::pair<const char*, char>{"ä", 'a'}, {"ö", 'o'}, {"ü", 'u'}}) {
      const size_t at = singular.rfind(marked);
      if (at == std::string::npos) continue;
      // The umlaut is two bytes in UTF-8 and its plain letter one: "Häuser" without "er" is
      // "Häus", which becomes "Haus". Only the last occurrence is changed.
      singular.replace(at, 2, 1, plain);
      if (listed.count(singular)) return true;
      break;
    }
  }
  static const char* const kStripped[] = {"e", "en", "n", "es", "s", "nen", "er", "ern"};
  for (const std::string ending : kStripped) {
    // Leaves a stem of at least two bytes.
    if (entry.size() <= ending.size() + 1) continue;
    if (entry.compare(entry.size() - ending.size(), ending.size(), ending) != 0) continue;
    const std::string stem = entry.substr(0, entry.size() - ending.size());
    // The stem must be listed and have a noun form itself. Frauen gives Frau, whose form Frauen is
    // listed, so it passes; Peters gives Peter, which has no such form unless the list holds one,
    // so the -s alone proves nothing.
    if (listed.count(stem) && hasForms(stem)) return true;
  }
  return false;
}

}  // namespace

bool Language::Uses(int letter) const {
  if (letter < 0 || letter >= LetterCount()) return false;
  // Letters from 26 up are the language's own extras and are always in use; `unused` names only
  // letters from a to z.
  return letter >= 26 || unused.find(static_cast<char>('a' + letter)) == std::string::npos;
}

const std::vector<Language>& AllLanguages() {
  // Letters a language never writes but in borrowed words are left out,
  // as its Scrabble set leaves them out: a word with one is a loan.
  static const std::vector<Language> all = {
      {"fr", "French", {}, "", false},       {"de", "German", {"ä", "ö", "ü"}, "", true},
      {"es", "Spanish", {"ñ"}, "kw", false}, {"it", "Italian", {}, "jkwxy", false},
      {"nl", "Dutch", {}, "", false},        {"pt", "Portuguese", {}, "kwy", false},
  };
  return all;
}

// The code must match exactly. The pointer leads into the static list and stays valid; an unknown
// code gives null.
const Language* FindLanguage(const std::string& code) {
  for (const Language& language : AllLanguages())
    if (language.code == code) return &language;
  return nullptr;
}

// One character that cannot be placed rejects the whole word, and `letters` is set only on
// success. German "Größe" becomes "gr|sse": ö is an extra letter, ß folds to "ss".
bool FoldWord(const Language& language, const std::string& utf8, std::string& letters) {
  bool valid = false;
  const std::vector<uint32_t> cps = DecodeUtf8(utf8, valid);
  if (!valid) return false;
  const FoldTable& folds = FoldsOf(language.code);
  std::string out;
  for (uint32_t cp : cps) {
    cp = ToLower(cp);
    if (cp >= 'a' && cp <= 'z') {
      if (!language.Uses(static_cast<int>(cp - 'a'))) return false;
      out += static_cast<char>(cp);
      continue;
    }
    const std::string character = EncodeUtf8(cp);
    const auto extra = std::find(language.extras.begin(), language.extras.end(), character);
    if (extra != language.extras.end()) {
      // Extras follow 'z' in the order of the list: ö is the second German one, so 'a' + 26 + 1
      // gives '|'. Reordering the extras would change the bytes of every word that uses them.
      out += static_cast<char>('a' + 26 + (extra - language.extras.begin()));
      continue;
    }
    const auto fold = folds.find(character);
    if (fold == folds.end()) return false;
    out += fold->second;
  }
  letters = std::move(out);
  return true;
}

std::string UpperLetter(const Language& language, int letter) {
  if (letter >= 0 && letter < 26) return std::string(1, static_cast<char>('A' + letter));
  // Reached by negative numbers as well as those past the last extra, so the index below stays in
  // range.
  if (letter < 26 || letter >= language.LetterCount()) return "?";
  bool valid = false;
  const std::vector<uint32_t> cps = DecodeUtf8(language.extras[static_cast<size_t>(letter - 26)], valid);
  // The extra letters are all Latin-1, whose capitals lie 0x20 below.
  return EncodeUtf8(cps.at(0) - 0x20);
}

std::vector<std::string> PlayableWords(const Language& language, const std::vector<std::string>& entries) {
  // Filled only where nouns are capitalised, and in full before the loop, since a form that proves
  // a noun may stand later in the list.
  std::set<std::string> listed;
  if (language.nounsCapitalised) listed.insert(entries.begin(), entries.end());
  std::vector<std::string> words;
  for (const std::string& entry : entries) {
    const Case kind = CaseOf(entry);
    if (kind == Case::Other) continue;
    if (kind == Case::Capitalised && !(language.nounsCapitalised && InflectsAsNoun(entry, listed))) continue;
    std::string letters;
    if (!FoldWord(language, entry, letters)) continue;
    // Length is measured after folding, one byte a letter: "Größe" counts as 6, and "cœur" as 5.
    if (letters.size() < kMinLength || letters.size() > kMaxLength || !HasVowel(letters)) continue;
    // Roman numerals (xvii) are no words; no word is written with I, V and X alone.
    if (letters.find_first_not_of("ivx") == std::string::npos) continue;
    words.push_back(letters);
  }
  // Different spellings can fold to the same letters, as French "côte" and "coté" both give
  // "cote", so duplicates arise even from a list without any.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

// Goes through all the lines and collects each bad one in `errors`, so that one run can report
// them together.
std::vector<std::string> ReadBlocklist(const Language& language, const std::vector<std::string>& lines,
                                       std::vector<std::string>& errors) {
  std::vector<std::string> blocked;
  for (const std::string& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    std::string letters;
    // Folding alone is not enough: "été" folds to "ete", differs from the line when written back,
    // and is an error. A German "ö" is written back as itself and passes, while "ß" comes back as
    // "ss" and does not.
    bool plain = FoldWord(language, line, letters);
    if (plain) {
      // Written back in lowercase, the folded word must read as the entry.
      std::string written;
      for (char c : letters) {
        const int letter = c - 'a';
        written += letter < 26 ? std::string(1, c) : language.extras[static_cast<size_t>(letter - 26)];
      }
      plain = written == line;
    }
    if (plain) {
      blocked.push_back(letters);
    } else {
      errors.push_back(line);
    }
  }
  return blocked;
}

}  // namespace languages
