// SPDX-License-Identifier: GPL-3.0-or-later
// Playing in another language: the cubes deal its letters, its words are
// found and scored with its values, its games keep their own files, and what
// cannot be played in it (a damaged word file, another language's recording)
// is told.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "board/languageWords.h"
#include "definitionsWriter.h"
#include "formats/replay.h"
#include "formats/scoreTable.h"
#include "play/bannerWords.h"
#include "playFixture.h"

namespace {

// Runs the whole game on the test double in a language other than English. StartIn writes that
// language's word file into the scratch folder and starts the program, FindWord and BlockTheWell
// then drive play through PlayTest's frame stepper, and the tests read the board, the drawn text
// and the files left behind. The play language and translations are global, so a test relies on
// PlayTest's TearDown to put English back.
class LanguageGame : public PlayTest {
 protected:
  // The word file and the language member must both be set before Start, which reads the member
  // for the app and its translations.
  void StartIn(const std::string& code, const std::vector<std::string>& words) {
    const std::vector<uint8_t> file = languagewords::SampleFile(code, words);
    folder.Write("content/data/words-" + code + ".bin", std::string(file.begin(), file.end()));
    language = code;
    Start();
  }

  // Lands a three-letter word on the bottom row and plays until it is gone.
  void FindWord(const std::string& word) {
    // The list of found words grows over the whole game, so a second call can only recognise its
    // own word by comparing with the count before it.
    const size_t before = game->grid->gameWords.size();
    // All three cubes take colour 2, while LandGoalWord uses colour 0 at level 1, so these words
    // stay clear of the level's goal.
    Place(9, 0, word[0], 2);
    Place(9, 1, word[1], 2);
    PutFallingCube(9, 2, word[2], 2);
    // Waiting for the word alone would not be enough: its cubes must have left the row and a new
    // cube be idle, or the next Place would write onto a board still clearing. 600 frames of 16 ms
    // give it 9.6 seconds.
    ASSERT_TRUE(RunUntil(600, [&] {
      return game->grid->gameWords.size() > before && game->grid->CellAt(9, 0).empty &&
             game->grid->pieceState == PieceState::Idle;
    })) << word;
  }

  // Ends the game by filling column 4 from row 1 down, so that the cube in row 0 has nowhere to
  // fall, then goes on to the summary.
  void BlockTheWell() {
    // Odd rows get q and even rows x, which keeps the column from spelling a word that would clear
    // it.
    for (int row = 1; row < kRows; ++row) Place(row, 4, row % 2 ? 'q' : 'x');
    PutFallingCube(0, 4, 'z');
    ASSERT_TRUE(RunUntil(400, [&] { return state == AppState::GameOver; }));
    // The end screen waits for a release first, so one frame without keys must pass before the tap
    // counts.
    Frame();
    ASSERT_EQ(Tap(kKeyReturn), AppState::Summary);
  }

  bool Exists(const std::string& name) const {
    return std::filesystem::exists(folder.path + "/content/data/" + name);
  }
};

struct LanguageCase {
  const char* code;
  // Letters after z continue in character order: '{' is 'a' + 26 and '}' is 'a' + 28, so one char
  // still holds one letter.
  const char* word;  // three letters, as the board reads them
  const char* shown;
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace; a failure
// then names the case instead of dumping its bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.code << " " << c.word; }

class DealAndFind : public LanguageGame, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DealAndFind, CubesDealOnlyTheLanguagesLettersAndItsWordsScoreItsValues) {
  const LanguageCase& c = GetParam();
  StartIn(c.code, {c.word, "casa", "haus"});
  Grid& grid = *game->grid;
  ASSERT_EQ(grid.Language(), c.code);
  EXPECT_EQ(PlayLanguage().code, std::string(c.code));

  // Every letter the file deals comes up, and no other.
  const std::vector<languagefile::LetterEntry> letters = languagewords::SampleLetters(c.code);
  std::map<int, int> dealt;
  for (int cube = 0; cube < 500; ++cube) {
    ASSERT_TRUE(grid.SpawnCube());
    for (const CubeFace& face : grid.nextCube.faces) ++dealt[LetterOfTile(face.tile)];
  }
  // A letter of weight 0 must not come up at all, and one with a weight must come up at least once
  // in the 500 cubes. Indexing the map also adds a zero entry for each letter not dealt.
  for (size_t i = 0; i < letters.size(); ++i)
    EXPECT_EQ(dealt[static_cast<int>(i)] > 0, letters[i].weight > 0) << "letter " << i;
  // The loop above left a key for each letter of the file, so the largest key can differ from the
  // last letter's only if a tile beyond the alphabet was dealt.
  EXPECT_EQ(dealt.rbegin()->first, static_cast<int>(letters.size()) - 1);

