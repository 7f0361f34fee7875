// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the WordNet database files (index.*, data.*, *.exc and the usage
// counts of cntlist.rev) and answers, for one word, the base word it is a
// form of and its most used sense that is fit to show a player.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wordnet {

enum Pos { kNoun, kVerb, kAdj, kAdv, kPosCount };

// How a word found its sense; the builder counts each.
enum class Path {
  kItself,      // the word is a WordNet lemma and its own reading won
  kInflection,  // a form of a lemma: exception lists or inflection rules
  kJoined,      // a spaced or hyphenated WordNet entry written as one word
  kNounAsVerb,  // a verb's form of a noun WordNet has no verb for ("cordoned")
  kSpelling,    // a British spelling of an American lemma
  kParts,       // made from a lemma and a prefix or suffix
  kOwn,         // one of our own senses
  kCount
};
const char* PathName(Path path);

struct Definition {
  std::string base;   // the WordNet lemma the word was resolved to ("_" for spaces)
  std::string gloss;  // the sense, untrimmed
  Path path = Path::kItself;
};

class WordNet {
 public:
  // folder holds the files of the wordnet-base package. False with a message
  // when a file is missing or does not look like WordNet. cntlist.rev is
  // optional: without it the senses WordNet counts as tagged weigh one each.
  bool Load(const std::string& folder, std::string& error);

  // Every reading of the word: the word itself, and the bases its exception
  // lists and inflection rules give in every part of speech ("sat" -> "sit",
  // "geese" -> "goose", "hopped" -> "hop"). The reading most used in
  // WordNet's tagged texts wins; its most used fit sense is given (or the
  // one ChooseSense picked, even one naming the word), common senses before
  // proper nouns and named instances unless those are used clearly more,
  // general senses before those of a field. Senses marked offensive are
  // never chosen; sexual senses, usage notes, abbreviations and senses that
  // name the word itself only when nothing else is left. The gloss comes made to read as a
  // definition (see Readable). No definition when every sense is offensive.
  std::optional<Definition> Define(const std::string& word) const;

  // The same, reading the word only as this part of speech: "typing" as a
  // form of the verb "type".
  std::optional<Definition> DefineAsPos(Pos pos, const std::string& word) const;

  // The same for a word written without the spaces or hyphens of a WordNet
  // entry: "logon" -> "log_on", "majordomos" -> "major-domo".
  std::optional<Definition> DefineJoined(const std::string& word) const;

  // A form a noun takes when used as a verb, read as the phrasal verb it
  // begins: "meted" -> "mete_out", "dolled" -> "doll_up". Never as the noun
  // itself: a verb form must read as a verb.
  std::optional<Definition> DefineNounAsVerb(const std::string& word) const;

  // True when WordNet reads the word in some way and every sense of every
  // reading is marked offensive; with slurs, marked an ethnic slur or an
  // offensive term (the word is a slur and nothing else).
  bool OnlyOffensive(const std::string& word, bool slurs = false) const;

  // True when the synset at this offset is marked offensive, vulgar,
  // disparaging or a slur, by a usage-domain pointer or by its gloss.
  bool IsOffensive(Pos pos, long offset) const;
  // Of those, the slurs: an ethnic slur or an offensive term for a group.
  bool IsSlur(Pos pos, long offset) const;

  bool Has(Pos pos, const std::string& lemma) const { return Lookup(pos, lemma) != nullptr; }
  // True when the noun's first sense is a kind of person ("klutz").
  bool IsPerson(const std::string& noun) const;
  // True when one of the noun's senses is a unit or quantity ("joule", "gram").
  bool IsUnit(const std::string& noun) const;
  // The summed usage count of the lemma's senses in this part of speech.
  int Uses(Pos pos, const std::string& lemma) const;
  // The first fit sense of this lemma as this part of speech.
  std::optional<Definition> DefineAs(Pos pos, const std::string& lemma) const;

  // Puts first, whatever its uses, the sense of the lemma whose gloss opens
  // with these words: our choice where WordNet's most used sense of a word
  // is not its everyday one. False when the lemma has no such sense.
  bool ChooseSense(Pos pos, const std::string& lemma, const std::string& glossStart);

