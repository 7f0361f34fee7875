// SPDX-License-Identifier: GPL-3.0-or-later
// The word file of one language, data/words-<code>.bin: its cube tables and
// its words, laid out so that the game can search it where it lies.
//
// All integers little-endian.
//   offset  bytes  field
//   0       4      "GLYW"
//   4       1      version, 1
//   5       2      language code, ASCII ("fr")
//   7       1      N, the letter count (26..29): letter i is the byte 'a' + i
//   8       4 x N  per letter: face weight (uint8; the weights total 111 and
//                  a letter of weight 0 is never dealt), value (uint8, 1..10;
//                  0 for a letter the language does not play), the capital
//                  the cube shows in UTF-8, two bytes (the second 0 for A..Z)
//   8 + 4N  28     7 x uint32: the number of words of 3, 4, ... 9 letters
//   then    ...    the words of 3 letters, each 3 bytes with no separator,
//                  sorted bytewise; then those of 4 letters, and so on to 9.
// The file ends with the last word.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace languagefile {

constexpr int kVersion = 1;
constexpr int kSections = 7;  // word lengths 3..9

struct LetterEntry {
  int weight = 0;
  int value = 0;
  std::string capital;  // UTF-8
};

struct Contents {
  std::string code;
  std::vector<LetterEntry> letters;
  std::array<std::vector<std::string>, kSections> words;  // by length - 3, sorted
  size_t WordCount() const;
};

// `words` must be playable letters of the language (3..9 bytes each); they are
// sorted and deduplicated here.
std::vector<uint8_t> BuildLanguageFile(const std::string& code, const std::vector<LetterEntry>& letters,
                                       const std::vector<std::string>& words);

// Checks every field (magic, version, sizes, weights totalling 111, values
// 1..10, every word's letters dealt by the cubes, sorted order) before
// filling `out`; on failure `error` says what is wrong and `out` is untouched.
bool ReadLanguageFile(const std::vector<uint8_t>& bytes, Contents& out, std::string& error);

}  // namespace languagefile
