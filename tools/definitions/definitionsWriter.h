// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions file the summary screen reads: "GDEF", a version byte, the
// distinct senses (u8 length, ASCII text) and then one entry per word in
// ascending order (u8 length, word, u8 length, base word, u32 sense index).
// Counts and the sense index are little-endian u32.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace definitionswriter {

struct Entry {
  std::string word;   // 3..9 letters a..z
  std::string base;   // empty when the word is its own base
  std::string sense;  // 1..255 printable ASCII characters
};

// Entries in any order; a word listed twice keeps its first entry.
std::vector<uint8_t> BuildDefinitionsFile(std::vector<Entry> entries);

// The words of a dictionary file (seven sections of 676 buckets and a block).
// False when the bytes are not one.
bool ReadDictionaryWords(const std::vector<uint8_t>& bytes, std::vector<std::string>& words);

}  // namespace definitionswriter
