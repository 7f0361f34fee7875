// SPDX-License-Identifier: GPL-3.0-or-later
#include "definitionsWriter.h"

#include <algorithm>
#include <map>

namespace definitionswriter {

namespace {

// Writes the low byte first by shifting, so the bytes come out the same whatever the machine's own
// byte order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length takes one byte while every character is written, so callers must keep s to 255 bytes
// or a reader loses its place.
void PutShort(std::vector<uint8_t>& out, const std::string& s) {
  out.push_back(static_cast<uint8_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Checks no bounds: the caller makes sure four bytes follow at. The top byte is cast before its
// shift because 128 or more shifted by 24 does not fit an int.
uint32_t GetU32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

}  // namespace

std::vector<uint8_t> BuildDefinitionsFile(std::vector<Entry> entries) {
  // The sort must be stable: equal words stay in the caller's order, and unique then keeps the
  // first of each run.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.word < b.word; });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const Entry& a, const Entry& b) { return a.word == b.word; }),
                entries.end());
  // Forms of one word share its sense, so each sense is stored once.
  std::map<std::string, uint32_t> senseIndex;
  // Points into entries, which must not change or move until the senses are written.
  std::vector<const std::string*> senses;
  for (const Entry& e : entries) {
    // A known sense leaves the map as it is; a new one gets the next index, counted from 0, which
    // is its place in the file.
    if (senseIndex.emplace(e.sense, static_cast<uint32_t>(senses.size())).second) senses.push_back(&e.sense);
  }
  std::vector<uint8_t> out = {'G', 'D', 'E', 'F', 1};
  PutU32(out, static_cast<uint32_t>(senses.size()));
  for (const std::string* s : senses) PutShort(out, *s);
  PutU32(out, static_cast<uint32_t>(entries.size()));
  for (const Entry& e : entries) {
    PutShort(out, e.word);
    PutShort(out, e.base);
    PutU32(out, senseIndex[e.sense]);
  }
  return out;
}

// Words are appended section by section, so a false return can leave some of them in words.
bool ReadDictionaryWords(const std::vector<uint8_t>& bytes, std::vector<std::string>& words) {
  constexpr size_t kBuckets = 676;
  size_t at = 0;
  for (size_t n = 3; n <= 9; ++n) {
    const size_t table = at;
    if (bytes.size() < table + kBuckets * 8 + 4) return false;
    const size_t blockSize = GetU32(bytes, table + kBuckets * 8);
    const size_t block = table + kBuckets * 8 + 4;
    if (bytes.size() < block + blockSize) return false;
    for (size_t k = 0; k < kBuckets; ++k) {
      const size_t offset = GetU32(bytes, table + k * 8), count = GetU32(bytes, table + k * 8 + 4);
      if (offset + count * (n - 2) > blockSize) return false;
      const std::string prefix = {static_cast<char>('a' + k / 26), static_cast<char>('a' + k % 26)};
      for (size_t i = 0; i < count; ++i) {
        // The bucket number gives the first two letters and the block only the rest: bucket 27 is
        // "bb", and with n = 5 its third word starts 6 bytes past offset.
        const uint8_t* s = &bytes[block + offset + i * (n - 2)];
        words.push_back(prefix + std::string(s, s + (n - 2)));
      }
    }
    at = block + blockSize;
  }
  return true;
}

}  // namespace definitionswriter
