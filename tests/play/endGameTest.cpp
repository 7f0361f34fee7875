// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game as a player meets it: the summary of every word found,
// scrolled by keys, wheel and pad; the name for the top ten typed or picked
// letter by letter; the score table; back to the main menu.
#include "definitionsWriter.h"
#include "formats/scoreTable.h"
#include "playFixture.h"
#include "util/appState.h"

namespace {

class EndGame : public PlayTest {
 protected:
  // Lands a three-letter word on the bottom row in a colour that is not the
  // level's, and plays until it has been found and cleared.
  void FindWord(const char* word) {
    const size_t before = game->grid->gameWords.size();
    Place(9, 0, word[0], 2);
    Place(9, 1, word[1], 2);
    PutFallingCube(9, 2, word[2], 2);
    ASSERT_TRUE(RunUntil(600, [&] {
      return game->grid->gameWords.size() > before && game->grid->CellAt(9, 0).empty &&
             game->grid->pieceState == PieceState::Idle;
    })) << word;
  }

  // A column of letters that spell nothing ends the game.
  void BlockTheWell() {
    for (int row = 1; row < kRows; ++row) Place(row, 4, row % 2 ? 'q' : 'x');
    PutFallingCube(0, 4, 'z');
    ASSERT_TRUE(RunUntil(400, [&] { return state == AppState::GameOver; }));
    ASSERT_EQ(Frame(), AppState::GameOver);  // the end screen waits for a release
    // The play keys under the player's fingers do not leave it; Return does.
    for (int key : {kKeyA, kKeySpace, kKeyDown, kKeyP}) ASSERT_EQ(Tap(key), AppState::GameOver) << key;
    ASSERT_EQ(Tap(kKeyReturn), AppState::Summary);
  }

  void Pad(bool left, bool right, bool up, bool down, int buttons) {
    fakekit::SetJoystick(left, right, up, down, buttons);
    Frame();
    fakekit::SetJoystick(false, false, false, false, 0);
    Frame();
  }

  // The wheel turned in one frame (the double forgets it only at a present).
  void Wheel(int steps) {
    fakekit::TurnWheel(steps);
    Frame();
    fakekit::TurnWheel(0);
  }

