// SPDX-License-Identifier: GPL-3.0-or-later
// Word search over small dictionaries built by the dictionary writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionaryWriter.h"
#include "formats/dictionary.h"

namespace {

Dictionary& Fixture() {
  static Dictionary dictionary;
  static const bool loaded = [] {
    const std::vector<uint8_t> file = dictionarywriter::BuildDictionaryFile(
        {"cat", "cats", "dog", "dot", "act", "abandoned", "band", "and", "cab", "can", "cap", "car", "caw",
         "cay", "cam", "cad", "yak"});
    return dictionary.LoadFromMemory(file.data(), file.size());
  }();
  EXPECT_TRUE(loaded);
  return dictionary;
}

TEST(DictionaryContains, AnswersOnlyForListedWords) {
  const Dictionary& d = Fixture();
  struct Case {
    const char* letters;
    bool word;
  };
  const Case cases[] = {
      {"cat", true},
      {"cats", true},
      {"abandoned", true},
      // A bucket with one word: the single comparison decides either way.
      {"yak", true},
      {"yaa", false},
      {"yaz", false},
      // Empty buckets (count 0), in an otherwise filled section and at the table's ends.
      {"cbt", false},
      {"aaa", false},
      {"zzz", false},
      // The right prefix but a length section that has no such word.
      {"catx", false},
      {"abandone", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d.Contains(c.letters, static_cast<int>(std::string(c.letters).size())), c.word) << c.letters;
  }
}

TEST(DictionaryContains, BinarySearchFindsEveryWordOfABucket) {
  const Dictionary& d = Fixture();
  // The "ca" bucket of length 3 holds nine words; each must be reachable
  // and the gaps between them must miss.
  for (const char* w : {"cab", "cad", "cam", "can", "cap", "car", "cat", "caw", "cay"})
    EXPECT_TRUE(d.Contains(w, 3)) << w;
  for (const char* w : {"caa", "cac", "cao", "cas", "cax", "caz"}) EXPECT_FALSE(d.Contains(w, 3)) << w;
}

TEST(DictionaryContains, RefusesLettersOutsideTheTable) {
  const Dictionary& d = Fixture();
  // Such prefixes would index outside the 676 buckets.
  const char* odd[] = {"Cat", "cAt", "{at", "`at", "\x80\x80t", "\xff\xfft", "c\0t", "9at"};
  for (const char* letters : odd) EXPECT_FALSE(d.Contains(letters, 3));
  EXPECT_FALSE(d.Contains("ca", 2));
  EXPECT_FALSE(d.Contains("abandoneds", 10));
  EXPECT_FALSE(d.Contains(nullptr, 3));
}

TEST(DictionaryContains, EmptyDictionaryHasNoWords) {
  const Dictionary empty;
  EXPECT_FALSE(empty.Contains("cat", 3));
  int length = 5, start = -1;
  EXPECT_FALSE(empty.FindLongestWord("xcatx", length, start));
}

TEST(DictionaryFindLongestWord, LongestThenLeftmost) {
  const Dictionary& d = Fixture();
  struct Case {
    const char* row;
    int length, start;  // expected; 0 = nothing found
  };
  const Case cases[] = {
      {"xcatx", 3, 1},
      {"catdog", 3, 0},  // two of equal length: the leftmost
      {"dogcat", 3, 0},
      {"cats", 4, 0},  // cat lies inside cats: the longer wins
      {"xxcats", 4, 2},
      {"abandoned", 9, 0},
      // Twelve letters: searched from nine down, so the nine-letter word wins
      // over band and and inside it.
      {"qqabandonedq", 9, 2},
      {"qqqqqqqqqqqqcat", 3, 12},
      {"xyz", 0, 0},
      {"ca", 0, 0},  // shorter than three letters
      {"CAT", 0, 0},
  };
  for (const Case& c : cases) {
    int length = static_cast<int>(std::string(c.row).size());
    int start = -7;
    const bool found = d.FindLongestWord(c.row, length, start);
    EXPECT_EQ(found, c.length > 0) << c.row;
    if (c.length > 0) {
      EXPECT_EQ(length, c.length) << c.row;
      EXPECT_EQ(start, c.start) << c.row;
    } else {
      // Nothing found: both outputs are left as they were.
      EXPECT_EQ(length, static_cast<int>(std::string(c.row).size())) << c.row;
      EXPECT_EQ(start, -7) << c.row;
    }
  }
}

TEST(DictionaryFindLongestWord, ReadsOnlyTheGivenLength) {
  const Dictionary& d = Fixture();
  // "cats" is in the buffer but the row handed over stops after "cat".
  int length = 3, start = 0;
  ASSERT_TRUE(d.FindLongestWord("cats", length, start));
  EXPECT_EQ(length, 3);
  length = 0;
  EXPECT_FALSE(d.FindLongestWord("cat", length, start));
  length = -4;
  EXPECT_FALSE(d.FindLongestWord("cat", length, start));
}

}  // namespace
