// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordNet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <numeric>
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

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& s, const std::string& start) {
  return s.compare(0, start.size(), start) == 0;
}

// Usage domains whose members are words nobody should be shown as a meaning.
const char* const kOffensiveDomainLemmas[] = {"ethnic_slur", "disparagement", "vulgarism",
                                              "profanity",   "swearword",     "obscenity"};
// Labels WordNet writes into the definitions (never the examples) of such
// senses. Single words would catch senses about offence ("abhorrent:
// offensive to the mind"), so these are phrases. Plain "slang for" is not
// one: "hoosegow: slang for a jail" is harmless; the sexual slang it also
// labels is caught as sexual.
const char* const kOffensiveGlossMarks[] = {"offensive term",
                                            "offensive name",
                                            "(offensive",
                                            "now considered offensive",
                                            "disparaging term",
                                            "(disparaging",
                                            "derogatory term",
                                            "derogatory name",
                                            "(derogatory",
                                            "obscene term",
                                            "(obscene",
                                            "vulgar slang",
                                            "(vulgar",
                                            "ethnic slur",
                                            "racial slur",
                                            "slang term for",
                                            "uncomplimentary term",
                                            "pejorative term",
                                            "(pejorative",
                                            "contemptuous term",
                                            "term of abuse",
                                            "(abusive",
                                            "regarded as offensive"};
// Words of a definition that make a sense sexual: such a sense is shown only
// when the word has no everyday one.
const char* const kSexualMarks[] = {
    "sexual",    "sex act",    "have sex", "having sex", "sex organ",  "copulat",  "intercourse",
    "coitus",    "genital",    "penis",    "vagina",     "vulva",      "clitoris", "testicle",
    "scrotum",   "prostitut",  "whore",    "orgasm",     "masturbat",  "fellatio", "cunnilingus",
    "erotic",    "promiscu",   "lewd",     "lecher",     "pornograph", "fornicat", "ejaculat",
    "make love", "lovemaking", "sodomy",   "harlot",     "strumpet",   "pimp",     "brothel",
    "bordello",  "foreplay",   "petting",  "fondl",      "breasts",    "nipple",   "libido",
    "seduc",     "adulter",    "sex with", "sex or",     "sex and",    "sexy",     "kinky"};

struct Rule {
  const char* suffix;
  const char* ending;
};
// The detachment rules WordNet's own morphology uses, plus comparatives of
// adjectives in -y ("smudgier"), verbs in -ied and -ying ("pitied",
// "vying") that the exception lists miss.
const std::vector<Rule> kRules[kPosCount] = {
    {{"s", ""},
     {"ses", "s"},
     {"xes", "x"},
     {"zes", "z"},
     {"ches", "ch"},
     {"shes", "sh"},
     {"men", "man"},
     {"ies", "y"}},
    {{"s", ""},
     {"ies", "y"},
     {"es", "e"},
     {"es", ""},
     {"ed", "e"},
     {"ed", ""},
     {"ing", "e"},
     {"ing", ""},
     {"ied", "y"},
     {"ying", "ie"},
     {"ying", "y"}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}, {"ier", "y"}, {"iest", "y"}},
    {}};

// The gloss without its examples (the parts in double quotes), lower case,
// underscores as spaces.
std::string DefinitionText(const std::string& gloss) {
  std::string out;
  std::istringstream parts(gloss);
  for (std::string part; std::getline(parts, part, ';');) {
    const size_t first = part.find_first_not_of(' ');
    if (first == std::string::npos || part[first] == '"') continue;
    out += part + ";";
  }
  out = Lower(out);
  std::replace(out.begin(), out.end(), '_', ' ');
  return out;
}

// The first definition as the summary shows it, lower case.
std::string FirstDefinition(const std::string& gloss) { return Lower(ShortGloss(gloss, 1000)); }

bool HasWholeWord(const std::string& text, std::string word) {
  std::replace(word.begin(), word.end(), '_', ' ');
  if (word.empty()) return false;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
    const size_t end = at + word.size();
    const bool after = end >= text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
    if (before && after) return true;
  }
  return false;
}

// A gloss that tells how a name is used instead of what the word means:
// "`Johnny' was applied as a nickname for Confederate soldiers...".
bool IsUsageNote(const std::string& first) {
  if (first.empty() || first[0] == '\'' || first[0] == '"') return true;
  for (const char* mark :
       {"used as a nickname", "was applied as", "is applied to", "a term used", "used in the phrase"}) {
    if (first.find(mark) != std::string::npos) return true;
  }
  return false;
}