 private:
  struct IndexEntry {
    std::vector<long> offsets;  // synsets, most common sense first
    std::vector<int> counts;    // uses of each in the tagged texts
    int total = 0;
  };
  // One reading of a word: a lemma in one part of speech.
  struct Reading {
    Pos pos;
    std::string lemma;
    Path path;
    bool noProper;     // an inflected noun: names and instances have no plural (a named
                       // kind has, read only where the word has no common sense)
    std::string base;  // the base word shown, when not the lemma ("mete" for "mete_out")
  };
  struct Choice {
    std::string gloss;
    int rank;     // 0 fit; 1 names the word; 2 a usage note; 3 sexual
    int uses;     // of this sense in the tagged texts
    bool proper;  // a name or a named instance
  };
  // One sense of a reading, with what decides its rank.
  struct Sense {
    long offset;        // of its synset
    int uses;           // of the lemma in this sense in the tagged texts
    bool proper;        // a name or a named instance
    bool abbreviation;  // the lemma in capitals: "SOB", "WHO"
    bool domain;        // a topic, region or usage domain
    bool labelled;      // the field named in the gloss: "law: grant immunity"
    bool product;       // what is made of an animal or a tree: "the fur of ...", "wood of ..."
    bool animal;
    bool relational;  // an adjective of relation: "angular: measured by an angle"
    bool unit;        // an unused quantity or unit: "lea: a unit of length of thread"
    bool plant;       // a plant: "cherry: any of numerous trees ..."
    bool food;        // a food: "cherry: a red fruit with a single hard stone"
  };
  const IndexEntry* Lookup(Pos pos, const std::string& lemma) const;
  // A lemma WordNet never counted that is another spelling of one it did
  // ("realise", "energise") takes that one's order and uses of their senses:
  // the counts were taken on one spelling only.
  void ShareVariantCounts();
  enum class Mode { kExact, kJoined, kNounAsVerb };
  std::vector<Reading> Readings(const std::string& word, Mode mode) const;
  // The reading's fit senses, the one to show first; uses sums their uses
  // and common tells whether one is no name.
  std::vector<Sense> RankedSenses(const Reading& r, int& uses, bool& common) const;
  // Rank 0 with shown made free of the word itself, or 1 when the sense can
  // only be told by naming the word.
  int SelfFree(const Reading& r, const std::string& word, const std::string& gloss, std::string& shown) const;
  std::optional<Choice> Choose(const Reading& r, const std::string& word, int& uses, bool& common) const;
  std::optional<Definition> Best(const std::vector<Reading>& readings, const std::string& word) const;
  std::string SynsetLine(Pos pos, long offset) const;
  // A first definition that only tells what the word is said of: "used of
  // hair", "of textiles", "of writing or narration".
  bool IsQualifier(const std::string& definition) const;
  // A gloss that only tells what the word is said of ("tonic: used of
  // syllables"): it shows nothing of the meaning.
  bool OnlyQualifier(const std::string& gloss) const;
  // The gloss of the synset made to read as a definition: a qualifier after
  // the definition it qualifies, a headless noun definition led by the word
  // of the synset it is a kind of ("water lily native to eastern Asia").
  std::string Readable(Pos pos, long offset, const std::string& gloss) const;

  std::map<std::string, IndexEntry> index_[kPosCount];
  std::map<std::string, std::string> joined_[kPosCount];  // "logon" -> "log_on"
  std::map<std::string, std::vector<std::string>> exceptions_[kPosCount];
  std::string data_[kPosCount];
  std::map<std::string, long> chosen_[kPosCount];  // lemma -> synset of its chosen sense
  std::set<long> offensiveDomains_;                // noun synsets such as "ethnic slur"
  std::set<long> slurDomains_;                     // "ethnic slur"
  std::set<long> englishRegions_;                  // "United Kingdom", "United States"
  std::set<long> everydayTopics_;                  // "cooking"
};

// The sense as the summary shows it: the first definition of the gloss (no
// examples, no leading usage label such as "(informal)"), plain ASCII with
// spaces for WordNet's underscores, and no longer than maxLength, cut after a
// whole word and marked with "...".
std::string ShortGloss(const std::string& gloss, size_t maxLength);

}  // namespace wordnet
