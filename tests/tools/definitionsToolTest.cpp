// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions generator against the system's WordNet: forms resolve to
// their base word, offensive senses are never chosen, and the sense is cut to
// fit the summary. The regression table holds the words audits found wrong
// with what each must and must not show, read with the project's own and
// chosen senses as the build reads them.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>

#include "definitionsWriter.h"
#include "derivations.h"
#include "scratchFolder.h"
#include "senseTables.h"
#include "wordNet.h"

namespace {

using wordnet::WordNet;

const std::string kTables = GLYPHOR_SOURCE_DIR "/tools/definitions/";

class DefinitionsToolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    wn_ = std::make_unique<WordNet>();
    std::string error;
    ASSERT_TRUE(wn_->Load(GLYPHOR_WORDNET_DIR, error)) << error;
    // Every chosen sense still names a sense of this WordNet.
    ASSERT_TRUE(wordnet::ReadChosenSenses(kTables + "chosenSenses.txt", *wn_, error)) << error;
    ASSERT_TRUE(wordnet::ReadOwnSenses(kTables + "ownSenses.txt", own_, error)) << error;
  }
  static void TearDownTestSuite() { wn_.reset(); }
  static std::unique_ptr<WordNet> wn_;
  static std::map<std::string, std::string> own_;
};
std::unique_ptr<WordNet> DefinitionsToolTest::wn_;
std::map<std::string, std::string> DefinitionsToolTest::own_;

TEST_F(DefinitionsToolTest, InflectedFormsResolveToTheirBaseWord) {
  struct Case {
    const char* word;
    const char* base;
  };
  const Case cases[] = {
      {"boas", "boa"},     // plural by rule
      {"geese", "goose"},  // exception list
      {"hopped", "hop"},   // doubled consonant
      {"lives", "life"},   // exception beats the verb rule
      {"sagest", "sage"},  // superlative
      {"boa", "boa"},      // a base word is its own base
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const auto d = wn_->Define(c.word);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->base, c.base);
    EXPECT_FALSE(d->gloss.empty());
  }
}

TEST_F(DefinitionsToolTest, OffensiveSensesAreSkippedOrLeaveNoDefinition) {
  // "boy" and "tom" have ordinary senses beside an ethnic slur; "runt" has
  // only a disparaging one.
  for (const char* word : {"boy", "tom"}) {
    const auto d = wn_->Define(word);
    ASSERT_TRUE(d.has_value()) << word;
    EXPECT_EQ(d->gloss.find("slur"), std::string::npos) << d->gloss;
    EXPECT_EQ(d->gloss.find("offensive"), std::string::npos) << d->gloss;
  }
  EXPECT_FALSE(wn_->Define("runt").has_value());
  // A word that is only a slur is known as one (the builder refuses a list
  // that still holds it); a word with an everyday sense is not.
  EXPECT_TRUE(wn_->OnlyOffensive("coloreds", true));
  EXPECT_FALSE(wn_->OnlyOffensive("boy", true));
  EXPECT_FALSE(wn_->OnlyOffensive("runt", true));  // disparaging, no slur
  // A sense that only talks about offence is not itself offensive.
  const auto abhorrent = wn_->Define("abhorrent");
  ASSERT_TRUE(abhorrent.has_value());
}

