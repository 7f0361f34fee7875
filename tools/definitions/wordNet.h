// Reads the WordNet database files (index.*, data.*, *.exc) and answers, for
// one word, the base word it is a form of and its most common sense that is
// fit to show a player.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wordnet {

enum Pos { kNoun, kVerb, kAdj, kAdv, kPosCount };

struct Definition {
  std::string base;   // the WordNet lemma the word was resolved to
  std::string gloss;  // the sense, untrimmed
};

class WordNet {
 public:
  // folder holds the files of the wordnet-base package. False with a message
  // when a file is missing or does not look like WordNet.
  bool Load(const std::string& folder, std::string& error);

  // The word itself when WordNet lists it; otherwise the base found through
  // the exception lists and the inflection rules ("boas" -> "boa",
  // "geese" -> "goose", "hopped" -> "hop"). Senses marked offensive are never
  // chosen; a word whose every sense is offensive has no definition.
  std::optional<Definition> Define(const std::string& word) const;

  // True when the synset at this offset is marked offensive, vulgar,
  // disparaging or a slur, by a usage-domain pointer or by its gloss.
  bool IsOffensive(Pos pos, long offset) const;

  bool Has(Pos pos, const std::string& lemma) const { return Lookup(pos, lemma) != nullptr; }
  // The first fit sense of this lemma as this part of speech.
  std::optional<Definition> DefineAs(Pos pos, const std::string& lemma) const;

 private:
  struct IndexEntry {
    std::vector<long> offsets;  // synsets, most common sense first
    int taggedSenses = 0;
  };
  static int Weight(const IndexEntry& e);
  const IndexEntry* Lookup(Pos pos, const std::string& lemma) const;
  std::optional<std::string> FirstFitGloss(Pos pos, const std::string& lemma) const;
  std::optional<Definition> DefineInflected(const std::string& word) const;
  std::string SynsetLine(Pos pos, long offset) const;

  std::map<std::string, IndexEntry> index_[kPosCount];
  std::map<std::string, std::vector<std::string>> exceptions_[kPosCount];
  std::string data_[kPosCount];
  std::set<long> offensiveDomains_;  // noun synsets such as "ethnic slur"
};

// The sense as the summary shows it: the first definition of the gloss (no
// examples, no leading usage label such as "(informal)"), plain ASCII, and no
// longer than maxLength, cut after a whole word and marked with "...".
std::string ShortGloss(const std::string& gloss, size_t maxLength);

}  // namespace wordnet
