// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen on the kit's test double: a scratch program folder that
// borrows the built pictures and sounds, a tiny word list, and a frame
// stepper that runs the main loop's scenes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/scenes.h"
#include "board/cubeShowing.h"
#include "dictionaryWriter.h"
#include "fake/kitFake.h"
#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "play/game.h"
#include "scratchFolder.h"
#include "textGlyphs.h"
#include "util/glyphTable.h"
#include "util/util.h"

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetAudioAvailable(false);
    fakekit::SetClock(100000);
    fakekit::SetExecutableFolder(folder.path);
    const char* build = std::getenv("GLYPHOR_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "GLYPHOR_BUILD_DIR names the build folder with the content";
    namespace fs = std::filesystem;
    fs::create_directories(folder.path + "/content/data");
    for (const char* part : {"graphics", "sound"})
      fs::create_directory_symlink(fs::path(build) / "content" / part,
                                   fs::path(folder.path) / "content" / part);
    WriteConfig("[game]\ncrashed=0\nhighscore=0\n");
    graphicsWidth = 640;
  }

  void TearDown() override {
    scenes.reset();
    game.reset();
    menu.reset();
    app.reset();  // frees the shared fonts and the wave sound
    Mouse::Destroy();
    fakekit::SetAudioAvailable(false);
    SetPlayLanguage("en");
    LoadTranslations("en");
  }

  void WriteConfig(const std::string& text) { folder.Write("content/data/config.ini", text); }
  std::string ReadConfig() const { return folder.Read("content/data/config.ini"); }
  bool SaveExists() const { return std::filesystem::exists(folder.path + "/content/data/save.dat"); }
  std::string ErrorLog() const { return folder.Read("errorLog.txt"); }

  // The App, Menu and Game as start-up makes them, at 640 x 480.
  void Start(bool sound = false, int width = 640, int height = 480) {
    fakekit::SetAudioAvailable(sound);
    graphicsWidth = width;
    app = std::make_unique<App>();
    app->soundAvailable = sound;
    app->screenWidth = width;
    app->screenHeight = height;
    app->language = language;
    LoadTranslations(language);  // as start-up does
    menu = std::make_unique<Menu>(app.get(), &app->keys);
    ASSERT_TRUE(menu->LoadResources(width, height, true, 32, 100, 100));
    game = std::make_unique<Game>(menu.get(), app.get(), app.get());
    // The board's own resources (letter atlas, word list) are not part of
    // these tests; the word list comes from UseWords.
    game->Init(width, height, false);
    UseWords({"garden", "planet", "orange", "silver", "winter", "castle", "bee", "egg", "ear", "the", "cat",
              "dog"});
    if (sound) {
      ASSERT_TRUE(game->StartMenuMusic());
    }
  }

  void UseWords(const std::vector<std::string>& words) {
    const std::vector<uint8_t> file = dictionarywriter::BuildDictionaryFile(words);
    ASSERT_TRUE(game->grid->GetDictionary().LoadFromMemory(file.data(), file.size()));
  }

  // One frame of the main loop in the current state, through the game's
  // own scenes (their enter and leave steps included).
  int Frame(uint32_t ms = 16) {
    fakekit::AdvanceClock(ms);
    if (!scenes) scenes = std::make_unique<GameScenes>(*app, *game, *menu);
    if (Mouse* mouse = Mouse::Instance()) mouse->Update();
    app->keys.Update();
    state = scenes->Frame(state, ms * 0.001f);
    return state;
  }

  // Frames until done() holds; false when it never did.
  bool RunUntil(int maxFrames, const std::function<bool()>& done, uint32_t ms = 16) {
    for (int i = 0; i < maxFrames; ++i) {
      Frame(ms);
      if (done()) return true;
    }
    return false;
  }

  // A tap: down for one frame, up for the next.
  int Tap(int key) {
    fakekit::SetKey(key, true);
    Frame();
    fakekit::SetKey(key, false);
    return Frame();
  }

  // New Game from the menu, through the intro of level 1, into play with the
  // first cube idle at the top of the well.
  void BeginPlay() {
    state = AppState::NewGame;
    ASSERT_EQ(Frame(), AppState::LevelIntro);
    ASSERT_EQ(Frame(), AppState::LevelIntro);  // the intro waits for a release
    ASSERT_EQ(Tap(kKeyReturn), AppState::Playing);
    ASSERT_TRUE(RunUntil(120, [&] { return game->grid->pieceState == PieceState::Idle; }));
  }

  void Place(int row, int column, char letter, int colour = 0) {
    Cell& cell = game->grid->CellAt(row, column);
    cell.cube = CubeShowing(letter, colour);
    cell.cube.x = column * 32.0f + 16.0f;
    cell.cube.y = row * 32.0f + 16.0f;
    cell.empty = 0;
  }

  // The falling cube resting in (row, column); it lands when its fall time is up.
  void PutFallingCube(int row, int column, char letter, int colour = 0) {
    Grid& grid = *game->grid;
    grid.currentCube = CubeShowing(letter, colour);
    grid.currentCube.x = column * 32.0f + 16.0f;
    grid.currentCube.y = row * 32.0f + 16.0f;
    grid.turn.from = grid.turn.to = grid.turn.shown = Quaternion{};
    grid.pieceState = PieceState::Idle;
    grid.RestartFallTimer();
  }

  // Lands a six-letter word on the bottom row in the level's colour (its
  // last letter is the falling cube), which completes the level. A word
  // scores once per game, so each level takes another.
  void LandGoalWord(const char* word = "garden") {
    const int colour = static_cast<int>(game->level) - 1;
    for (int c = 0; c < 5; ++c) Place(9, c, word[c], colour);
    PutFallingCube(9, 5, word[5], colour);
  }

  static std::string GlyphAt(int left, int top) { return TextGlyphAt(graphicsWidth, left, top); }

  // The Text font's glyphs drawn in the last frame, a line per row of text.
  static std::string TextDrawn() {
    std::string text;
    float row = -1;
    for (const fakekit::DrawEvent& d : fakekit::Draws()) {
      if (d.picture != "Text.png") continue;
      if (d.dy != row && row >= 0) text += '\n';
      row = d.dy;
      text += GlyphAt(static_cast<int>(d.sx1), static_cast<int>(d.sy1));
    }
    return text;
  }

  std::string FrameText() {
    fakekit::ClearDraws();
    Frame();
    return TextDrawn();
  }

  int CountSounds(const std::string& file, fakekit::SoundEvent::Action action = fakekit::SoundEvent::Play) {
    const auto& sounds = fakekit::Sounds();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const fakekit::SoundEvent& e) {
      return e.file == file && e.action == action;
    }));
  }

  ScratchFolder folder;
  std::string language = "en";  // what Start plays in (its word file must be in the folder)
  std::unique_ptr<App> app;
  std::unique_ptr<Menu> menu;
  std::unique_ptr<Game> game;
  std::unique_ptr<GameScenes> scenes;
  int state = AppState::MainMenu;
};