// "construct, build, or erect" without "erect": the list of words less the
// word itself, when the gloss is such a list.
std::string WithoutWord(const std::string& gloss, const std::string& word) {
  std::string first = ShortGloss(gloss, 1000);
  std::vector<std::string> items;
  std::string item;
  std::istringstream s(first);
  while (std::getline(s, item, ',')) {
    const size_t a = item.find_first_not_of(' ');
    item = a == std::string::npos ? "" : item.substr(a);
    if (StartsWith(item, "or ")) item.erase(0, 3);
    if (!item.empty()) items.push_back(item);
  }
  if (items.size() < 2) return gloss;
  std::string out;
  for (const std::string& i : items) {
    if (Lower(i) == word) continue;
    if (HasWholeWord(Lower(i), word)) return gloss;  // a phrase, not a list
    out += (out.empty() ? "" : ", ") + i;
  }
  return out.empty() ? gloss : out;
}

}  // namespace

const char* PathName(Path path) {
  switch (path) {
    case Path::kItself: return "the word itself";
    case Path::kInflection: return "an inflection";
    case Path::kJoined: return "a joined entry";
    case Path::kNounAsVerb: return "a noun as a verb";
    case Path::kSpelling: return "a British spelling";
    case Path::kParts: return "parts";
    case Path::kOwn: return "own senses";
    case Path::kCount: break;
  }
  return "?";
}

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
      const int tagged = std::atoi(f[first - 1].c_str());
      for (size_t i = 0; i < senses; ++i) {
        e.offsets.push_back(std::strtol(f[first + i].c_str(), nullptr, 10));
        e.counts.push_back(static_cast<int>(i) < tagged ? 1 : 0);  // until cntlist.rev says more
      }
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
  // cntlist.rev: "lemma%ss_type:... sense_number tag_count", ss_type 1 noun,
  // 2 verb, 3 and 5 adjective, 4 adverb.
  std::string counts;
  if (ReadFile(folder + "/cntlist.rev", counts)) {
    for (auto& entries : index_) {
      for (auto& e : entries) std::fill(e.second.counts.begin(), e.second.counts.end(), 0);
    }
    std::istringstream lines(counts);
    for (std::string line; std::getline(lines, line);) {
      const std::vector<std::string> f = Fields(line);
      const size_t percent = f.empty() ? std::string::npos : f[0].find('%');
      if (f.size() < 3 || percent == std::string::npos || percent + 1 >= f[0].size()) continue;
      const int type = f[0][percent + 1] - '0';
      const Pos pos = type == 1 ? kNoun : type == 2 ? kVerb : type == 4 ? kAdv : kAdj;
      if (type < 1 || type > 5) continue;
      const auto it = index_[pos].find(f[0].substr(0, percent));
      const long sense = std::strtol(f[1].c_str(), nullptr, 10);
      if (it == index_[pos].end() || sense < 1 || static_cast<size_t>(sense) > it->second.counts.size())
        continue;
      it->second.counts[static_cast<size_t>(sense - 1)] = std::atoi(f[2].c_str());
    }
  }
  for (int p = 0; p < kPosCount; ++p) {
    for (auto& e : index_[p]) {
      e.second.total = std::accumulate(e.second.counts.begin(), e.second.counts.end(), 0);
      // Spaced and hyphenated entries by their letters alone; the most used
      // one keeps a joined form two entries share.
      const std::string& lemma = e.first;
      if (lemma.find_first_of("_-") == std::string::npos) continue;
      std::string joined;
      for (char c : lemma) {
        if (c != '_' && c != '-') joined.push_back(c);
      }
      if (index_[p].count(joined)) continue;
      const auto it = joined_[p].find(joined);
      if (it == joined_[p].end() || index_[p][it->second].total < e.second.total) joined_[p][joined] = lemma;
    }
  }
  // The offensive usage domains are found by name, not by offset, so another
  // WordNet release keeps working.
  for (const char* lemma : kOffensiveDomainLemmas) {
    if (const IndexEntry* e = Lookup(kNoun, lemma))
      offensiveDomains_.insert(e->offsets.begin(), e->offsets.end());
  }
  if (const IndexEntry* e = Lookup(kNoun, "ethnic_slur"))
    slurDomains_.insert(e->offsets.begin(), e->offsets.end());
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

