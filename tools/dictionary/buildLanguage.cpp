// SPDX-License-Identifier: GPL-3.0-or-later
// language_builder <code> <output> <blocklist> <english dictionary.bin> <word list>...
// Makes data/words-<code>.bin (layout in languageFile.h): keeps the playable
// words of the system word lists (languages.h), drops the blocklisted ones,
// derives the cube weights and letter values from the letter shares
// (letterTables.h) and prints what it made: words by length, the letter
// table, how often a landing makes a word next to English, and the size.
// The face-weight exponent is the one, in steps of 0.05, whose wells make
// words most nearly as often as the English wells do. The same inputs always
// give the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/atomicFile.h"
#include "definitionsWriter.h"
#include "languageFile.h"
#include "languages.h"
#include "letterTables.h"
#include "wellSimulation.h"

namespace {

constexpr int kLandings = 40000;
constexpr double kLowestExponent = 0.4;
// Steeper than this the rarer half of the alphabet is all dealt once in 111
// (an Italian U as rare as a Q): the cubes would read as vowels alone.
constexpr double kHighestExponent = 1.3;
constexpr double kExponentStep = 0.05;
// Within this many points of the nearest share counts as as near: about
// twice the noise of a measure of kLandings landings.
constexpr double kShareTolerance = 0.3;

bool ReadLines(const char* path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "language_builder: cannot read " << path << "\n";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.pop_back();
    lines.push_back(line);
  }
  return true;
}

bool ReadEnglishWords(const char* path, std::vector<std::string>& words) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad() || !definitionswriter::ReadDictionaryWords(bytes, words)) {
    std::cerr << "language_builder: " << path << " is not a dictionary file\n";
    return false;
  }
  return true;
}

struct Tuned {
  double exponent = lettertables::kEnglishExponent;
  std::vector<int> weights;
  wellsim::Share share;
};

// The exponent whose share lies nearest the English one. Where several come
// about as near (a language whose wells cannot reach the English figure
// levels off), the one nearest the English exponent.
Tuned TuneWeights(const wellsim::WordSet& words, const std::vector<double>& shares, double target) {
  std::vector<Tuned> tried;
  const int steps = static_cast<int>(std::lround((kHighestExponent - kLowestExponent) / kExponentStep));
  double nearest = 1e9;
  for (int i = 0; i <= steps; ++i) {
    Tuned t;
    t.exponent = kLowestExponent + i * kExponentStep;
    t.weights = lettertables::FaceWeights(shares, t.exponent);
    t.share = wellsim::MeasureLandings(words, t.weights, kLandings, wellsim::FaceChoice::Random);
    nearest = std::min(nearest, std::fabs(t.share.Percent() - target));
    tried.push_back(std::move(t));
  }
  const Tuned* best = nullptr;
  for (const Tuned& t : tried) {
    if (std::fabs(t.share.Percent() - target) > nearest + kShareTolerance) continue;
    if (!best || std::fabs(t.exponent - lettertables::kEnglishExponent) <
                     std::fabs(best->exponent - lettertables::kEnglishExponent))
      best = &t;
  }
  return *best;
}

void PrintLetters(const languages::Language& language, const std::vector<languagefile::LetterEntry>& letters,
                  const std::vector<double>& shares) {
  std::printf("  letter   share  weight  value\n");
  for (size_t i = 0; i < letters.size(); ++i) {
    if (letters[i].weight == 0) continue;
    std::printf("  %s      %6.2f%%  %4d  %5d\n",
                languages::UpperLetter(language, static_cast<int>(i)).c_str(), 100.0 * shares[i],
                letters[i].weight, letters[i].value);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::cerr
        << "usage: language_builder <code> <output> <blocklist> <english dictionary.bin> <word list>...\n";
    return 2;
  }
  const languages::Language* language = languages::FindLanguage(argv[1]);
  if (!language) {
    std::cerr << "language_builder: no language " << argv[1] << "\n";
    return 2;
  }
  std::vector<std::string> blockLines, entries, english;
  if (!ReadLines(argv[3], blockLines) || !ReadEnglishWords(argv[4], english)) return 1;
  for (int i = 5; i < argc; ++i)
    if (!ReadLines(argv[i], entries)) return 1;

  std::vector<std::string> errors;
  const std::vector<std::string> blockedList = languages::ReadBlocklist(*language, blockLines, errors);
  for (const std::string& e : errors)
    std::cerr << argv[3] << ": \"" << e << "\" is not written as it folds (lowercase, " << language->name
              << " letters only)\n";
  if (!errors.empty()) return 1;
  const std::set<std::string> blocked(blockedList.begin(), blockedList.end());

  std::vector<std::string> words;
  for (std::string& w : languages::PlayableWords(*language, entries))
    if (!blocked.count(w)) words.push_back(std::move(w));

  const std::vector<double> shares = lettertables::LetterShares(words, language->LetterCount());
  const std::vector<int> values = lettertables::LetterValues(shares);
  const std::vector<int> englishWeights(std::begin(lettertables::kEnglishWeights),
                                        std::end(lettertables::kEnglishWeights));
  const wellsim::Share englishShare = wellsim::MeasureLandings(wellsim::WordSet(english), englishWeights,
                                                               kLandings, wellsim::FaceChoice::Random);
  const wellsim::WordSet wordSet(words);
  const Tuned tuned = TuneWeights(wordSet, shares, englishShare.Percent());

  std::vector<languagefile::LetterEntry> letters;
  for (int i = 0; i < language->LetterCount(); ++i) {
    const size_t k = static_cast<size_t>(i);
    letters.push_back({tuned.weights[k], values[k], languages::UpperLetter(*language, i)});
  }
  const std::vector<uint8_t> bytes = languagefile::BuildLanguageFile(language->code, letters, words);
  std::string error;
  if (!WriteFileAtomically(argv[2], bytes, &error)) {
    std::cerr << "language_builder: cannot write " << argv[2] << ": " << error << "\n";
    return 1;
  }

  std::printf("%s (%s): %zu words\n", language->name.c_str(), language->code.c_str(), words.size());
  int byLength[languages::kMaxLength + 1] = {};
  for (const std::string& w : words) ++byLength[w.size()];
  std::printf("  by length 3..9:");
  for (int n = languages::kMinLength; n <= languages::kMaxLength; ++n) std::printf(" %d", byLength[n]);
  std::printf("\n");
  PrintLetters(*language, letters, shares);
  const wellsim::Share best =
      wellsim::MeasureLandings(wordSet, tuned.weights, kLandings, wellsim::FaceChoice::Best);
  const std::vector<int> englishTuning = lettertables::FaceWeights(shares, lettertables::kEnglishExponent);
  const wellsim::Share untuned =
      wellsim::MeasureLandings(wordSet, englishTuning, kLandings, wellsim::FaceChoice::Random);
  const wellsim::Share englishBest = wellsim::MeasureLandings(wellsim::WordSet(english), englishWeights,
                                                              kLandings, wellsim::FaceChoice::Best);
  std::printf("  weight exponent %.2f (at the English %.2f: %.1f%%)\n", tuned.exponent,
              lettertables::kEnglishExponent, untuned.Percent());
  std::printf("  landings that make a word: %.1f%% with the face that looks out, %.1f%% with the best face\n",
              tuned.share.Percent(), best.Percent());
  std::printf("  English for comparison:    %.1f%% and %.1f%%\n", englishShare.Percent(),
              englishBest.Percent());
  std::printf("  %s: %zu bytes\n", argv[2], bytes.size());
  return 0;
}
