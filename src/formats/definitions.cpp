// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/definitions.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "util/util.h"

namespace {

// Turns a packed file of words and short texts into tables and answers lookups by binary search.
// Load gathers the bytes for LoadFromMemory, which walks them once with a Reader and builds local
// tables that replace the members only when the whole file has passed. The texts are joined in one
// string, and Entry and Sense hold offsets into it. Find makes no range checks of its own: it
// relies on the word order and the sense indexes checked at load.
constexpr size_t kMaxBase = 40;

// A cursor over the bytes that refuses to read past their end.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool U8(uint8_t& v) {
    if (size_ - at_ < 1) return false;
    v = data_[at_++];
    return true;
  }
  bool U32(uint32_t& v) {
    if (size_ - at_ < 4) return false;
    const uint8_t* p = data_ + at_;
    // Bytes 01 02 00 00 give 513. The top byte is made unsigned before its shift, since 128 or
    // more shifted by 24 does not fit a signed int.
    v = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    at_ += 4;
    return true;
  }
  bool Text(size_t n, std::string& s) {
    if (size_ - at_ < n) return false;
    s.assign(reinterpret_cast<const char*>(data_ + at_), n);
    at_ += n;
    return true;
  }
  bool Short(std::string& s) {
    uint8_t n = 0;
    return U8(n) && Text(n, s);
  }
  size_t Left() const { return size_ - at_; }

 private:
  const uint8_t* data_;
  size_t size_;
  // Never passes size_, so size_ - at_ cannot wrap, whereas at_ + n compared with size_ could
  // overflow.
  size_t at_ = 0;
};

bool Printable(const std::string& s, bool spaces) {
  // Where char is signed, bytes from 128 up are negative and fail as not above a space; where it
  // is unsigned, c < 127 stops them. An empty string passes, so senses are tested for that
  // separately.
  return std::all_of(s.begin(), s.end(), [spaces](char c) { return c > ' ' ? c < 127 : spaces && c == ' '; });
}

bool IsWord(const std::string& s) {
  return s.size() >= 3 && s.size() <= 9 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

bool Definitions::Load() {
  std::FILE* file = std::fopen(ResourcePath("content\\data\\definitions.bin").c_str(), "rb");
  if (!file) return false;
  // Room for the whole file at once when its size is known; read in chunks
  // either way.
  std::vector<uint8_t> bytes;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long size = std::ftell(file);
    if (size > 0) bytes.reserve(static_cast<size_t>(size));
  }
  // Besides going back to the start, rewind clears the error flag, so ferror below speaks only of
  // the reads.
  std::rewind(file);
  uint8_t chunk[65536];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  const bool readError = std::ferror(file) != 0;
  std::fclose(file);
  std::string why = "it cannot be read";
  if (!readError && LoadFromMemory(bytes.data(), bytes.size(), &why)) return true;
  const std::string message = "definitions.bin refused, words are shown without definitions: " + why;
  ErrorReporter::Report(message.c_str(), ".\\src\\formats\\definitions", __LINE__);
  return false;
}

bool Definitions::LoadFromMemory(const uint8_t* data, size_t size, std::string* why) {
  text_.clear();
  senses_.clear();
  entries_.clear();
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  // An empty vector may give a null pointer with size 0; that goes on and is refused at the magic.
  if (!data && size > 0) return refuse("no bytes");
  Reader in(data, size);
  std::string magic;
  uint8_t version = 0;
  if (!in.Text(4, magic) || magic != "GDEF" || !in.U8(version) || version != 1)
    return refuse("not a definitions file");
  // The texts are shorter than the file; offsets count in 32 bits.
  if (size > UINT32_MAX) return refuse("too large");
  std::string text;
  text.reserve(size);
  uint32_t senseCount = 0;
  // Each sense takes at least two bytes, each entry at least nine: counts the
  // rest of the file cannot hold are refused before anything is reserved.
  if (!in.U32(senseCount) || senseCount > in.Left() / 2) return refuse("bad sense count");
  std::vector<Sense> senses(senseCount);
  std::string s;
  for (Sense& sense : senses) {
    if (!in.Short(s) || s.empty() || !Printable(s, true))
      return refuse("a sense is cut short or not plain text");
    // The offset is the text's size before the sense is added, so this must come before the
    // append. A first sense of 5 characters is {0, 5}, and the next starts at 5.
    sense = Sense{static_cast<uint32_t>(text.size()), static_cast<uint8_t>(s.size())};
    text += s;
  }
  uint32_t entryCount = 0;
  // Nine is a length byte, three letters, the length byte of an empty base and a four-byte index.
  if (!in.U32(entryCount) || entryCount > in.Left() / 9) return refuse("bad entry count");
  std::vector<Entry> entries(entryCount);
  std::string word, previous, base;
  for (size_t i = 0; i < entries.size(); ++i) {
    Entry& e = entries[i];
    if (!in.Short(word) || !IsWord(word)) return refuse("an entry's word is not 3 to 9 letters");
    // Strictly less, so a repeated word is refused as well.
    if (i > 0 && !(previous < word)) return refuse("the words are not in ascending order");
    if (!in.Short(base) || base.size() > kMaxBase || !Printable(base, false)) return refuse("bad base word");
    if (!in.U32(e.sense) || e.sense >= senses.size()) return refuse("a sense index is out of range");
    e.word = static_cast<uint32_t>(text.size());
    e.wordSize = static_cast<uint8_t>(word.size());
    text += word;
    e.base = static_cast<uint32_t>(text.size());
    e.baseSize = static_cast<uint8_t>(base.size());
    text += base;
    previous.swap(word);
  }
  if (in.Left() != 0) return refuse("bytes after the last entry");
  text.shrink_to_fit();
  text_ = std::move(text);
  senses_ = std::move(senses);
  entries_ = std::move(entries);
  return true;
}

WordDefinition Definitions::Find(const std::string& word) const {
  auto wordOf = [this](const Entry& e) { return std::string_view(text_.data() + e.word, e.wordSize); };
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), std::string_view(word),
                                   [&wordOf](const Entry& e, std::string_view w) { return wordOf(e) < w; });
  // lower_bound gives the first word not less than the one asked for; for an absent word that is a
  // later one or the end, hence both tests.
  if (it == entries_.end() || wordOf(*it) != word) return {};
  const Sense& sense = senses_[it->sense];
  return {text_.substr(it->base, it->baseSize), text_.substr(sense.at, sense.size)};
}
