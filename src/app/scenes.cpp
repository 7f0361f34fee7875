// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes.h"

#include "app/app.h"
#include "board/grid.h"
#include "menu/menu.h"
#include "play/game.h"
#include "play/hAnimation.h"
#include "util/util.h"

namespace {

bool IsMenuFamily(int state) { return !IsPlayState(state) && !IsEndState(state) && state != AppState::Error; }

void StopWaveSound() {
  if (WaveSound() && WaveSound()->IsPlaying()) WaveSound()->StopSample();
}

// The level picture is repainted for a while after the window moved, as the
// desktop may have drawn over it.
void RepaintLevelPictureIfDue(Game& game) {
  if (!BackdropRepaintDue()) return;
  Reset2D();
  game.DrawLevelPicture();
}

// With the bench log on, F11 and F12 end a game in play as lost and as won,
// so the performance suite can measure the end screens without playing six
// levels.
int BenchEndKeys(int state) {
  if (state != AppState::Playing || !BenchLogEnabled()) return state;
  if (!IsKeyDown(kKeyF1 + 10) && !IsKeyDown(kKeyF1 + 11)) return state;
  return IsKeyDown(kKeyF1 + 10) ? AppState::GameOver : AppState::GameWon;
}

}  // namespace

bool IsPlayState(int state) {
  return state == AppState::NewGame || state == AppState::Playing || state == AppState::Paused ||
         state == AppState::ResumeGame || state == AppState::LevelIntro || state == AppState::DailyGame ||
         state == AppState::WatchReplay;
}

bool IsEndState(int state) { return state == AppState::GameOver || state == AppState::GameWon; }

// ---------------------------------------------------------------------------
// Menus

void MenuScene::Enter(int state, int previous) {
  if (state == AppState::MainMenu && !IsMenuFamily(previous)) {
    c_.menu.ReturnToMenus();
  } else if (state == AppState::MainMenu) {
    if (previous == AppState::Summary || previous == AppState::NameEntry || previous == AppState::Scores)
      c_.menu.RearmInput();
    c_.menu.DrawFullBackground();
  }
}

int MenuScene::Frame(int state, float /*dt*/) {
  App& app = c_.app;
  if (app.soundAvailable && !c_.game.StartMenuMusic()) return AppState::Quit;
  Reset2D();
  if (BackdropRepaintDue()) c_.menu.DrawFullBackground();
  int next = state;
  if (state == AppState::Restart) {
    // Back on the options screen in the new display mode.
    next = c_.menu.Run(AppState::Options);
    c_.menu.DrawFullBackground();
  } else {
    next = c_.menu.Run(state);
  }
  ReloadLettersIfPaletteChanged(next);
  // The summary, the score table and the Controls page fill the screen with
  // their sheet.
  const bool sheet = next == AppState::Summary || next == AppState::Scores ||
                     (next == AppState::Options && c_.menu.ControlsPageOpen());
  if (app.titleAnimation && !sheet) {
    app.titleAnimation->spinning = !app.reducedMotion;
    app.titleAnimation->Update();
    app.titleAnimation->Draw(-12.0f, c_.game.grid.get());
  }
  return next;
}

// The options screen switched the palette: the board's letters, which the
// banners share, are loaded again in it.
void MenuScene::ReloadLettersIfPaletteChanged(int& state) {
  Grid* grid = c_.game.grid.get();
  if (!grid || grid->view.safeColours == c_.app.safeColours) return;
  grid->view.safeColours = c_.app.safeColours;
  if (!grid->LoadResources(grid->view.width, grid->view.height, c_.app.videoMemoryMB > 16))
    state = AppState::Error;
}

// ---------------------------------------------------------------------------
// Play

void PlayScene::Enter(int state, int previous) {
  // The menus' backdrop is not kept while a game runs.
  if (!IsPlayState(previous)) c_.menu.FreeScreenResources();
  switch (state) {
    case AppState::Paused: c_.game.EnterPause(); break;
    case AppState::LevelIntro: c_.game.EnterLevelIntro(); break;
    case AppState::Playing:
      if (previous == AppState::ResumeGame) {
        Reset2D();
        c_.game.DrawLevelPicture();
      }
      break;
    default: break;
  }
}

int PlayScene::Frame(int state, float dt) {
  Game& game = c_.game;
  App& app = c_.app;
  switch (state) {
    case AppState::NewGame:
    case AppState::DailyGame:
    case AppState::WatchReplay:
      StopWaveSound();
      if (app.titleAnimation) app.titleAnimation->Reset();
      if (state == AppState::WatchReplay) return game.StartWatch(c_.menu.TakeChosenReplay());
      return game.NewGame(state == AppState::DailyGame ? Game::Kind::Daily : Game::Kind::Normal);
    case AppState::ResumeGame:
      StopWaveSound();
      if (!game.ResumeSavedGame(true)) return AppState::MainMenu;
      if (app.titleAnimation) app.titleAnimation->Reset();
      Reset2D();
      game.DrawLevelPicture();
      return AppState::Playing;
    case AppState::Playing: {
      RepaintLevelPictureIfDue(game);
      const int next = BenchEndKeys(game.Play(dt));
      // The summary shows the well as the last play frame left it.
      if (IsEndState(next)) game.KeepFinalWell();
      return next;
    }
    case AppState::Paused:
      if (app.soundAvailable && !game.StartMenuMusic()) return AppState::Quit;
      RepaintLevelPictureIfDue(game);
      return game.Paused();
    case AppState::LevelIntro:
      RepaintLevelPictureIfDue(game);
      game.StepScoreCounter(dt);
      return game.LevelIntro();
    default: return AppState::Error;
  }
}

void PlayScene::Leave(int state, int next) {
  if (IsPlayState(next) || IsEndState(next) || next == AppState::Error) return;
  // A resume that failed has no game of its own to save.
  if (state == AppState::ResumeGame) return;
  c_.game.LeaveGame(false);
}

// ---------------------------------------------------------------------------
// The end of a game

void EndScene::Enter(int state, int /*previous*/) { c_.game.EnterEndScreen(state); }

int EndScene::Frame(int state, float /*dt*/) {
  RepaintLevelPictureIfDue(c_.game);
  if (c_.app.soundAvailable && !c_.game.StartMenuMusic()) return AppState::Quit;
  return state == AppState::GameOver ? c_.game.GameOver() : c_.game.GameWon();
}

void EndScene::Leave(int /*state*/, int next) {
  c_.game.LeaveGame(true);
  if (next == AppState::Summary) c_.menu.OpenSummary(c_.game.TakeSummary());
}

// ---------------------------------------------------------------------------
// Error

int ErrorScene::Frame(int /*state*/, float /*dt*/) { return c_.app.ErrorScreen(); }

// ---------------------------------------------------------------------------

GameScenes::GameScenes(App& app, Game& game, Menu& menu)
    : context_{app, game, menu}, menu_(context_), play_(context_), end_(context_), error_(context_) {
  for (int state : {AppState::MainMenu, AppState::Help, AppState::About, AppState::Options, AppState::Summary,
                    AppState::NameEntry, AppState::Scores, AppState::Restart})
    director_.Register(state, &menu_);
  for (int state : {AppState::NewGame, AppState::ResumeGame, AppState::Playing, AppState::Paused,
                    AppState::LevelIntro, AppState::DailyGame, AppState::WatchReplay})
    director_.Register(state, &play_);
  director_.Register(AppState::GameOver, &end_);
  director_.Register(AppState::GameWon, &end_);
  director_.Register(AppState::Error, &error_);
}
