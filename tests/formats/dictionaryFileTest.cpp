// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary file: the writer's layout, the reader's checks on damaged
// files, loading from the executable's folder and the real built list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionaryWriter.h"
#include "fake/kitFake.h"
#include "formats/dictionary.h"
#include "scratchFolder.h"

namespace {

constexpr size_t kSectionHead = 676 * 8 + 4;

int32_t Int32At(const std::vector<uint8_t>& file, size_t at) {
  return static_cast<int32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                              static_cast<uint32_t>(file[at + 3]) << 24);
}

void PutInt32At(std::vector<uint8_t>& file, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

std::vector<uint8_t> SmallFile() {
  return dictionarywriter::BuildDictionaryFile({"dog", "cat", "cab", "cat", "Cow", "it's", "ox", "cats"});
}

TEST(DictionaryWriter, WritesSectionsInTheFileLayout) {
  const std::vector<uint8_t> file = SmallFile();
  // Three-letter section: cab, cat (bucket "ca" = 2*26+0), dog ("do" = 3*26+14);
  // the capitalised, apostrophised, too short and repeated entries are dropped.
  const size_t ca = 52 * 8, dO = 92 * 8;
  EXPECT_EQ(Int32At(file, ca), 0);
  EXPECT_EQ(Int32At(file, ca + 4), 2);
  EXPECT_EQ(Int32At(file, dO), 2);
  EXPECT_EQ(Int32At(file, dO + 4), 1);
  EXPECT_EQ(Int32At(file, 676 * 8), 3);
  EXPECT_EQ(std::string(file.begin() + kSectionHead, file.begin() + kSectionHead + 3), "btg");
  // Four-letter section: just cats, suffix "ts".
  const size_t second = kSectionHead + 3;
  EXPECT_EQ(Int32At(file, second + 52 * 8 + 4), 1);
  EXPECT_EQ(Int32At(file, second + 676 * 8), 2);
  // Seven sections, five of them with empty blocks.
  EXPECT_EQ(file.size(), 7 * kSectionHead + 3 + 2);

  const auto counts = dictionarywriter::CountByLength({"dog", "cat", "cab", "cat", "Cow", "cats"});
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(dictionarywriter::BuildDictionaryFile({"dog", "cat"}),
            dictionarywriter::BuildDictionaryFile({"cat", "dog", "dog"}))
      << "the same words in any order must give the same bytes";
}

TEST(DictionaryLoad, ReadsBackTheWrittenWords) {
  const std::vector<uint8_t> file = SmallFile();
  Dictionary d;
  ASSERT_TRUE(d.LoadFromMemory(file.data(), file.size()));
  for (const char* w : {"cab", "cat", "dog"}) EXPECT_TRUE(d.Contains(w, 3)) << w;
  EXPECT_TRUE(d.Contains("cats", 4));
  EXPECT_FALSE(d.Contains("cow", 3));
}

// Each damaged file must be refused without reading outside the buffer
// (run under the address sanitizer to see the latter).
TEST(DictionaryLoad, RefusesDamagedFiles) {
  const std::vector<uint8_t> good = SmallFile();
  const size_t secondSection = kSectionHead + 3;
  const size_t lastSection = good.size() - kSectionHead;  // the nine-letter section, empty block
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
  };
  std::vector<Case> cases;
  for (size_t cut : {size_t{0}, size_t{1}, size_t{4}, size_t{676 * 8}, kSectionHead - 1, kSectionHead,
                     kSectionHead + 2, secondSection + 100, lastSection, good.size() - 1}) {
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  }
  auto patched = [&](const char* what, size_t at, int32_t value) {
    std::vector<uint8_t> file = good;
    PutInt32At(file, at, value);
    cases.push_back({what, file});
  };
  patched("negative count", 52 * 8 + 4, -1);
  patched("negative offset", 52 * 8, -2);
  patched("offset past the block", 92 * 8, 3);
  patched("offset far past the block", 92 * 8, 0x7fffffff);
  patched("count too large", 52 * 8 + 4, 4);
  patched("count overflowing", 52 * 8 + 4, 0x7fffffff);
  patched("empty bucket offset past the block", 0, 4);
  patched("negative block length", 676 * 8, -3);
  patched("block length past the end", 676 * 8, 1000000);
  patched("huge block length", 676 * 8, 0x7fffffff);
  patched("shorter block length", 676 * 8, 2);
  patched("bad count in the last section", lastSection + 8 * 300 + 4, 1);

  for (const Case& c : cases) {
    Dictionary d;
    EXPECT_FALSE(d.LoadFromMemory(c.file.data(), c.file.size()))
        << c.what << " (" << c.file.size() << " bytes)";
    EXPECT_FALSE(d.Contains("cat", 3)) << c.what << ": a refused file keeps nothing";
  }
}

TEST(DictionaryLoad, NeedsAllSevenSections) {
  const std::vector<uint8_t> good = SmallFile();
  // Without the nine-letter section (empty block: just its head).
  const std::vector<uint8_t> six(good.begin(), good.end() - kSectionHead);
  Dictionary d;
  EXPECT_FALSE(d.LoadFromMemory(six.data(), six.size()));
  // Bytes after the seventh section are ignored.
  std::vector<uint8_t> longer = good;
  longer.insert(longer.end(), {'x', 'y', 'z'});
  EXPECT_TRUE(d.LoadFromMemory(longer.data(), longer.size()));
  // A refused file leaves what was loaded before.
  EXPECT_FALSE(d.LoadFromMemory(six.data(), six.size()));
  EXPECT_TRUE(d.Contains("cat", 3));
}

