// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/wordFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "util/language.h"
#include "util/util.h"

namespace {

constexpr char kMagic[4] = {'G', 'L', 'Y', 'W'};
constexpr int kVersion = 1;
constexpr size_t kHeaderBytes = 8;
constexpr int kShortest = 3;

// Built byte by byte, so neither the machine's byte order nor the alignment of p matters: 2C 01 00
// 00 gives 300. The casts keep the shift by 24 out of a signed int's top bit.
uint32_t ReadUint32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

// The capital of letter i as the file writes it: A..Z with a zero byte, and
// the language's own letters in UTF-8 (the uppercase of their lowercase).
std::string ExpectedCapital(const LanguageInfo& language, int i) {
  // The braces make a string of two characters, zero byte included, to match the two bytes
  // compared in LoadFromMemory.
  if (i < 26) return std::string{static_cast<char>('A' + i), '\0'};
  // Both cases share their first UTF-8 byte, so only the second changes: ä is C3 A4 and Ä is C3
  // 84, lower by 0x20.
  std::string capital = language.extras[static_cast<size_t>(i - 26)];
  // Ä Ö Ü Ñ: U+00C0..U+00DE are the capitals of U+00E0..U+00FE.
  capital[1] = static_cast<char>(static_cast<unsigned char>(capital[1]) - 0x20);
  return capital;
}

}  // namespace

bool WordFile::LoadFromMemory(const std::string& code, const uint8_t* data, size_t size, std::string& error) {
  const LanguageInfo* language = FindLanguage(code);
  if (!language || code == "en") return Fail(error, "no word file is made for the language \"" + code + "\"");
  if (!data || size < kHeaderBytes || std::memcmp(data, kMagic, 4) != 0)
    return Fail(error, "not a word file");
  if (data[4] != kVersion) return Fail(error, "its version " + std::to_string(data[4]) + " is not known");
  // Exactly two bytes are compared, so a code of any other length is refused here.
  if (std::string(reinterpret_cast<const char*>(data) + 5, 2) != code)
    return Fail(error, "it is the word file of another language");
  const int count = data[7];
  if (count != language->LetterCount())
    return Fail(error, "it has " + std::to_string(count) + " letters, not " +
                           std::to_string(language->LetterCount()));
  // With 30 letters the word counts start at 8 + 120 = 128 and the words at 128 + 28 = 156. The
  // size check that follows covers both tables, so the loops below can read them without further
  // checks.
  const size_t countsAt = kHeaderBytes + 4 * static_cast<size_t>(count);
  if (size < countsAt + 4 * kSections) return Fail(error, "it is cut short in its header");

  std::vector<Letter> letters;
  int total = 0;
  for (int i = 0; i < count; ++i) {
    const uint8_t* p = data + kHeaderBytes + 4 * i;
    const Letter letter{p[0], p[1]};
    // Weight and value must be both zero or both positive: a letter that is dealt has to score,
    // and one that is never dealt must not.
    if (letter.value > 10 || (letter.weight > 0) != (letter.value > 0))
      return Fail(error, "letter " + std::to_string(i) + " has a bad weight or value");
    if (std::string(reinterpret_cast<const char*>(p + 2), 2) != ExpectedCapital(*language, i))
      return Fail(error, "letter " + std::to_string(i) + " is not the language's letter");
    total += letter.weight;
    letters.push_back(letter);
  }
  if (total != kWeightTotal) return Fail(error, "its weights total " + std::to_string(total) + ", not 111");

  std::vector<char> sections[kSections];
  size_t at = countsAt + 4 * kSections;
  for (int s = 0; s < kSections; ++s) {
    const size_t length = static_cast<size_t>(kShortest + s);
    // Held in 64 bits because a count near 2^32 times a length of up to 9 would wrap in 32 bits
    // and slip past the size check. The subtraction in that check cannot wrap, since at starts no
    // greater than size and grows only by lengths already checked.
    const uint64_t words = ReadUint32(data + countsAt + 4 * s);
    if (words * length > size - at) return Fail(error, "it is cut short in its words");
    const char* first = reinterpret_cast<const char*>(data + at);
    const char* end = first + words * length;
    for (const char* c = first; c < end; ++c) {
      // Letters after z continue through the byte values: letter 26 is '{', byte 123. The unsigned
      // cast keeps bytes above 127 from turning negative.
      const int letter = static_cast<unsigned char>(*c) - 'a';
      if (letter < 0 || letter >= count || letters[static_cast<size_t>(letter)].weight == 0)
        return Fail(error, "a word holds a letter the cubes never show");
    }
    // Lookups search each section by halves: out of order it would miss words.
    for (const char* w = first + length; w < end; w += length)
      if (std::memcmp(w - length, w, length) >= 0) return Fail(error, "its words are out of order");
    // The strict comparison above has also refused repeated words, since equal neighbours fail it.
    sections[s].assign(first, end);
    at += static_cast<size_t>(words * length);
  }
  if (at != size) return Fail(error, "something follows its last word");

  code_ = code;
  letters_ = std::move(letters);
  for (int s = 0; s < kSections; ++s) words_[s] = std::move(sections[s]);
  return true;
}

bool WordFile::Load(const std::string& code, std::string& error) {
  const std::string path = ResourcePath("content\\data\\words-" + code + ".bin");
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "it cannot be opened");
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return Fail(error, "it cannot be read");
  // An empty file may give a null data pointer, which LoadFromMemory refuses as not a word file.
  return LoadFromMemory(code, bytes.data(), bytes.size(), error);
}

bool WordFile::Contains(const char* letters, int n) const {
  if (!letters || n < kShortest || n >= kShortest + kSections) return false;
  const std::vector<char>& section = words_[n - kShortest];
  const size_t length = static_cast<size_t>(n);
  // Positions count whole words, not bytes. A word that is present lies in [lo, hi); an empty
  // section, as before any load, starts with hi at 0 and finds nothing.
  size_t lo = 0, hi = section.size() / length;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    // memcmp compares as unsigned bytes, the order the file is sorted in.
    const int order = std::memcmp(letters, section.data() + mid * length, length);
    if (order == 0) return true;
    if (order < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return false;
}

bool WordFile::FindLongestWord(const char* row, int& length, int& start) const {
  if (!row) return false;
  // On entry length is the row's length, and it must stay so until a match because the inner loop
  // reads it. A row of 12 is tried with 9 letters at starts 0 to 3, then 8 at 0 to 4, and so on
  // down to 3; a row shorter than 3 tries nothing.
  for (int n = std::min(length, kShortest + kSections - 1); n >= kShortest; --n) {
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
