#include "wordNet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace wordnet {

namespace {

const char* const kPosNames[kPosCount] = {"noun", "verb", "adj", "adv"};

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

std::vector<std::string> Fields(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> out;
  for (std::string f; s >> f;) out.push_back(f);
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Usage domains whose members are words nobody should be shown as a meaning.
const char* const kOffensiveDomainLemmas[] = {"ethnic_slur", "disparagement", "vulgarism", "profanity",
                                              "swearword", "obscenity"};
// Labels WordNet writes into glosses of such senses. Single words would catch
// senses about offence ("abhorrent: offensive to the mind"), so these are phrases.
const char* const kOffensiveGlossMarks[] = {
    "offensive term", "offensive name", "(offensive",    "disparaging term", "(disparaging", "derogatory term",
    "derogatory name", "(derogatory",   "obscene term",  "(obscene",         "vulgar slang",  "(vulgar",
    "ethnic slur",     "racial slur",   "slang for"};

struct Rule {
  const char* suffix;
  const char* ending;
};
// The detachment rules WordNet's own morphology uses, plus comparatives of
// adjectives in -y ("smudgier").
const std::vector<Rule> kRules[kPosCount] = {
    {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}, {"ier", "y"}, {"iest", "y"}},
    {}};

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool WordNet::Load(const std::string& folder, std::string& error) {
  for (int p = 0; p < kPosCount; ++p) {
    const std::string name = kPosNames[p];
    std::string index, exc;
    if (!ReadFile(folder + "/index." + name, index) || !ReadFile(folder + "/data." + name, data_[p]) ||
        !ReadFile(folder + "/" + name + ".exc", exc)) {
      error = "cannot read the WordNet files of " + name + " in " + folder;
      return false;
    }
    std::istringstream lines(index);
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == ' ') continue;  // licence header
      const std::vector<std::string> f = Fields(line);
      if (f.size() < 6) continue;
      const size_t pointers = std::strtoul(f[3].c_str(), nullptr, 10);
      const size_t senses = std::strtoul(f[2].c_str(), nullptr, 10);
      const size_t first = 4 + pointers + 2;
      if (first + senses > f.size()) continue;
      IndexEntry& e = index_[p][f[0]];
      e.taggedSenses = std::atoi(f[first - 1].c_str());
      for (size_t i = 0; i < senses; ++i) e.offsets.push_back(std::strtol(f[first + i].c_str(), nullptr, 10));
    }
    std::istringstream excLines(exc);
    for (std::string line; std::getline(excLines, line);) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() >= 2) exceptions_[p][f[0]].assign(f.begin() + 1, f.end());
    }
  }
  if (index_[kNoun].size() < 1000) {
    error = "the WordNet index in " + folder + " is nearly empty";
    return false;
  }
  // The offensive usage domains are found by name, not by offset, so another
  // WordNet release keeps working.
  for (const char* lemma : kOffensiveDomainLemmas) {
    if (const IndexEntry* e = Lookup(kNoun, lemma)) offensiveDomains_.insert(e->offsets.begin(), e->offsets.end());
  }
  if (offensiveDomains_.empty()) {
    error = "WordNet in " + folder + " has none of the usage domains that mark offensive senses";
    return false;
  }
  return true;
}

const WordNet::IndexEntry* WordNet::Lookup(Pos pos, const std::string& lemma) const {
  const auto it = index_[pos].find(lemma);
  return it == index_[pos].end() ? nullptr : &it->second;
}

std::string WordNet::SynsetLine(Pos pos, long offset) const {
  const std::string& data = data_[pos];
  if (offset < 0 || static_cast<size_t>(offset) >= data.size()) return "";
  const size_t end = data.find('\n', static_cast<size_t>(offset));
  return data.substr(static_cast<size_t>(offset), end == std::string::npos ? std::string::npos : end - offset);
}

