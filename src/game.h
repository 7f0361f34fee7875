// The play screen. For now a stand-in that keeps the main loop's calls in
// place: every play state hands control straight back to the main menu. The
// real play screen replaces this file's body.
#pragma once

#include <memory>

#include "grid.h"
#include "hAnimation.h"
#include "kit.h"

class App;
class Menu;

class Game {
 public:
  Game(Menu* menu, App* app);
  ~Game();

  // The one play screen; the banners read its scale and its board.
  static Game* Instance();

  bool Init(int screenWidth, int screenHeight, bool largeLetters);
  int NewGame();
  int Play(float dt);
  int Paused();
  int LevelIntro();
  int GameOver();
  int GameWon();
  bool HasResumableSave();
  bool ResumeSavedGame(bool loadResources);
  void SaveGame();
  void UpdateHighScore();
  bool StepScoreCounter(float dt);
  bool StartMenuMusic();
  void DrawLevelPicture();

  std::unique_ptr<Grid> grid;
  float scaleX = 1.0f, scaleY = 1.0f;
  HAnimation pausedBanner, gameOverBanner, levelBanner, wonBanner;

  std::unique_ptr<KitSound> scoreSound;
  bool endScreenEntered = false;
  bool endScreenKeyHeld = true;

 private:
  Menu* menu_;
  App* app_;
  std::unique_ptr<KitSound> music_;
  bool menuTuneLoaded_ = false;
};
