// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionaryWriter.h"

#include <algorithm>

namespace dictionarywriter {

namespace {

// Turns words into the dictionary's bytes and counts them by length. BuildDictionaryFile filters,
// sorts and deduplicates through Normalised, then appends one section per length, each from its
// own scan of the same sorted list. CountByLength goes through the same step, so its figures match
// the counts written to the file. Integers are shifted out of an unsigned copy, low byte first,
// whatever the byte order of the machine.
void PutInt32(std::vector<uint8_t>& out, int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Playable, sorted byte-wise and without duplicates. Sorting whole words puts
// every prefix bucket together and its suffixes in ascending order.
std::vector<std::string> Normalised(const std::vector<std::string>& words) {
  std::vector<std::string> kept;
  for (const std::string& w : words) {
    if (IsPlayable(w)) kept.push_back(w);
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  return kept;
}

// Needs `sorted` in ascending order: bucket numbers then only rise, and each bucket's suffixes
// land next to each other in the block.
void AppendSection(std::vector<uint8_t>& out, const std::vector<std::string>& sorted, size_t n) {
  std::vector<int32_t> offsets(kBuckets, 0), counts(kBuckets, 0);
  std::vector<uint8_t> block;
  int current = -1;
  for (const std::string& w : sorted) {
    if (w.size() != n) continue;
    // For "cat" the bucket is 2 * 26 + 0 = 52, and only the "t" goes into the block.
    const int bucket = (w[0] - 'a') * 26 + (w[1] - 'a');
    // Empty buckets before this one point at the running offset, so every
    // bucket's range lies inside the block.
    while (current < bucket) offsets[++current] = static_cast<int32_t>(block.size());
    ++counts[bucket];
    block.insert(block.end(), w.begin() + 2, w.end());
  }
  while (current < kBuckets - 1) offsets[++current] = static_cast<int32_t>(block.size());
  for (int k = 0; k < kBuckets; ++k) {
    // The offset counts bytes and the count counts words, so a bucket spans count * (n - 2) bytes.
    PutInt32(out, offsets[k]);
    PutInt32(out, counts[k]);
  }
  PutInt32(out, static_cast<int32_t>(block.size()));
  out.insert(out.end(), block.begin(), block.end());
}

}  // namespace

bool IsPlayable(const std::string& word) {
  if (word.size() < kMinLength || word.size() > kMaxLength) return false;
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<uint8_t> BuildDictionaryFile(const std::vector<std::string>& words) {
  const std::vector<std::string> sorted = Normalised(words);
  std::vector<uint8_t> out;
  for (int n = kMinLength; n <= kMaxLength; ++n) AppendSection(out, sorted, static_cast<size_t>(n));
  return out;
}

std::array<int, kSections> CountByLength(const std::vector<std::string>& words) {
  std::array<int, kSections> counts{};
  // Normalised leaves only lengths 3 to 9, which keeps the index within 0 to 6.
  for (const std::string& w : Normalised(words)) ++counts[w.size() - kMinLength];
  return counts;
}

}  // namespace dictionarywriter
