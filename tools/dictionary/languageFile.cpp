// SPDX-License-Identifier: GPL-3.0-or-later
#include "languageFile.h"

#include <algorithm>
#include <cstring>

namespace languagefile {

namespace {

// Writes and reads back the word file of one language. BuildLanguageFile appends the header, the
// letter table, the word counts and the words in that order, and leaves checking to the reader.
// ReadLanguageFile fills a local Contents, tests each size before it reads the bytes concerned,
// and hands the result over only once the last byte is accounted for. Both sides share the
// constants here, so a change of layout has to be made in both functions.
constexpr char kMagic[4] = {'G', 'L', 'Y', 'W'};
constexpr int kMinLength = 3;
constexpr int kMinLetters = 26;
constexpr int kMaxLetters = 29;
constexpr int kWeightTotal = 111;

void PutUint32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t GetUint32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Returns false so that a caller can set the reason and give up in one statement.
bool Fail(std::string& error, const std::string& why) {
  error = why;
  return false;
}

}  // namespace

size_t Contents::WordCount() const {
  size_t n = 0;
  for (const auto& section : words) n += section.size();
  return n;
}

std::vector<uint8_t> BuildLanguageFile(const std::string& code, const std::vector<LetterEntry>& letters,
                                       const std::vector<std::string>& words) {
  std::vector<uint8_t> out(kMagic, kMagic + 4);
  out.push_back(kVersion);
  // The code always takes two bytes, padded with spaces or cut, because the letter count must stay
  // at offset 7.
  out.push_back(static_cast<uint8_t>(code.size() > 0 ? code[0] : ' '));
  out.push_back(static_cast<uint8_t>(code.size() > 1 ? code[1] : ' '));
  out.push_back(static_cast<uint8_t>(letters.size()));
  for (const LetterEntry& letter : letters) {
    out.push_back(static_cast<uint8_t>(letter.weight));
    out.push_back(static_cast<uint8_t>(letter.value));
    // A capital from A to Z leaves the second byte 0, which is how the reader tells one byte from
    // two: "A" is 41 00, "Ä" is C3 84.
    out.push_back(static_cast<uint8_t>(letter.capital.size() > 0 ? letter.capital[0] : 0));
    out.push_back(static_cast<uint8_t>(letter.capital.size() > 1 ? letter.capital[1] : 0));
  }
  // Works on a copy, since the caller's list is const; std::unique drops only neighbours, so the
  // sort has to come first.
  std::vector<std::string> sorted = words;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // Sorting bytewise puts each length's words in order; they are grouped by
  // length with a stable pass.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  for (int n = kMinLength; n < kMinLength + kSections; ++n)
    PutUint32(out,
              static_cast<uint32_t>(std::count_if(sorted.begin(), sorted.end(), [n](const std::string& w) {
                return w.size() == static_cast<size_t>(n);
              })));
  // The length test matches the range counted above. A word of another length is in no count, and
  // writing it would shift all the words after it.
  for (const std::string& w : sorted) {
    if (w.size() >= kMinLength && w.size() < kMinLength + kSections)
      out.insert(out.end(), w.begin(), w.end());
  }
  return out;
}

bool ReadLanguageFile(const std::vector<uint8_t>& bytes, Contents& out, std::string& error) {
  // Eight bytes cover the fixed part of the header, up to the letter count at offset 7, so the
  // size is tested before any of it is read.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return Fail(error, "not a word file");
  if (bytes[4] != kVersion) return Fail(error, "version " + std::to_string(bytes[4]) + " is not known");
  Contents read;
  read.code.assign(reinterpret_cast<const char*>(bytes.data()) + 5, 2);
  const int letterCount = bytes[7];
  if (letterCount < kMinLetters || letterCount > kMaxLetters)
    return Fail(error, "letter count " + std::to_string(letterCount));
  // With 26 letters the counts start at 8 + 4 * 26 = 112 and the words at 112 + 28 = 140.
  const size_t countsAt = 8 + 4 * static_cast<size_t>(letterCount);
  if (bytes.size() < countsAt + 4 * kSections) return Fail(error, "cut short in the header");

  int weightTotal = 0;
  for (int i = 0; i < letterCount; ++i) {
    const uint8_t* p = bytes.data() + 8 + 4 * i;
    LetterEntry letter;
    letter.weight = p[0];
    letter.value = p[1];
    letter.capital.assign(reinterpret_cast<const char*>(p + 2), p[3] ? 2 : 1);
    // Weight and value must be both zero or both above zero: a letter that is dealt scores, and
    // one that is not dealt has no value.
    if (letter.value > 10 || (letter.weight > 0) != (letter.value > 0))
      return Fail(error, "letter " + std::to_string(i) + " has weight " + std::to_string(letter.weight) +
                             " and value " + std::to_string(letter.value));
    weightTotal += letter.weight;
    read.letters.push_back(letter);
  }
  if (weightTotal != kWeightTotal) return Fail(error, "weights total " + std::to_string(weightTotal));

  size_t at = countsAt + 4 * kSections;
  for (int s = 0; s < kSections; ++s) {
    const size_t length = static_cast<size_t>(kMinLength + s);
    const uint64_t count = GetUint32(bytes.data() + countsAt + 4 * s);
    // `at` never passes the end, so the subtraction cannot wrap, and a 32-bit count times at most
    // 9 fits in 64 bits. Testing before the reserve keeps a false count from asking for a huge
    // allocation.
    if (count * length > bytes.size() - at) return Fail(error, "cut short in the words");
    auto& section = read.words[static_cast<size_t>(s)];
    section.reserve(static_cast<size_t>(count));
    for (uint64_t k = 0; k < count; ++k, at += length) {
      std::string word(reinterpret_cast<const char*>(bytes.data()) + at, length);
      for (char c : word) {
        const int letter = c - 'a';
        // The range test comes first because it guards the index. With 26 letters 'z' is 25 and
        // passes, while '{' is 26 and needs a 27th letter.
        if (letter < 0 || letter >= letterCount || read.letters[static_cast<size_t>(letter)].weight == 0)
          return Fail(error, "a word holds a letter the cubes never show");
      }
      // Strictly ascending, so a repeated word is refused too. The order starts afresh with each
      // length.
      if (!section.empty() && !(section.back() < word)) return Fail(error, "words out of order");
      section.push_back(std::move(word));
    }
  }
  if (at != bytes.size()) return Fail(error, "bytes after the last word");
  // The only write to `out`, which is why a failure above leaves it as it was.
  out = std::move(read);
  return true;
}

}  // namespace languagefile