bool WordNet::IsPerson(const std::string& noun) const {
  const IndexEntry* e = Lookup(kNoun, noun);
  if (!e || e->offsets.empty()) return false;
  const std::vector<std::string> f = Fields(SynsetLine(kNoun, e->offsets[0]).substr(0, 40));
  return f.size() > 1 && f[1] == "18";  // noun.person
}

int WordNet::Uses(Pos pos, const std::string& lemma) const {
  const IndexEntry* e = Lookup(pos, lemma);
  return e ? e->total : 0;
}

std::string WordNet::SynsetLine(Pos pos, long offset) const {
  const std::string& data = data_[pos];
  if (offset < 0 || static_cast<size_t>(offset) >= data.size()) return "";
  const size_t end = data.find('\n', static_cast<size_t>(offset));
  return data.substr(static_cast<size_t>(offset),
                     end == std::string::npos ? std::string::npos : end - offset);
}

bool WordNet::IsOffensive(Pos pos, long offset) const {
  const std::string line = SynsetLine(pos, offset);
  const size_t bar = line.find(" | ");
  const std::string definition = DefinitionText(bar == std::string::npos ? "" : line.substr(bar + 3));
  for (const char* mark : kOffensiveGlossMarks) {
    if (definition.find(mark) != std::string::npos) return true;
  }
  // Usage-domain pointers (";u") before the gloss name the domain synset.
  const std::vector<std::string> f = Fields(line.substr(0, bar));
  for (size_t i = 0; i + 2 < f.size(); ++i) {
    if (f[i] == ";u" && f[i + 2] == "n" &&
        offensiveDomains_.count(std::strtol(f[i + 1].c_str(), nullptr, 10))) {
      return true;
    }
  }
  return false;
}

std::optional<WordNet::Choice> WordNet::Choose(const Reading& r, const std::string& word, int& uses,
                                               bool& common) const {
  uses = 0;
  common = false;
  const IndexEntry* e = Lookup(r.pos, r.lemma);
  if (!e) return std::nullopt;
  struct Sense {
    size_t i;
    bool proper, domain;
  };
  std::vector<Sense> senses;
  for (size_t i = 0; i < e->offsets.size(); ++i) {
    const std::string line = SynsetLine(r.pos, e->offsets[i]);
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos || IsOffensive(r.pos, e->offsets[i])) continue;
    // A name or a named instance: the lemma is capitalised in this synset, or
    // the synset is an instance of another.
    const std::vector<std::string> f = Fields(line.substr(0, bar));
    bool proper = false;
    const size_t words = f.size() > 3 ? std::strtoul(f[3].c_str(), nullptr, 16) : 0;
    for (size_t w = 0; w < words && 4 + 2 * w < f.size(); ++w) {
      std::string lemma = f[4 + 2 * w];
      const size_t paren = lemma.find('(');
      if (paren != std::string::npos) lemma.resize(paren);  // "(p)", "(a)" markers of adjectives
      if (Lower(lemma) == r.lemma && lemma != r.lemma) proper = true;
    }
    if (std::find(f.begin(), f.end(), "@i") != f.end()) proper = true;
    if (proper && r.noProper) continue;
    // A domain pointer, or a gloss that opens with one ("law: grant ...").
    const std::string gloss = line.substr(bar + 3);
    const size_t label = gloss.find_first_not_of("abcdefghijklmnopqrstuvwxyz ");
    const bool domain =
        std::find_if(f.begin(), f.end(),
                     [](const std::string& x) { return x == ";c" || x == ";r" || x == ";u"; }) != f.end() ||
        (label != std::string::npos && label > 0 && gloss[label] == ':');
    senses.push_back({i, proper, domain});
    uses += e->counts[i];
    common = common || !proper;
  }
  // Most used first. A name or named instance needs clearly more uses than a
  // common sense ("creator" is a maker before it is God), and a specialist
  // sense, one with a topic, region or usage domain ("fan: strike out a
  // batter", "immunise: law: ..."), needs more uses than a general one.
  auto weight = [e](const Sense& s) { return e->counts[s.i] - (s.proper ? 3 : 0) - (s.domain ? 3 : 0); };
  std::stable_sort(senses.begin(), senses.end(), [&weight](const Sense& a, const Sense& b) {
    if (weight(a) != weight(b)) return weight(a) > weight(b);
    return !a.proper && b.proper;
  });
  std::optional<Choice> best;
  for (const Sense& s : senses) {
    const std::string line = SynsetLine(r.pos, e->offsets[s.i]);
    const std::string gloss = line.substr(line.find(" | ") + 3);
    const std::string first = FirstDefinition(gloss);
    const std::string definition = DefinitionText(gloss);
    int rank = 0;
    if (std::any_of(std::begin(kSexualMarks), std::end(kSexualMarks),
                    [&definition](const char* m) { return definition.find(m) != std::string::npos; })) {
      rank = 3;
    } else if (IsUsageNote(first)) {
      rank = 2;
    }
    std::string shown = gloss;
    if (rank == 0 && (HasWholeWord(first, word) || HasWholeWord(first, r.lemma))) {
      // "construct, build, or erect" loses the word from its list; a sense
      // naming the word in a phrase ("dreamy in mood") waits for a next one.
      shown = WithoutWord(WithoutWord(gloss, word), r.lemma);
      const std::string rest = Lower(ShortGloss(shown, 1000));
      if (HasWholeWord(rest, word) || HasWholeWord(rest, r.lemma)) rank = 1;
    }
    if (!best || rank < best->rank) best = Choice{shown, rank};
    if (rank == 0) break;
  }
  return best;
}