TEST_F(DefinitionsToolTest, WordsWordNetLacksGetNoneOrAMeaningFromTheirParts) {
  EXPECT_FALSE(wn_->Define("against").has_value());                  // our own senses cover these
  EXPECT_FALSE(wn_->Define("suss").has_value());                     // no plural of the genus Sus
  EXPECT_FALSE(wordnet::DefineDerived(*wn_, "reverb").has_value());  // no "verb again"
  // No "-y" adjective is read into a plural ("hoodies"): our own senses cover these.
  // Nor a compound split wrong ("airs" and "trike") or read into a superlative.
  for (const char* word :
       {"xqzzy", "hoodies", "selfies", "wellies", "manics", "airstrike", "timeshare", "hollowest"}) {
    EXPECT_FALSE(wordnet::DefineDerived(*wn_, word).has_value()) << word;
  }
  struct Case {
    const char* word;
    const char* gloss;
  };
  const Case cases[] = {{"returners", "one who returns"},
                        {"unfazed", "not fazed"},
                        {"regather", "gather again"},
                        {"sludgy", "like or full of sludge"},
                        {"acidly", "in an acid way"},
                        {"caner", "one who beats with a cane"},  // the verb's own plain sense
                        {"lumberers", "one who moves heavily or clumsily"},
                        {"defacers", "one who defaces"},  // "mar or spoil the appearance of" wants its object
                        {"clingy", "tending to cling"},
                        {"forkful", "as much as a fork holds"},
                        {"mudroom", "a kind of room"},
                        {"armloads", "as much as an arm can carry"},
                        {"cellmate", "someone who shares a cell"},
                        {"viably", "in a viable way"},
                        {"catlike", "like a cat"},
                        {"postwomen", "a postman who is a woman"},
                        {"shamanic", "of or like a shaman"},
                        {"godhood", "the state of being a god"},
                        {"kinematic", "of or relating to kinematics"},
                        {"gigajoules", "a billion joules"},
                        {"petawatts", "a thousand million million watts"},
                        {"centigram", "a hundredth of a gram"}};
  for (const Case& c : cases) {
    const auto d = wordnet::DefineDerived(*wn_, c.word);
    ASSERT_TRUE(d.has_value()) << c.word;
    EXPECT_EQ(d->gloss, c.gloss);
  }
}

// What the summary shows for a word, the way the builder finds it.
std::string Shown(const WordNet& wn, const std::map<std::string, std::string>& own, const std::string& word,
                  std::string* base = nullptr) {
  const std::optional<wordnet::Definition> d = wordnet::DefineForList(wn, own, word);
  if (base) *base = d ? d->base : "";
  return d ? wordnet::ShortGloss(d->gloss, 64) : "";
}

bool HasWord(const std::string& text, const std::string& word) {
  std::string lower;
  for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]))) &&
        (end >= lower.size() || !std::isalpha(static_cast<unsigned char>(lower[end])))) {
      return true;
    }
  }
  return false;
}

