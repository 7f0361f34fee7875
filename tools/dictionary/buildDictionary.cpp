// SPDX-License-Identifier: GPL-3.0-or-later
// dictionary_builder <output> <blocklist> <word list>...
// Reads the word lists (one word a line), keeps the playable lowercase words,
// drops every word on the blocklist and writes the dictionary file. The same
// inputs always give the same bytes.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "common/atomicFile.h"
#include "dictionaryWriter.h"

namespace {

std::string Trimmed(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const size_t last = line.find_last_not_of(" \t\r\n");
  return line.substr(first, last - first + 1);
}

// One word a line; blank lines and lines starting with '#' are skipped.
bool ReadLines(const char* path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "dictionary_builder: cannot read " << path << "\n";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: dictionary_builder <output> <blocklist> <word list>...\n";
    return 2;
  }
  std::vector<std::string> blockLines;
  if (!ReadLines(argv[2], blockLines)) return 1;
  const std::set<std::string> blocked(blockLines.begin(), blockLines.end());

  std::vector<std::string> listed;
  for (int i = 3; i < argc; ++i) {
    if (!ReadLines(argv[i], listed)) return 1;
  }
  std::vector<std::string> words;
  for (const std::string& w : listed) {
    if (!blocked.count(w)) words.push_back(w);
  }

  std::string error;
  if (!WriteFileAtomically(argv[1], dictionarywriter::BuildDictionaryFile(words), &error)) {
    std::cerr << "dictionary_builder: cannot write " << argv[1] << ": " << error << "\n";
    return 1;
  }
  const auto counts = dictionarywriter::CountByLength(words);
  int total = 0;
  for (int i = 0; i < dictionarywriter::kSections; ++i) {
    std::cout << "  " << (i + dictionarywriter::kMinLength) << " letters: " << counts[i] << "\n";
    total += counts[i];
  }
  std::cout << "  words: " << total << "\n";
  return 0;
}
