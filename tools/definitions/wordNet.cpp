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
// when the word has no everyday one. Each matches a whole word or phrase, or
// its plural; one ending in '*' is a stem and matches any word it begins
// ("copulate", "copulation"). Whole words keep "homosexual", "congenital",
// "pimple", "fondly" and "adulterate" out.
const char* const kSexualMarks[] = {
    "sexual*",   "sex act*",   "have sex",   "having sex", "sex organ*",  "copulat*",   "intercourse",
    "coitus",    "genital*",   "penis*",     "vagina*",    "vulva*",      "clitoris",   "testicle*",
    "scrotum",   "prostitut*", "whore*",     "orgasm*",    "masturbat*",  "fellatio",   "cunnilingus",
    "erotic*",   "promiscu*",  "lewd*",      "lecher*",    "pornograph*", "fornicat*",  "ejaculat*",
    "make love", "lovemaking", "sodomy",     "harlot",     "strumpet",    "pimp",       "brothel",
    "bordello",  "foreplay",   "petting",    "fondle*",    "fondling",    "breasts",    "nipple",
    "libido",    "seduc*",     "adulterer*", "adulteress", "adultery",    "adulterous", "sex with",
    "sex or",    "sex and",    "sexy",       "kinky",      "venereal*"};

struct Rule {
  const char* suffix;
  const char* ending;
};
// The detachment rules WordNet's own morphology uses, plus Latin plurals its
// exception list misses ("vitae", "curiae", "symbioses"), comparatives of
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
     {"ies", "y"},
     {"ses", "sis"},
     {"ae", "a"}},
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

// Whether the lower-case text holds the mark as a whole word or phrase (or
// its plural), or, for a mark ending in '*', as the start of a word.
bool HasMark(const std::string& text, const char* mark) {
  std::string m = mark;
  const bool stem = !m.empty() && m.back() == '*';
  if (stem) m.pop_back();
  if (m.empty()) return false;
  const auto letter = [&text](size_t i) {
    return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
  };
  for (size_t at = text.find(m); at != std::string::npos; at = text.find(m, at + 1)) {
    if (at > 0 && letter(at - 1)) continue;
    size_t end = at + m.size();
    if (!stem && text.compare(end, 1, "s") == 0) ++end;
    if (stem || !letter(end)) return true;
  }
  return false;
}

// Whether the American spelling is the British one with one of its letter
// groups changed: "realise" and "realize", "colour" and "color".
bool IsAmericanSpelling(const std::string& american, const std::string& british) {
  const std::pair<const char*, const char*> spellings[] = {
      {"our", "or"},    {"ise", "ize"}, {"isa", "iza"}, {"yse", "yze"}, {"ysi", "yzi"}, {"tre", "ter"},
      {"ence", "ense"}, {"ll", "l"},    {"ogue", "og"}, {"ae", "e"},    {"oe", "e"},    {"mme", "m"}};
  for (const auto& [from, to] : spellings) {
    const std::string f = from;
    for (size_t at = british.find(f); at != std::string::npos; at = british.find(f, at + 1)) {
      if (british.substr(0, at) + to + british.substr(at + f.size()) == american) return true;
    }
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
  // "usually used in combination: 'liverwort'", not "a maker (usually used in combination)".
  return StartsWith(first, "used in combination") || StartsWith(first, "usually used in combination");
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

// The definitions of a gloss, its examples left out: "throw a glance at;
// take a brief look at; \"She only glanced...\"" has two.
std::vector<std::string> DefinitionParts(const std::string& gloss) {
  std::vector<std::string> out;
  std::string part;
  bool quoted = false;  // an example may hold a ';' of its own
  for (size_t i = 0; i <= gloss.size(); ++i) {
    const char c = i < gloss.size() ? gloss[i] : ';';
    if (c == '"') quoted = !quoted;
    if (c != ';' || quoted) {
      part.push_back(c);
      continue;
    }
    const size_t first = part.find_first_not_of(' ');
    const size_t last = part.find_last_not_of(' ');
    if (first != std::string::npos && part[first] != '"' && part[first] != '`')
      out.push_back(part.substr(first, last - first + 1));
    part.clear();
  }
  return out;
}

// A gloss that opens with the name of its field: "law: grant immunity from
// prosecution", "(chemistry) a process in which ...". Not a register or a
// qualifier ("(informal)", "(of hair)"), not a colon later in a definition
// ("... bearing kernels on large ears: widely cultivated ...").
bool HasFieldLabel(const std::string& gloss) {
  std::string label;
  if (!gloss.empty() && gloss[0] == '(') {
    const size_t close = gloss.find(')');
    if (close == std::string::npos) return false;
    label = gloss.substr(1, close - 1);
  } else {
    const size_t colon = gloss.find_first_not_of("abcdefghijklmnopqrstuvwxyz ");
    if (colon == std::string::npos || gloss[colon] != ':') return false;
    label = gloss.substr(0, colon);
  }
  const std::vector<std::string> words = Fields(label);
  if (words.empty() || words.size() > 2 ||
      label.find_first_not_of("abcdefghijklmnopqrstuvwxyz ") != std::string::npos)
    return false;
  const char* const registers[] = {
      "of",        "usually",  "often",    "sometimes", "formerly",   "plural",      "informal",  "slang",
      "trademark", "archaic",  "obsolete", "used",      "especially", "chiefly",     "mainly",    "rare",
      "dated",     "literary", "formal",   "humorous",  "colloquial", "nonstandard", "euphemism", "baby"};
  // A creature of myth is the everyday sense of its word ("centaur").
  if (words.back() == "mythology" || words.back() == "legend") return false;
  return std::find(std::begin(registers), std::end(registers), words[0]) == std::end(registers);
}

// The text without "with a <noun>" and the like, the noun being the word.
// With bare, also a noun of matter without an article ("cover with gravel"),
// but not a likeness ("as if with glue").
std::string WithoutInstrument(std::string text, const std::string& noun, bool bare = false) {
  for (const char* with : {"with a ", "with an ", "with the ", "with "}) {
    if (!bare && std::string(with) == "with ") continue;
    const std::string phrase = with + noun;
    for (size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at)) {
      const size_t end = at + phrase.size();
      const bool likeness = std::string(with) == "with " && at >= 6 && text.compare(at - 6, 6, "as if ") == 0;
      if ((end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ||
          (at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]))) || likeness) {
        ++at;
        continue;
      }
      text.erase(at, phrase.size());
    }
  }
  return text;
}