TEST_F(DefinitionsToolTest, AuditedWordsShowTheRightWordAndItsUsualSense) {
  struct Case {
    const char* word;
    const char* base;     // the base word it must resolve to; nullptr: any; "": the word itself or none
    const char* shows;    // a word the sense must hold; nullptr: any, "": no sense at all
    const char* notShow;  // a word the sense must not hold
  };
  const Case cases[] = {
      // Irregular forms before an unrelated noun spelled the same.
      {"sat", "sit", "seated", "week"},
      {"sent", "send", nullptr, "estonia"},
      {"won", "win", "winner", "korea"},
      {"led", "lead", nullptr, "diode"},
      {"ate", "eat", "food", "goddess"},
      {"are", "be", nullptr, "area"},
      {"fed", "feed", "food", "federal"},
      {"drew", "draw", nullptr, nullptr},
      {"sang", "sing", "singing", "dynasty"},
      {"stole", "steal", "take", "scarf"},
      {"shook", "shake", nullptr, "barrel"},
      {"dug", "dig", "earth", "udder"},
      // Common senses before names.
      {"lets", "let", nullptr, "terrorist"},
      {"does", "do", nullptr, "department"},
      {"burns", "burn", nullptr, "poet"},
      {"gates", "gate", "barrier", "billionaire"},
      {"banks", "bank", nullptr, "botanist"},
      {"marks", "mark", nullptr, "apostle"},
      {"ohs", "", "cries", "ohio"},  // only Ohio in WordNet; our own sense covers it
      {"who", "", "person", "agency"},
      {"hippo", "", "herbivorous", "town"},
      {"phoebe", "", "flycatcher", "number"},
      // The most used reading, not the one with most senses.
      {"regiment", "", "army", nullptr},
      {"runs", "run", "move", "score"},
      {"lives", "life", nullptr, nullptr},
      // Offensive, crude and sexual senses.
      {"cops", nullptr, nullptr, "policeman"},
      {"broads", nullptr, "", nullptr},
      {"madhouse", nullptr, "", nullptr},
      {"coloreds", nullptr, "", nullptr},
      {"tart", "", "sour", "woman"},
      {"screwed", "screw", nullptr, "sex"},
      {"scarfed", "scarf", nullptr, "masturbate"},
      {"hugging", "hug", "squeeze", nullptr},
      // The sexual marks are whole words: "homosexual" holds no "sexual".
      {"lesbian", "", "homosexual", "lesbos"},
      {"pox", "", "contagious", "venereal"},
      // Senses made from parts only where they read right.
      {"reverb", "", "echo", "again"},
      {"tallier", nullptr, "", nullptr},
      {"acidly", "acid", "an", nullptr},
      // Text: no underscores or leading space, no usage notes, no self-definition.
      {"archly", "", "arch", nullptr},
      {"rebel", "", "rebellion", "johnny"},
      {"erect", "", nullptr, "erect"},
      // Coverage: joined entries, -ied forms, British -ll-, phrasal verbs of nouns.
      {"logon", "log_on", "computer", nullptr},
      {"majordomo", "major-domo", "steward", nullptr},
      {"carried", "carry", nullptr, nullptr},
      {"travelled", "travel", nullptr, nullptr},
      {"meted", "mete", "administer", nullptr},
      // A judged sample's misses. The sense most used in WordNet's tagged
      // texts, or first in its order, is not the everyday one.
      {"cunningly", "", "artful", "attractive"},
      {"surety", "", "guarantee", "established"},
      {"fanning", "fan", "air", "emotion"},
      {"delimits", "delimit", "boundaries", "essential"},
      {"evolve", "", "development", "work"},
      {"solutions", "solution", "problem", "mixture"},
      {"dreamy", "", "dream", "spirit"},
      {"putting", "", "place", "state"},
      {"moles", "mole", "mammal", "molecular"},
      {"agent", "", "representative", "cause"},
      {"licking", "lick", "tongue", "competition"},
      {"censors", "censor", "publications", "censures"},
      {"canopy", "", "roof", "cockpit"},
      {"abducted", "abduct", "will", "body"},
      {"haves", "", "money", "experiences"},  // only the plural noun, never "has"
      {"degrades", "degrade", "worth", "erosion"},
      {"decayed", "", "rotted", "charge"},  // every WordNet sense but physics' names itself
      {"broach", "", "subject", "pin"},
      // A self-naming sense skipped for a worse one: a likeness ("beaklike
      // mouth"), a verb's later definition, a tool named in a verb's sense.
      {"beak", "", "bird", "turtles"},
      {"glance", "", "look", "angle"},
      {"raking", "rake", "rake", "gunfire"},
      // A participle may name the matter it is done with, and a verb nobody
      // was found using puts that sense first.
      {"gravelled", "gravel", "gravel", "annoyance"},
      {"waxed", "wax", "wax", "advance"},
      {"gravel", "", "rock", nullptr},
      // An animal before its fur, a field's label, names and abbreviations.
      {"raccoons", "raccoon", "mammal", "fur"},
      {"eucalypti", "eucalyptus", "tree", "timber"},  // a tree before its wood
      {"immunise", "", "vaccinations", "prosecution"},
      {"ratty", "", "wear", "rats"},      // describing before relating at equal uses
      {"angular", "", "angles", "rate"},  // even naming itself in one alternative only
      {"leas", "lea", "field", "yarn"},   // a thing before an unused quantity
      {"duo", "", "singers", "items"},
      {"cherries", "cherry", "fruit", "trees"},  // a food before its plant
      {"cod", "", "fish", "seeds"},
      {"gable", "", "wall", "actor"},
      {"yank", "", "pull", "american"},
      {"sierra", "", "mountains", "mackerel"},  // a landform WordNet marks an instance
      {"isles", "isle", "island", nullptr},
      // A named kind has a plural where the word has no common sense; a
      // named one, a genus or a nickname none.
      {"pekes", "peke", "dogs", nullptr},
      {"vikings", "viking", "scandinavian", nullptr},
      {"suss", "", "work", "genus"},
      {"johnnies", nullptr, "", nullptr},
      {"rebels", "rebel", "rebellion", "confederate"},
      {"smitten", "", "fondness", "blow"},
      // A participle that is an adjective or noun of its own, used as much
      // as the verb's shown sense, reads as that; a prefix still finds the verb.
      {"stranded", "", "behind", "vessel"},
      {"chilling", "", "fear", "discourage"},
      {"retyping", "type", "typing", nullptr},  // the word itself before its form at equal uses
      {"sob", "", "weep", "dyspneic"},
      // Definitions that are no definition alone: a qualifier, a headless noun.
      {"episodic", "", "episodes", nullptr},
      {"shaggy", "", "groomed", nullptr},
      {"lotuses", "lotus", "lily", nullptr},
      // A gloss that is only a qualifier ("used of syllables") defines nothing.
      {"broached", "broach", "topic", "cask"},
      {"mums", "mum", "mother", "china"},
      // A British spelling WordNet never counted ranks its senses as the
      // American one does.
      {"realising", "realise", "aware", "earn"},
      {"energise", "", "alert", "level"},
      {"harbours", "harbour", "port", "fugitives"},
      // Forms that are not the base the letters suggest.
      {"capes", "cape", nullptr, nullptr},
      {"sites", "site", nullptr, "seated"},
      {"cuter", "cute", nullptr, nullptr},
      {"taped", nullptr, "tape", "screw"},
      {"twigs", "twig", "branch", nullptr},
      // A last "-ae" is a Latin plural, no British spelling of "-e".
      {"cardiae", "cardia", "stomach", nullptr},
      {"curiae", nullptr, "", nullptr},  // no "curie"; the Curia is a name
      // Kinds listed after a colon do not make a sense name itself.
      {"cats", "cat", "feline", "youth"},
      {"gamut", "", "range", "musical"},
      // "informal terms for a mother" is a note on the word; what follows
      // "for" is the meaning.
      {"mom", "", "mother", "terms"},
      {"bonces", "bonce", "head", "terms"},
      {"legion", "", "multitude", "army"},
      // British or American usage is everyday, no specialist's; another
      // country's stays specialist ("lager" is beer before a South African camp).
      {"workhouse", "", "poorhouse", "jail"},
      {"cookies", "cookie", "cakes", "ranch"},
      {"peckish", "", "hungry", "irritated"},
      {"lager", "", "beer", "camp"},
      // A verb named after its noun and used no more is read as the noun.
      {"tomahawks", "tomahawk", "ax", "cut"},
      {"causeways", "causeway", "raised", "provide"},
      {"visas", "visa", "passport", "provide"},
      // A regular form of a word with our own sense shares it.
      {"vaped", "vape", "cigarette", nullptr},
      {"hashtags", "hashtag", "word", nullptr},
      {"faffed", "faff", "waste", nullptr},
      {"naffest", "naff", "unfashionable", nullptr},
      {"whingeing", "whinge", "complain", nullptr},
      {"recons", "recon", "reconnaissance", "cons"},  // our sense before "cons again"
      {"thuggish", "", "violent", nullptr},           // a sense of ours is cut at ';' like WordNet's
      // A compound's irregular last part and Greek plurals in "-ses"; "re"
      // keeps its parts' reading ("relaid" is laid again, no relay).
      {"overate", "overeat", nullptr, nullptr},
      {"babysat", "baby-sit", nullptr, nullptr},
      {"muskoxen", "musk_ox", "mammal", nullptr},
      {"relaid", "lay", "laid", "pass"},
      {"symbioses", "symbiosis", "organisms", nullptr},
      // An "-er" noun of its own is no comparative of an adjective used less
      // than its noun; a word that is no noun keeps its comparative.
      {"insider", "", "access", "center"},
      {"backer", "", "invests", "earlier"},
      {"choicest", "choice", "superior", nullptr},
      // Untagged rare senses WordNet lists first; our chosen senses.
      {"auras", "aura", "quality", "sensation"},
      {"choppers", "chopper", "aircraft", "grounder"},
      {"mixers", "mixer", "kitchen", "party"},
      {"scaffolds", "scaffold", "building", "executed"},
      {"lire", "lira", "italy", "malta"},
      {"unionised", "", "union", "ions"},
      {"airlines", "airline", "flights", "hose"},
      {"castors", "castor", "roller", "sugar"},
      {"salty", "", "salt", "provocative"},
      {"lime", "", "fruit", "caustic"},
      // A chosen sense is shown even where it names the word.
      {"tea", "", "beverage", "shrub"},
      {"mothers", "mother", "birth", "yeast"},
      {"coffees", "coffee", "beverage", "color"},
      {"blamed", "blame", "blame", "harass"},
      {"skippers", "skipper", "command", "classes"},
      // The everyday reading is another word or part of speech: our own senses.
      {"gooses", "", "prod", "aquatic"},
      {"sounder", "", "sound", "soundings"},
      {"our", "", "us", "oregon"},
      {"despite", "", "spite", "dislike"},
      {"bowels", "", "intestines", "earth"},
      {"scoreline", "", "score", "kind"},  // no vague "a kind of line" from its parts
      // A spelling change makes no British spelling of an unrelated word.
      {"loused", "louse", "mess", "maintain"},
      {"toughing", "", "hard", "drag"},
      // A verb form reads as the phrasal verb or the parts it is made of,
      // never as the noun it comes from.
      {"dolled", "", "dressed", "pain"},
      {"psyched", "psych", "excited", "thoughts"},
      {"misruled", "rule", "wrongly", "government"},
      {"remixed", "mix", "again", "version"},
      // A noun whose shown sense is used as much as the verb's comes first,
      // however many uses the verb's other senses add.
      {"echo", "", "reflection", "imitate"},
      {"echoes", "echo", "reflection", "imitate"},
      {"swan", "", "bird", "declare"},
      {"goads", "goad", "instrument", "courage"},
      // ...unless the verb's sense was chosen by hand.
      {"browses", "browse", "look", "vegetation"},
      // "bed" is no form of "be", nor "seed" of "see".
      {"bed", "", "sleep", "quality"},
      {"seed", "", "plant", "perceive"},
      // The kitchen's topic is an everyday one.
      {"basted", "baste", "cooking", "strike"},
      {"curried", "curry", "spices", "fat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    std::string base;
    const std::string shown = Shown(*wn_, own_, c.word, &base);
    if (c.shows && !*c.shows) {
      EXPECT_EQ(shown, "");
      continue;
    }
    ASSERT_FALSE(shown.empty());
    if (c.base) {
      EXPECT_EQ(base, *c.base ? c.base : c.word);
    }
    if (c.shows) {
      EXPECT_TRUE(HasWord(shown, c.shows)) << shown;
    }
    if (c.notShow) {
      EXPECT_FALSE(HasWord(shown, c.notShow)) << shown;
    }
    EXPECT_NE(shown[0], ' ');
    EXPECT_EQ(shown.find('_'), std::string::npos) << shown;
  }
}

TEST_F(DefinitionsToolTest, AVerbFormShowsNoNounSense) {
  // The noun each would be misread as, and a word of that noun's gloss.
  const std::pair<const char*, const char*> cases[] = {
      {"maced", "spice"}, {"gigged", "boat"},     {"kerbed", "sidewalk"},
      {"yukked", "cry"},  {"withed", "together"}, {"cobwebbed", "fabric"},
  };
  for (const auto& [word, noun] : cases) {
    EXPECT_FALSE(HasWord(Shown(*wn_, own_, word), noun)) << word;
  }
}

TEST_F(DefinitionsToolTest, ASpellingChangeMakesNoOtherWord) {
  // A plural in "-oes" is no British "oe", a last "lly" no British "ll":
  // the word they would be read as, and a word of its gloss.
  const std::pair<const char*, const char*> cases[] = {{"mantoes", "insect"}, {"willy", "deception"}};
  for (const auto& [word, other] : cases) {
    EXPECT_FALSE(HasWord(Shown(*wn_, own_, word), other)) << word;
  }
  // The rules still read real British spellings.
  for (const char* word : {"daemonic", "libellers", "honourees"}) {
    EXPECT_FALSE(Shown(*wn_, own_, word).empty()) << word;
  }
}

TEST_F(DefinitionsToolTest, AChosenSenseMustNameASenseOfItsLemma) {
  // Each file one bad line: nothing is chosen before the refusal.
  const std::pair<const char*, const char*> cases[] = {
      {"surety noun: a kind of boat\n", "no such sense"},
      {"surety: a guarantee\n", "not \"lemma pos: gloss\""},
      {"surety thing: a guarantee\n", "no part of speech"},
      {"zzzzq noun: a guarantee\n", "no such sense"},
  };
  for (const auto& [text, message] : cases) {
    ScratchFolder scratch;
    scratch.Write("chosen.txt", std::string("# a comment\n\n") + text);
    std::string error;
    EXPECT_FALSE(wordnet::ReadChosenSenses(scratch.path + "/chosen.txt", *wn_, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
    EXPECT_NE(error.find("line"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(wordnet::ReadChosenSenses("/nonexistent/chosen.txt", *wn_, error));
}

TEST_F(DefinitionsToolTest, UsageCountsDecideBetweenReadings) {
  // "regiment" is a noun 145 times in the tagged texts and a verb once.
  EXPECT_GT(wn_->Uses(wordnet::kNoun, "regiment"), wn_->Uses(wordnet::kVerb, "regiment"));
  EXPECT_GT(wn_->Uses(wordnet::kVerb, "sit"), 0);
}

TEST(DefinitionsToolShortGloss, KeepsTheFirstDefinitionAndFitsTheLength) {
  struct Case {
    const char* gloss;
    size_t max;
    const char* expected;
  };
  const Case cases[] = {
      {"jump lightly; \"he hopped over the fence\"", 40, "jump lightly"},
      {"(informal) (usually plural) a close friend", 40, "a close friend"},
      {"a long thin fluffy scarf of feathers or fur", 20, "a long thin..."},
      {"`fanny' is slang", 40, "'fanny' is slang"},
      {" in_an_arch_manner; with playful slyness", 40, "in an arch manner"},
      {"send an bill to; \"She invoiced the company\"", 40, "send a bill to"},
      {"an hour or an egg (an bonus)", 40, "an hour or an egg (a bonus)"},
      {"female of domestic cattle: \"'moo-cow' is a child's term\"", 40, "female of domestic cattle"},
  };
  for (const Case& c : cases) EXPECT_EQ(wordnet::ShortGloss(c.gloss, c.max), c.expected) << c.gloss;
}

TEST(DefinitionsToolDictionary, ReadsBackTheWordsOfADictionaryFile) {
  // Two words of three letters and one of nine, written as the dictionary
  // builder writes them.
  std::vector<uint8_t> bytes;
  auto put = [&bytes](uint32_t v) {
    for (int s = 0; s < 32; s += 8) bytes.push_back(static_cast<uint8_t>(v >> s));
  };
  for (int n = 3; n <= 9; ++n) {
    std::string block;
    for (int k = 0; k < 676; ++k) {
      int count = 0;
      if (n == 3 && k == 1 * 26 + 14) count = 2;  // "bo": boa, box
      if (n == 9 && k == 2 * 26 + 0) count = 1;   // "ca": cafeteria
      put(static_cast<uint32_t>(block.size()));
      put(static_cast<uint32_t>(count));
      if (count == 2) block += "ax";
      if (count == 1) block += "feteria";
    }
    put(static_cast<uint32_t>(block.size()));
    bytes.insert(bytes.end(), block.begin(), block.end());
  }
  std::vector<std::string> words;
  ASSERT_TRUE(definitionswriter::ReadDictionaryWords(bytes, words));
  EXPECT_EQ(words, (std::vector<std::string>{"boa", "box", "cafeteria"}));
  bytes.pop_back();
  EXPECT_FALSE(definitionswriter::ReadDictionaryWords(bytes, words));
}

}  // namespace
