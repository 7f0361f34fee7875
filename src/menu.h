// The front end. For now a small stand-in: it shows the title backdrop, the
// menu panel and the high score, and offers only Quit (Escape or the Quit
// corner). The real menu screens replace this file's body.
#pragma once

#include <memory>

#include "kit.h"

class App;

class Menu {
 public:
  explicit Menu(App* app);
  ~Menu();

  bool LoadResources(int width, int height, bool windowed, int depth, int fxVolume, int musicVolume);
  void FreeResources();
  int Run(int state);
  void DrawFullBackground();
  // The Quit button over the play screens; returns 0 when it was clicked.
  int InGameQuit();
  void FreeScreenResources();

  bool resumeAvailable = false;
  int highScore = 0;
  bool clickArmed = false;
  bool inputReleased = false;
  int currentState = 0;
  float scaleX = 1.0f, scaleY = 1.0f;

 private:
  int MainMenuStandIn();
  void DrawPanel();

  App* app_;
  bool panelDrawn_ = false;
  KitFont* font_ = nullptr;
  std::unique_ptr<KGraphic> screenPicture_;
  std::unique_ptr<KGraphic> windowPicture_;
  std::unique_ptr<KGraphic> quitNormal_, quitActive_;
};
