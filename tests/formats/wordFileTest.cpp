// SPDX-License-Identifier: GPL-3.0-or-later
// The word files of the other languages: lookups with their letters after z,
// the reader's checks on damaged files, and loading from the program folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/languageWords.h"
#include "fake/kitFake.h"
#include "formats/wordFile.h"
#include "scratchFolder.h"

namespace {

// Runs the word file reader on files that languagewords::SampleFile builds from short word lists,
// first from memory and then from the program folder. Letters after z are written with the
// characters that follow it in ASCII, so '{' is the 27th Spanish letter. The damage test
// overwrites or appends bytes at known offsets in a good file and expects both the matching reason
// and the earlier words still in place.
const std::vector<std::string> kSpanish = {"casa", "a{o", "ni{o", "ni{os", "perro", "sol"};

TEST(WordFile, FindsWordsWithTheLettersAfterZ) {
  const std::vector<uint8_t> file = languagewords::SampleFile("es", kSpanish);
  WordFile words;
  std::string error;
  ASSERT_TRUE(words.LoadFromMemory("es", file.data(), file.size(), error)) << error;
  EXPECT_EQ(words.Code(), "es");
  // The letters are indexed from 'a', so index 26 is '{'. A weight of 0 marks a letter that is
  // never dealt, which the damage test relies on for k.
  ASSERT_EQ(words.Letters().size(), 27u);
  EXPECT_EQ(words.Letters()[26].weight, 15);
  EXPECT_EQ(words.Letters()['k' - 'a'].weight, 0);
  for (const std::string& w : kSpanish)
    EXPECT_TRUE(words.Contains(w.data(), static_cast<int>(w.size()))) << w;
  // Differs from a stored word only in n against '{', so the two must not be folded together;
  // "casas" likewise must not match on its prefix "casa".
  EXPECT_FALSE(words.Contains("ano", 3));
  EXPECT_FALSE(words.Contains("casas", 5));

  // The longest word of a row, then the leftmost.
  const char row[] = "xni{osol";
  // length goes in as the row's length and comes out as the word's. The row holds "ni{o" and
  // "ni{os" at 1 and "sol" at 5; the five letters win.
  int length = 8, start = 0;
  ASSERT_TRUE(words.FindLongestWord(row, length, start));
  EXPECT_EQ(std::string(row + start, length), "ni{os");
  // The call before left 5 here, so the length of the new row has to be set again.
  length = 3;
  EXPECT_FALSE(words.FindLongestWord("xyz", length, start));
  EXPECT_EQ(length, 3) << "a miss leaves length as it was";
}

// Overwrites bytes in a copy without changing its size. The patch must fit inside the file, as
// nothing here checks it.
std::vector<uint8_t> With(std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> put) {
  for (size_t i = 0; i < put.size(); ++i) bytes[at + i] = put[i];
  return bytes;
}

TEST(WordFile, DamagedFilesAreRefusedWithTheReasonAndKeepWhatWasLoaded) {
  const std::vector<uint8_t> good = languagewords::SampleFile("es", kSpanish);
  // Eight bytes of header come first, with the version at 4 and the letter count at 7. Each letter
  // then takes four: weight, value and a two-byte capital. The counts start at 116 and fill 28
  // bytes, so the words start at 144, packed without separators and not in the order of kSpanish.
  const size_t letter = 8, counts = 8 + 4 * 27, words = counts + 28;  // "a{o" is the first word
  auto plus = [&good](std::vector<uint8_t> extra) {
    std::vector<uint8_t> b = good;
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
  };
  // The huge count is stored low byte first and reads as 268435455. The out of order case writes
  // "a{o" over the second word, so a repeated word is refused as well.
  const struct {
    const char* what;
    std::string code;
    std::vector<uint8_t> bytes;
    // Looked for inside the error text, so a file turned down by some other check fails the test.
    const char* reason;
  } cases[] = {
      {"empty", "es", {}, "not a word file"},
      {"another magic", "es", With(good, 0, {'G', 'L', 'Y', 'R'}), "not a word file"},
      {"version 2", "es", With(good, 4, {2}), "version 2"},
      {"another language's file", "pt", good, "another language"},
      {"a language without word files", "en", good, "no word file"},
      {"an unknown language", "xx", good, "no word file"},
      {"German letter count in a Spanish file", "es", With(good, 7, {29}), "29 letters"},
      {"cut in the letters", "es", std::vector<uint8_t>(good.begin(), good.begin() + 40), "header"},
      {"weights total 112", "es", With(good, letter, {5}), "total 112"},
      {"a dealt letter without a value", "es", With(good, letter + 1, {0}), "weight or value"},
      {"value 11", "es", With(good, letter + 1, {11}), "weight or value"},
      {"a capital that is not its letter", "es", With(good, letter + 2, {'B'}), "not the language's letter"},
      {"Ñ written as Ä", "es", With(good, letter + 26 * 4 + 3, {0x84}), "not the language's letter"},
      {"more words than bytes", "es", With(good, counts, {0xff, 0xff, 0xff, 0x0f}), "cut short"},
      {"a letter never dealt (k)", "es", With(good, words, {'k'}), "never show"},
      {"a byte after the last letter", "es", With(good, words, {'~'}), "never show"},
      {"out of order", "es", With(good, words + 3, {'a', '{', 'o'}), "out of order"},
      {"a byte after the last word", "es", plus({'x'}), "follows"},
  };
  // One object serves all cases, so each refusal must leave the words loaded here usable for the
  // next.
  WordFile words_;
  std::string error;
  ASSERT_TRUE(words_.LoadFromMemory("es", good.data(), good.size(), error));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that the reason found below belongs to this case.
    error.clear();
    EXPECT_FALSE(words_.LoadFromMemory(c.code, c.bytes.data(), c.bytes.size(), error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(words_.Code(), "es");
    EXPECT_TRUE(words_.Contains("a{o", 3)) << "the words loaded before stay";
  }
}

TEST(WordFile, LoadsFromTheProgramFolderAndSaysWhenTheFileIsMissing) {
  fakekit::Reset();
  ScratchFolder folder;
  fakekit::SetExecutableFolder(folder.path);
  WordFile words;
  std::string error;
  EXPECT_FALSE(words.Load("de", error));
  EXPECT_NE(error.find("opened"), std::string::npos) << error;
  // '{', '|' and '}' are the three letters after z that bring German to 29.
  const std::vector<uint8_t> file = languagewords::SampleFile("de", {"b{r", "m|we", "t}r"});
  // Load finds the file by its language code under the program folder. The string is built from
  // iterators so that zero bytes in the file are kept.
  folder.Write("content/data/words-de.bin", std::string(file.begin(), file.end()));
  ASSERT_TRUE(words.Load("de", error)) << error;
  EXPECT_TRUE(words.Contains("m|we", 4));
}

}  // namespace
