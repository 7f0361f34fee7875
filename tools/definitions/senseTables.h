// SPDX-License-Identifier: GPL-3.0-or-later
// Our two small tables beside WordNet: our own senses (ownSenses.txt) and
// the senses we choose among WordNet's (chosenSenses.txt). Blank lines and
// lines starting with '#' are skipped in both.
#pragma once

#include <map>
#include <string>

#include "wordNet.h"

namespace wordnet {

// "word: sense" a line.
bool ReadOwnSenses(const std::string& path, std::map<std::string, std::string>& senses, std::string& error);

// "lemma pos: opening words of the gloss" a line, pos one of noun, verb,
// adj, adv; each is handed to wn.ChooseSense. False, naming the line, when
// a line is malformed or matches no sense of that lemma.
bool ReadChosenSenses(const std::string& path, WordNet& wn, std::string& error);

}  // namespace wordnet
