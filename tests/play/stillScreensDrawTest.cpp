// SPDX-License-Identifier: GPL-3.0-or-later
// The still screens drawn by the real kit on a private Xvfb display (Mesa's
// software renderer). The menus (main menu, help, about, options, with the
// turning title cubes and a pointer over them) and the play side's still
// screens (level intro with the score counting up, pause, game over, game
// won, each with its banner, the Quit button and a pointer) keep what stays
// the same in a still layer and put back only what moved; every frame drawn
// that way must match the same frame drawn afresh, to the last bit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "common/paths.h"
#include "kit.h"
#include "kit/xvfbDisplay.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "play/game.h"
#include "play/hAnimation.h"
#include "scratchFolder.h"
#include "util/appState.h"
#include "util/frameKeys.h"
#include "util/settings.h"
#include "util/util.h"

namespace {

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new XvfbDisplay);

using Frame = std::vector<uint8_t>;

Frame ReadFrame(int width, int height) {
  Frame rgba(size_t(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.key.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
  DispatchOneMessage();
}

// A mark the kit does not note: it survives into the next frame only when
// that frame put the layer back instead of composing it again.
constexpr uint8_t kMark[3] = {255, 0, 255};
void DrawMark() {
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 4, 4);
  glClearColor(kMark[0] / 255.0f, kMark[1] / 255.0f, kMark[2] / 255.0f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
}
bool MarkSurvived() {
  uint8_t p[4] = {};
  glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return p[0] == kMark[0] && p[1] == kMark[1] && p[2] == kMark[2];
}

struct Size {
  int width, height;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class StillScreensTest : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    size_ = GetParam();
    const char* build = std::getenv("GLYPHOR_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "GLYPHOR_BUILD_DIR names the build folder with the content";
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(folder_.path) / "content" / "data");
    for (const char* part : {"graphics", "sound"})
      fs::create_directory_symlink(fs::path(build) / "content" / part,
                                   fs::path(folder_.path) / "content" / part);
    fs::create_symlink(fs::path(build) / "content" / "data" / "dictionary.bin",
                       fs::path(folder_.path) / "content" / "data" / "dictionary.bin");
    folder_.Write("content/data/config.ini", "[video]\nwindowed=0\n[game]\ncrashed=0\n");
    SetExecutableFolder(folder_.path);
    graphicsWidth = size_.width;
    // Full screen: the game draws its own pointer. The arrows hold still, so
    // that two runs of the menus draw the same frames whatever the clock says.
    settings_.windowed = false;
    settings_.screenWidth = size_.width;
    settings_.screenHeight = size_.height;
    settings_.reducedMotion = true;
    ASSERT_TRUE(window_.OpenWindow(size_.width, size_.height, 32, true, "Glyphor still screens test"));
    SetFrameRate(1000);
    // The menus answer keys only with the focus: it settles before any frame.
    RaiseWindow();
    for (int i = 0; i < 50 && !IsForeground(); ++i) {
      SDL_Delay(10);
      DispatchOneMessage();
    }
    OpenMenu();
    game_ = std::make_unique<Game>(menu_.get(), &settings_, nullptr);
    ASSERT_TRUE(game_->Init(size_.width, size_.height, false));
    BuildCubeList(game_->grid.get());
  }

  void TearDown() override {
    for (SDL_Scancode key : {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT}) PushKey(key, false);
    game_.reset();
    if (menu_) menu_->FreeResources();
    menu_.reset();
    FreeFonts();
    window_.CloseWindow();
  }

  // A menu as start-up loads it, and its pointer over the full screen.
  void OpenMenu() {
    if (menu_) menu_->FreeResources();
    keys_ = FrameKeys();
    menu_ = std::make_unique<Menu>(&settings_, &keys_);
    ASSERT_TRUE(menu_->LoadResources(size_.width, size_.height, false, 32, 50, 50));
    menu_->highScore = 1234;
    if (game_) game_->menu = menu_.get();
    mouse_ = Mouse::Instance();
    mouse_->windowed = false;
    mouse_->screenWidth = size_.width;
    mouse_->screenHeight = size_.height;
    mouse_->fadeEnabled = false;
  }

  // The pointer somewhere along a path over the whole screen.
  void PlacePointer(int frame) {
    mouse_->x = (frame * 37) % size_.width;
    mouse_->y = (frame * 23) % size_.height;
    mouse_->moved = frame % 4 == 0;
  }

  Size size_{};
  ScratchFolder folder_;
  Settings settings_;
  FrameKeys keys_;
  KitWindow window_{true};
  std::unique_ptr<Menu> menu_;
  std::unique_ptr<Game> game_;
  Mouse* mouse_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Screen, StillScreensTest, ::testing::Values(Size{640, 480}, Size{1024, 768}),
                         [](const auto& test) { return std::to_string(test.param.width); });

// The menu screens in turn, as the player opens them from the main menu.
int MenuStateAt(int frame) {
  if (frame < 50) return AppState::MainMenu;
  if (frame < 75) return AppState::Help;
  if (frame < 95) return AppState::About;
  if (frame < 130) return AppState::Options;
  return AppState::MainMenu;
}
constexpr int kMenuFrames = 160;

// The menus run twice with the same keys and pointer and the same title cube
// turns: once as the main loop runs them, once with the whole backdrop drawn
// again before every frame. Their buttons stay in the layer until the arrow,
// a value or a highlight changes them.
TEST_P(StillScreensTest, MenuFramesPutBackLookAsIfDrawnAfresh) {
  HAnimation title;
  title.waveSound = false;
  title.offsetY = 2.5f;
  ASSERT_TRUE(title.Init(kTitleFirstRow, kTitleSecondRow, game_->screen.scaleX, game_->screen.scaleY));
  title.sinceWave = 5000.0f;  // a wave of turns starts at once
  std::vector<std::vector<BannerCube>> turns;

  const Settings start = settings_;  // the options rows change it
  auto run = [&](bool afresh) {
    settings_ = start;
    OpenMenu();
    std::vector<Frame> frames;
    int previous = AppState::Quit;
    for (int f = 0; f < kMenuFrames; ++f) {
      const int state = MenuStateAt(f);
      // The arrows step down and up the rows; Right turns the help pages.
      if (f % 10 == 2) PushKey(f % 40 < 20 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP, true);
      if (f % 10 == 4) PushKey(f % 40 < 20 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_UP, false);
      if (state == AppState::Help && f % 8 == 0) PushKey(SDL_SCANCODE_RIGHT, f % 16 == 0);
      // Right on the options rows: a volume steps. Not after frame 120, when
      // the pointer has put the arrow on the language row, whose value would
      // slide aside by the wall clock, which two runs never share.
      if (state == AppState::Options && f % 12 == 6 && f < 120) PushKey(SDL_SCANCODE_RIGHT, true);
      if (state == AppState::Options && f % 12 == 8) PushKey(SDL_SCANCODE_RIGHT, false);
      PlacePointer(f);
      Reset2D();
      if (afresh || (state == AppState::MainMenu && previous != AppState::MainMenu))
        menu_->DrawFullBackground();
      previous = state;
      keys_.Update();
      menu_->Run(state);
      if (afresh) {
        std::copy(turns[f].begin(), turns[f].end(), title.cubes.get());
      } else {
        title.Update();
        turns.emplace_back(title.cubes.get(), title.cubes.get() + title.count);
      }
      title.Draw(-12.0f, game_->grid.get());
      Reset2D();
      mouse_->DrawPointer();
      frames.push_back(ReadFrame(size_.width, size_.height));
      PresentFrame();
    }
    PushKey(SDL_SCANCODE_RIGHT, false);
    return frames;
  };
  const std::vector<Frame> cheap = run(false);
  const std::vector<Frame> afresh = run(true);
  ASSERT_EQ(cheap.size(), afresh.size());
  for (size_t i = 0; i < cheap.size(); ++i)
    ASSERT_TRUE(cheap[i] == afresh[i])
        << "frame " << i << " (" << MenuStateAt(int(i)) << ") differs when put back";

  // The main loop's way really puts the layer back.
  OpenMenu();
  int kept = 0;
  for (int f = 0; f < 20; ++f) {
    Reset2D();
    if (f == 0) menu_->DrawFullBackground();
    keys_.Update();
    menu_->Run(AppState::MainMenu);
    title.Update();
    title.Draw(-12.0f, game_->grid.get());
    kept += f > 0 && MarkSurvived();
    DrawMark();
    PresentFrame();
  }
  EXPECT_GE(kept, 17) << "the menu put its layer back in most frames";
}

// The banner clears the depth only around its cubes: whatever depth earlier
// drawing left behind, even the nearest possible, its frames come out the
// same as over a depth cleared everywhere.
TEST_P(StillScreensTest, BannerCubesDrawTheSameOverAnyDepthLeftBehind) {
  HAnimation title;
  title.waveSound = false;
  ASSERT_TRUE(title.Init(kTitleFirstRow, kTitleSecondRow, game_->screen.scaleX, game_->screen.scaleY));
  title.sinceWave = 5000.0f;  // a wave of turns starts at once
  auto drawOver = [&](double depthLeft) {
    Reset2D();
    ClearScreen();
    glClearDepth(depthLeft);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    title.Draw(-8.0f, game_->grid.get());
    return ReadFrame(size_.width, size_.height);
  };
  Reset2D();
  ClearScreen();
  const Frame empty = ReadFrame(size_.width, size_.height);
  for (int f = 0; f < 40; ++f) {
    title.Update();
    const Frame cleared = drawOver(1.0);
    ASSERT_FALSE(cleared == empty) << "the cubes were drawn";
    ASSERT_TRUE(drawOver(0.0) == cleared) << "frame " << f;
    PresentFrame();
  }
}

// The play side's still screens: each frame drawn as the main loop draws it,
// then, after it was presented, drawn afresh from the level picture up.
TEST_P(StillScreensTest, StillScreenFramesPutBackLookAsIfDrawnAfresh) {
  ASSERT_EQ(game_->NewGame(), AppState::LevelIntro);
  Game& game = *game_;
  struct Phase {
    int state;
    HAnimation* banner;
    int frames;
    const char* hint;  // the line that says how to go on
  };
  const Phase phases[] = {{AppState::LevelIntro, &game.banners.level, 130, "Press any key to start"},
                          {AppState::Paused, &game.banners.paused, 40, "Press any key to go on"},
                          {AppState::GameOver, &game.banners.gameOver, 40, "Press Return to see your words"},
                          {AppState::GameWon, &game.banners.won, 40, "Press Return to see your words"}};
  auto drawScreen = [&](int state) {
    switch (state) {
      case AppState::LevelIntro: game.StepScoreCounter(1.0f / 60.0f); return game.LevelIntro();
      case AppState::Paused: return game.Paused();
      case AppState::GameOver: return game.GameOver();
      default: return game.GameWon();
    }
  };
  int frame = 0, kept = 0;
  for (const Phase& phase : phases) {
    // Each screen is opened as the main loop opens it.
    if (phase.state == AppState::LevelIntro) game.EnterLevelIntro();
    if (phase.state == AppState::Paused) game.EnterPause();
    if (phase.state == AppState::GameOver || phase.state == AppState::GameWon)
      game.EnterEndScreen(phase.state);
    phase.banner->sinceWave = 5000.0f;  // a wave of turns starts at once
    for (int f = 0; f < phase.frames; ++f, ++frame) {
      // The score counts up under the level intro for a while.
      if (phase.state == AppState::LevelIntro && f == 5) game.grid->score = 20;
      PlacePointer(frame);
      Reset2D();
      const int next = drawScreen(phase.state);
      ASSERT_EQ(next, phase.state) << "frame " << frame;
      Reset2D();
      mouse_->DrawPointer();
      const Frame cheap = ReadFrame(size_.width, size_.height);
      PresentFrame();

      Reset2D();
      KGraphic& level = *game.media.levelPicture;
      level.DrawOpaque(0, 0, float(level.Width()), float(level.Height()), 0, 0);
      game.DrawModeKeyHint();
      game.DrawScore();
      game.DrawLevelNumber();
      game.DrawModePicture();
      game.DrawFoundWords();
      phase.banner->Draw(-12.0f, game.grid.get());
      Reset2D();
      const int hintLines = phase.hint ? game.DrawGoOnHint(phase.hint) : 0;
      if (phase.state == AppState::LevelIntro) game.DrawLevelGoal(hintLines);
      // The screen draws the Quit button once, except on a pause behind
      // another window.
      if (!(phase.state == AppState::Paused && !IsForeground())) {
        Reset2D();
        menu_->InGameQuit();
      }
      Reset2D();
      mouse_->DrawPointer();
      ASSERT_TRUE(ReadFrame(size_.width, size_.height) == cheap)
          << "frame " << frame << " differs when put back";
    }
  }
  // The main loop's way really puts the layer back.
  for (int f = 0; f < 10; ++f) {
    Reset2D();
    game.GameWon();
    kept += f > 0 && MarkSurvived();
    DrawMark();
    PresentFrame();
  }
  EXPECT_GE(kept, 8) << "the still screens put their layer back in most frames";
}

}  // namespace
