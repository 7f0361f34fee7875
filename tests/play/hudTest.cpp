// SPDX-License-Identifier: GPL-3.0-or-later
// What a play frame sounds and shows: the score counter and its looping
// sound, the sound events, the music switching, the found words panel and
// the flashes.
#include <cmath>
#include <map>

#include "playFixture.h"

namespace {

using Hud = PlayTest;
using fakekit::SoundEvent;

TEST_F(Hud, AThousandPointJumpCountsForAboutFiveAndAHalfSeconds) {
  Start(true);
  BeginPlay();
  fakekit::ClearSounds();
  // Park the cube so nothing else happens on the board while counting.
  game->grid->pieceState = PieceState::AwaitingCube;
  game->grid->previewTurn.progress = -1000.0f;
  game->grid->score += 1000;
  const float from = game->counter.shown;
  int frames = 0;
  float afterFourPointSix = 0;
  while (Frame() == AppState::Playing && game->counter.shown < static_cast<float>(game->grid->score)) {
    ++frames;
    ASSERT_EQ(CountSounds("Score.ogg", SoundEvent::Stop), 0) << "stopped while counting, frame " << frames;
    if (frames == 288) afterFourPointSix = static_cast<float>(game->grid->score) - game->counter.shown;
    ASSERT_LT(frames, 1000);
  }
  const float seconds = (frames + 1) * 0.016f;
  EXPECT_NEAR(seconds, 5.5f, 0.25f);
  EXPECT_NEAR(afterFourPointSix, 10.0f, 1.5f) << "the gap is a hundredth after 4.6 s";
  EXPECT_GT(game->counter.shown, from);
  // The score sound started once and loops until the counter is idle.
  EXPECT_EQ(CountSounds("Score.ogg"), 1) << "started by the change, kept going by the counter";
  Frame();
  EXPECT_EQ(CountSounds("Score.ogg", SoundEvent::Stop), 1) << "stopped once the counter is idle";
}

TEST_F(Hud, AHeldKeySoundsOnceAndEachNewDirectionSoundsAgain) {
  Start(true);
  BeginPlay();
  // Keep the cube from landing while it turns and moves.
  game->grid->pace.fallInterval = 1e9f;
  fakekit::ClearSounds();
  struct Press {
    int key;
    int frames;
  };
  // Rotate mode: Left, Right, Left, each held for a while.
  for (const Press& p : {Press{kKeyLeft, 40}, Press{kKeyRight, 40}, Press{kKeyLeft, 40}}) {
    fakekit::SetKey(p.key, true);
    for (int i = 0; i < p.frames; ++i) Frame();
    fakekit::SetKey(p.key, false);
  }
  EXPECT_EQ(CountSounds("CLeft.ogg"), 2);
  EXPECT_EQ(CountSounds("CRight.ogg"), 1);
  EXPECT_EQ(CountSounds("move.ogg"), 0);

  // Move mode: holding Left moves cell after cell with one sound.
  Tap(kKeySpace);
  EXPECT_EQ(CountSounds("Space.ogg"), 1);
  ASSERT_TRUE(RunUntil(60, [&] { return game->grid->pieceState == PieceState::Idle; }))
      << "the last turn ends";
  const float x = game->grid->currentCube.x;
  fakekit::SetKey(kKeyLeft, true);
  ASSERT_TRUE(RunUntil(200, [&] { return game->grid->currentCube.x <= x - 96.0f; }));
  fakekit::SetKey(kKeyLeft, false);
  EXPECT_EQ(CountSounds("move.ogg"), 1);
  EXPECT_EQ(CountSounds("CLeft.ogg"), 2) << "no turning sound in Move mode";
}

TEST_F(Hud, WordsFoundInOneLandingPlayTheCreateSoundOfTheirCount) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> extra;  // cells filled around the landing cell (7, 4)
    const char* expected;
  };
  // The cube lands 'e' on (7, 4). Row: b e [e]; column: [e] g g; falling
  // diagonal [e] a r; rising diagonal t h [e].
  const std::map<std::pair<int, int>, char> letters = {{{7, 2}, 'b'}, {{7, 3}, 'e'}, {{8, 4}, 'g'},
                                                       {{9, 4}, 'g'}, {{8, 5}, 'a'}, {{9, 6}, 'r'},
                                                       {{8, 3}, 'h'}, {{9, 2}, 't'}};
  const Case cases[] = {
      {"one word", {{8, 4}, {9, 4}}, "Create1.ogg"},
      {"two words", {{8, 4}, {9, 4}, {7, 2}, {7, 3}}, "Create2.ogg"},
      {"four words play the last sound",
       {{8, 4}, {9, 4}, {7, 2}, {7, 3}, {8, 5}, {9, 6}, {8, 3}, {9, 2}},
       "Create3.ogg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(true);
    BeginPlay();
    for (const auto& cell : c.extra) Place(cell.first, cell.second, letters.at(cell));
    PutFallingCube(7, 4, 'e');
    fakekit::ClearSounds();
    ASSERT_TRUE(RunUntil(200, [&] { return !game->grid->foundWords.empty(); }));
    int creates = 0;
    for (const char* file : {"Create0.ogg", "Create1.ogg", "Create2.ogg", "Create3.ogg"})
      creates += CountSounds(file);
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(CountSounds(c.expected), 1);
    TearDown();
  }
}

