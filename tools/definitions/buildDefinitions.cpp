// SPDX-License-Identifier: GPL-3.0-or-later
// definitions_builder <output> <dictionary.bin> <WordNet folder> <own senses> <chosen senses>
// Gives every word of the game's list one short sense: one of our own senses
// (function words WordNet leaves out), else WordNet's most used fit sense of
// the word or of the word it is a form of, else a spaced or hyphenated
// WordNet entry it spells without the gaps, else the American spelling's,
// else a sense made from its parts. The chosen senses pick, for a few
// words, WordNet's everyday sense over its most used one. Prints the coverage and how many words
// took each way, and fails below the floor, so a WordNet that lost its data
// cannot slip through. Names the words of the list WordNet knows only as
// slurs (they belong on the dictionary's blocklist). The same inputs always
// give the same bytes.
//
// GLYPHOR_LIST_UNDEFINED=1 prints the words left without a sense;
// GLYPHOR_DEFINITIONS_TABLE=<file> writes "word<TAB>way<TAB>base<TAB>sense"
// for every word, to judge the senses by.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "common/atomicFile.h"
#include "definitionsWriter.h"
#include "derivations.h"
#include "senseTables.h"
#include "wordNet.h"

namespace {

// Two lines of the summary's definition column.
constexpr size_t kMaxSense = 64;
constexpr double kCoverageFloor = 0.96;

bool ReadBytes(const char* path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The base word as the file keeps it: letters only ("log_on" -> "logon"),
// nothing when it is the word itself.
std::string ShownBase(const std::string& lemma, const std::string& word) {
  std::string base;
  for (char c : lemma) {
    if (c != '_' && c != '-' && c != ' ') base.push_back(c);
  }
  return base == word ? "" : base;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: definitions_builder <output> <dictionary.bin> <WordNet folder> <own senses> "
                 "<chosen senses>\n";
    return 2;
  }
  std::vector<uint8_t> dictionary;
  std::vector<std::string> words;
  if (!ReadBytes(argv[2], dictionary) || !definitionswriter::ReadDictionaryWords(dictionary, words)) {
    std::cerr << "definitions_builder: cannot read the word list " << argv[2] << "\n";
    return 1;
  }
  wordnet::WordNet wn;
  std::string error;
  if (!wn.Load(argv[3], error)) {
    std::cerr << "definitions_builder: " << error << "; run scripts/setup.sh (package wordnet-base)\n";
    return 1;
  }
  std::map<std::string, std::string> own;
  if (!wordnet::ReadOwnSenses(argv[4], own, error) || !wordnet::ReadChosenSenses(argv[5], wn, error)) {
    std::cerr << "definitions_builder: " << error << "\n";
    return 1;
  }

  std::vector<definitionswriter::Entry> entries;
  std::vector<std::string> missing, slurs;
  size_t byPath[static_cast<int>(wordnet::Path::kCount)] = {};
  const char* tablePath = std::getenv("GLYPHOR_DEFINITIONS_TABLE");
  std::ofstream table;
  if (tablePath) table.open(tablePath);
  for (const std::string& word : words) {
    if (wn.OnlyOffensive(word, true)) slurs.push_back(word);
    const std::optional<wordnet::Definition> d = wordnet::DefineForList(wn, own, word);
    const std::string sense = d ? wordnet::ShortGloss(d->gloss, kMaxSense) : "";
    if (sense.empty()) {
      missing.push_back(word);
      if (table) table << word << "\t-\t\t\n";
      continue;
    }
    ++byPath[static_cast<int>(d->path)];
    entries.push_back({word, ShownBase(d->base, word), sense});
    if (table)
      table << word << "\t" << wordnet::PathName(d->path) << "\t" << entries.back().base << "\t" << sense
            << "\n";
  }
  if (!WriteFileAtomically(argv[1], definitionswriter::BuildDefinitionsFile(entries), &error)) {
    std::cerr << "definitions_builder: cannot write " << argv[1] << ": " << error << "\n";
    return 1;
  }
  const double coverage = words.empty() ? 0.0 : double(entries.size()) / double(words.size());
  std::printf("  definitions: %zu of %zu words (%.1f %%); without: %zu\n", entries.size(), words.size(),
              100.0 * coverage, missing.size());
  std::printf("  definitions by way:");
  for (int p = 0; p < static_cast<int>(wordnet::Path::kCount); ++p) {
    std::printf("%s %s %zu", p ? "," : "", wordnet::PathName(static_cast<wordnet::Path>(p)), byPath[p]);
  }
  std::printf("\n");
  if (!slurs.empty()) {
    // Such a word would be scored and spoken aloud with no meaning but a slur.
    std::fprintf(stderr,
                 "definitions_builder: WordNet knows these words of the list only as slurs; add them to "
                 "tools/dictionary/blocklist.txt:");
    for (const std::string& w : slurs) std::fprintf(stderr, " %s", w.c_str());
    std::fprintf(stderr, "\n");
    std::remove(argv[1]);
    return 1;
  }
  if (std::getenv("GLYPHOR_LIST_UNDEFINED")) {
    for (const std::string& w : missing) std::printf("%s\n", w.c_str());
  }
  if (coverage < kCoverageFloor) {
    std::cerr << "definitions_builder: coverage below " << 100 * kCoverageFloor << " %\n";
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