std::vector<WordNet::Reading> WordNet::Readings(const std::string& word, Mode mode) const {
  std::vector<Reading> out;
  const bool joined = mode == Mode::kJoined;
  auto add = [&](Pos pos, const std::string& form, Path path) {
    if (form.size() < 2) return;
    if (mode == Mode::kNounAsVerb) {
      // Only the verb's forms, read as the noun: not the word itself and not
      // a plural (the noun's own rules cover those).
      if (pos != kVerb || path != Path::kInflection || Lookup(kVerb, form)) return;
      for (const Reading& r : out) {
        if (r.base == form) return;
      }
      for (const char* particle : {"_out", "_up", "_away", "_off", "_down", "_on"}) {
        if (Lookup(kVerb, form + particle)) {
          out.push_back({kVerb, form + particle, Path::kNounAsVerb, false, form});
          return;
        }
      }
      if (Lookup(kNoun, form)) out.push_back({kNoun, form, Path::kNounAsVerb, true, form});
      return;
    }
    std::string lemma = form;
    if (joined) {
      const auto it = joined_[pos].find(form);
      if (it == joined_[pos].end()) return;
      lemma = it->second;
    } else if (!Lookup(pos, form)) {
      return;
    }
    for (const Reading& r : out) {
      if (r.pos == pos && r.lemma == lemma) return;
    }
    out.push_back(
        {pos, lemma, joined ? Path::kJoined : path, path == Path::kInflection && pos == kNoun, lemma});
  };
  for (int p = 0; p < kPosCount; ++p) add(static_cast<Pos>(p), word, Path::kItself);
  for (int p = 0; p < kPosCount; ++p) {
    const Pos pos = static_cast<Pos>(p);
    const auto exc = exceptions_[p].find(word);
    if (exc != exceptions_[p].end()) {
      for (const std::string& base : exc->second) add(pos, base, Path::kInflection);
    }
  }
  for (int p = 0; p < kPosCount; ++p) {
    const Pos pos = static_cast<Pos>(p);
    for (const Rule& r : kRules[p]) {
      if (!EndsWith(word, r.suffix)) continue;
      const std::string stem = word.substr(0, word.size() - std::string(r.suffix).size());
      // "lowlander" is no comparative of the adjective "lowland": an
      // adjective used less than the noun of its name takes no "-er".
      if (pos == kAdj && *r.ending != 'y' && stem.size() >= 6 &&
          Uses(kNoun, stem + r.ending) > Uses(kAdj, stem + r.ending)) {
        continue;
      }
      add(pos, stem + r.ending, Path::kInflection);
      // A doubled final consonant: "hopped" -> "hop", "bigger" -> "big",
      // "travelled" -> "travel".
      const bool doubled = stem.size() >= 3 && stem.back() == stem[stem.size() - 2] && !*r.ending &&
                           (pos == kVerb || pos == kAdj) && std::string(r.suffix) != "s" &&
                           std::string("aeiouy").find(stem.back()) == std::string::npos;
      if (doubled) add(pos, stem.substr(0, stem.size() - 1), Path::kInflection);
    }
  }
  return out;
}

