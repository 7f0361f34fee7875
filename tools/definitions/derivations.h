// SPDX-License-Identifier: GPL-3.0-or-later
// Words WordNet does not list but that are plainly made from a word it does:
// "quickly", "tallness", "returner", "regather", "unfazed". Their meaning is
// written from a pattern ("in a quick way") so it never claims more than the
// parts say.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "wordNet.h"

namespace wordnet {

// A British spelling of a WordNet lemma ("colour", "licence", "analyse"),
// then a sense made from the word's parts.
std::optional<Definition> DefineDerived(const WordNet& wn, const std::string& word);

// Only the British spelling.
std::optional<Definition> DefineSpelling(const WordNet& wn, const std::string& word);

// The sense the game shows for a word of its list, by the first way that
// gives one: our own senses (own: word -> sense), WordNet's reading of the
// word or of the word it is a form of, a spaced or hyphenated entry written
// as one word, the American spelling, the phrasal verb a noun begins
// ("meted" -> "mete out"), its parts.
std::optional<Definition> DefineForList(const WordNet& wn, const std::map<std::string, std::string>& own,
                                        const std::string& word);

// "return" -> "returns", "teach" -> "teaches", "carry" -> "carries".
std::string ThirdPerson(const std::string& verb);

}  // namespace wordnet
