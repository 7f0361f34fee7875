// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions file (content/data/definitions.bin): one short sense per
// word of the list, shown on the summary after a game. The file is optional:
// a missing or damaged one only leaves every word without a definition.
//
// Layout: "GDEF", version 1, u32 sense count, the senses (u8 length, 1..255
// printable ASCII characters), u32 entry count, the entries in strictly
// ascending word order (u8 length, 3..9 letters a..z; u8 length, the base
// word or nothing, 0..40 printable characters without spaces; u32 sense
// index). Numbers are little-endian; nothing may follow the last entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WordDefinition {
  std::string base;   // the word it is a form of ("boa" for "boas"); empty for a base word
  std::string sense;  // empty: no definition at hand
};

class Definitions {
 public:
  // Loads content/data/definitions.bin. A refused file is logged and leaves
  // the definitions empty; a missing one is not an error.
  bool Load();
  // Checks every byte before keeping anything; on refusal the definitions are
  // empty and why says what was wrong.
  bool LoadFromMemory(const uint8_t* data, size_t size, std::string* why = nullptr);

  // The word's definition; an empty sense when it has none.
  WordDefinition Find(const std::string& word) const;
  size_t Count() const { return entries_.size(); }

 private:
  // Every word, base and sense one after another in one text, and small
  // records of where each starts: about the file's size in memory, where a
  // string per word and sense took three times as much.
  struct Entry {
    uint32_t word, base, sense;  // sense: an index into senses_
    uint8_t wordSize, baseSize;
  };
  struct Sense {
    uint32_t at;
    uint8_t size;
  };
  std::string text_;
  std::vector<Sense> senses_;
  std::vector<Entry> entries_;
};