TEST(DictionaryLoad, ReadsTheFileInTheExecutableFolder) {
  ScratchFolder folder;
  fakekit::SetExecutableFolder(folder.path);
  Dictionary d;
  EXPECT_FALSE(d.Load()) << "no file yet";
  std::filesystem::create_directories(folder.path + "/content/data");
  const std::vector<uint8_t> file = SmallFile();
  std::ofstream(folder.path + "/content/data/dictionary.bin", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  ASSERT_TRUE(d.Load());
  EXPECT_TRUE(d.Contains("dog", 3));
}

std::string BuiltDictionaryPath() {
  const char* build = std::getenv("GLYPHOR_BUILD_DIR");
  const std::string path = std::string(build ? build : "") + "/content/data/dictionary.bin";
  return build && std::filesystem::exists(path) ? path : "";
}

// The built list, loaded once for the checks below.
class BuiltDictionary : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string path = BuiltDictionaryPath();
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    loaded_ = dictionary_.LoadFromMemory(file.data(), file.size());
  }
  void SetUp() override {
    if (BuiltDictionaryPath().empty()) GTEST_SKIP() << "content/data/dictionary.bin not built";
    ASSERT_TRUE(loaded_);
  }
  static bool Knows(const std::string& word) {
    return dictionary_.Contains(word.c_str(), static_cast<int>(word.size()));
  }
  static Dictionary dictionary_;
  static bool loaded_;
};
Dictionary BuiltDictionary::dictionary_;
bool BuiltDictionary::loaded_ = false;

TEST_F(BuiltDictionary, KnowsCommonWordsAndNoBlockedOnes) {
  for (const char* w : {"cat", "cats", "dog", "house", "garden", "quick", "zebra", "yellow", "question"})
    EXPECT_TRUE(Knows(w)) << w;
  for (const char* w : {"cta", "hosue", "qzx", "gardne"}) EXPECT_FALSE(Knows(w)) << w;

  // Every word is shown and spoken: none from the blocklist may be found.
  std::ifstream blocklist(std::string(GLYPHOR_SOURCE_DIR) + "/tools/dictionary/blocklist.txt");
  std::string word;
  int checked = 0;
  while (std::getline(blocklist, word)) {
    if (!dictionarywriter::IsPlayable(word)) continue;
    EXPECT_FALSE(Knows(word)) << "blocked word " << word;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// British and American spellings both score, and so does every word the help
// pages use ("each with its own colour").
TEST_F(BuiltDictionary, KnowsBothSpellingsAndTheHelpPagesWords) {
  const char* spellings[][2] = {
      {"colour", "color"},       {"grey", "gray"},         {"centre", "center"},   {"theatre", "theater"},
      {"favourite", "favorite"}, {"honour", "honor"},      {"realise", "realize"}, {"cheque", "check"},
      {"tyre", "tire"},          {"jewellery", "jewelry"}, {"colours", "colors"},  {"centred", "centered"},
  };
  for (const auto& pair : spellings) {
    EXPECT_TRUE(Knows(pair[0])) << pair[0];
    EXPECT_TRUE(Knows(pair[1])) << pair[1];
  }
  for (const char* w :
       {"letter",  "cubes", "diagonals", "vanish", "rotate",  "joystick", "pauses",  "escape",
        "returns", "bonus", "several",   "double", "triple",  "among",    "levels",  "colour",
        "forming", "least", "middle",    "column", "resumed", "saved",    "quarter", "switches"})
    EXPECT_TRUE(Knows(w)) << "help page word " << w;
}

// Slurs, ableist insults and sexual terms in every listed form, checked here
// as well as through the blocklist so that a line dropped from it shows.
TEST_F(BuiltDictionary, RefusesSlursAbleistAndSexualTerms) {
  for (const char* w :
       {"mick", "micks", "mickey", "mickeys", "limey", "limeys", "gringo", "gringos", "pommy", "pommies",
        "welsh", "welsher", "welshers", "welshing", "papist", "redneck", "paleface", "mammy"})
    EXPECT_FALSE(Knows(w)) << "ethnic slur " << w;
  for (const char* w :
       {"gimp", "gimps", "gimpy", "schizo", "schizos", "cretin", "cretins", "cretinous", "harelip",
        "harelips", "mongolism", "imbecile", "moron", "morons", "loony", "nutter", "psycho", "cripple"})
    EXPECT_FALSE(Knows(w)) << "ableist term " << w;
  for (const char* w : {"pederasty", "whorish", "hooker", "hookers", "pimp", "pimping", "brothel", "erotic",
                        "orgy", "orgies", "foreplay", "fornicate", "copulate", "horny", "fellatio", "milf"})
    EXPECT_FALSE(Knows(w)) << "sexual term " << w;
  for (const char* w : {"lynch", "lynched", "lynches", "lynching", "lynchings"}) EXPECT_FALSE(Knows(w)) << w;
  // Blocking works on whole words: innocent words that share the letters stay.
  for (const char* w : {"mimic", "lime", "limerick", "pompom", "gimmick", "cretonne", "hare", "hook",
                        "hooked", "pimple", "lynx", "analysis", "cockpit", "scrapes"})
    EXPECT_TRUE(Knows(w)) << w;
}

}  // namespace
