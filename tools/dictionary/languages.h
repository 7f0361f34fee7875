// SPDX-License-Identifier: GPL-3.0-or-later
// The other languages of the game: their alphabets, how a written word folds
// onto the letters of the cubes, and which entries of a system word list are
// kept.
//
// A letter is a byte: 'a'..'z' for the Latin letters, then '{', '|', '}' for
// a language's own extra letters (Ñ in Spanish; Ä, Ö, Ü in German), so a
// letter's index is its byte minus 'a' in every language. Folding follows
// each language's own Scrabble: accents dropped in French, Italian, Portuguese
// and Dutch; Ñ kept in Spanish; Ä, Ö, Ü kept and ß written SS in German; the
// Dutch IJ is simply I followed by J.
#pragma once

#include <string>
#include <vector>

namespace languages {

constexpr int kMinLength = 3;
constexpr int kMaxLength = 9;
constexpr int kMaxLetters = 29;  // 26 Latin letters and up to three extra ones

struct Language {
  std::string code;                 // "fr"
  std::string name;                 // "French"
  std::vector<std::string> extras;  // extra letters in order, lowercase UTF-8
  std::string unused;               // Latin letters this language never plays
  bool nounsCapitalised = false;    // German: capitalised entries may be nouns
  int LetterCount() const { return 26 + static_cast<int>(extras.size()); }
  bool Uses(int letter) const;  // index 0..LetterCount()-1
};

// fr, de, es, it, nl, pt; nullptr for any other code.
const Language* FindLanguage(const std::string& code);
const std::vector<Language>& AllLanguages();

// The letters of a word of this language, or false when it holds anything
// else: a character the language does not write, an apostrophe, a hyphen, a
// digit. Upper and lower case fold alike; the length is not checked.
bool FoldWord(const Language& language, const std::string& utf8, std::string& letters);

// A letter as the cube shows it: "A".."Z", "Ñ", "Ä"...
std::string UpperLetter(const Language& language, int letter);

// The playable words of a system word list (one entry a line, UTF-8):
// entries that fold to 3..9 letters, with a vowel, not Roman numerals and
// not proper nouns.
// Entries are lowercase except German nouns, which are kept when the list
// inflects them as nouns (Haus, Hauses; Frau, Frauen) and dropped as names
// when it only gives a genitive (Peter, Peters). Sorted, without duplicates.
std::vector<std::string> PlayableWords(const Language& language, const std::vector<std::string>& entries);

// Reads a blocklist: one word a line, '#' starts a comment line. Every entry
// must be written as it folds (lowercase, the language's own letters only);
// each entry that is not is named in `errors`.
std::vector<std::string> ReadBlocklist(const Language& language, const std::vector<std::string>& lines,
                                       std::vector<std::string>& errors);

}  // namespace languages
