// Words WordNet does not list but that are plainly made from a word it does:
// "quickly", "tallness", "returner", "regather", "unfazed". Their meaning is
// written from a pattern ("in a quick way") so it never claims more than the
// parts say.
#pragma once

#include <optional>
#include <string>

#include "wordNet.h"

namespace wordnet {

// A British spelling of a WordNet lemma ("colour", "licence", "analyse"),
// then a sense made from the word's parts.
std::optional<Definition> DefineDerived(const WordNet& wn, const std::string& word);

// Only the British spelling.
std::optional<Definition> DefineSpelling(const WordNet& wn, const std::string& word);

// "return" -> "returns", "teach" -> "teaches", "carry" -> "carries".
std::string ThirdPerson(const std::string& verb);

}  // namespace wordnet
