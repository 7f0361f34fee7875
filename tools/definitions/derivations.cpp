// SPDX-License-Identifier: GPL-3.0-or-later
#include "derivations.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace wordnet {

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The longest sense the summary shows in full.
constexpr size_t kMaxShown = 64;

bool IsVowel(char c) { return std::string("aeiou").find(c) != std::string::npos; }

// "in a %s way" with "an" before a vowel: "in an acid way".
std::string Fill(const char* pattern, const std::string& word) {
  std::string out = pattern;
  const size_t at = out.find("%s");
  if (at == std::string::npos) return out;
  out.replace(at, 2, word);
  if (at >= 2 && out.compare(at - 2, 2, "a ") == 0 && (at == 2 || out[at - 3] == ' ') && !word.empty() &&
      IsVowel(word[0])) {
    out.insert(at - 1, "n");
  }
  return out;
}

struct Suffix {
  const char* suffix;
  const char* ending;  // put back on the stem: "iness" + "y" -> "happy"
  Pos base;
  const char* pattern;
};
// Tried in this order; for an agent or an "-able" word the stem with an "e"
// or "ate" put back comes first ("caner" is one who canes, not cans).
const Suffix kSuffixes[] = {
    {"ily", "y", kAdj, "in a %s way"},
    {"bly", "ble", kAdj, "in a %s way"},
    {"ly", "", kAdj, "in a %s way"},
    {"iness", "y", kAdj, "being %s"},
    {"ness", "", kAdj, "being %s"},
    {"er", "e", kVerb, "one who %s"},
    {"er", "", kVerb, "one who %s"},
    {"able", "ate", kVerb, "that one can %s"},
    {"able", "e", kVerb, "that one can %s"},
    {"able", "", kVerb, "that one can %s"},
    {"less", "", kNoun, "without %s"},
    {"ful", "", kNoun, "as much as a %s holds"},
    {"ish", "", kAdj, "somewhat %s"},
    {"y", "", kNoun, "like or full of %s"},
    {"y", "e", kNoun, "like or full of %s"},
    {"like", "", kNoun, "like a %s"},
    {"hood", "", kNoun, "the state of being a %s"},
    {"ic", "ics", kNoun, "of or relating to %s"},
    {"ic", "", kNoun, "of or like a %s"},
};
// Nouns in "-y" that are no "like or full of" adjective ("footy" is football).
const char* const kNotAdjectiveY[] = {"dilly",    "footy",    "lovey",   "welly",  "thingy",
                                      "coley",    "matey",    "moreish", "peters", "misters",
                                      "champers", "chippers", "hyper"};

struct Prefix {
  const char* prefix;
  const char* pattern;
  bool verb;  // the rest must be a verb ("regather"); else a verb or an adjective ("unfazed")
};
const Prefix kPrefixes[] = {{"re", "%s again", true},         {"mis", "%s wrongly", true},
                            {"pre", "%s beforehand", true},   {"over", "%s too much", true},
                            {"under", "%s too little", true}, {"non", "not %s", false},
                            {"un", "not %s", false}};
// A prefix split leaves at least this many letters, and a verb where the
// prefix wants one: "reverb" is no "verb again".
constexpr size_t kMinRest = 4;

// Heads of compounds that "a kind of" reads wrong on ("meathead", "binman").
const char* const kNotCompoundHeads[] = {
    "head",  "man",  "men",   "woman", "women",  "boy",   "girl",   "kid",   "folk",  "people",
    "case",  "kill", "ward",  "wards", "side",   "mouth", "ster",   "time",  "type",  "hair",
    "wear",  "some", "ball",  "ship",  "hood",   "shop",  "down",   "ante",  "aqua",  "zero",
    "prime", "teen", "ester", "actor", "formal", "nasal", "ration", "bling", "king",  "ling",
    "ping",  "goer", "back",  "scape", "good",   "billy", "like",   "wise",  "proof", "dish",
    "aster", "tout", "burg",  "penny", "ding",   "refill"};
// Endings of words that are no compound of two nouns.
const char* const kNotCompoundEnds[] = {"ed",   "ing",  "ier", "iest", "est", "ish", "ism", "ist", "ists",
                                        "logy", "ness", "ee",  "ie",   "ies", "ous", "ly",  "al"};