std::optional<Definition> WordNet::Best(const std::vector<Reading>& readings, const std::string& word) const {
  struct Ranked {
    const Reading* r;
    Choice choice;
    int uses;
    bool common;
    size_t senses;
  };
  std::vector<Ranked> ranked;
  for (const Reading& r : readings) {
    int uses = 0;
    bool common = false;
    if (std::optional<Choice> c = Choose(r, word, uses, common)) {
      ranked.push_back({&r, *c, uses, common, Lookup(r.pos, r.lemma)->offsets.size()});
    }
  }
  // The most used reading; at equal use one with common senses, the word
  // itself before its forms, then the one with more senses.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.uses != b.uses) return a.uses > b.uses;
    if (a.common != b.common) return a.common;
    const bool aItself = a.r->path == Path::kItself, bItself = b.r->path == Path::kItself;
    if (aItself != bItself) return aItself;
    return a.senses > b.senses;
  });
  const Ranked* best = nullptr;
  for (const Ranked& r : ranked) {
    if (!best || r.choice.rank < best->choice.rank) best = &r;
  }
  if (!best) return std::nullopt;
  return Definition{best->r->base, best->choice.gloss, best->r->path};
}

std::optional<Definition> WordNet::Define(const std::string& word) const {
  return Best(Readings(word, Mode::kExact), word);
}

std::optional<Definition> WordNet::DefineJoined(const std::string& word) const {
  return Best(Readings(word, Mode::kJoined), word);
}

std::optional<Definition> WordNet::DefineNounAsVerb(const std::string& word) const {
  if (!(EndsWith(word, "ed") || EndsWith(word, "ing"))) return std::nullopt;
  return Best(Readings(word, Mode::kNounAsVerb), word);
}

std::optional<Definition> WordNet::DefineAs(Pos pos, const std::string& lemma) const {
  if (!Lookup(pos, lemma)) return std::nullopt;
  return Best({Reading{pos, lemma, Path::kItself, true, lemma}}, lemma);  // no names: "finny" is no Finn
}

bool WordNet::IsSlur(Pos pos, long offset) const {
  const std::string line = SynsetLine(pos, offset);
  const size_t bar = line.find(" | ");
  const std::string definition = DefinitionText(bar == std::string::npos ? "" : line.substr(bar + 3));
  for (const char* mark : {"offensive term", "offensive name", "now considered offensive", "ethnic slur",
                           "racial slur", "regarded as offensive"}) {
    if (definition.find(mark) != std::string::npos) return true;
  }
  const std::vector<std::string> f = Fields(line.substr(0, bar));
  for (size_t i = 0; i + 2 < f.size(); ++i) {
    if (f[i] == ";u" && f[i + 2] == "n" && slurDomains_.count(std::strtol(f[i + 1].c_str(), nullptr, 10)))
      return true;
  }
  return false;
}

bool WordNet::OnlyOffensive(const std::string& word, bool slurs) const {
  const std::vector<Reading> readings = Readings(word, Mode::kExact);
  if (readings.empty()) return false;
  for (const Reading& r : readings) {
    for (long offset : Lookup(r.pos, r.lemma)->offsets) {
      if (!(slurs ? IsSlur(r.pos, offset) : IsOffensive(r.pos, offset))) return false;
    }
  }
  return true;
}

std::string ShortGloss(const std::string& gloss, size_t maxLength) {
  std::string s = gloss;
  std::replace(s.begin(), s.end(), '_', ' ');
  // Examples follow the first "; \"" and further senses the first "; ".
  const size_t semi = s.find(';');
  if (semi != std::string::npos) s.resize(semi);
  while (!s.empty() && s[0] == ' ') s.erase(0, 1);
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
    if (u >= 32 && u < 127 && !(c == ' ' && !ascii.empty() && ascii.back() == ' ')) ascii.push_back(c);
  }
  while (!ascii.empty() && (ascii.back() == ' ' || ascii.back() == ',')) ascii.pop_back();
  if (ascii.size() <= maxLength) return ascii;
  const size_t room = maxLength >= 3 ? maxLength - 3 : 0;
  size_t cut = ascii.rfind(' ', room);
  if (cut == std::string::npos || cut == 0) cut = room;
  std::string shortened = ascii.substr(0, cut);
  while (!shortened.empty() && (shortened.back() == ' ' || shortened.back() == ',')) shortened.pop_back();
  return shortened + "...";
}

}  // namespace wordnet
