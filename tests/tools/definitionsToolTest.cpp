// The definitions generator against the system's WordNet: forms resolve to
// their base word, offensive senses are never chosen, and the sense is cut to
// fit the summary.
#include <gtest/gtest.h>

#include <memory>

#include "definitionsWriter.h"
#include "derivations.h"
#include "wordNet.h"

namespace {

using wordnet::WordNet;

class DefinitionsToolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wn_ = std::make_unique<WordNet>();
    std::string error;
    ASSERT_TRUE(wn_->Load(GLYPHOR_WORDNET_DIR, error)) << error;
  }
  static void TearDownTestSuite() { wn_.reset(); }
  static std::unique_ptr<WordNet> wn_;
};
std::unique_ptr<WordNet> DefinitionsToolTest::wn_;

TEST_F(DefinitionsToolTest, InflectedFormsResolveToTheirBaseWord) {
  struct Case {
    const char* word;
    const char* base;
  };
  const Case cases[] = {
      {"boas", "boa"},      // plural by rule
      {"geese", "goose"},   // exception list
      {"hopped", "hop"},    // doubled consonant
      {"lives", "life"},    // exception beats the verb rule
      {"sagest", "sage"},   // superlative
      {"boa", "boa"},       // a base word is its own base
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto d = wn_->Define(c.word);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->base, c.base);
    EXPECT_FALSE(d->gloss.empty());
  }
}

TEST_F(DefinitionsToolTest, OffensiveSensesAreSkippedOrLeaveNoDefinition) {
  // "boy" and "tom" have ordinary senses beside an ethnic slur; "runt" has
  // only a disparaging one.
  for (const char* word : {"boy", "tom"}) {
    const auto d = wn_->Define(word);
    ASSERT_TRUE(d.has_value()) << word;
    EXPECT_EQ(d->gloss.find("slur"), std::string::npos) << d->gloss;
    EXPECT_EQ(d->gloss.find("offensive"), std::string::npos) << d->gloss;
  }
  EXPECT_FALSE(wn_->Define("runt").has_value());
  // A sense that only talks about offence is not itself offensive.
  const auto abhorrent = wn_->Define("abhorrent");
  ASSERT_TRUE(abhorrent.has_value());
}

TEST_F(DefinitionsToolTest, WordsWordNetLacksGetNoneOrAMeaningFromTheirParts) {
  EXPECT_FALSE(wn_->Define("against").has_value());  // our own senses cover these
  EXPECT_FALSE(wordnet::DefineDerived(*wn_, "xqzzy").has_value());
  struct Case {
    const char* word;
    const char* gloss;
  };
  const Case cases[] = {{"returners", "one who returns"}, {"unfazed", "not fazed"}, {"regather", "gather again"},
                        {"sludgy", "like or full of sludge"}};
  for (const Case& c : cases) {
    const auto d = wordnet::DefineDerived(*wn_, c.word);
    ASSERT_TRUE(d.has_value()) << c.word;
    EXPECT_EQ(d->gloss, c.gloss);
  }
}

TEST(DefinitionsToolShortGloss, KeepsTheFirstDefinitionAndFitsTheLength) {
  struct Case {
    const char* gloss;
    size_t max;
    const char* expected;
  };
  const Case cases[] = {
      {"jump lightly; \"he hopped over the fence\"", 40, "jump lightly"},
      {"(informal) (usually plural) a close friend", 40, "a close friend"},
      {"a long thin fluffy scarf of feathers or fur", 20, "a long thin..."},
      {"`fanny' is slang", 40, "'fanny' is slang"},
  };
  for (const Case& c : cases) EXPECT_EQ(wordnet::ShortGloss(c.gloss, c.max), c.expected) << c.gloss;
}

TEST(DefinitionsToolDictionary, ReadsBackTheWordsOfADictionaryFile) {
  // Two words of three letters and one of nine, written as the dictionary
  // builder writes them.
  std::vector<uint8_t> bytes;
  auto put = [&bytes](uint32_t v) {
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>(v >> s));
  };
  for (int n = 3; n <= 9; ++n) {
    std::string block;
    for (int k = 0; k < 676; ++k) {
      int count = 0;
      if (n == 3 && k == 1 * 26 + 14) count = 2;  // "bo": boa, box
      if (n == 9 && k == 2 * 26 + 0) count = 1;   // "ca": cafeteria
      put(static_cast<uint32_t>(block.size()));
      put(static_cast<uint32_t>(count));
      if (count == 2) block += "ax";
      if (count == 1) block += "feteria";
    }
    put(static_cast<uint32_t>(block.size()));
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  std::vector<std::string> words;
  ASSERT_TRUE(definitionswriter::ReadDictionaryWords(bytes, words));
  EXPECT_EQ(words, (std::vector<std::string>{"boa", "box", "cafeteria"}));
  bytes.pop_back();
  EXPECT_FALSE(definitionswriter::ReadDictionaryWords(bytes, words));
}

}  // namespace