// The word and the shapes it may have before an ending was added:
// "sludgier" -> "sludgy", "returners" -> "returner". The second of each pair
// is true when the shape ends in a "y" that was an "ie" ("hoodies"): no
// "-y" adjective is read into it.
std::vector<std::pair<std::string, bool>> Stems(const std::string& word) {
  std::vector<std::pair<std::string, bool>> out = {{word, false}};
  const std::pair<const char*, const char*> endings[] = {
      {"s", ""}, {"es", ""}, {"ies", "y"}, {"ier", "y"}, {"iest", "y"}, {"er", ""}, {"est", ""}};
  for (const auto& e : endings) {
    if (EndsWith(word, e.first) && word.size() > std::string(e.first).size() + 3) {
      out.emplace_back(word.substr(0, word.size() - std::string(e.first).size()) + e.second,
                       std::string(e.first) == "ies");
    }
  }
  return out;
}

// Whether an adjective in "-y" reads right as "like or full of" its base
// (or "tending to" a verb's): not on plurals ("hoodies", "homeys"), not on
// short or adjective bases ("tony", "shorty"), not on nouns in "-ancy",
// "-ity" or "-ery" ("deviancy", "carvery").
bool FitsAdjectiveY(const WordNet& wn, const std::string& word, const std::string& stem,
                    const std::string& base) {
  if (stem != word && !EndsWith(word, "ier") && !EndsWith(word, "iest")) return false;
  if (base.size() < 4 || wn.Has(kAdj, base)) return false;
  if (EndsWith(base, "ence") || EndsWith(base, "ance") || EndsWith(base, "it")) return false;
  if (EndsWith(base, "er") &&
      (wn.Has(kVerb, base.substr(0, base.size() - 2)) || wn.Has(kVerb, base.substr(0, base.size() - 1)))) {
    return false;
  }
  return true;
}

// The verb in the third person, "is" and "has" included.
std::string Said(const std::string& verb) {
  if (verb == "be") return "is";
  if (verb == "have") return "has";
  return ThirdPerson(verb);
}

// "one who moves heavily or clumsily": the verb's own sense says more than
// "one who lumbers", which may as well cut timber. Only a plain sense that
// fits the summary is turned, no list ("construct, build, or erect") and no
// aside; a verb after "or" or "and" turns too ("bend or fold").
std::string AgentSense(const WordNet& wn, const std::string& verb) {
  const std::string plain = "one who " + ThirdPerson(verb);
  const std::optional<Definition> d = wn.DefineAs(kVerb, verb);
  if (!d) return plain;
  const std::string sense = ShortGloss(d->gloss, 1000);
  if (sense.find_first_of(",;:()'\"") != std::string::npos) return plain;
  const auto preposition = [](const std::string& w) {
    for (const char* p : {"to", "of", "from", "for", "with", "towards", "toward", "into", "on", "at", "by"}) {
      if (w == p) return true;
    }
    return false;
  };
  std::istringstream words(sense);
  std::string out = "one who", previous, w;
  while (words >> w) {
    // "assign a rank to" and "tell false information to for fun" leave out
    // their object: they read wrong after "one who".
    if ((preposition(previous) && preposition(w)) || w == "oneself") return plain;
    const bool joined = previous == "or" || previous == "and";
    const bool verbHere = previous.empty() || (joined && wn.Uses(kVerb, w) > 0 && !wn.Has(kAdv, w) &&
                                               !wn.Has(kAdj, w) && wn.Uses(kVerb, w) >= wn.Uses(kNoun, w));
    if (previous.empty() && !wn.Has(kVerb, w)) return plain;
    out += " " + (verbHere ? Said(w) : w);
    previous = w;
  }
  if (preposition(previous)) return plain;
  return out.size() <= kMaxShown ? out : plain;
}