  BeginPlay();
  FindWord(c.word);
  const GameWord& found = grid.gameWords.back();
  EXPECT_EQ(found.word, c.word);
  uint32_t points = 0;
  // The offset from 'a' indexes the file's letters: a{o adds the values of entries 0, 26 and 14.
  for (const char* l = c.word; *l; ++l)
    points += static_cast<uint32_t>(letters[static_cast<size_t>(*l - 'a')].value);
  EXPECT_EQ(found.points, points) << "level 1 counts the letters' values once";
  EXPECT_EQ(ShownWord(found.word), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Languages, DealAndFind,
                         ::testing::Values(LanguageCase{"es", "a{o", "ano"},
                                           LanguageCase{"de", "b{r", "baer"},
                                           LanguageCase{"de", "t}r", "tuer"},
                                           LanguageCase{"fr", "ete", "ete"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& test) {
                           // Test names must be unique and German comes twice, so the index is
                           // added: es0, de1, de2, fr3.
                           return std::string(test.param.code) + std::to_string(test.index);
                         });

// The banners spell the catalogue's words on the language's own cubes:
// every cube of the banners is a letter the language deals (the level
// banner adds its blank and colour cubes), within one row's room. German's
// pause banner reads PAUSE.
class Banners : public LanguageGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(Banners, SpellTheLanguagesWordsOnItsCubes) {
  const LanguageInfo& info = *FindLanguage(GetParam());
  const std::string catalogue = std::string("/content/data/") + info.code + ".po";
  // The scratch folder links only the pictures and sounds, so the catalogue is copied in, and
  // before StartIn, because Start loads the translations.
  std::filesystem::copy_file(std::getenv("GLYPHOR_BUILD_DIR") + catalogue, folder.path + catalogue);
  StartIn(info.code, {"casa", "haus", "ete"});
  BeginPlay();
  ASSERT_EQ(Tap(kKeyP), AppState::Paused);
  const BannerWords& words = game->bannerWords;
  EXPECT_NE(words.paused, BannerWordsOf(EnglishLanguage()).paused) << "a word of its own";
  for (const BannerTiles* word :
       {&words.paused, &words.level, &words.game, &words.over, &words.you, &words.won}) {
    ASSERT_FALSE(word->empty());
    EXPECT_LE(word->size(), kMostBannerCubes);
    for (int32_t tile : *word) {
      EXPECT_LT(tile, kTileCount + kExtraTileCount);
      EXPECT_LT(LetterOfTile(tile), info.LetterCount()) << "tile " << tile;
    }
  }
  std::string paused;
  // Reads the cubes laid out for the banner, not the word list; LetterOfTile drops the colour, so
  // letter 15 gives p whatever its colour.
  for (uint32_t i = 0; i < game->banners.paused.count; ++i)
    paused += static_cast<char>('a' + LetterOfTile(game->banners.paused.cubes[i].tile));
  if (info.code == std::string("de")) {
    EXPECT_EQ(paused, "pause");
  }
  // The count covers the whole word even at level 1, where LevelLettersShown gives a single
  // letter.
  EXPECT_EQ(game->banners.level.count, words.level.size() + 1) << "the word and the colour cube";
}

INSTANTIATE_TEST_SUITE_P(Languages, Banners, ::testing::Values("fr", "de", "es", "it", "nl", "pt"));

// Letters the cubes lack are shown plain; letters no cube has are refused.
TEST(BannerSpelling, AccentsArePlainWhereTheCubesLackThem) {
  const LanguageInfo& german = *FindLanguage("de");
  // The colour moves on by one with each cube and is worth 28 tiles: T is 19 in colour 0 and R is
  // 17 + 2 * 28 in colour 2. German has its own Ü, letter 28, whose tile comes from TileOf.
  EXPECT_EQ(SpellOnCubes("T\xc3\x9cR", german, 0), (BannerTiles{19, TileOf(28, 1), 17 + 2 * 28}));
  EXPECT_EQ(SpellOnCubes("\xc3\x89T\xc3\x89", german, 0), (BannerTiles{4, 19 + 28, 4 + 2 * 28}));
  // The same Ü is a plain U, letter 20, on Spanish cubes.
  EXPECT_EQ(SpellOnCubes("\xc3\x9c", *FindLanguage("es"), 0), BannerTiles{20});
  // An empty result is the refusal: one letter without a cube drops the whole word.
  EXPECT_TRUE(SpellOnCubes("\xc3\x9f", german, 0).empty());
  EXPECT_TRUE(SpellOnCubes("ABCDEFGH", german, 0).empty()) << "longer than a row";
}

// LEVEL is spelt one letter further at each level, whole from level 5 on,
// whatever the word's length.
TEST(LevelBanner, LettersShownGrowToTheWholeWordByLevelFive) {
  const int english[6] = {1, 2, 3, 4, 5, 5};
  // These match seven letters times level / 5, rounded to the nearest: level 2 gives 2.8, so 3,
  // and level 4 gives 5.6, so 6.
  const int seven[6] = {1, 3, 4, 6, 7, 7};
  for (uint32_t level = 1; level <= 6; ++level) {
    EXPECT_EQ(LevelLettersShown(level, 5), english[level - 1]) << level;
    EXPECT_EQ(LevelLettersShown(level, 7), seven[level - 1]) << level;
  }
}

// The still screens in the language chosen: the level intro says how to go
// on and what wins the level, the pause how to go on, each inside the well
// (a longer translation wraps rather than spilling over its sides).
struct StillTexts {
  const char* code;
  const char* start;
  const char* goal;
  const char* pause;
};

void PrintTo(const StillTexts& c, std::ostream* os) { *os << c.code; }

class StillScreens : public LanguageGame, public ::testing::WithParamInterface<StillTexts> {
 protected:
  // Every glyph of the lines under the banner, from the go-on line down.
  static bool InsideTheWell() {
    // Measures the right edge from the source width, so it holds for glyphs drawn unscaled: one at
    // 490 that is 20 wide ends at 510 and fails. With no glyph below 330 the answer is true, so
    // the callers look for the text first.
    for (const fakekit::DrawEvent& d : fakekit::Draws())
      if (d.picture == "Text.png" && d.dy >= 330 && (d.dx < 135 || d.dx + (d.sx2 - d.sx1) > 505))
        return false;
    return true;
  }
  // TextDrawn breaks the text wherever the row changes, so a wrapped translation would not match
  // its one-line form without this.
  static std::string OnOneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  }
};

TEST_P(StillScreens, SayTheirLinesInTheChosenLanguageInsideTheWell) {
  const StillTexts& c = GetParam();
  const char* build = std::getenv("GLYPHOR_BUILD_DIR");
  const std::string po = std::string(build) + "/content/data/" + c.code + ".po";
  std::filesystem::copy_file(po, folder.path + "/content/data/" + c.code + ".po");
  StartIn(c.code, {"haus"});
  // BeginPlay would run straight past the intro, so the state is set by hand to stop on it.
  state = AppState::NewGame;
  ASSERT_EQ(Frame(), AppState::LevelIntro);
  // FrameText clears the draws and steps one more frame, which also gives the intro the release it
  // waits for before the tap below.
  std::string text = OnOneLine(FrameText());
  EXPECT_NE(text.find(c.start), std::string::npos) << text;
  EXPECT_NE(text.find(c.goal), std::string::npos) << text;
  EXPECT_TRUE(InsideTheWell()) << text;

  ASSERT_EQ(Tap(kKeyReturn), AppState::Playing);
  ASSERT_EQ(Tap(kKeyP), AppState::Paused);
  text = OnOneLine(FrameText());
  EXPECT_NE(text.find(c.pause), std::string::npos) << text;
  EXPECT_TRUE(InsideTheWell()) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StillScreens,
    ::testing::Values(StillTexts{"de", "Eine Taste zum Starten",
                                 "Stufe 1: ein Wort mit sechs Würfeln dieser Farbe gewinnt",
                                 "Eine Taste zum Fortsetzen"},
                      StillTexts{"fr", "Une touche pour commencer",
                                 "Niveau 1 : un mot de six cubes de cette couleur le gagne",
                                 "Une touche pour continuer"}),
    [](const ::testing::TestParamInfo<StillTexts>& test) { return std::string(test.param.code); });

TEST_F(LanguageGame, ASpanishGameKeepsItsOwnScoresRecordingAndSaveAndShowsNoDefinitions) {
  // English definitions are there, and "sol" is one of their words too.
  const std::vector<uint8_t> senses =
      definitionswriter::BuildDefinitionsFile({{"sol", "", "the fifth note"}});
  folder.Write("content/data/definitions.bin", std::string(senses.begin(), senses.end()));
  StartIn("es", {"a{o", "sol"});
  BeginPlay();
  FindWord("a{o");
  FindWord("sol");
  BlockTheWell();

  const std::string text = FrameText();
  EXPECT_NE(text.find("1. ano"), std::string::npos) << text;
  EXPECT_NE(text.find("2. sol"), std::string::npos) << text;
  EXPECT_EQ(text.find("fifth note"), std::string::npos) << text;
  EXPECT_EQ(text.find("no definition"), std::string::npos) << text;

  EXPECT_TRUE(Exists("scores-es.txt"));
  EXPECT_FALSE(Exists("scores.txt"));
  ScoreTable table;
  table.Load(folder.path + "/content/data/scores-es.txt");
  // The word comes back in the board's letters, not as the "ano" shown on the summary.
  EXPECT_EQ(table.Statistics().longestWord, "a{o") << "the table reads back the word with its Ñ";
  Replay recorded;
  std::string error;
  ASSERT_TRUE(ReadReplayFile(ReplaysFolderPath() + "/last.rpl", recorded, &error)) << error;
  EXPECT_EQ(recorded.language, "es");
  EXPECT_EQ(recorded.words[0].word, "a{o");
}

TEST_F(LanguageGame, ALeftSpanishGameIsSavedAsSpanishsWithItsOwnHighScore) {
  StartIn("es", {"a{o"});
  BeginPlay();
  FindWord("a{o");
  // FindWord leaves the bottom row cleared, so this cube puts an Ñ on the board that gets saved.
  Place(9, 0, '{');
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  EXPECT_TRUE(Exists("save-es.dat"));
  EXPECT_FALSE(Exists("save.dat"));
  EXPECT_TRUE(game->HasResumableSave()) << "the save holds an Ñ, which Spanish deals";
  EXPECT_NE(ReadConfig().find("highscore-es=" + std::to_string(game->grid->score)), std::string::npos)
      << ReadConfig();
  // The hyphen keeps the keys apart: "highscore-es=" cannot satisfy a search for "highscore=0",
  // the value SetUp wrote.
  EXPECT_NE(ReadConfig().find("highscore=0"), std::string::npos) << "English's stays";
}

TEST_F(LanguageGame, ADamagedWordFileIsToldAndTheGamePlaysInEnglish) {
  // The literal is split because a hex escape takes in all the hex digits after it, and d and e
  // would join \x01.
  folder.Write("content/data/words-de.bin",
               "GLYW\x01"
               "de\x1d");
  // StartIn would write a good file over the damaged one, so the language is set and Start called
  // directly.
  language = "de";
  Start();
  EXPECT_EQ(game->grid->Language(), "en");
  EXPECT_EQ(app->language, "en");
  EXPECT_EQ(PlayLanguage().code, std::string("en"));
  EXPECT_NE(
      ErrorLog().find(
          "the word file of German is refused (it is cut short in its header): the game plays in English"),
      std::string::npos)
      << ErrorLog();
  EXPECT_NE(ErrorLog().find("words-de.bin"), std::string::npos);
  const std::string scores = ScoresFilePath();
  // The last 11 characters are exactly "/scores.txt"; a German table would end in "ores-de.txt".
  EXPECT_EQ(scores.substr(scores.size() - 11), "/scores.txt");
}

TEST_F(LanguageGame, ARecordingOfAnotherLanguageIsRefusedWithANotice) {
  Start();
  Replay spanish;
  spanish.language = "es";
  // Takes the same way in as a normal watch, but a single frame must end on the scores with no
  // game begun.
  menu->ChooseReplay(spanish);
  state = AppState::WatchReplay;
  EXPECT_EQ(Frame(), AppState::Scores);
  EXPECT_EQ(menu->Notice(), "This recording was played in Spanish; choose Spanish in Options to watch it");
  EXPECT_FALSE(game->Watching());
}

}  // namespace