bool WordNet::IsOffensive(Pos pos, long offset) const {
  const std::string line = SynsetLine(pos, offset);
  const size_t bar = line.find(" | ");
  const std::string gloss = Lower(bar == std::string::npos ? "" : line.substr(bar + 3));
  for (const char* mark : kOffensiveGlossMarks) {
    if (gloss.find(mark) != std::string::npos) return true;
  }
  // Usage-domain pointers (";u") before the gloss name the domain synset.
  const std::vector<std::string> f = Fields(line.substr(0, bar));
  for (size_t i = 0; i + 2 < f.size(); ++i) {
    if (f[i] == ";u" && f[i + 2] == "n" && offensiveDomains_.count(std::strtol(f[i + 1].c_str(), nullptr, 10))) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> WordNet::FirstFitGloss(Pos pos, const std::string& lemma) const {
  const IndexEntry* e = Lookup(pos, lemma);
  if (!e) return std::nullopt;
  for (long offset : e->offsets) {
    if (IsOffensive(pos, offset)) continue;
    const std::string line = SynsetLine(pos, offset);
    const size_t bar = line.find(" | ");
    if (bar != std::string::npos) return line.substr(bar + 3);
  }
  return std::nullopt;
}

std::optional<Definition> WordNet::DefineAs(Pos pos, const std::string& lemma) const {
  const std::optional<std::string> gloss = FirstFitGloss(pos, lemma);
  if (!gloss) return std::nullopt;
  return Definition{lemma, *gloss};
}

int WordNet::Weight(const IndexEntry& e) { return static_cast<int>(e.offsets.size()) + e.taggedSenses; }

std::optional<Definition> WordNet::DefineInflected(const std::string& word) const {
  // Every (part of speech, lemma) the word can be a form of. The one with the
  // most senses, counting those seen in WordNet's tagged texts twice, wins,
  // then the first found: British spellings have no tagged senses at all, so
  // senses alone would let a rare adjective beat a common noun.
  std::vector<std::pair<Pos, std::string>> candidates;
  for (int p = 0; p < kPosCount; ++p) {
    const Pos pos = static_cast<Pos>(p);
    if (Lookup(pos, word)) candidates.emplace_back(pos, word);
  }
  for (int p = 0; p < kPosCount && candidates.empty(); ++p) {
    const Pos pos = static_cast<Pos>(p);
    const auto exc = exceptions_[p].find(word);
    if (exc != exceptions_[p].end()) {
      for (const std::string& base : exc->second) {
        if (Lookup(pos, base)) candidates.emplace_back(pos, base);
      }
    }
  }
  for (int p = 0; p < kPosCount && candidates.empty(); ++p) {
    const Pos pos = static_cast<Pos>(p);
    for (const Rule& r : kRules[p]) {
      if (!EndsWith(word, r.suffix)) continue;
      const std::string stem = word.substr(0, word.size() - std::string(r.suffix).size());
      if (Lookup(pos, stem + r.ending)) candidates.emplace_back(pos, stem + r.ending);
      // A doubled final consonant: "hopped" -> "hop", "bigger" -> "big".
      const bool doubled = stem.size() >= 3 && stem.back() == stem[stem.size() - 2] && !*r.ending &&
                           (pos == kVerb || pos == kAdj) && std::string(r.suffix) != "s";
      if (doubled && Lookup(pos, stem.substr(0, stem.size() - 1))) {
        candidates.emplace_back(pos, stem.substr(0, stem.size() - 1));
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(), [this](const auto& a, const auto& b) {
    return Weight(*Lookup(a.first, a.second)) > Weight(*Lookup(b.first, b.second));
  });
  for (const auto& c : candidates) {
    if (std::optional<Definition> d = DefineAs(c.first, c.second)) return d;
  }
  return std::nullopt;
}

std::optional<Definition> WordNet::Define(const std::string& word) const { return DefineInflected(word); }

std::string ShortGloss(const std::string& gloss, size_t maxLength) {
  std::string s = gloss;
  // Examples follow the first "; \"" and further senses the first "; ".
  const size_t semi = s.find(';');
  if (semi != std::string::npos) s.resize(semi);
  // A leading usage label such as "(informal) " or "(usually plural) ".
  while (!s.empty() && s[0] == '(') {
    const size_t close = s.find(')');
    if (close == std::string::npos) break;
    s.erase(0, close + 1);
    while (!s.empty() && s[0] == ' ') s.erase(0, 1);
  }
  std::string ascii;
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '`') c = '\'';
    if (u >= 32 && u < 127) ascii.push_back(c);
  }
  while (!ascii.empty() && ascii.back() == ' ') ascii.pop_back();
  if (ascii.size() <= maxLength) return ascii;
  const size_t room = maxLength >= 3 ? maxLength - 3 : 0;
  size_t cut = ascii.rfind(' ', room);
  if (cut == std::string::npos || cut == 0) cut = room;
  std::string shortened = ascii.substr(0, cut);
  while (!shortened.empty() && (shortened.back() == ' ' || shortened.back() == ',')) shortened.pop_back();
  return shortened + "...";
}

}  // namespace wordnet