  ScoreTable Table() const {
    ScoreTable table;
    table.Load(folder.path + "/content/data/scores.txt");
    return table;
  }
};

TEST_F(EndGame, TheSummaryListsEveryWordScrollsAndLeadsThroughTheNameToTheTable) {
  const std::vector<uint8_t> senses = definitionswriter::BuildDefinitionsFile(
      {{"bee", "", "a flying insect that makes honey"}, {"egg", "", "what a bird lays"}});
  folder.Write("content/data/definitions.bin", std::string(senses.begin(), senses.end()));
  Start();
  const std::vector<std::string> words = {"bee", "egg", "ear", "the", "cat",
                                          "dog", "ant", "owl", "yak", "elk"};
  UseWords(words);
  BeginPlay();
  for (const std::string& word : words) FindWord(word.c_str());
  BlockTheWell();

  // Eight words to a page, each with its points and its whole sense or the lack of one.
  std::string text = FrameText();
  EXPECT_NE(text.find("1. bee"), std::string::npos) << text;
  EXPECT_NE(text.find("a flying insect that makes honey"), std::string::npos) << text;
  EXPECT_NE(text.find("5. cat"), std::string::npos) << text;
  EXPECT_NE(text.find("no definition at hand"), std::string::npos) << text;
  EXPECT_NE(text.find("8. owl"), std::string::npos) << text;
  EXPECT_EQ(text.find("9. yak"), std::string::npos) << text;
  EXPECT_NE(text.find("+" + std::to_string(game->grid->gameWords[0].points)), std::string::npos) << text;
  EXPECT_EQ(game->lastGame.words.size(), words.size());

  // Down one, the wheel to the end (no further than the last page), Home.
  Tap(kKeyDown);
  EXPECT_EQ(menu->SummaryFirstWord(), 1);
  Wheel(-5);
  EXPECT_EQ(menu->SummaryFirstWord(), 2);
  text = FrameText();
  EXPECT_NE(text.find("10. elk"), std::string::npos) << text;
  EXPECT_EQ(text.find("1. bee"), std::string::npos) << text;
  Wheel(1);
  EXPECT_EQ(menu->SummaryFirstWord(), 1);
  fakekit::SetJoystickPresent(true);
  Pad(false, false, true, false, 0);
  EXPECT_EQ(menu->SummaryFirstWord(), 0);
  Tap(kKeyEnd);
  EXPECT_EQ(menu->SummaryFirstWord(), 2);
  Tap(kKeyHome);
  EXPECT_EQ(menu->SummaryFirstWord(), 0);

  // The first score of an empty table enters it: the name is typed.
  ASSERT_EQ(Tap(kKeyReturn), AppState::NameEntry);
  for (int key : std::vector<int>{kKeyA + 'z' - 'a', kKeyA + 'o' - 'a', kKeyA + 'e' - 'a', kKeyBackspace,
                                  kKeyLeft, kKeyUp})
    Tap(key);
  EXPECT_EQ(menu->EnteredName(), "zp");
  ASSERT_EQ(Tap(kKeyReturn), AppState::Scores);
  const ScoreTable table = Table();
  ASSERT_EQ(table.Entries().size(), 1u);
  EXPECT_EQ(table.Entries()[0].name, "zp");
  EXPECT_EQ(table.Entries()[0].score, game->grid->score);
  EXPECT_EQ(table.Entries()[0].level, 1);
  EXPECT_EQ(table.Entries()[0].bestWord, ScoreTable::BestWord(game->lastGame.words));
  text = FrameText();
  EXPECT_NE(text.find("zp"), std::string::npos) << text;
  EXPECT_EQ(Tap(kKeyReturn), AppState::MainMenu);
}

TEST_F(EndGame, TheNameIsPickedLetterByLetterWithThePad) {
  Start();
  fakekit::SetJoystickPresent(true);
  BeginPlay();
  FindWord("cat");
  BlockTheWell();
  Pad(false, false, false, false, 1);  // the choose button leaves the summary
  ASSERT_EQ(state, AppState::NameEntry);
  // Up from an empty place gives A, again B; Right moves on; Down from an
  // empty place gives the last of the characters, '.'.
  Pad(false, false, true, false, 0);
  Pad(false, false, true, false, 0);
  Pad(false, true, false, false, 0);
  Pad(false, false, false, true, 0);
  EXPECT_EQ(menu->EnteredName(), "B.");
  // Held, Up repeats after a pause.
  fakekit::SetJoystick(false, false, true, false, 0);
  ASSERT_TRUE(RunUntil(60, [&] { return menu->EnteredName() == "BC"; }));
  fakekit::SetJoystick(false, false, false, false, 0);
  Frame();
  Pad(false, false, false, false, 1);
  ASSERT_EQ(state, AppState::Scores);
  ASSERT_EQ(Table().Entries().size(), 1u);
  EXPECT_EQ(Table().Entries()[0].name, "BC");
  // The pad's back button goes to the main menu.
  fakekit::SetJoystick(false, false, false, false, 1 << (kPadButtonBack - kPadButtonA));
  EXPECT_EQ(Frame(), AppState::MainMenu);
}

// A name keeps its capitals, digits and marks; the table shows the last
// game's words again on request, and comes back to itself after them.
TEST_F(EndGame, NamesKeepWhatWasTypedAndTheLastGamesWordsOpenAgainFromTheTable) {
  Start();
  BeginPlay();
  FindWord("cat");
  BlockTheWell();
  ASSERT_EQ(Tap(kKeySpace), AppState::Summary) << "Space, the mode key, does not go on";
  ASSERT_EQ(Tap(kKeyReturn), AppState::NameEntry);
  fakekit::SetKey(kKeyLeftShift, true);
  Tap(kKeyA + 't' - 'a');
  fakekit::SetKey(kKeyLeftShift, false);
  for (int key :
       std::vector<int>{kKeyA + 'e' - 'a', kKey0 + 7, kKeyMinus, kKeyPeriod, kKeySpace, kKeyPad0 + 2})
    Tap(key);
  EXPECT_EQ(menu->EnteredName(), "Te7-. 2");
  ASSERT_EQ(Tap(kKeyReturn), AppState::Scores);
  EXPECT_EQ(Table().Entries()[0].name, "Te7-. 2");

  EXPECT_NE(FrameText().find("Te7-. 2"), std::string::npos);
  Tap(kKeyUp);  // from nothing chosen, Up lights the last choice: "the last game's words"
  ASSERT_EQ(Tap(kKeyReturn), AppState::Summary);
  EXPECT_NE(FrameText().find("1. cat"), std::string::npos);
  ASSERT_EQ(Tap(kKeyReturn), AppState::Scores) << "back to the table, not to the name";
  EXPECT_EQ(Tap(kKeyEscape), AppState::MainMenu);
}

TEST_F(EndGame, AScoreOutsideTheTopTenGoesStraightToTheMenuAndAnEmptyNameIsNotKept) {
  std::string full = "glyphor scores 1\n";
  for (int k = 0; k < 10; ++k) full += "entry 900000 6 2026-01-01 ace zebra\n";
  // The writer always ends with the statistics; a file without them was cut.
  full += "played 10\nwon 10\nbest 900000\nseconds 0\nlongest -\nvaluable - 0\nlengths 0 0 0 0 0 0 0\n";
  folder.Write("content/data/scores.txt", full);
  Start();
  BeginPlay();
  FindWord("cat");
  BlockTheWell();
  EXPECT_EQ(Tap(kKeyReturn), AppState::MainMenu);
  EXPECT_EQ(Table().Entries().size(), 10u);

  TearDown();
  std::filesystem::remove(folder.path + "/content/data/scores.txt");
  Start();
  BeginPlay();
  FindWord("dog");
  BlockTheWell();
  ASSERT_EQ(Tap(kKeyReturn), AppState::NameEntry);
  EXPECT_EQ(Tap(kKeyReturn), AppState::NameEntry) << "a name needs a letter";
  EXPECT_EQ(Tap(kKeyEscape), AppState::MainMenu) << "Escape leaves the name out";
  EXPECT_TRUE(Table().Entries().empty());
  EXPECT_EQ(Table().Statistics().played, 1u);
}

// The end of a game on a disk that takes no new file: the game is counted
// before its save goes (so a kill between the two leaves it resumable, not
// lost), both failures are logged, the finished game is not offered again,
// and the table shows the player's own row with the notice beside it.
TEST_F(EndGame, OnADiskThatTakesNoNewFileTheTableStillShowsThePlayersRowAndTheGameIsNotOfferedAgain) {
  folder.Write("content/data/scores.txt",
               "glyphor scores 1\nentry 1 1 2026-01-01 ace -\nplayed 1\nwon 0\nbest 1\n"
               "seconds 9\nlongest -\nvaluable - 0\nlengths 0 0 0 0 0 0 0\n");
  namespace fs = std::filesystem;
  const std::string data = folder.path + "/content/data/";
  fs::create_directories(data + "scores.txt.tmp/x");  // no new file there
  Start();
  BeginPlay();
  FindWord("cat");
  // Leave and come back, so that a save of this game is on the disk.
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  fakekit::SetKey(kKeyEscape, false);
  ASSERT_TRUE(game->HasResumableSave());
  state = AppState::ResumeGame;
  ASSERT_TRUE(RunUntil(20, [&] { return state == AppState::Playing; }));
  // The save cannot be removed, nor replaced, nor emptied.
  fs::remove(data + "save.dat");
  fs::create_directories(data + "save.dat/x");
  BlockTheWell();

  const std::string log = ErrorLog();
  const size_t record = log.find("unable to write scores.txt");
  const size_t forget = log.find("unable to remove the finished game's " + data + "save.dat");
  ASSERT_NE(record, std::string::npos) << log;
  ASSERT_NE(forget, std::string::npos) << log;
  EXPECT_LT(record, forget) << "counted first, then the save goes";
  EXPECT_FALSE(game->HasResumableSave());
  EXPECT_NE(menu->Notice().find("Could not save the statistics"), std::string::npos);

  ASSERT_EQ(Tap(kKeyReturn), AppState::NameEntry);
  Tap(kKeyA + 'z' - 'a');
  Tap(kKeyA + 'q' - 'a');
  ASSERT_EQ(Tap(kKeyReturn), AppState::Scores);
  const std::string text = FrameText();
  const size_t row = text.rfind('\n', text.find("zq")) + 1;
  EXPECT_EQ(text.substr(row, 2), "1.") << "the player's row, first and lit:\n" << text;
  EXPECT_NE(text.find("Could not save the score table"), std::string::npos) << text;
  // The notice outlasts the table: its seconds count on the main menu.
  fakekit::AdvanceClock(10000);
  ASSERT_EQ(Tap(kKeyReturn), AppState::MainMenu);
  Frame();
  EXPECT_NE(menu->Notice().find("Could not save the score table"), std::string::npos);
  EXPECT_FALSE(menu->resumeAvailable);
}

// A damaged table is set aside, and the Scores place says so instead of
// "No scores yet".
TEST_F(EndGame, ADamagedTableSaysWhereTheOldOneWent) {
  folder.Write("content/data/scores.txt", "glyphor scores 1\nentry 5 1 2026-01-01 ace -\n");  // cut short
  Start();
  menu->ReturnToMenus();
  state = AppState::Scores;
  Frame();
  const std::string text = FrameText();
  EXPECT_NE(text.find("set aside as"), std::string::npos) << text;
  EXPECT_NE(text.find("scores.txt.damaged."), std::string::npos) << text;
  EXPECT_EQ(text.find("No scores yet"), std::string::npos) << text;
}

}  // namespace