std::optional<Definition> BySuffix(const WordNet& wn, const std::string& word) {
  for (const char* no : kNotAdjectiveY) {
    if (word == no || word == std::string(no) + "s") return std::nullopt;
  }
  for (const auto& [stem, fromIes] : Stems(word)) {
    for (const Suffix& s : kSuffixes) {
      const std::string suffix = s.suffix;
      if (!EndsWith(stem, suffix) || stem.size() < suffix.size() + 3) continue;
      if (suffix == "y" && (fromIes || EndsWith(word, "ies"))) continue;
      if (suffix == "ic" && stem != word) continue;  // "manics" is no plural of "manic"
      std::string base = stem.substr(0, stem.size() - suffix.size()) + s.ending;
      if (!wn.Has(s.base, base) && base.size() >= 4 && base.back() == base[base.size() - 2]) {
        base.pop_back();  // a doubled consonant: "chatty" -> "chat"
      }
      // "crackly" and "tingly" are the adjectives of "crackle" and "tingle".
      if (suffix == "ly" && (wn.Has(kNoun, base + "le") || wn.Has(kVerb, base + "le"))) continue;
      if (suffix == "y" && !FitsAdjectiveY(wn, word, stem, base)) continue;
      if (!wn.DefineAs(s.base, base)) continue;
      const char* pattern = s.pattern;
      if (suffix == "y" && wn.Uses(kVerb, base) > wn.Uses(kNoun, base)) pattern = "tending to %s";
      if (suffix == "y" && wn.IsPerson(base)) pattern = "like a %s";  // "klutzy"
      if (suffix == "er") return Definition{base, AgentSense(wn, base), Path::kParts};
      return Definition{base, Fill(pattern, base), Path::kParts};
    }
  }
  return std::nullopt;
}

std::optional<Definition> ByPrefix(const WordNet& wn, const std::string& word) {
  for (const Prefix& p : kPrefixes) {
    const std::string prefix = p.prefix;
    if (word.compare(0, prefix.size(), prefix) != 0 || word.size() < prefix.size() + kMinRest) continue;
    const std::string rest = word.substr(prefix.size());
    std::optional<Definition> d = wn.Define(rest);
    if (!d) continue;
    // "retyping" is typing again, though "typing" alone reads as a noun.
    if (p.verb && !wn.Has(kVerb, d->base)) {
      if (std::optional<Definition> v = wn.DefineAsPos(kVerb, rest)) d = v;
    }
    const bool verb = wn.Has(kVerb, d->base), adj = wn.Has(kAdj, rest) || wn.Has(kAdj, d->base);
    if (p.verb ? !verb : !(verb || adj || (prefix == "non" && wn.Has(kNoun, d->base)))) continue;
    // "overarms" is no arming too much: the rest is above all a verb.
    if ((prefix == "over" || prefix == "under") && wn.Uses(kNoun, d->base) > wn.Uses(kVerb, d->base))
      continue;
    // "unlatch" reverses a verb; "unfazed" negates a participle or an adjective.
    const bool participle = EndsWith(rest, "ed") || EndsWith(rest, "en") || EndsWith(rest, "wn");
    const bool undo = prefix == "un" && verb && !participle && !wn.Has(kAdj, rest);
    return Definition{d->base, Fill(undo ? "opposite of %s" : p.pattern, rest), Path::kParts};
  }
  return std::nullopt;
}

// What a compound of two nouns means: a few heads say more than that it is
// a kind of them ("truckload" is as much as a truck can carry, "cellmate"
// someone who shares a cell).
std::string CompoundSense(const std::string& first, const std::string& head) {
  const std::pair<const char*, const char*> heads[] = {{"load", "as much as a %s can carry"},
                                                       {"mate", "someone who shares a %s"}};
  for (const auto& [h, pattern] : heads) {
    if (head == h) return Fill(pattern, first);
  }
  return Fill("a kind of %s", head);
}

// A compound of two common nouns is a kind of its second: "mudroom" -> "a
// kind of room", "worktops" -> "a kind of top".
std::optional<Definition> ByCompound(const WordNet& wn, const std::string& word) {
  for (const char* end : kNotCompoundEnds) {
    if (EndsWith(word, end)) return std::nullopt;
  }
  for (size_t split = 3; split + 4 <= word.size(); ++split) {
    const std::string first = word.substr(0, split), rest = word.substr(split);
    if (!wn.DefineAs(kNoun, first) || wn.Uses(kAdj, first) > wn.Uses(kNoun, first)) continue;
    if (first == "sub" || first == "pre" || first == "non" || first == "out" || first == "mid") continue;
    const std::optional<Definition> head = wn.Define(rest);
    if (!head) continue;
    // The first split into two words decides: "airstrike" is no "airs" and
    // "trike", "timeshare" no "times" and "hare".
    if (!wn.DefineAs(kNoun, head->base)) return std::nullopt;
    // The head is the noun itself or its plural, never a verb's form.
    const std::string& b = head->base;
    const bool plural = rest == b + "s" || rest == b + "es" ||
                        (EndsWith(b, "y") && rest == b.substr(0, b.size() - 1) + "ies") ||
                        (EndsWith(b, "foot") && EndsWith(rest, "feet"));
    if (rest != b && !plural) return std::nullopt;
    bool excluded = false;
    for (const char* h : kNotCompoundHeads) excluded = excluded || b == h;
    if (excluded || b.size() < 4 || wn.Uses(kVerb, b) > wn.Uses(kNoun, b)) return std::nullopt;
    // The shown base: the compound in the singular, nothing when that is the word.
    return Definition{first + head->base, CompoundSense(first, head->base), Path::kParts};
  }
  return std::nullopt;
}

