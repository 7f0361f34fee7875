// SPDX-License-Identifier: GPL-3.0-or-later
#include "senseTables.h"

#include <fstream>

namespace wordnet {

namespace {

// Calls take(line) for each line that is not blank or a comment; stops at
// the first it refuses.
template <typename Take>
bool ForEachLine(const std::string& path, std::string& error, Take take) {
  // take sets error before it refuses a line; the path and the line are then wrapped around that
  // reason.
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (!take(line)) {
      error = path + ": " + error + " in line \"" + line + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ReadOwnSenses(const std::string& path, std::map<std::string, std::string>& senses, std::string& error) {
  return ForEachLine(path, error, [&](const std::string& line) {
    // The first ": " splits the line, so a sense may hold another one.
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) {
      error = "no \": \"";
      return false;
    }
    // A word listed twice keeps its last sense.
    senses[line.substr(0, colon)] = line.substr(colon + 2);
    return true;
  });
}

bool ReadChosenSenses(const std::string& path, WordNet& wn, std::string& error) {
  return ForEachLine(path, error, [&](const std::string& line) {
    const size_t colon = line.find(": ");
    const size_t space = line.find(' ');
    // The first space must come before the colon, or the part of speech is absent. In "run verb:
    // move fast" the space is at 3 and the colon at 8, so name is the 4 characters "verb".
    if (colon == std::string::npos || space >= colon) {
      error = "not \"lemma pos: gloss\"";
      return false;
    }
    const std::string lemma = line.substr(0, space), name = line.substr(space + 1, colon - space - 1);
    // The order must follow the values of Pos, since the index is cast to it below.
    const char* const names[kPosCount] = {"noun", "verb", "adj", "adv"};
    for (int p = 0; p < kPosCount; ++p) {
      if (name != names[p]) continue;
      // Each choice is applied as its line is read, so a later bad line does not undo the earlier
      // ones.
      if (wn.ChooseSense(static_cast<Pos>(p), lemma, line.substr(colon + 2))) return true;
      error = "no such sense of \"" + lemma + "\"";
      return false;
    }
    error = "no part of speech \"" + name + "\"";
    return false;
  });
}

}  // namespace wordnet
