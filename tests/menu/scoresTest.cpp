// SPDX-License-Identifier: GPL-3.0-or-later
// The Scores place as a player drives it: its two pages, watching a recorded
// top-ten game or the last game by keys, pointer and pad, and a replay code
// pasted with Ctrl+V, good or not.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "formats/replay.h"
#include "formats/replayCode.h"
#include "formats/replaySamples.h"
#include "formats/scoreTable.h"
#include "menuFixture.h"

namespace {

class ScoresTest : public MenuTest {
 protected:
  // A table of three games; the second was recorded, and so was the last
  // game played (seed 7).
  void SetUp() override {
    MenuTest::SetUp();
    ScoreTable table;
    for (const auto& [name, score, level] : {std::tuple{"ana", 900u, 4}, {"bo", 500u, 3}, {"cy", 100u, 1}}) {
      ScoreEntry e;
      e.name = name;
      e.score = score;
      e.level = level;
      e.date = "2026-12-16";
      table.Insert(e);
    }
    ASSERT_TRUE(table.Save(ScoreTable::DefaultPath()));
    Record("game-1797400000.rpl", 500, 3, 42);
    Record("last.rpl", 20, 1, 7);
  }

  void Record(const std::string& name, uint32_t score, uint32_t level, uint32_t seed) {
    Replay replay = replaysamples::SampleGame();
    replay.score = score;
    replay.level = level;
    replay.seed = seed;
    ASSERT_TRUE(WriteReplayFile(ReplaysFolderPath() + "/" + name, replay));
  }

  // The place opened and the input that opened it let go.
  void OpenScores(int width = 640, int height = 480) {
    Open(width, height, true, 32, true);
    fakekit::SetPointer(5, 5);
    ASSERT_EQ(Frames(AppState::Scores, 2), AppState::Scores);
  }

  // Ctrl+V with this text on the clipboard.
  int Paste(const std::string& text) {
    SetClipboardText(text);
    fakekit::SetKey(kKeyLeftCtrl, true);
    const int state = Press(AppState::Scores, kKeyA + ('v' - 'a'));
    fakekit::SetKey(kKeyLeftCtrl, false);
    return state;
  }

  // The recording the watch was handed, by its seed; 0 when none.
  uint32_t ChosenSeed() { return menu->TakeChosenReplay().seed; }

