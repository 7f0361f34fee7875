// SPDX-License-Identifier: GPL-3.0-or-later
// A scene is one screen or family of screens of the main loop. The loop asks
// the scene of the current application state for one frame, which returns the
// next state; whenever the state changes, the scene left is told first and the
// scene entered next, so what a screen does when it opens or closes is written
// once, in its Enter and Leave, not in flags checked every frame.
#pragma once

#include <array>

#include "util/appState.h"

class Scene {
 public:
  virtual ~Scene() = default;
  // At the start of the first frame in state, coming from previous.
  virtual void Enter(int /*state*/, int /*previous*/) {}
  // One frame of state; returns the next state.
  virtual int Frame(int state, float dt) = 0;
  // Right after the frame that moved from state to next.
  virtual void Leave(int /*state*/, int /*next*/) {}
};

// Which scene runs each state, and the enter and leave calls between them.
class SceneDirector {
 public:
  void Register(int state, Scene* scene) {
    if (state >= 0 && state < kStates) scenes_[state] = scene;
  }

  // One frame of state; states without a scene (Quit) keep their code and
  // run nothing. A state set from outside the scenes (the first state of a
  // run) counts as a change too.
  int Frame(int state, float dt) {
    if (state != entered_) {
      if (entered_ != kNone) LeaveTo(state);
      if (Scene* scene = At(state)) scene->Enter(state, left_);
      entered_ = state;
    }
    Scene* scene = At(state);
    if (!scene) return state;
    const int next = scene->Frame(state, dt);
    if (next != state) LeaveTo(next);
    return next;
  }

  // Leaves the state entered last for next: when the loop ends, too.
  void LeaveTo(int next) {
    if (entered_ == kNone) return;
    if (Scene* scene = At(entered_)) scene->Leave(entered_, next);
    left_ = entered_;
    entered_ = kNone;
  }

  // The state entered last and not yet left, or -1.
  int Entered() const { return entered_; }

 private:
  static constexpr int kStates = AppState::Count;
  static constexpr int kNone = -1;
  Scene* At(int state) const { return state >= 0 && state < kStates ? scenes_[state] : nullptr; }
  std::array<Scene*, kStates> scenes_{};
  int entered_ = kNone;
  int left_ = kNone;
};
