#include "derivations.h"

#include <cstdio>
#include <vector>

namespace wordnet {

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string Fill(const char* pattern, const std::string& word) {
  std::string out = pattern;
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, word);
  return out;
}

struct Suffix {
  const char* suffix;
  const char* ending;  // put back on the stem: "iness" + "y" -> "happy"
  Pos base;
  const char* pattern;
};
const Suffix kSuffixes[] = {
    {"ily", "y", kAdj, "in a %s way"},          {"ly", "", kAdj, "in a %s way"},
    {"iness", "y", kAdj, "being %s"},           {"ness", "", kAdj, "being %s"},
    {"er", "", kVerb, "one who %s"},            {"er", "e", kVerb, "one who %s"},
    {"able", "", kVerb, "that one can %s"},     {"able", "e", kVerb, "that one can %s"},
    {"less", "", kNoun, "without %s"},          {"ful", "", kNoun, "full of %s"},
    {"ish", "", kAdj, "somewhat %s"},           {"ish", "", kNoun, "like %s"},
    {"y", "", kNoun, "like or full of %s"},     {"y", "e", kNoun, "like or full of %s"},
};

struct Prefix {
  const char* prefix;
  const char* pattern;
};
const Prefix kPrefixes[] = {{"re", "%s again"},      {"mis", "%s wrongly"},   {"pre", "%s beforehand"},
                            {"over", "%s too much"}, {"under", "%s too little"}, {"non", "not %s"},
                            {"un", "not %s"}};

// The word and the shapes it may have before an ending was added:
// "sludgier" -> "sludgy", "returners" -> "returner".
std::vector<std::string> Stems(const std::string& word) {
  std::vector<std::string> out = {word};
  const std::pair<const char*, const char*> endings[] = {
      {"s", ""}, {"es", ""}, {"ies", "y"}, {"ier", "y"}, {"iest", "y"}, {"er", ""}, {"est", ""}};
  for (const auto& e : endings) {
    if (EndsWith(word, e.first) && word.size() > std::string(e.first).size() + 3) {
      out.push_back(word.substr(0, word.size() - std::string(e.first).size()) + e.second);
    }
  }
  return out;
}

std::optional<Definition> BySuffix(const WordNet& wn, const std::string& word) {
  for (const std::string& stem : Stems(word)) {
    for (const Suffix& s : kSuffixes) {
      const std::string suffix = s.suffix;
      if (!EndsWith(stem, suffix) || stem.size() < suffix.size() + 3) continue;
      std::string base = stem.substr(0, stem.size() - suffix.size()) + s.ending;
      if (!wn.Has(s.base, base) && base.size() >= 4 && base.back() == base[base.size() - 2]) {
        base.pop_back();  // a doubled consonant: "chatty" -> "chat"
      }
      if (!wn.DefineAs(s.base, base)) continue;
      const bool agent = suffix == "er";
      const std::string shown = agent ? ThirdPerson(base) : base;
      return Definition{base, Fill(s.pattern, shown)};
    }
  }
  return std::nullopt;
}

std::optional<Definition> ByPrefix(const WordNet& wn, const std::string& word) {
  for (const Prefix& p : kPrefixes) {
    const std::string prefix = p.prefix;
    if (word.compare(0, prefix.size(), prefix) != 0 || word.size() < prefix.size() + 3) continue;
    const std::string rest = word.substr(prefix.size());
    const std::optional<Definition> d = wn.Define(rest);
    if (!d) continue;
    // "unlatch" undoes a verb; "unfazed" negates an adjective.
    const bool verbOnly = prefix == "un" && wn.Has(kVerb, d->base) && !wn.Has(kAdj, rest) && !wn.Has(kNoun, d->base);
    return Definition{d->base, Fill(verbOnly ? "undo: %s" : p.pattern, rest)};
  }
  return std::nullopt;
}

}  // namespace

std::string ThirdPerson(const std::string& verb) {
  if (verb.size() >= 2 && verb.back() == 'y' && std::string("aeiou").find(verb[verb.size() - 2]) == std::string::npos) {
    return verb.substr(0, verb.size() - 1) + "ies";
  }
  for (const char* end : {"s", "sh", "ch", "x", "z", "o"}) {
    if (EndsWith(verb, end)) return verb + "es";
  }
  return verb + "s";
}

std::optional<Definition> DefineDerived(const WordNet& wn, const std::string& word) {
  // WordNet spells the American way; the game also takes British spellings.
  const std::pair<const char*, const char*> spellings[] = {{"our", "or"}, {"ise", "ize"}, {"isa", "iza"},
                                                           {"tre", "ter"}, {"ll", "l"}, {"ogue", "og"}, {"ae", "e"}, {"oe", "e"}};
  for (const auto& sp : spellings) {
    for (size_t at = word.find(sp.first); at != std::string::npos; at = word.find(sp.first, at + 1)) {
      const std::string american = word.substr(0, at) + sp.second + word.substr(at + std::string(sp.first).size());
      if (std::optional<Definition> d = wn.Define(american)) return d;
    }
  }
  if (std::optional<Definition> d = BySuffix(wn, word)) return d;
  return ByPrefix(wn, word);
}

}  // namespace wordnet
