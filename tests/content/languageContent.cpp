// SPDX-License-Identifier: GPL-3.0-or-later
// The built word files of the other languages: each reads back, deals every
// letter its language plays and no other, holds no blocklisted word, and its
// wells make words; the figures are printed beside the English ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/grid.h"
#include "languageFile.h"
#include "languages.h"
#include "wellSimulation.h"

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string BuildDir() {
  const char* build = std::getenv("GLYPHOR_BUILD_DIR");
  return build ? build : ".";
}

TEST(LanguageContent, EveryLanguageFileIsPlayable) {
  for (const languages::Language& language : languages::AllLanguages()) {
    SCOPED_TRACE(language.code);
    const std::string path = BuildDir() + "/content/data/words-" + language.code + ".bin";
    languagefile::Contents contents;
    std::string error;
    ASSERT_TRUE(languagefile::ReadLanguageFile(ReadAll(path), contents, error)) << path << ": " << error;
    EXPECT_EQ(contents.code, language.code);
    ASSERT_EQ(static_cast<int>(contents.letters.size()), language.LetterCount());

    // Every letter the language plays is dealt and shows up in its words;
    // the file's reader has already refused words with any other letter.
    std::vector<bool> seen(contents.letters.size(), false);
    std::vector<std::string> all;
    for (const auto& section : contents.words)
      for (const std::string& w : section) {
        for (char c : w) seen[static_cast<size_t>(c - 'a')] = true;
        all.push_back(w);
      }
    std::vector<int> weights;
    for (int i = 0; i < language.LetterCount(); ++i) {
      const auto& letter = contents.letters[static_cast<size_t>(i)];
      EXPECT_EQ(letter.weight > 0, language.Uses(i)) << letter.capital;
      EXPECT_EQ(seen[static_cast<size_t>(i)], language.Uses(i)) << letter.capital;
      EXPECT_EQ(letter.capital, languages::UpperLetter(language, i));
      weights.push_back(letter.weight);
    }

    std::vector<std::string> errors;
    const std::vector<std::string> blocked = languages::ReadBlocklist(
        language,
        ReadLines(std::string(GLYPHOR_SOURCE_DIR) + "/tools/dictionary/blocklist-" + language.code + ".txt"),
        errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_GT(blocked.size(), 30u);
    const wellsim::WordSet words(all);
    for (const std::string& b : blocked)
      EXPECT_FALSE(words.Contains(b.data(), static_cast<int>(b.size()))) << b;

    const wellsim::Share share = wellsim::MeasureLandings(words, weights, 20000, wellsim::FaceChoice::Random);
    std::printf("%s: %zu words, %.1f%% of landings make a word\n", language.code.c_str(), all.size(),
                share.Percent());
    EXPECT_GT(all.size(), 40000u);
    EXPECT_GT(share.Percent(), 5.0);
  }
}

}  // namespace
