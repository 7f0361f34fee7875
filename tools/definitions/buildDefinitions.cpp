// definitions_builder <output> <dictionary.bin> <WordNet folder> <own senses>
// Gives every word of the game's list one short sense: WordNet's most common
// fit sense of the word or of the word it is a form of, else one of our own
// senses (function words WordNet leaves out), else a sense made from its
// parts. Prints the coverage and fails below the floor, so a WordNet that
// lost its data cannot slip through. The same inputs always give the same bytes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "definitionsWriter.h"
#include "derivations.h"
#include "wordNet.h"

namespace {

// Two lines of the summary's definition column.
constexpr size_t kMaxSense = 64;
constexpr double kCoverageFloor = 0.95;

bool ReadBytes(const char* path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// "word: sense" a line; blank lines and lines starting with '#' are skipped.
bool ReadOwnSenses(const char* path, std::map<std::string, std::string>& senses) {
  std::ifstream in(path);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) {
      std::cerr << "definitions_builder: no \": \" in " << path << " line \"" << line << "\"\n";
      return false;
    }
    senses[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return true;
}

bool WriteAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

std::optional<wordnet::Definition> Define(const wordnet::WordNet& wn, const std::map<std::string, std::string>& own,
                                          const std::string& word) {
  if (std::optional<wordnet::Definition> d = wn.Define(word)) return d;
  const auto it = own.find(word);
  if (it != own.end()) return wordnet::Definition{word, it->second};
  return wordnet::DefineDerived(wn, word);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: definitions_builder <output> <dictionary.bin> <WordNet folder> <own senses>\n";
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
  if (!ReadOwnSenses(argv[4], own)) {
    std::cerr << "definitions_builder: cannot read " << argv[4] << "\n";
    return 1;
  }

  std::vector<definitionswriter::Entry> entries;
  std::vector<std::string> missing;
  for (const std::string& word : words) {
    const std::optional<wordnet::Definition> d = Define(wn, own, word);
    const std::string sense = d ? wordnet::ShortGloss(d->gloss, kMaxSense) : "";
    if (sense.empty()) {
      missing.push_back(word);
      continue;
    }
    entries.push_back({word, d->base == word ? "" : d->base, sense});
  }
  if (!WriteAtomically(argv[1], definitionswriter::BuildDefinitionsFile(entries))) {
    std::cerr << "definitions_builder: cannot write " << argv[1] << "\n";
    return 1;
  }
  const double coverage = words.empty() ? 0.0 : double(entries.size()) / double(words.size());
  std::printf("  definitions: %zu of %zu words (%.1f %%); without: %zu\n", entries.size(), words.size(),
              100.0 * coverage, missing.size());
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