// A unit with a metric prefix: "gigajoule" -> "a billion joules",
// "milligrams" -> "a thousandth of a gram".
std::optional<Definition> ByMetricPrefix(const WordNet& wn, const std::string& word) {
  const std::pair<const char*, const char*> prefixes[] = {{"kilo", "a thousand %ss"},
                                                          {"mega", "a million %ss"},
                                                          {"giga", "a billion %ss"},
                                                          {"tera", "a million million %ss"},
                                                          {"peta", "a thousand million million %ss"},
                                                          {"exa", "a million million million %ss"},
                                                          {"centi", "a hundredth of a %s"},
                                                          {"milli", "a thousandth of a %s"},
                                                          {"micro", "a millionth of a %s"},
                                                          {"nano", "a billionth of a %s"}};
  for (const auto& [prefix, pattern] : prefixes) {
    const std::string p = prefix;
    if (word.compare(0, p.size(), p) != 0) continue;
    std::string unit = word.substr(p.size());
    if (!wn.IsUnit(unit) && EndsWith(unit, "s")) unit.pop_back();
    if (unit.size() < 3 || !wn.IsUnit(unit)) continue;
    return Definition{p + unit, Fill(pattern, unit), Path::kParts};
  }
  return std::nullopt;
}

// "postwoman" -> "a postman who is a woman", as WordNet has "landlady: a
// landlord who is a woman".
std::optional<Definition> ByWoman(const WordNet& wn, const std::string& word) {
  for (const char* end : {"woman", "women"}) {
    if (!EndsWith(word, end) || word.size() < 8) continue;
    const std::string man = word.substr(0, word.size() - 5) + "man";
    if (wn.DefineAs(kNoun, man)) return Definition{man, Fill("a %s who is a woman", man), Path::kParts};
  }
  return std::nullopt;
}

}  // namespace

std::string ThirdPerson(const std::string& verb) {
  if (verb.size() >= 2 && verb.back() == 'y' &&
      std::string("aeiou").find(verb[verb.size() - 2]) == std::string::npos) {
    return verb.substr(0, verb.size() - 1) + "ies";
  }
  for (const char* end : {"s", "sh", "ch", "x", "z", "o"}) {
    if (EndsWith(verb, end)) return verb + "es";
  }
  return verb + "s";
}

std::optional<Definition> DefineSpelling(const WordNet& wn, const std::string& word) {
  // WordNet spells the American way; the game also takes British spellings.
  const std::pair<const char*, const char*> spellings[] = {
      {"our", "or"},         {"ise", "ize"}, {"isa", "iza"}, {"yse", "yze"},   {"ysi", "yzi"}, {"tre", "ter"},
      {"ence", "ense"},      {"ll", "l"},    {"ogue", "og"}, {"ae", "e"},      {"oe", "e"},    {"mme", "m"},
      {"dgement", "dgment"}, {"ise", "ice"}, {"sc", "sk"},   {"eable", "able"}};
  for (const auto& sp : spellings) {
    for (size_t at = word.find(sp.first); at != std::string::npos; at = word.find(sp.first, at + 1)) {
      // A last "ae" is a Latin plural ("curiae"), no British "anaemia"; a
      // last "oes" a plural ("mantoes"), no British "foetus".
      const std::string from = sp.first;
      if (from == "ae" && at + 2 == word.size()) continue;
      if (from == "oe" && at + 3 == word.size() && word.back() == 's') continue;
      // Britain doubles an "l" before an ending that opens with a vowel
      // ("travelled", "libeller"); "willy" is no "wily".
      if (from == "ll" && (at + 2 == word.size() || word.compare(at + 2, std::string::npos, "y") == 0 ||
                           word.compare(at + 2, std::string::npos, "ies") == 0))
        continue;
      const std::string american = word.substr(0, at) + sp.second +
                                   word.substr(at + std::string(sp.first).size());
      std::optional<Definition> d = wn.Define(american);
      if (!d) d = wn.DefineJoined(american);
      if (d) {
        d->path = Path::kSpelling;
        return d;
      }
    }
  }
  return std::nullopt;
}