TEST_F(Hud, MusicSwitchesBetweenTheMenuTuneAndTheLevelTune) {
  Start(true);
  fakekit::ClearSounds();
  BeginPlay();
  // New game: the menu tune plays on until the intro starts level 1.
  EXPECT_EQ(CountSounds("Complet.ogg"), 1);
  EXPECT_EQ(CountSounds("level.ogg", SoundEvent::StreamPlay), 1);
  EXPECT_EQ(CountSounds("preview.ogg"), 1) << "the level starts from its intro";

  // Pause: the level tune stops and the menu tune plays; play restarts the
  // level tune from its beginning.
  fakekit::ClearSounds();
  Tap(kKeyP);
  EXPECT_EQ(CountSounds("level.ogg", SoundEvent::StreamStop), 1);
  EXPECT_EQ(CountSounds("menu.ogg", SoundEvent::StreamPlay), 1);
  Tap(kKeyA);
  EXPECT_EQ(state, AppState::Playing);
  EXPECT_EQ(CountSounds("level.ogg", SoundEvent::StreamPlay), 1);

  // Escape stops the music.
  fakekit::ClearSounds();
  fakekit::SetKey(kKeyEscape, true);
  EXPECT_EQ(Frame(), AppState::MainMenu);
  EXPECT_EQ(CountSounds("level.ogg", SoundEvent::StreamStop), 1);
}

TEST_F(Hud, WithoutASoundDeviceTheGamePlaysSilentlyAndLevelsStillEnd) {
  Start(false);
  BeginPlay();
  LandGoalWord();
  ASSERT_TRUE(RunUntil(1000, [&] { return state != AppState::Playing; }));
  EXPECT_EQ(state, AppState::LevelIntro);
  EXPECT_TRUE(fakekit::Sounds().empty());
}

// The found-words panel: each word's glyphs are drawn as blended pieces of
// Alpha.png in the colour set for that word.
struct WordRow {
  float y;
  float alpha;
};
std::vector<WordRow> FoundWordRows() {
  std::map<float, float> rows;
  for (const fakekit::DrawEvent& d : fakekit::Draws())
    if (d.picture == "Alpha.png" && d.kind == fakekit::DrawEvent::Blended) rows[d.dy] = d.a;
  std::vector<WordRow> out;
  for (const auto& r : rows) out.push_back({r.first, r.second});
  return out;
}

// The pause and the level intro say under their banner, in the well, that
// any key goes on; play itself shows no such line.
TEST_F(Hud, PauseAndLevelIntroSayHowToGoOnAndPlayDoesNot) {
  const auto hintGlyphs = [] {
    size_t glyphs = 0;  // one draw per character, spaces too
    for (const fakekit::DrawEvent& d : fakekit::Draws())
      if (d.picture == "Text.png" && d.dx > 135 && d.dx < 505 && d.dy == 330) ++glyphs;
    return glyphs;
  };
  Start();
  state = AppState::NewGame;
  ASSERT_EQ(Frame(), AppState::LevelIntro);
  fakekit::ClearDraws();
  ASSERT_EQ(Frame(), AppState::LevelIntro);
  EXPECT_EQ(hintGlyphs(), std::string("Press any key to start").size());
  ASSERT_EQ(Tap(kKeyReturn), AppState::Playing);
  fakekit::ClearDraws();
  Frame();
  EXPECT_EQ(hintGlyphs(), 0u);
  ASSERT_EQ(Tap(kKeyP), AppState::Paused);
  fakekit::ClearDraws();
  ASSERT_EQ(Frame(), AppState::Paused);
  EXPECT_EQ(hintGlyphs(), std::string("Press any key to go on").size());
}

