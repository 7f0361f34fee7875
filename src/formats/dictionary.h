// SPDX-License-Identifier: GPL-3.0-or-later
// The word list: seven sections (word lengths 3..9), each a table of 676
// two-letter-prefix buckets over a block of sorted suffixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct DictionaryBucket {
  int32_t offset;  // byte offset of the first suffix with this prefix
  int32_t count;   // words with this prefix
};

class Dictionary {
 public:
  static constexpr int kSections = 7;  // lengths 3..9
  static constexpr int kBuckets = 676;

  Dictionary();
  ~Dictionary();

  // content/data/dictionary.bin in the executable's folder.
  bool Load();
  // The same from bytes in memory (tests, tools). A file whose buckets point
  // outside their block, or that is shorter than its sections claim, is refused
  // and leaves the dictionary as it was; bytes after the seventh section are ignored.
  bool LoadFromMemory(const uint8_t* data, size_t size);

  // letters: n lowercase letters, 3 <= n <= 9.
  bool Contains(const char* letters, int n) const;
  // Longest word inside row[0..length); among equal lengths the leftmost.
  // On success length and start describe it; otherwise both are untouched.
  bool FindLongestWord(const char* row, int& length, int& start) const;

 private:
  struct Section {
    DictionaryBucket buckets[kBuckets];
    std::unique_ptr<uint8_t[]> suffixes;
    uint32_t size = 0;
  };
  Section sections_[kSections];
};
