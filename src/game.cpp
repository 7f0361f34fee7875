#include "game.h"

#include "app.h"
#include "util.h"

namespace {
const char* kSource = ".\\src\\game";
}

namespace {
Game* currentGame = nullptr;
}

Game::Game(Menu* menu, App* app) : menu_(menu), app_(app) { currentGame = this; }
Game::~Game() {
  if (currentGame == this) currentGame = nullptr;
}
Game* Game::Instance() { return currentGame; }

bool Game::Init(int screenWidth, int screenHeight, bool largeLetters) {
  scaleX = screenWidth / 640.0f;
  scaleY = screenHeight / 480.0f;
  grid = std::make_unique<Grid>(app_);
  return grid->LoadResources(screenWidth, screenHeight, largeLetters);
}

// Stand-in: there is no play screen yet, so every play state returns to the menu.
int Game::NewGame() { return AppState::MainMenu; }
int Game::Play(float) { return AppState::MainMenu; }
int Game::Paused() { return AppState::MainMenu; }
int Game::LevelIntro() { return AppState::MainMenu; }
int Game::GameOver() { return AppState::MainMenu; }
int Game::GameWon() { return AppState::MainMenu; }
bool Game::HasResumableSave() { return false; }
bool Game::ResumeSavedGame(bool) { return false; }
void Game::SaveGame() {}
void Game::UpdateHighScore() {}
bool Game::StepScoreCounter(float) { return true; }
void Game::DrawLevelPicture() {}

// The menu tune plays on the front end. Without a sound device there is nothing to start.
bool Game::StartMenuMusic() {
  if (!app_->soundAvailable) return true;
  if (!menuTuneLoaded_) {
    if (!music_) music_ = std::make_unique<KitSound>();
    if (!music_->LoadStream(MakeFilePath("content\\sound\\menu.ogg"))) {
      ErrorReporter::Report("unable to load resource", kSource, __LINE__);
      return false;
    }
    menuTuneLoaded_ = true;
  }
  if (!music_->IsPlaying()) music_->PlayStream(true);
  return true;
}
