// SPDX-License-Identifier: GPL-3.0-or-later
// The other languages' word tools: folding onto the cube letters, which list
// entries are kept, the blocklists' plain form, the letter tables and the
// word file's reader on good and damaged bytes.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "board/grid.h"
#include "languageFile.h"
#include "languages.h"
#include "letterTables.h"
#include "wellSimulation.h"

namespace {

using languages::FindLanguage;

struct FoldCase {
  const char* code;
  const char* written;
  const char* letters;  // nullptr: the word is not playable in that language
};

// Extra letters are the bytes after 'z': es Ñ = '{'; de Ä '{', Ö '|', Ü '}'.
const FoldCase kFoldCases[] = {
    {"fr", "Élève", "eleve"},       {"fr", "cœur", "coeur"},      {"fr", "garçon", "garcon"},
    {"fr", "aujourd'hui", nullptr}, {"fr", "week-end", nullptr},  {"de", "Straße", "strasse"},
    {"de", "Bär", "b{r"},           {"de", "Größe", "gr|sse"},    {"de", "Café", nullptr},
    {"es", "año", "a{o"},           {"es", "AÑO", "a{o"},         {"es", "canción", "cancion"},
    {"es", "pingüino", "pinguino"}, {"es", "kilo", nullptr},      {"it", "città", "citta"},
    {"it", "perché", "perche"},     {"it", "jeans", nullptr},     {"it", "dell'anno", nullptr},
    {"nl", "IJs", "ijs"},           {"nl", "ideeën", "ideeen"},   {"nl", "A4", nullptr},
    {"pt", "coração", "coracao"},   {"pt", "pêssego", "pessego"}, {"pt", "whisky", nullptr},
    {"de", "Fu\xc3", nullptr},  // cut inside a character
};

TEST(LanguageWords, FoldsAsEachLanguagesScrabble) {
  for (const FoldCase& c : kFoldCases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.written);
    std::string letters;
    const bool folded = languages::FoldWord(*FindLanguage(c.code), c.written, letters);
    EXPECT_EQ(folded, c.letters != nullptr);
    if (c.letters) {
      EXPECT_EQ(letters, c.letters);
    }
  }
}

TEST(LanguageWords, KeepsPlayableEntriesOnly) {
  const std::vector<std::string> french = {
      "chat", "chats", "Paris", "ONU", "un", "été", "brrr", "chat", "eBay", "anticonstitutionnel", "xvii"};
  EXPECT_EQ(languages::PlayableWords(*FindLanguage("fr"), french),
            (std::vector<std::string>{"chat", "chats", "ete"}));
  // German nouns stay when the list inflects them as nouns; names, given only
  // a genitive, go.
  const std::vector<std::string> german = {"Haus",  "Hauses", "Häuser", "Kuh",   "Kühe",
                                           "Peter", "Peters", "Berlin", "laufen"};
  EXPECT_EQ(languages::PlayableWords(*FindLanguage("de"), german),
            (std::vector<std::string>{"haus", "hauses", "h{user", "kuh", "k}he", "laufen"}));
}

TEST(LanguageWords, BlocklistEntriesMustBeWrittenAsTheyFold) {
  std::vector<std::string> errors;
  const auto german =
      languages::ReadBlocklist(*FindLanguage("de"), {"# comment", "", "scheisse", "Straße", "bär"}, errors);
  EXPECT_EQ(german, (std::vector<std::string>{"scheisse", "b{r"}));
  EXPECT_EQ(errors, (std::vector<std::string>{"Straße"}));
  errors.clear();
  languages::ReadBlocklist(*FindLanguage("fr"), {"pédé", "Con", "con"}, errors);
  EXPECT_EQ(errors, (std::vector<std::string>{"pédé", "Con"}));
}

TEST(LetterTables, WeightsTotalTheBoardsAndFollowTheShares) {
  // At the English exponent the English shares give back the board's weights
  // within a point or two here and there.
  const std::vector<double> shares = {7.34, 2.20, 3.65, 4.41, 12.10, 1.59, 3.24, 2.33, 7.72,
                                      0.23, 1.22, 5.38, 2.68, 6.19,  5.80, 2.90, 0.20, 7.38,
                                      9.26, 6.18, 3.49, 1.02, 1.22,  0.29, 1.63, 0.36};
  const std::vector<int> weights = lettertables::FaceWeights(shares, lettertables::kEnglishExponent);
  EXPECT_EQ(std::accumulate(weights.begin(), weights.end(), 0), lettertables::kWeightTotal);
  const std::vector<int> values = lettertables::LetterValues(shares);
  int weightGap = 0, valueGap = 0;
  for (int i = 0; i < 26; ++i) {
    weightGap += std::abs(weights[i] - kLetterWeights[i]);
    valueGap += std::abs(values[i] - kLetterScores[i]);
  }
  EXPECT_LE(weightGap, 8);
  EXPECT_LE(valueGap, 13);
  EXPECT_EQ(values[4], 1);    // E
  EXPECT_EQ(values[16], 10);  // Q

  // A letter the language does not play is never dealt and worth nothing;
  // every other one is dealt, however rare, even at a steep exponent.
  std::vector<double> italian = shares;
  italian[9] = italian[10] = 0.0;
  const std::vector<int> steep = lettertables::FaceWeights(italian, 2.0);
  EXPECT_EQ(std::accumulate(steep.begin(), steep.end(), 0), lettertables::kWeightTotal);
  EXPECT_EQ(steep[9], 0);
  EXPECT_EQ(lettertables::LetterValues(italian)[10], 0);
  EXPECT_GE(*std::min_element(steep.begin() + 11, steep.end()), 1);
}

