// SPDX-License-Identifier: GPL-3.0-or-later
// A question over the main menu's panel that the player answers yes or no,
// for the two choices that cannot be taken back: quitting, and a new game
// that replaces the saved one. "No" is chosen when it opens, so a stray
// Return keeps everything as it was.
#pragma once

#include <string>

#include "util/inputEdges.h"

class Menu;

class ConfirmBox {
 public:
  enum class Answer { Pending, Yes, No };

  explicit ConfirmBox(Menu& menu) : menu_(menu) {}
  ConfirmBox(const ConfirmBox&) = delete;
  ConfirmBox& operator=(const ConfirmBox&) = delete;

  // Asks question (a second line, detail, may say why); the state the yes
  // leads to is kept for the caller.
  void Open(const std::string& question, const std::string& detail, int yesState);
  bool IsOpen() const { return open_; }
  int YesState() const { return yesState_; }
  bool YesChosen() const { return yesChosen_; }

  // One frame: reads the keys, the pad and the pointer; Yes or No closes it.
  Answer Step();
  // Draws the box; the main menu keeps it in its still layer.
  void Draw() const;
  // What the box shows, for the menu's still layer.
  const std::string& Question() const { return question_; }

 private:
  // Where "yes" and "no" stand, in screen pixels.
  struct Place {
    int x1, y1, x2, y2;
  };
  Place ChoicePlace(bool yes) const;
  bool PointerOver(const Place& p) const;

  Menu& menu_;
  bool open_ = false;
  bool yesChosen_ = false;
  int yesState_ = 0;
  std::string question_, detail_;
  ReleaseGate gate_;  // the click or key that opened the box is let go first
  PressEdge left_, right_, choose_, back_, yesKey_, noKey_;
};
