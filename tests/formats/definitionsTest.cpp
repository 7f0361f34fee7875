// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions file as the summary reads it: every damage is refused whole
// and leaves the words without definitions; a missing file is no error.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "definitionsWriter.h"
#include "formats/definitions.h"
#include "kit.h"

namespace {

// Builds a three-word definitions file in memory and checks that Definitions finds its words, then
// that one-fault copies of it are rejected. Both tests start from these bytes, so the words chosen
// here fix the offsets the damage test patches. The input is deliberately unsorted: boas precedes
// boa, while the file must hold its words in order.
std::vector<uint8_t> Fixture() {
  return definitionswriter::BuildDefinitionsFile({{"boas", "boa", "a large snake that kills by squeezing"},
                                                  {"boa", "", "a large snake that kills by squeezing"},
                                                  {"geese", "goose", "a web-footed water bird"}});
}

TEST(DefinitionsTest, FindsWordsAndTheirBase) {
  Definitions d;
  const std::vector<uint8_t> bytes = Fixture();
  ASSERT_TRUE(d.LoadFromMemory(bytes.data(), bytes.size()));
  EXPECT_EQ(d.Count(), 3u);
  EXPECT_EQ(d.Find("boas").base, "boa");
  EXPECT_EQ(d.Find("boas").sense, "a large snake that kills by squeezing");
  EXPECT_EQ(d.Find("boa").base, "");
  EXPECT_EQ(d.Find("geese").sense, "a web-footed water bird");
  EXPECT_EQ(d.Find("boar").sense, "");  // between two entries
  EXPECT_EQ(d.Find("zzz").sense, "");   // after the last
}

TEST(DefinitionsTest, DamagedFilesAreRefusedWhole) {
  // entriesStart below is the offset of the four-byte entry count, found by counting back from the
  // end: three entries with two length bytes and a four-byte sense index each (18), 12 letters of
  // words, 8 of bases, then the count itself. Changing the fixture's words means changing these
  // sums.
  const std::vector<uint8_t> good = Fixture();
  // Offsets into the fixture: magic 0..3, version 4, sense count 5..8, the
  // first sense's length 9 and text from 10.
  const size_t entriesStart = good.size() - 3 * (1 + 1 + 4) - (3 + 4 + 5) - (3 + 5) - 4;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto with = [&good](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  auto cut = [&good](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  // Counts are little-endian, so 0x7f in the last byte makes them exceed two billion. The first
  // entry is boa: its length is at entriesStart + 4, its letters from + 5, its empty base's length
  // at + 8 and its sense index at + 9.
  const Case cases[] = {
      {"empty", {}},
      {"wrong magic", with(0, 'X')},
      {"future version", with(4, 2)},
      {"sense count larger than the file", with(8, 0x7f)},
      {"zero-length sense", with(9, 0)},
      {"control character in a sense", with(10, '\n')},
      {"entry count larger than the file", with(entriesStart + 3, 0x7f)},
      {"word with a capital", with(entriesStart + 5, 'B')},
      {"words out of order", with(entriesStart + 5, 'z')},
      {"sense index out of range", with(entriesStart + 5 + 3 + 1, 9)},
      {"cut inside the last entry", cut(good.size() - 2)},
      {"bytes after the last entry", trailing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Definitions d;
    // Loading the good file first proves that a refusal also clears earlier definitions.
    ASSERT_TRUE(d.LoadFromMemory(good.data(), good.size()));
    std::string why;
    EXPECT_FALSE(d.LoadFromMemory(c.bytes.data(), c.bytes.size(), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(d.Count(), 0u) << "a refused file leaves no definitions";
    EXPECT_EQ(d.Find("boa").sense, "");
  }
}

}  // namespace