// Whether our own sense reads as a verb: it opens with one ("waste time on
// small things") or offers one ("a stun gun ..., or to stun with one"). "a
// cry of disgust" and "together with" do not.
bool ReadsAsVerb(const WordNet& wn, const std::string& sense) {
  const size_t end = sense.find_first_of(" ,;(");
  return wn.Has(kVerb, sense.substr(0, end)) || sense.find("or to ") != std::string::npos;
}

// A regular form of a word with our own sense shares it: "vapes" and
// "vaped" are forms of "vape", "cuties" of "cutie". A verb's form only
// shares a sense that reads as a verb: "yukked" is no cry of disgust.
std::optional<Definition> ByOwnForm(const WordNet& wn, const std::map<std::string, std::string>& own,
                                    const std::string& word) {
  const std::pair<const char*, const char*> endings[] = {
      {"s", ""},   {"es", ""},   {"ies", "y"}, {"ied", "y"}, {"d", ""},    {"ed", ""},
      {"ing", ""}, {"ing", "e"}, {"er", ""},   {"est", ""},  {"ier", "y"}, {"iest", "y"}};
  for (const auto& [suffix, ending] : endings) {
    const std::string s = suffix;
    if (!EndsWith(word, s) || word.size() < s.size() + 3) continue;
    std::string base = word.substr(0, word.size() - s.size()) + ending;
    auto it = own.find(base);
    // A doubled consonant: "bigging" -> "big".
    if (it == own.end() && *ending == '\0' && base.size() >= 4 && base.back() == base[base.size() - 2] &&
        (s == "ed" || s == "ing" || s == "er" || s == "est")) {
      it = own.find(base.substr(0, base.size() - 1));
    }
    if (it == own.end()) continue;
    const bool verbForm = s == "d" || s == "ed" || s == "ied" || s == "ing";
    if (verbForm && !ReadsAsVerb(wn, it->second)) continue;
    return Definition{it->first, it->second, Path::kOwn};
  }
  return std::nullopt;
}

std::optional<Definition> DefineForList(const WordNet& wn, const std::map<std::string, std::string>& own,
                                        const std::string& word) {
  // Our own sense first: it was written for a word WordNet leaves out or
  // knows only by a name ("who" is no health agency).
  const auto it = own.find(word);
  if (it != own.end()) return Definition{word, it->second, Path::kOwn};
  if (std::optional<Definition> d = wn.Define(word)) return d;
  if (std::optional<Definition> d = wn.DefineJoined(word)) return d;
  if (std::optional<Definition> d = DefineSpelling(wn, word)) return d;
  if (std::optional<Definition> d = wn.DefineNounAsVerb(word)) return d;
  if (std::optional<Definition> d = ByOwnForm(wn, own, word)) return d;
  if (std::optional<Definition> d = BySuffix(wn, word)) return d;
  if (std::optional<Definition> d = ByWoman(wn, word)) return d;
  if (std::optional<Definition> d = ByMetricPrefix(wn, word)) return d;
  if (std::optional<Definition> d = ByPrefix(wn, word)) return d;
  return ByCompound(wn, word);
}

std::optional<Definition> DefineDerived(const WordNet& wn, const std::string& word) {
  if (std::optional<Definition> d = DefineSpelling(wn, word)) return d;
  if (std::optional<Definition> d = BySuffix(wn, word)) return d;
  if (std::optional<Definition> d = ByWoman(wn, word)) return d;
  if (std::optional<Definition> d = ByMetricPrefix(wn, word)) return d;
  if (std::optional<Definition> d = ByPrefix(wn, word)) return d;
  return ByCompound(wn, word);
}

}  // namespace wordnet