// One syllable with a short vowel, ending in a consonant that doubles:
// "tap", "cut", "plan"; not "bus", "snow", "chic" or "hyphen".
bool IsShortSyllable(const std::string& word) {
  const auto vowel = [](char c) { return std::string("aeiou").find(c) != std::string::npos; };
  if (word.size() < 3 || vowel(word.back()) || std::string("cswxy").find(word.back()) != std::string::npos)
    return false;
  if (!vowel(word[word.size() - 2]) || vowel(word[word.size() - 3])) return false;
  // No other vowel (a "y" after the first letter counts as one) before it.
  for (size_t i = 0; i + 2 < word.size(); ++i) {
    if (vowel(word[i]) || (i > 0 && word[i] == 'y')) return false;
  }
  return true;
}

// Whether the lower-case text names the word: the word itself or a
// likeness made of it ("beaklike mouth of animals other than birds").
bool NamesWord(const std::string& text, const std::string& word) {
  return HasWholeWord(text, word) || HasWholeWord(text, word + "like") || HasWholeWord(text, word + "-like");
}

// Whether the definition is a list of alternatives ("a or b", "a, b or c")
// one of which does not name the word and holds a word of meaning.
bool AnotherAlternativeDefines(const std::string& definition, const std::string& word,
                               const std::string& lemma) {
  const auto names = [&](const std::string& text) { return NamesWord(text, word) || NamesWord(text, lemma); };
  std::vector<std::string> alternatives;
  std::string text = definition;
  for (size_t at = text.find(", "); at != std::string::npos; at = text.find(", "))
    text.replace(at, 2, " or ");
  for (size_t from = 0;;) {
    const size_t at = text.find(" or ", from);
    alternatives.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 4;
  }
  if (alternatives.size() < 2) return false;
  const char* const empty[] = {"that",   "with",  "from", "into",      "which", "relating", "pertaining",
                               "having", "being", "some", "something", "cause", "become",   "make"};
  for (const std::string& a : alternatives) {
    if (names(a)) continue;
    for (const std::string& w : Fields(a)) {
      if (w.size() >= 4 && std::find(std::begin(empty), std::end(empty), w) == std::end(empty)) return true;
    }
  }
  return false;
}

// The definition without the kinds it lists after a colon: "feline mammal
// usually having thick soft fur and no ability to roar: domestic cats" does
// not define "cats" by naming them. A colon after one or two words opens
// the definition of a field's label ("law: grant immunity").
std::string WithoutExamples(const std::string& definition) {
  const size_t colon = definition.find(": ");
  if (colon == std::string::npos || Fields(definition.substr(0, colon)).size() < 3) return definition;
  return definition.substr(0, colon);
}