// The line under the mode box names the key that switches the mode, as bound.
TEST_F(Hud, TheModeBoxNamesTheBoundKey) {
  const auto modeLineGlyphs = [] {
    size_t glyphs = 0;
    for (const fakekit::DrawEvent& d : fakekit::Draws())
      if (d.picture == "Text.png" && d.dx > 522 && d.dx < 622 && d.dy > 240 && d.dy < 270) ++glyphs;
    return glyphs;
  };
  Start();
  BeginPlay();
  for (const auto& [key, line] :
       {std::pair<int, const char*>{kKeySpace, "Space: switch"}, {kKeyA + 'x' - 'a', "X: switch"}}) {
    app->controls.BindKey(Action::SwitchMode, 0, key);
    fakekit::ClearDraws();
    game->DrawLevelPicture();
    EXPECT_EQ(modeLineGlyphs(), std::string(line).size()) << line;
  }
}

TEST_F(Hud, FoundWordsFadeFromTheNewestToTheOldest) {
  Start();
  BeginPlay();
  // An empty list leaves the left panel alone.
  fakekit::ClearDraws();
  Frame();
  EXPECT_TRUE(FoundWordRows().empty());
  for (const fakekit::DrawEvent& d : fakekit::Draws())
    EXPECT_FALSE(d.picture == "Level1.jpg" && d.dx < 100) << "restored at " << d.dx << "," << d.dy;

  // One word is opaque, at the bottom line.
  Place(9, 0, 'c');
  Place(9, 1, 'a');
  PutFallingCube(9, 2, 't');
  ASSERT_TRUE(RunUntil(200, [&] { return game->grid->foundWords.size() == 1; }));
  fakekit::ClearDraws();
  Frame();
  std::vector<WordRow> rows = FoundWordRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].y, 333.0f);
  EXPECT_FLOAT_EQ(rows[0].alpha, 1.0f);
}

TEST_F(Hud, SixteenFoundWordsOfAResumedGameFadeToAQuarter) {
  Start();
  // A game left with sixteen words found, resumed from the menu.
  BeginPlay();
  for (int k = 0; k < 16; ++k) game->grid->foundWords.push_back(std::string(3, static_cast<char>('a' + k)));
  fakekit::SetKey(kKeyEscape, true);
  ASSERT_EQ(Frame(), AppState::MainMenu);
  fakekit::SetKey(kKeyEscape, false);
  game->grid->ClearFoundWords();
  ASSERT_TRUE(game->ResumeSavedGame(true));
  state = AppState::Playing;
  fakekit::ClearDraws();
  Frame();
  const std::vector<WordRow> rows = FoundWordRows();
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_FLOAT_EQ(rows.front().alpha, 0.296875f) << "the oldest, at the top";
  EXPECT_EQ(rows.front().y, 333.0f - 15 * 13);
  EXPECT_FLOAT_EQ(rows.back().alpha, 1.0f) << "the newest, at the bottom";
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].alpha, rows[i - 1].alpha);
  // The panel behind the list is restored from the level picture first.
  bool restored = false;
  for (const fakekit::DrawEvent& d : fakekit::Draws())
    restored |= d.picture == "Level1.jpg" && d.dx == 16 && d.dy == 333 - 15 * 13 - 5 && d.sx2 == 122 &&
                d.sy2 == 348;
  EXPECT_TRUE(restored);
}

TEST_F(Hud, TheModePictureFlashesInTheLevelColourAndFadesIn750Ms) {
  Start();
  BeginPlay();
  Tap(kKeySpace);  // Move mode: the flash starts
  auto moveDraws = [] {
    std::vector<fakekit::DrawEvent> out;
    for (const fakekit::DrawEvent& d : fakekit::Draws())
      if (d.picture == "Move.png") out.push_back(d);
    return out;
  };
  fakekit::ClearDraws();
  Frame();
  std::vector<fakekit::DrawEvent> draws = moveDraws();
  ASSERT_EQ(draws.size(), 3u) << "the HUD's own, then the flash in white and in colour";
  EXPECT_EQ(draws[0].dx, 534);
  EXPECT_EQ(draws[0].dy, 176);
  EXPECT_FLOAT_EQ(draws[2].r, 0.32f);
  EXPECT_FLOAT_EQ(draws[2].g, 0.75f);
  EXPECT_NEAR(draws[2].a, (750 - 32) / 750.0f, 0.01f);
  for (int i = 0; i < 50; ++i) Frame();
  fakekit::ClearDraws();
  Frame();
  EXPECT_EQ(moveDraws().size(), 1u) << "the flash is over";
}

TEST_F(Hud, AMissingPlayPictureLeadsToTheErrorScreen) {
  Start();
  // The level pictures are there, the mode pictures are not.
  std::filesystem::remove(folder.path + "/content/graphics");
  std::filesystem::create_directories(folder.path + "/content/graphics/640");
  state = AppState::NewGame;
  EXPECT_EQ(Frame(), AppState::Error);
  EXPECT_NE(ErrorLog().find("Error: unable to load resource\tfile: game\t line: "), std::string::npos);
}

}  // namespace
