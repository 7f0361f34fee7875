// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a list of words into the dictionary file: seven sections (lengths
// 3..9), each 676 prefix buckets (int32 offset, int32 count, little-endian),
// an int32 block length and the block of suffixes, sorted within each bucket.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dictionarywriter {

constexpr int kMinLength = 3;
constexpr int kMaxLength = 9;
constexpr int kSections = kMaxLength - kMinLength + 1;
constexpr int kBuckets = 26 * 26;

// A word the game can spell: 3 to 9 letters, each 'a'..'z'.
bool IsPlayable(const std::string& word);

// The file bytes for these words. Words that are not playable are left out,
// duplicates count once; the order of the input does not matter.
std::vector<uint8_t> BuildDictionaryFile(const std::vector<std::string>& words);

// Words per length (index n - 3) in the same filtered, deduplicated list.
std::array<int, kSections> CountByLength(const std::vector<std::string>& words);

}  // namespace dictionarywriter
