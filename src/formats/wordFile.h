// SPDX-License-Identifier: GPL-3.0-or-later
// The word file of a language other than English, content/data/words-<code>.bin:
// its cube letters (how often each is dealt, what it scores) and its words.
//
// All integers little-endian.
//   0       4      "GLYW"
//   4       1      version, 1
//   5       2      language code, ASCII ("fr")
//   7       1      N, the letter count: 26 plus the language's own letters
//   8       4 x N  per letter: face weight (the weights total 111; 0 for a
//                  letter never dealt), value (1..10, 0 with weight 0), the
//                  capital the cube shows in UTF-8, two bytes (second 0 for A..Z)
//   8 + 4N  28     7 x uint32: the number of words of 3, 4, ... 9 letters
//   then           the words of 3 letters, 3 bytes each without separators,
//                  sorted bytewise; then those of 4 letters, and so on to 9.
// The file ends with the last word. Letter i is the byte 'a' + i.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class WordFile {
 public:
  static constexpr int kSections = 7;  // lengths 3..9
  static constexpr int kWeightTotal = 111;

  struct Letter {
    int weight = 0;
    int value = 0;
  };

  // Checks every field against the language `code` (its letter count, the
  // capitals of its own letters) before keeping anything; on false the
  // file is as it was and error says what is wrong.
  bool LoadFromMemory(const std::string& code, const uint8_t* data, size_t size, std::string& error);
  // content/data/words-<code>.bin in the executable's folder.
  bool Load(const std::string& code, std::string& error);

  bool Loaded() const { return !letters_.empty(); }
  const std::string& Code() const { return code_; }
  const std::vector<Letter>& Letters() const { return letters_; }

  // letters: n board letters, 3 <= n <= 9.
  bool Contains(const char* letters, int n) const;
  // Longest word inside row[0..length); among equal lengths the leftmost. On
  // success length and start describe it; otherwise both are untouched.
  bool FindLongestWord(const char* row, int& length, int& start) const;

 private:
  std::string code_;
  std::vector<Letter> letters_;
  std::vector<char> words_[kSections];  // each section's words end to end
};
