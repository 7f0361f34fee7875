// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/dictionary.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "util/util.h"

namespace {

constexpr size_t kBucketBytes = Dictionary::kBuckets * 8;

int32_t ReadInt32(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  return static_cast<int32_t>(v);
}

// The bucket table index of a two-letter prefix, or -1 when either is not a-z.
int BucketOf(char first, char second) {
  if (first < 'a' || first > 'z' || second < 'a' || second > 'z') return -1;
  return (first - 'a') * 26 + (second - 'a');
}

// Checks one section at data[0..size) for a word length n and returns its
// size in bytes, or 0 when it is cut short or a bucket points outside its block.
size_t CheckSection(const uint8_t* data, size_t size, int n) {
  if (size < kBucketBytes + 4) return 0;
  const int32_t blockLength = ReadInt32(data + kBucketBytes);
  if (blockLength < 0 || static_cast<uint64_t>(blockLength) > size - kBucketBytes - 4) return 0;
  for (int k = 0; k < Dictionary::kBuckets; ++k) {
    const int64_t offset = ReadInt32(data + k * 8);
    const int64_t count = ReadInt32(data + k * 8 + 4);
    if (offset < 0 || count < 0 || offset + count * (n - 2) > blockLength) return 0;
  }
  return kBucketBytes + 4 + static_cast<size_t>(blockLength);
}

}  // namespace

Dictionary::Dictionary() {
  for (Section& s : sections_) std::memset(s.buckets, 0, sizeof s.buckets);
}

Dictionary::~Dictionary() = default;

bool Dictionary::Load() {
  std::FILE* file = std::fopen(ResourcePath("content\\data\\dictionary.bin").c_str(), "rb");
  if (!file) return false;
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  return !readError && LoadFromMemory(bytes.data(), bytes.size());
}

// The whole file is checked before anything is kept, so a refused file
// leaves the dictionary empty rather than half filled. Bytes after the
// seventh section are ignored, as a reader that stops there would. The sort
// order inside a bucket is not checked: a bad order only makes lookups miss.
bool Dictionary::LoadFromMemory(const uint8_t* data, size_t size) {
  if (!data && size > 0) return false;
  size_t sectionStart[kSections];
  size_t position = 0;
  for (int i = 0; i < kSections; ++i) {
    const size_t length = CheckSection(data + position, size - position, i + 3);
    if (length == 0) return false;
    sectionStart[i] = position;
    position += length;
  }

  Section loaded[kSections];
  for (int i = 0; i < kSections; ++i) {
    const uint8_t* p = data + sectionStart[i];
    for (int k = 0; k < kBuckets; ++k) {
      loaded[i].buckets[k].offset = ReadInt32(p + k * 8);
      loaded[i].buckets[k].count = ReadInt32(p + k * 8 + 4);
    }
    loaded[i].size = static_cast<uint32_t>(ReadInt32(p + kBucketBytes));
    loaded[i].suffixes.reset(new (std::nothrow) uint8_t[loaded[i].size > 0 ? loaded[i].size : 1]);
    if (!loaded[i].suffixes) return false;
    std::memcpy(loaded[i].suffixes.get(), p + kBucketBytes + 4, loaded[i].size);
  }
  for (int i = 0; i < kSections; ++i) {
    std::memcpy(sections_[i].buckets, loaded[i].buckets, sizeof loaded[i].buckets);
    sections_[i].suffixes = std::move(loaded[i].suffixes);
    sections_[i].size = loaded[i].size;
  }
  return true;
}

bool Dictionary::Contains(const char* letters, int n) const {
  if (!letters || n < 3 || n > 9) return false;
  const int k = BucketOf(letters[0], letters[1]);
  if (k < 0) return false;
  const Section& section = sections_[n - 3];
  const DictionaryBucket& bucket = section.buckets[k];
  if (bucket.count <= 0) return false;
  const size_t suffixLength = static_cast<size_t>(n - 2);
  const uint8_t* base = section.suffixes.get() + bucket.offset;
  int lo = 0;
  int hi = bucket.count - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    // memcmp compares as unsigned bytes, the order the file is sorted in.
    const int order = std::memcmp(letters + 2, base + static_cast<size_t>(mid) * suffixLength, suffixLength);
    if (order == 0) return true;
    if (order < 0) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return false;
}

bool Dictionary::FindLongestWord(const char* row, int& length, int& start) const {
  if (!row) return false;
  // Longest first, then leftmost: the first hit is the answer.
  for (int n = length < 9 ? length : 9; n >= 3; --n) {
    for (int s = 0; s + n <= length; ++s) {
      if (Contains(row + s, n)) {
        length = n;
        start = s;
        return true;
      }
    }
  }
  return false;
}
