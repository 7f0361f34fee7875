// SPDX-License-Identifier: GPL-3.0-or-later
// The game's scenes: the menus, the play screen, the end of a game and the
// error screen, and where each application state is given its scene. Adding a
// screen means one more scene class (or state of one) and one line in
// GameScenes's constructor.
#pragma once

#include "app/scene.h"

class App;
class Game;
class Menu;

// What the scenes share with the main loop.
struct SceneContext {
  App& app;  // the settings record, the sound device and the menus' title cubes
  Game& game;
  Menu& menu;
};

// The front end: main menu, help, about, options (also after a display-mode
// restart), and the sheets after a game: summary, name entry, score table.
class MenuScene : public Scene {
 public:
  explicit MenuScene(SceneContext& context) : c_(context) {}
  void Enter(int state, int previous) override;
  int Frame(int state, float dt) override;

 private:
  void ReloadLettersIfPaletteChanged(int& state);
  SceneContext& c_;
};

// A game in play: a new game, resuming the saved one, play, the pause and
// the level intro. Leaving for the menus saves the game.
class PlayScene : public Scene {
 public:
  explicit PlayScene(SceneContext& context) : c_(context) {}
  void Enter(int state, int previous) override;
  int Frame(int state, float dt) override;
  void Leave(int state, int next) override;

 private:
  SceneContext& c_;
};

// GAME OVER and YOU WON: the game is counted as the screen opens; it leads
// on to the summary or, by the Quit button, to the main menu.
class EndScene : public Scene {
 public:
  explicit EndScene(SceneContext& context) : c_(context) {}
  void Enter(int state, int previous) override;
  int Frame(int state, float dt) override;
  void Leave(int state, int next) override;

 private:
  SceneContext& c_;
};

// What is left after a failure the game cannot go on from.
class ErrorScene : public Scene {
 public:
  explicit ErrorScene(SceneContext& context) : c_(context) {}
  int Frame(int state, float dt) override;

 private:
  SceneContext& c_;
};

// Every scene and the director that runs them.
class GameScenes {
 public:
  GameScenes(App& app, Game& game, Menu& menu);
  GameScenes(const GameScenes&) = delete;
  GameScenes& operator=(const GameScenes&) = delete;

  // One frame of state with the enter and leave steps around it.
  int Frame(int state, float dt) { return director_.Frame(state, dt); }
  // The loop ends: the scene of the last state is left for next.
  void LeaveTo(int next) { director_.LeaveTo(next); }

 private:
  SceneContext context_;
  MenuScene menu_;
  PlayScene play_;
  EndScene end_;
  ErrorScene error_;
  SceneDirector director_;
};

// The play states, whose pointer fades while the mouse rests.
bool IsPlayState(int state);
bool IsEndState(int state);