// "informal terms for a mother" -> "a mother", with "informal" in label:
// such a gloss is a note on the word, the meaning being what follows "for".
// Only the labels of register, region and age; "general term for any
// insect" defines.
std::string TermFor(const std::string& definition, std::string& label) {
  const char* const labels[] = {"informal",  "slang",    "colloquial", "british",  "american", "regional",
                                "idiomatic", "humorous", "poetic",     "literary", "old",      "archaic",
                                "obsolete",  "former",   "early",      "or",       "and"};
  std::istringstream s(definition);
  std::vector<std::string> words;
  for (std::string w; s >> w;) {
    if (w == "term" || w == "terms") {
      std::string rest;
      if (!(s >> rest) || rest != "for" || words.empty()) return "";
      std::getline(s, rest);
      label.clear();
      for (const std::string& l : words) label += (label.empty() ? "" : " ") + l;
      const size_t first = rest.find_first_not_of(' ');
      return first == std::string::npos ? "" : rest.substr(first);
    }
    const std::string lower = Lower(w);
    if (words.empty() && (lower == "a" || lower == "an")) continue;
    if (std::find(std::begin(labels), std::end(labels), lower) == std::end(labels)) return "";
    words.push_back(w);
  }
  return "";
}

// Whether a capitalised noun synset is a kind of animal or person that has
// members ("Peke", "Dalmatian"), not one named thing.
bool IsKind(const std::vector<std::string>& synset, const std::string& definition) {
  return synset.size() > 1 && (synset[1] == "05" || synset[1] == "18") &&
         std::find(synset.begin(), synset.end(), "@") != synset.end() && !HasWholeWord(definition, "genus") &&
         !IsUsageNote(definition);
}

// A noun's definition that leaves out its head word and only goes on from
// the synset it is a kind of: "native to eastern Asia" (a water lily),
// "cultivated in temperate regions" (a fruit tree), "usually coiled".
bool IsHeadless(const std::string& definition) {
  const std::vector<std::string> w = Fields(Lower(definition));
  size_t i = 0;
  const char* const adverbs[] = {"widely", "usually",    "commonly", "often",       "chiefly",   "mostly",
                                 "mainly", "originally", "formerly", "extensively", "especially"};
  if (!w.empty() && std::find(std::begin(adverbs), std::end(adverbs), w[0]) != std::end(adverbs)) i = 1;
  if (i >= w.size()) return false;
  const std::string& head = w[i];
  const bool participle = head == "native" || head == "grown" || head == "known" ||
                          (head.size() > 4 && EndsWith(head, "ed"));
  if (!participle) return false;
  if (i + 1 == w.size()) return true;
  const char* const prepositions[] = {"to", "in",   "for", "as",   "since", "throughout", "by",
                                      "on", "from", "at",  "with", "under", "along",      "into"};
  return std::find(std::begin(prepositions), std::end(prepositions), w[i + 1]) != std::end(prepositions);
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
  ShareVariantCounts();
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
  for (const char* lemma : {"united_kingdom", "united_states", "england", "scotland", "wales", "ireland",
                            "canada", "australia", "new_zealand"}) {
    if (const IndexEntry* e = Lookup(kNoun, lemma))
      englishRegions_.insert(e->offsets.begin(), e->offsets.end());
  }
  if (const IndexEntry* e = Lookup(kNoun, "cooking"))
    everydayTopics_.insert(e->offsets.begin(), e->offsets.end());
  if (offensiveDomains_.empty()) {
    error = "WordNet in " + folder + " has none of the usage domains that mark offensive senses";
    return false;
  }
  return true;
}

