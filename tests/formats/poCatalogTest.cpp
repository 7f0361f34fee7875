// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "formats/poCatalog.h"
#include "formats/translate.h"
#include "util/controls.h"

namespace {

// A catalogue as a translator leaves it: header, comments of every kind,
// contexts, joined lines, escapes, plurals, fuzzy and untranslated entries.
const char* kGood =
    "# French texts.\n"
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n"
    "#. the main menu's entry\n"
    "#: src/menu/menu.cpp:12\n"
    "msgid \"Quit\"\n"
    "msgstr \"Quitter\"\n"
    "\n"
    "msgctxt \"play\"\n"
    "msgid \"Quit\"\n"
    "msgstr \"Abandonner\"\n"
    "\n"
    "msgid \"\"\n"
    "\"Press any key \"\n"
    "\"to go on\"\n"
    "msgstr \"\"\n"
    "\"Appuyez sur une \"\n"
    "\"touche\"\n"
    "\n"
    "msgid \"Say \\\"hi\\\"\\\\\\tnow\\n\"\n"
    "msgstr \"Dis \\\"salut\\\"\\\\\\tvite\\n\"\n"
    "\n"
    "#, fuzzy, c-format\n"
    "#| msgid \"Level\"\n"
    "msgid \"Level %d\"\n"
    "msgstr \"Niveau %d\"\n"
    "\n"
    "msgid \"Options\"\n"
    "msgstr \"\"\n"
    "\n"
    "msgid \"%d word\"\n"
    "msgid_plural \"%d words\"\n"
    "msgstr[0] \"%d mot\"\n"
    "msgstr[1] \"%d mots\"\n"
    "\n"
    "#~ msgid \"Old\"\n"
    "#~ msgstr \"Vieux\"\n"
    "msgctxt \"banner\"\n"
    "msgid \"WON\"\n"
    "msgstr \"GAGNE\"\n";

// Looks up one entry of each kind in kGood by context and text. Fuzzy, untranslated, plural and
// obsolete entries and the header give no translation, yet none of them counts as broken.
TEST(PoCatalog, ReadsWhatTranslatorsWrite) {
  PoCatalog po = PoCatalog::Parse(kGood);
  EXPECT_EQ(po.BrokenEntries(), 0);
  struct Case {
    const char* context;
    const char* id;
    const char* expected;  // nullptr: no translation
  } cases[] = {
      {"", "Quit", "Quitter"},
      {"play", "Quit", "Abandonner"},
      {"", "Press any key to go on", "Appuyez sur une touche"},
      {"", "Say \"hi\"\\\tnow\n", "Dis \"salut\"\\\tvite\n"},
      {"banner", "WON", "GAGNE"},
      {"", "WON", nullptr},        // the context is part of the key
      {"other", "Quit", nullptr},  // and so is its absence
      {"", "Level %d", nullptr},   // fuzzy
      {"", "Options", nullptr},    // empty msgstr
      {"", "%d word", nullptr},    // plural, passed over
      {"", "Old", nullptr},        // obsolete
      {"", "", nullptr},           // the header
      {"", "Missing", nullptr},
  };
  for (const Case& c : cases) {
    const std::string* found = po.Find(c.id, c.context);
    if (c.expected == nullptr) {
      EXPECT_EQ(found, nullptr) << c.context << "|" << c.id;
    } else {
      ASSERT_NE(found, nullptr) << c.context << "|" << c.id;
      EXPECT_EQ(*found, c.expected);
    }
  }
  // The five are the two Quit entries, the joined lines, the escaped text and WON. Keys() also has
  // Level %d and Options, which makes seven; the plural, the obsolete entry and the header are in
  // neither count.
  EXPECT_EQ(po.Size(), 5u);
  // The template's list holds the untranslated and fuzzy texts too.
  EXPECT_EQ(po.Keys().size(), 7u);
}

// Each fragment must cost exactly one broken entry, however many of its lines are bad, and the
// parser has to find its way again at the entry after it. A damaged msgctxt must take its msgid
// down with it: otherwise WRONG would be stored for Good without a context, and the real Good
// would come second.
TEST(PoCatalog, SkipsBrokenEntriesAndKeepsTheRest) {
  struct Case {
    const char* name;
    const char* broken;  // lines put between two good entries
    int count;
  } cases[] = {
      {"unterminated", "msgid \"Open\nmsgstr \"Ouvert\"\n", 1},
      {"bad escape", "msgid \"A\\qB\"\nmsgstr \"x\"\n", 1},
      {"text after the string", "msgid \"A\" B\nmsgstr \"x\"\n", 1},
      {"msgstr without msgid", "msgstr \"orphan\"\n", 1},
      {"msgid without msgstr", "msgid \"Alone\"\n", 1},
      {"two msgstr", "msgid \"Two\"\nmsgstr \"a\"\nmsgstr \"b\"\n", 1},
      {"unknown keyword", "msgid \"K\"\nmsgtxt \"k\"\n", 1},
      {"string of no keyword", "\"loose\"\n", 1},
      {"broken context keeps its msgid", "msgctxt \"play\nmsgid \"Good\"\nmsgstr \"WRONG\"\n", 1},
      {"second entry for one text", "msgid \"First\"\nmsgstr \"again\"\n", 1},
      {"plain msgstr in a plural", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr \"c\"\n", 1},
  };
  for (const Case& c : cases) {
    // The std::string comes first because two character pointers cannot be added. The line breaks
    // leave a blank line on either side of the fragment.
    std::string text = std::string("msgid \"First\"\nmsgstr \"Premier\"\n\n") + c.broken +
                       "\nmsgid \"Good\"\nmsgstr \"Bon\"\n";
    PoCatalog po = PoCatalog::Parse(text);
    EXPECT_EQ(po.BrokenEntries(), c.count) << c.name;
    const std::string* first = po.Find("First");
    const std::string* good = po.Find("Good");
    ASSERT_TRUE(first && good) << c.name;
    EXPECT_EQ(*first, "Premier") << c.name;
    EXPECT_EQ(*good, "Bon") << c.name;
    // Nothing of the fragment may be stored under its own text either, such as Two with its first
    // msgstr.
    EXPECT_EQ(po.Size(), 2u) << c.name;
  }
}

TEST(PoCatalog, ReadsWindowsLinesAndAByteOrderMark) {
  // The escape \xBF ends at the m of msgid, which is no hex digit; a letter from a to f there
  // would be read as part of it. The last line has no line break, so the end of the text must
  // close an entry too.
  PoCatalog po =
      PoCatalog::Parse("\xEF\xBB\xBFmsgid \"Yes\"\r\nmsgstr \"Ja\"\r\n\r\nmsgid \"No\"\r\nmsgstr \"Nein\"");
  ASSERT_NE(po.Find("Yes"), nullptr);
  EXPECT_EQ(*po.Find("Yes"), "Ja");
  ASSERT_NE(po.Find("No"), nullptr);
  EXPECT_EQ(*po.Find("No"), "Nein");
  EXPECT_EQ(PoCatalog::Parse("").Size(), 0u);
}

}  // namespace

