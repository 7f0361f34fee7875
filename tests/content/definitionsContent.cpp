// SPDX-License-Identifier: GPL-3.0-or-later
// The built definitions file, read the way the game reads it: it loads, it
// covers the promised share of the word list, and no sense carries one of
// WordNet's offensive labels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "definitionsWriter.h"
#include "formats/definitions.h"

namespace {

std::vector<uint8_t> ReadBuilt(const std::string& name) {
  const char* build = std::getenv("GLYPHOR_BUILD_DIR");
  if (!build) return {};
  std::ifstream in(std::string(build) + "/content/data/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DefinitionsContent, CoversTheWordListWithoutOffensiveSenses) {
  const std::vector<uint8_t> dictionary = ReadBuilt("dictionary.bin");
  const std::vector<uint8_t> file = ReadBuilt("definitions.bin");
  std::vector<std::string> words;
  ASSERT_TRUE(definitionswriter::ReadDictionaryWords(dictionary, words))
      << "GLYPHOR_BUILD_DIR names the build folder";
  Definitions definitions;
  std::string why;
  ASSERT_TRUE(definitions.LoadFromMemory(file.data(), file.size(), &why)) << why;

  size_t defined = 0;
  for (const std::string& w : words) {
    const WordDefinition d = definitions.Find(w);
    if (d.sense.empty()) continue;
    ++defined;
    for (const char* label :
         {"ethnic slur", "offensive term", "obscene term", "disparaging term", "vulgar slang"}) {
      EXPECT_EQ(d.sense.find(label), std::string::npos) << w << ": " << d.sense;
    }
  }
  EXPECT_EQ(definitions.Count(), defined) << "every entry is a word of the list";
  EXPECT_GE(defined * 100, words.size() * 95) << defined << " of " << words.size();
  EXPECT_EQ(definitions.Find("boas").base, "boa");
}

}  // namespace