void WordNet::ShareVariantCounts() {
  for (int p = 0; p < kPosCount; ++p) {
    const Pos pos = static_cast<Pos>(p);
    for (auto& [lemma, e] : index_[p]) {
      if (std::accumulate(e.counts.begin(), e.counts.end(), 0) > 0) continue;
      bool shared = false;
      for (size_t i = 0; i < e.offsets.size(); ++i) {
        const std::string line = SynsetLine(pos, e.offsets[i]);
        const std::vector<std::string> f = Fields(line.substr(0, line.find(" | ")));
        const size_t words = f.size() > 3 ? std::strtoul(f[3].c_str(), nullptr, 16) : 0;
        for (size_t w = 0; w < words && 4 + 2 * w < f.size(); ++w) {
          const std::string other = Lower(f[4 + 2 * w].substr(0, f[4 + 2 * w].find('(')));
          const IndexEntry* v = IsAmericanSpelling(other, lemma) ? Lookup(pos, other) : nullptr;
          if (!v) continue;
          const auto at = std::find(v->offsets.begin(), v->offsets.end(), e.offsets[i]);
          if (at != v->offsets.end()) e.counts[i] = v->counts[static_cast<size_t>(at - v->offsets.begin())];
          shared = shared || e.counts[i] > 0;
        }
      }
      if (!shared) continue;
      // The senses in the order of their uses, as WordNet orders counted ones.
      std::vector<size_t> order(e.offsets.size());
      std::iota(order.begin(), order.end(), 0);
      std::stable_sort(order.begin(), order.end(),
                       [&e](size_t a, size_t b) { return e.counts[a] > e.counts[b]; });
      IndexEntry sorted;
      for (size_t i : order) {
        sorted.offsets.push_back(e.offsets[i]);
        sorted.counts.push_back(e.counts[i]);
      }
      e.offsets = sorted.offsets;
      e.counts = sorted.counts;
    }
  }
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

bool WordNet::IsUnit(const std::string& noun) const {
  const IndexEntry* e = Lookup(kNoun, noun);
  if (!e) return false;
  return std::any_of(e->offsets.begin(), e->offsets.end(), [this](long offset) {
    const std::vector<std::string> f = Fields(SynsetLine(kNoun, offset).substr(0, 40));
    return f.size() > 1 && f[1] == "23";  // noun.quantity
  });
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

std::vector<WordNet::Sense> WordNet::RankedSenses(const Reading& r, int& uses, bool& common) const {
  uses = 0;
  common = false;
  std::vector<Sense> senses, kinds;
  const IndexEntry* e = Lookup(r.pos, r.lemma);
  if (!e) return senses;
  for (size_t i = 0; i < e->offsets.size(); ++i) {
    const std::string line = SynsetLine(r.pos, e->offsets[i]);
    const size_t bar = line.find(" | ");
    if (bar == std::string::npos || IsOffensive(r.pos, e->offsets[i])) continue;
    // A name or a named instance: the lemma is capitalised in this synset, or
    // the synset is an instance of another.
    const std::vector<std::string> f = Fields(line.substr(0, bar));
    Sense sense{e->offsets[i], e->counts[i], false, false, false, false,
                false,         false,        false, false, false, false};
    const size_t words = f.size() > 3 ? std::strtoul(f[3].c_str(), nullptr, 16) : 0;
    for (size_t w = 0; w < words && 4 + 2 * w < f.size(); ++w) {
      std::string lemma = f[4 + 2 * w];
      const size_t paren = lemma.find('(');
      if (paren != std::string::npos) lemma.resize(paren);  // "(p)", "(a)" markers of adjectives
      if (Lower(lemma) != r.lemma || lemma == r.lemma) continue;
      sense.proper = true;
      sense.abbreviation = sense.abbreviation ||
                           std::none_of(lemma.begin(), lemma.end(), [](char c) { return std::islower(c); });
    }
    // A place or a landform none of whose words is capitalised is WordNet's
    // slip, no name: "sierra: a range of mountains", "isle: a small island"
    // ("lynx: a text browser" is a name written small).
    bool named = f.size() < 2 || (f[1] != "15" && f[1] != "17");  // noun.location, noun.object
    for (size_t w = 0; w < words && 4 + 2 * w < f.size(); ++w) {
      named = named || std::any_of(f[4 + 2 * w].begin(), f[4 + 2 * w].end(),
                                   [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
    }
    const bool instance = named && std::find(f.begin(), f.end(), "@i") != f.end();
    if (instance) sense.proper = true;
    if (sense.proper && r.noProper) {
      // A named kind has a plural ("pekes" are Pekinese dogs), a named one
      // none; the kind is read only where the word has no common sense.
      if (!instance && r.path == Path::kInflection && IsKind(f, FirstDefinition(line.substr(bar + 3))))
        kinds.push_back({e->offsets[i], e->counts[i], true, false, false, false, false, false, false, false,
                         false, false});
      continue;
    }
    // A domain pointer, or a gloss that opens with one ("law: grant ...").
    const std::string gloss = line.substr(bar + 3);
    sense.labelled = HasFieldLabel(gloss);
    // The usage of an English-speaking country is no specialist's: a
    // workhouse is a poorhouse in Britain before it is a county jail. Nor is
    // the kitchen's: "fillet" cuts fish before it decorates with lace.
    for (size_t k = 0; k + 1 < f.size(); ++k) {
      const long to = std::strtol(f[k + 1].c_str(), nullptr, 10);
      const bool everyday = (f[k] == ";r" && englishRegions_.count(to)) ||
                            (f[k] == ";c" && everydayTopics_.count(to));
      sense.domain = sense.domain || ((f[k] == ";c" || f[k] == ";r" || f[k] == ";u") && !everyday);
    }
    sense.domain = sense.domain || sense.labelled;
    const std::string first = FirstDefinition(gloss);
    for (const char* made : {"fur of ", "flesh of ", "meat of ", "pelt of ", "hide of ", "wood of "}) {
      sense.product = sense.product || StartsWith(first, made) ||
                      StartsWith(first, std::string("the ") + made);
    }
    sense.animal = r.pos == kNoun && f.size() > 1 && f[1] == "05";     // noun.animal
    sense.relational = r.pos == kAdj && f.size() > 1 && f[1] == "01";  // adj.pert
    sense.plant = r.pos == kNoun && f.size() > 1 && f[1] == "20";
    sense.food = r.pos == kNoun && f.size() > 1 && f[1] == "13";
    sense.unit = r.pos == kNoun && f.size() > 1 && f[1] == "23" && sense.uses == 0;  // noun.quantity
    senses.push_back(sense);
    // "sob" is not read as the abbreviation SOB, however often that is used.
    if (!sense.abbreviation) uses += sense.uses;
    common = common || !sense.proper;
  }
  if (senses.empty()) {
    senses = kinds;
    for (const Sense& k : kinds) uses += k.uses;
  }
  // Most used first. A name or named instance needs clearly more uses than a
  // common sense ("creator" is a maker before it is God), and a specialist
  // sense, one with a topic, region or usage domain ("fan: strike out a
  // batter"), needs more uses than a general one; one whose gloss names its
  // field ("immunise: law: ...") more still. Between senses used alike, an
  // animal or a tree comes before its fur, flesh or wood ("raccoon",
  // "duckling", "eucalypti"), a
  // thing before a quantity or unit nobody was found using ("lea" is a
  // meadow before a length of yarn, "duo" a pair of singers before two of
  // a kind), a food before the plant it comes from ("cherries", "onion",
  // "mango"), and an adjective that describes before one of relation
  // ("ratty" is shabby before it is "of rats"). Our
  // chosen sense comes before all.
  auto weight = [](const Sense& s) {
    return s.uses - (s.proper ? 3 : 0) - (s.domain ? 3 : 0) - (s.labelled ? 1 : 0);
  };
  std::stable_sort(senses.begin(), senses.end(), [&weight](const Sense& a, const Sense& b) {
    if (weight(a) != weight(b)) return weight(a) > weight(b);
    if (a.proper != b.proper) return !a.proper;
    if (a.unit != b.unit) return !a.unit;
    if (a.food && b.plant) return true;
    if (a.plant && b.food) return false;
    return !a.relational && b.relational;
  });
  // A verb nobody was found using, of a noun that was: what is done with the
  // noun comes first ("gravelled" is covered with gravel before annoyed).
  if (r.pos == kVerb && e->total == 0 && Uses(kNoun, r.lemma) > 0) {
    std::stable_partition(senses.begin(), senses.end(), [&](const Sense& s) {
      const std::string line = SynsetLine(r.pos, s.offset);
      const std::string d = FirstDefinition(line.substr(line.find(" | ") + 3));
      return WithoutInstrument(d, r.lemma, true) != d;
    });
  }
  const auto chosen = chosen_[r.pos].find(r.lemma);
  auto first = senses.end();
  if (chosen != chosen_[r.pos].end()) {
    first = std::find_if(senses.begin(), senses.end(),
                         [&](const Sense& s) { return s.offset == chosen->second; });
  } else if (!senses.empty() && senses[0].product) {
    first = std::find_if(senses.begin() + 1, senses.end(), [&](const Sense& s) {
      return (s.animal || s.plant) && weight(s) == weight(senses[0]);
    });
  }
  if (first != senses.end()) std::rotate(senses.begin(), first, first + 1);
  return senses;
}

int WordNet::SelfFree(const Reading& r, const std::string& word, const std::string& gloss,
                      std::string& shown) const {
  auto names = [&word, &r](const std::string& text) {
    std::string lower = WithoutExamples(Lower(ShortGloss(text, 1000)));
    // A verb done with the thing it is named after is no circle: "rake:
    // gather with a rake".
    // A participle may name the matter it is done with: "gravelled: cover
    // with gravel".
    const bool participle = word != r.lemma && (EndsWith(word, "ed") || EndsWith(word, "ing"));
    if (r.pos == kVerb) lower = WithoutInstrument(lower, r.lemma, participle);
    return NamesWord(lower, word) || NamesWord(lower, r.lemma);
  };
  if (!names(shown)) return 0;
  // "construct, build, or erect" loses the word from its list; "throw a
  // glance at; take a brief look at" gives its next definition; a sense
  // naming the word in a phrase ("dreamy in mood") waits for a next one.
  shown = WithoutWord(WithoutWord(shown, word), r.lemma);
  if (!names(shown)) return 0;
  // Only a verb's later part reads on its own: a noun's or an adjective's
  // goes on from the first ("used especially for ...").
  if (r.pos != kVerb) return 1;
  const std::vector<std::string> parts = DefinitionParts(gloss);
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::vector<std::string> w = Fields(parts[i]);
    if (!w.empty() && Lookup(kVerb, w[0]) && !names(parts[i])) {
      shown = parts[i];
      return 0;
    }
  }
  return 1;
}

std::optional<WordNet::Choice> WordNet::Choose(const Reading& r, const std::string& word, int& uses,
                                               bool& common) const {
  std::optional<Choice> best, describing;
  const auto chosen = chosen_[r.pos].find(r.lemma);
  for (const Sense& s : RankedSenses(r, uses, common)) {
    const std::string line = SynsetLine(r.pos, s.offset);
    const std::string gloss = line.substr(line.find(" | ") + 3);
    const std::string definition = DefinitionText(gloss);
    int rank = 0;
    if (std::any_of(std::begin(kSexualMarks), std::end(kSexualMarks),
                    [&definition](const char* m) { return HasMark(definition, m); })) {
      rank = 3;
    } else if (IsUsageNote(FirstDefinition(gloss)) || s.abbreviation || OnlyQualifier(gloss)) {
      rank = 2;
    }
    // A name does not displace a common sense that only names the word:
    // "gable: the vertical triangular wall between the sloping ends of gable
    // roof" before the film actor.
    if (best && best->rank == 1 && !best->proper && s.proper) continue;
    std::string shown = gloss;
    if (rank == 0) {
      shown = Readable(r.pos, s.offset, gloss);
      rank = SelfFree(r, word, gloss, shown);
      // Our chosen sense was judged as shown: "tea: a beverage made by
      // steeping tea leaves" names the word and still beats the shrub.
      if (chosen != chosen_[r.pos].end() && chosen->second == s.offset) rank = 0;
    }
    // A describing sense that names the word in one alternative only, another
    // saying it plainly ("angular: having angles or an angular shape"), comes
    // before a sense of relation ("measured by an angle").
    if (rank == 1 && r.pos == kAdj && !s.relational && !describing &&
        AnotherAlternativeDefines(Lower(ShortGloss(shown, 1000)), word, r.lemma)) {
      describing = Choice{shown, 0, s.uses, s.proper};
    }
    if (rank == 0 && s.relational && describing) {
      best = describing;
      break;
    }
    if (!best || rank < best->rank) best = Choice{shown, rank, s.uses, s.proper};
    if (rank == 0) break;
  }
  return best;
}

bool WordNet::IsQualifier(const std::string& definition) const {
  std::string rest = Lower(definition);
  bool marked = false;
  for (const char* label : {"used of ", "especially of "}) {
    if (StartsWith(rest, label)) {
      rest.erase(0, std::string(label).size());
      marked = true;
    }
  }
  if (!marked) {
    if (!StartsWith(rest, "of ") || StartsWith(rest, "of or ")) return false;  // "of or relating to" defines
    rest.erase(0, 3);
  }
  std::vector<std::string> words = Fields(rest);
  if (words.empty() || words.size() > 4 || std::find(words.begin(), words.end(), "of") != words.end())
    return false;
  if (marked) return true;
  // "of textiles" names a kind of thing; "of uncertain outcome" describes.
  const size_t head = words[0] == "a" || words[0] == "an" || words[0] == "the" ? 1 : 0;
  if (head >= words.size()) return false;
  int noun = 0, adj = 0;
  bool isNoun = false;
  for (const Reading& r : Readings(words[head], Mode::kExact)) {
    if (r.pos == kNoun) isNoun = true;
    if (r.pos == kNoun) noun = std::max(noun, Uses(kNoun, r.lemma));
    if (r.pos == kAdj || r.pos == kAdv) adj = std::max(adj, Uses(r.pos, r.lemma) + 1);
  }
  return isNoun && noun >= adj;
}

bool WordNet::OnlyQualifier(const std::string& gloss) const {
  const std::vector<std::string> parts = DefinitionParts(gloss);
  return parts.size() == 1 && IsQualifier(parts[0]);
}

std::string WordNet::Readable(Pos pos, long offset, const std::string& gloss) const {
  const std::vector<std::string> parts = DefinitionParts(gloss);
  if (parts.empty()) return gloss;
  // "informal terms for a mother" -> "a mother (informal)".
  std::string label;
  const std::string meaning = TermFor(parts[0], label);
  if (!meaning.empty()) return meaning + " (" + label + ")";
  // "used of hair; thick and poorly groomed" -> "thick and poorly groomed
  // (used of hair)": the first part only says what the word is said of.
  if (parts.size() > 1 && IsQualifier(parts[0]) && !IsUsageNote(Lower(parts[1]))) {
    return parts[1] + " (" + parts[0] + ")";
  }
  if (pos != kNoun || !IsHeadless(parts[0])) return gloss;
  const std::string line = SynsetLine(pos, offset);
  const std::vector<std::string> f = Fields(line.substr(0, line.find(" | ")));
  for (size_t i = 0; i + 1 < f.size(); ++i) {
    if (f[i] != "@" && f[i] != "@i") continue;
    const std::vector<std::string> hyper =
        Fields(SynsetLine(pos, std::strtol(f[i + 1].c_str(), nullptr, 10)));
    // "man used as an Italian courtesy title": a title's gloss is about the
    // word, not the person.
    if (hyper.size() < 5 || hyper[1] == "18") return gloss;
    return hyper[4] + " " + gloss;
  }
  return gloss;
}

std::vector<WordNet::Reading> WordNet::Readings(const std::string& word, Mode mode) const {
  std::vector<Reading> out;
  const bool joined = mode == Mode::kJoined;
  auto add = [&](Pos pos, const std::string& form, Path path) {
    if (form.size() < 2) return;
    if (mode == Mode::kNounAsVerb) {
      // Only the verb's forms, read as the phrasal verb the noun begins: not
      // the word itself and not a plural (the noun's own rules cover those).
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
      // The noun itself is no reading: "maced" would show a spice and
      // "gigged" a rowing boat. A verb form with no verb sense is better left
      // to its parts ("premixed") or left without a sense.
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
      // "-es" follows a hiss or an "o" ("boxes", "goes"): "capes" is no form of "cap".
      if (pos == kVerb && std::string(r.suffix) == "es" && !*r.ending &&
          !(EndsWith(stem, "s") || EndsWith(stem, "x") || EndsWith(stem, "z") || EndsWith(stem, "ch") ||
            EndsWith(stem, "sh") || EndsWith(stem, "o"))) {
        continue;
      }
      // A word of one short syllable doubles its last letter before an
      // ending: "taped" is no form of "tap" (that is "tapped"), nor "cuter" of "cut".
      const std::string suffix = r.suffix;
      const bool vowelEnding = suffix == "ed" || suffix == "ing" || suffix == "er" || suffix == "est";
      if (vowelEnding && !*r.ending && IsShortSyllable(stem)) continue;
      // "lowlander" is no comparative of the adjective "lowland": an
      // adjective used less than the noun of its name takes no "-er".
      if (pos == kAdj && *r.ending != 'y' && (stem.size() >= 6 || Lookup(kNoun, word)) &&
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
  // Nothing read it: a compound whose last part is irregular, "overate" ->
  // "overeat", "babysat" -> "babysit", "muskoxen" -> "musk ox". Not after
  // "re" or "un", whose parts read better ("relaid" is laid again, no relay).
  for (size_t split = 2; out.empty() && split + 3 <= word.size(); ++split) {
    const std::string head = word.substr(0, split);
    if (head == "re" || head == "un") continue;
    for (int p = 0; p < kPosCount; ++p) {
      const auto part = exceptions_[p].find(word.substr(split));
      if (part == exceptions_[p].end()) continue;
      for (const std::string& base : part->second) add(static_cast<Pos>(p), head + base, Path::kInflection);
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
    bool participle = false;  // the word's own adjective or noun, put first
    bool namedAfter = false;  // a verb done with its noun, after that noun
  };
  std::vector<Ranked> ranked;
  for (const Reading& r : readings) {
    int uses = 0;
    bool common = false;
    if (std::optional<Choice> c = Choose(r, word, uses, common)) {
      ranked.push_back({&r, *c, uses, common, Lookup(r.pos, r.lemma)->offsets.size(), false});
    }
  }
  // The most used reading, one shown by a name needing clearly more uses as
  // a name sense does ("yank" pulls before it is a Yankee); at equal use one
  // with common senses, the word itself before its forms ("smitten" before
  // "smite"), the one whose shown sense is used more ("twigs" are small
  // branches before they are understood), then the one with more senses.
  auto weight = [](const Ranked& r) { return r.uses - (r.choice.proper ? 3 : 0); };
  // A participle WordNet lists as an adjective or a noun of its own is read
  // as that when it is used as much as the verb's sense that would be shown:
  // "stranded" is left behind before a ship is driven ashore.
  const bool participle = word.size() >= 6 &&
                          (EndsWith(word, "ed") || EndsWith(word, "ing") || EndsWith(word, "en"));
  int verbShown = -1;
  for (const Ranked& r : ranked) {
    if (r.r->pos == kVerb && r.r->path == Path::kInflection) verbShown = std::max(verbShown, r.choice.uses);
  }
  for (Ranked& r : ranked) {
    r.participle = participle && verbShown >= 0 && r.r->path == Path::kItself && r.r->pos != kVerb &&
                   r.uses > 0 && r.uses >= verbShown;
  }
  // A verb whose sense is done with its noun is named after it: at no more
  // uses than the noun, "tomahawks" are axes before they are "cut with a
  // tomahawk".
  for (Ranked& v : ranked) {
    if (v.r->pos != kVerb) continue;
    const std::string shown = Lower(ShortGloss(v.choice.gloss, 1000));
    if (WithoutInstrument(shown, v.r->lemma) == shown) continue;
    v.namedAfter = std::any_of(ranked.begin(), ranked.end(), [&v](const Ranked& n) {
      return n.r->pos == kNoun && n.r->lemma == v.r->lemma && n.uses >= v.uses && n.choice.rank == 0;
    });
  }
  std::stable_sort(ranked.begin(), ranked.end(), [&weight](const Ranked& a, const Ranked& b) {
    if (a.participle != b.participle) return a.participle;
    if (a.namedAfter != b.namedAfter) return b.namedAfter;
    if (weight(a) != weight(b)) return weight(a) > weight(b);
    if (a.common != b.common) return a.common;
    const bool aItself = a.r->path == Path::kItself, bItself = b.r->path == Path::kItself;
    if (aItself != bItself) return aItself;
    if (a.choice.uses != b.choice.uses) return a.choice.uses > b.choice.uses;
    return a.senses > b.senses;
  });
  // A word read first as a verb gives way to the noun of the same lemma
  // ("echoes" as a plural) when the noun's shown sense is used as much as
  // the verb's, however many more uses the verb's other senses add: "echo"
  // is a reflected sound before it is said again, a "swan" a bird before it
  // declares.
  // A verb sense we chose by hand ("browse: look around") keeps its place.
  if (!ranked.empty() && ranked[0].r->pos == kVerb && !chosen_[kVerb].count(ranked[0].r->lemma)) {
    const Reading& verb = *ranked[0].r;
    const auto noun = std::find_if(ranked.begin(), ranked.end(), [&](const Ranked& r) {
      return r.r->pos == kNoun && r.r->lemma == verb.lemma && r.r->path == verb.path && !r.choice.proper &&
             r.choice.uses >= ranked[0].choice.uses;
    });
    if (noun != ranked.end()) std::rotate(ranked.begin(), noun, noun + 1);
  }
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

std::optional<Definition> WordNet::DefineAsPos(Pos pos, const std::string& word) const {
  std::vector<Reading> readings = Readings(word, Mode::kExact);
  readings.erase(
      std::remove_if(readings.begin(), readings.end(), [pos](const Reading& r) { return r.pos != pos; }),
      readings.end());
  return Best(readings, word);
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

bool WordNet::ChooseSense(Pos pos, const std::string& lemma, const std::string& glossStart) {
  const IndexEntry* e = Lookup(pos, lemma);
  if (!e || glossStart.empty()) return false;
  for (long offset : e->offsets) {
    const std::string line = SynsetLine(pos, offset);
    const size_t bar = line.find(" | ");
    if (bar != std::string::npos && StartsWith(line.substr(bar + 3), glossStart)) {
      chosen_[pos][lemma] = offset;
      return true;
    }
  }
  return false;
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
  // Examples follow the first "; \"" and further senses the first "; ";
  // a few glosses lead into their example with a colon instead.
  const size_t semi = std::min({s.find(';'), s.find(":\""), s.find(": \"")});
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
  // WordNet's slip "send an bill to": "an" before a consonant other than "h".
  for (size_t at = ascii.find("an "); at != std::string::npos; at = ascii.find("an ", at + 1)) {
    const bool word = at == 0 || ascii[at - 1] == ' ' || ascii[at - 1] == '(';
    if (word && at + 3 < ascii.size() &&
        std::string("bcdfgjklmnpqrstvwxz").find(ascii[at + 3]) != std::string::npos)
      ascii.erase(at + 1, 1);
  }
  if (ascii.size() <= maxLength) return ascii;
  const size_t room = maxLength >= 3 ? maxLength - 3 : 0;
  size_t cut = ascii.rfind(' ', room);
  if (cut == std::string::npos || cut == 0) cut = room;
  std::string shortened = ascii.substr(0, cut);
  while (!shortened.empty() && (shortened.back() == ' ' || shortened.back() == ',')) shortened.pop_back();
  return shortened + "...";
}

}  // namespace wordnet