namespace {

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string and no error.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every text the game asks to translate, by its literal (Tr, TrMark, TrIn)
// or its table (the actions' names), is in the template, so that no new
// text is left out of the translations.
TEST(PoCatalog, TheTemplateHoldsEveryTextTheGameAsksFor) {
  const std::string root = GLYPHOR_SOURCE_DIR;
  const PoCatalog pot = PoCatalog::Parse(ReadText(root + "/po/glyphor.pot"));
  ASSERT_EQ(pot.BrokenEntries(), 0);
  // The pairs hold the context first and then the text, as the lookups below build theirs.
  std::set<std::pair<std::string, std::string>> listed(pot.Keys().begin(), pot.Keys().end());
  // Matches one literal closed directly by the parenthesis. A backslash and the character after it
  // are taken together, so an escaped quote does not end the literal. The re delimiter is needed
  // because the pattern itself contains )" and would end a plain raw string there.
  const std::regex plain(R"re(\bTr(?:Mark)?\("((?:[^"\\]|\\.)*)"\))re");
  const std::regex withContext(R"re(\bTrIn\("((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\))re");
  int asked = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root + "/src")) {
    if (file.path().extension() != ".cpp") continue;
    const std::string text = ReadText(file.path());
    // The iterator points into text and plain, so both have to be named objects that outlive the
    // loop.
    for (std::sregex_iterator m(text.begin(), text.end(), plain), end; m != end; ++m, ++asked)
      EXPECT_TRUE(listed.count({"", (*m)[1]})) << file.path() << ": " << (*m)[1];
    for (std::sregex_iterator m(text.begin(), text.end(), withContext), end; m != end; ++m, ++asked)
      EXPECT_TRUE(listed.count({(*m)[1], (*m)[2]})) << file.path() << ": " << (*m)[2];
  }
  // Without a minimum, the test would pass with nothing checked if the calls were renamed and the
  // patterns matched no more.
  EXPECT_GT(asked, 50);
  for (int a = 0; a < Action::Count; ++a) EXPECT_TRUE(listed.count({"", ActionLabel(a)})) << ActionLabel(a);
}

// A catalogue with one text missing and one entry damaged translates the
// rest and leaves those two English.
TEST(Translations, MissingAndDamagedEntriesStayEnglish) {
  UseTranslations(
      "msgid \"Score\"\nmsgstr \"Punkte\"\n\n"
      "msgid \"Time\"\nmsgstr \"Zeit\\q\"\n\n"
      "msgctxt \"main menu\"\nmsgid \"Quit\"\nmsgstr \"Beenden\"\n\n"
      "msgid \"Level %s: go\"\nmsgstr \"Stufe %s: los\"\n");
  EXPECT_STREQ(Tr("Score"), "Punkte");
  EXPECT_STREQ(Tr("Time"), "Time");    // damaged
  EXPECT_STREQ(Tr("Words"), "Words");  // missing
  EXPECT_STREQ(TrIn("main menu", "Quit"), "Beenden");
  EXPECT_STREQ(Tr("Quit"), "Quit");
  EXPECT_EQ(Fill(Tr("Level %s: go"), {"3"}), "Stufe 3: los");
  // A new catalogue replaces the one before instead of adding to it. The empty one also gives
  // tests run later in this process the English texts back.
  UseTranslations("");
  EXPECT_STREQ(Tr("Score"), "Score");
}

}  // namespace