TEST(LetterTables, BoardsEnglishTablesAreTheOnesMeasured) {
  for (int i = 0; i < 26; ++i) {
    EXPECT_EQ(lettertables::kEnglishWeights[i], kLetterWeights[i]) << static_cast<char>('a' + i);
    EXPECT_EQ(lettertables::kEnglishValues[i], kLetterScores[i]) << static_cast<char>('a' + i);
  }
}

std::vector<languagefile::LetterEntry> SpanishLetters() {
  std::vector<languagefile::LetterEntry> letters(27, {4, 5, "A"});
  letters[10] = {0, 0, "K"};
  letters[26] = {11, 10, "Ñ"};
  return letters;  // 25 x 4 + 11 = 111
}

TEST(LanguageFile, ReadsBackWhatWasWritten) {
  const std::vector<uint8_t> bytes =
      languagefile::BuildLanguageFile("es", SpanishLetters(), {"a{o", "casa", "ala", "a{o", "ojos"});
  languagefile::Contents read;
  std::string error;
  ASSERT_TRUE(languagefile::ReadLanguageFile(bytes, read, error)) << error;
  EXPECT_EQ(read.code, "es");
  EXPECT_EQ(read.letters[26].capital, "Ñ");
  EXPECT_EQ(read.letters[26].weight, 11);
  EXPECT_EQ(read.words[0], (std::vector<std::string>{"ala", "a{o"}));  // bytewise: Ñ after Z
  EXPECT_EQ(read.words[1], (std::vector<std::string>{"casa", "ojos"}));
  EXPECT_EQ(bytes.size(), 8 + 27 * 4 + 28 + 2 * 3 + 2 * 4u);
}

TEST(LanguageFile, RefusesDamagedBytes) {
  const std::vector<uint8_t> good = languagefile::BuildLanguageFile("es", SpanishLetters(), {"ala", "casa"});
  const size_t firstWord = 8 + 27 * 4 + 28;
  struct Damage {
    const char* what;
    size_t at;
    uint8_t value;
  };
  const Damage damages[] = {
      {"magic", 0, 'X'},
      {"version", 4, 2},
      {"letter count", 7, 40},
      {"weights total", 8, 5},
      {"value of a dealt letter", 9, 0},
      {"a letter never dealt", firstWord, 'k'},
      {"a letter past the alphabet", firstWord, '~'},
      {"word count", 8 + 27 * 4, 9},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::vector<uint8_t> bytes = good;
    bytes[d.at] = d.value;
    languagefile::Contents read;
    read.code = "untouched";
    std::string error;
    EXPECT_FALSE(languagefile::ReadLanguageFile(bytes, read, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read.code, "untouched");
  }
  // Words out of order, and bytes after the last word or missing from it.
  std::vector<uint8_t> unsorted = languagefile::BuildLanguageFile("es", SpanishLetters(), {"ala", "oso"});
  std::swap(unsorted[firstWord], unsorted[firstWord + 3]);
  languagefile::Contents read;
  std::string error;
  EXPECT_FALSE(languagefile::ReadLanguageFile(unsorted, read, error));
  std::vector<uint8_t> longer = good;
  longer.push_back('a');
  EXPECT_FALSE(languagefile::ReadLanguageFile(longer, read, error));
  longer.resize(good.size() - 1);
  EXPECT_FALSE(languagefile::ReadLanguageFile(longer, read, error));
}

TEST(WellSimulation, LandingsMakeWordsOnlyWithWordsToMake) {
  // Six letters dealt, so every cube carries them all: with the best face a
  // column of "aaa" is soon stacked; with no words nothing is ever found.
  std::vector<int> weights(26, 0);
  for (int i = 0; i < 6; ++i) weights[static_cast<size_t>(i)] = i == 0 ? 106 : 1;
  const wellsim::WordSet none(std::vector<std::string>{});
  EXPECT_EQ(wellsim::MeasureLandings(none, weights, 2000, wellsim::FaceChoice::Best).withWord, 0);
  const wellsim::WordSet aaa(std::vector<std::string>{"aaa"});
  const wellsim::Share random = wellsim::MeasureLandings(aaa, weights, 2000, wellsim::FaceChoice::Random);
  const wellsim::Share best = wellsim::MeasureLandings(aaa, weights, 2000, wellsim::FaceChoice::Best);
  EXPECT_GT(random.withWord, 0);
  EXPECT_GT(best.withWord, random.withWord);
  EXPECT_EQ(wellsim::MeasureLandings(aaa, weights, 2000, wellsim::FaceChoice::Random).withWord,
            random.withWord);
}

}  // namespace