  static int Count(const std::string& text, const std::string& word) {
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
};

// Up and Down light the recorded row and "Watch the last game" in turn (the
// pad's d-pad too), Return or the pad's choose watches what is lit; a click
// on a row's Watch watches it too.
TEST_F(ScoresTest, ARecordedRowAndTheLastGameAreWatchedByKeysPadAndPointer) {
  fakekit::SetJoystickPresent(true);
  app.controls.RestoreDefaults();
  OpenScores();
  const std::string text = FrameText(AppState::Scores);
  EXPECT_EQ(Count(text, "Watch"), 2) << "the recorded row and the last game only:\n" << text;
  EXPECT_NE(text.find("Ctrl+V: watch a pasted replay code"), std::string::npos) << text;

  EXPECT_EQ(Press(AppState::Scores, kKeyDown), AppState::Scores);
  EXPECT_EQ(Press(AppState::Scores, kKeyReturn), AppState::WatchReplay);
  EXPECT_EQ(ChosenSeed(), 42u) << "the second row's game";

  ASSERT_EQ(Frames(AppState::Scores, 2), AppState::Scores);
  Press(AppState::Scores, kKeyDown);
  Press(AppState::Scores, kKeyDown);
  EXPECT_NE(FrameText(AppState::Scores).find("Return: watch it"), std::string::npos);
  fakekit::SetJoystick(false, false, false, false, 1);  // the pad's choose
  EXPECT_EQ(Frame(AppState::Scores), AppState::WatchReplay);
  fakekit::SetJoystick(false, false, false, false, 0);
  EXPECT_EQ(ChosenSeed(), 7u) << "the last game";

  // The row's button stands at the right of its row, the second under the head.
  ASSERT_EQ(Frames(AppState::Scores, 2), AppState::Scores);
  const int line = TextLineHeight() + 1;
  fakekit::SetPointer(568, 76 + 2 * line + line / 2);
  Frame(AppState::Scores);
  fakekit::SetMouseButtons(true, false);
  EXPECT_EQ(Frame(AppState::Scores), AppState::WatchReplay);
  fakekit::SetMouseButtons(false, false);
  EXPECT_EQ(ChosenSeed(), 42u);
}

// A recording gone since the table opened is told in the notice place, and
// Up from the first choice lights nothing again: Return leaves.
TEST_F(ScoresTest, ARecordingGoneSinceTheTableOpenedIsToldNotWatched) {
  OpenScores();
  std::filesystem::remove(ReplaysFolderPath() + "/game-1797400000.rpl");
  Press(AppState::Scores, kKeyDown);
  EXPECT_EQ(Press(AppState::Scores, kKeyReturn), AppState::Scores);
  EXPECT_NE(FrameText(AppState::Scores).find("Could not watch that game"), std::string::npos);
  Press(AppState::Scores, kKeyUp);
  EXPECT_EQ(Press(AppState::Scores, kKeyReturn), AppState::MainMenu);
}

TEST_F(ScoresTest, APastedCodeIsWatchedAndWhatIsNoCodeIsTold) {
  OpenScores();
  Replay pasted = replaysamples::SampleGame();
  pasted.seed = 99;
  const std::string code = EncodeReplayCode(EncodeReplay(pasted));
  EXPECT_EQ(Paste("my daily: " + code + " beat that"), AppState::WatchReplay);
  EXPECT_EQ(ChosenSeed(), 99u);

  std::vector<uint8_t> damaged = EncodeReplay(pasted);
  damaged[damaged.size() / 2] ^= 0x55;
  const struct {
    std::string text, why;
  } bad[] = {
      {"", "The clipboard holds no text."},
      {"hello", "There is no replay code here"},
      {code.substr(0, code.size() / 2), "damaged or incomplete"},
      {EncodeReplayCode(damaged), "checksum does not match"},
  };
  // Told on either page, in place of what stands at the right.
  for (int page = 0; page < 2; ++page) {
    for (const auto& b : bad) {
      SCOPED_TRACE("page " + std::to_string(page) + ", \"" + b.text + "\"");
      ASSERT_EQ(Frames(AppState::Scores, 2), AppState::Scores);
      EXPECT_EQ(Paste(b.text), AppState::Scores);
      std::string text = FrameText(AppState::Scores);
      std::replace(text.begin(), text.end(), '\n', ' ');  // the reason is wrapped
      EXPECT_NE(text.find("Could not watch the pasted code"), std::string::npos) << text;
      EXPECT_NE(text.find(b.why), std::string::npos) << text;
    }
    Press(AppState::Scores, kKeyRight);
  }
  fakekit::AdvanceClock(9000);
  EXPECT_EQ(FrameText(AppState::Scores).find("Could not watch"), std::string::npos)
      << "the notice has had its time";
  EXPECT_NE(folder.Read("errorLog.txt").find("pasted replay code refused"), std::string::npos);
}

// The daily page: the streak and the last days' scored games, newest first,
// reached by Right, Tab, a click on its name or the pad's shoulder.
TEST_F(ScoresTest, TheDailyPageIsTurnedToByKeysPointerAndPad) {
  std::string daily = "glyphor daily 1\n";
  for (int day = 1; day <= 16; ++day) {
    char line[64];
    std::snprintf(line, sizeof line, "2026-12-%02d %d %d cube scored\n", day, day * 10, day);
    daily += line;
  }
  daily += "2026-12-16 5000 40 zephyrs practice\n2026-12-17 1234 17 quartz scored\n";
  folder.Write("content/data/daily.txt", daily);
  fakekit::SetJoystickPresent(true);
  app.controls.RestoreDefaults();
  OpenScores();
  const auto page = [this] {
    const std::string text = FrameText(AppState::Scores);
    return text.find("Best word") != std::string::npos       ? 0
           : text.find("Days in a row") != std::string::npos ? 1
                                                             : -1;
  };
  EXPECT_EQ(page(), 0);
  Press(AppState::Scores, kKeyRight);
  const std::string text = FrameText(AppState::Scores);
  EXPECT_NE(text.find("Days in a row17"), std::string::npos) << "the streak beside its label\n" << text;
  EXPECT_NE(text.find("1234 points"), std::string::npos) << "today's game" << text;
  // Newest first, down the left column and on in the right one; the
  // practice game is not shown, nor the 31st day back.
  const size_t newest = text.find("2026-12-17"), older = text.find("2026-12-03"),
               right = text.find("2026-12-02");
  ASSERT_NE(newest, std::string::npos) << text;
  EXPECT_LT(newest, older);
  EXPECT_NE(right, std::string::npos);
  EXPECT_EQ(text.find("zephyrs"), std::string::npos);
  EXPECT_EQ(Press(AppState::Scores, kKeyRight), AppState::Scores) << "Right on the last page stays";
  EXPECT_EQ(page(), 1);
  Press(AppState::Scores, kKeyLeft);
  EXPECT_EQ(page(), 0);
  Press(AppState::Scores, kKeyTab);
  EXPECT_EQ(page(), 1);
  Press(AppState::Scores, kKeyTab);
  EXPECT_EQ(page(), 0);
  fakekit::SetJoystick(false, false, false, false, 1 << (kPadRightShoulder - kPadButtonA));
  Frame(AppState::Scores);
  fakekit::SetJoystick(false, false, false, false, 0);
  EXPECT_EQ(page(), 1);
  // The top ten's name on the title plate, left of its middle.
  fakekit::SetPointer(266, 51);
  Frame(AppState::Scores);
  fakekit::SetMouseButtons(true, false);
  Frame(AppState::Scores);
  fakekit::SetMouseButtons(false, false);
  EXPECT_EQ(page(), 0);
  EXPECT_EQ(Press(AppState::Scores, kKeyEscape), AppState::MainMenu);
}

}  // namespace
