// SPDX-License-Identifier: GPL-3.0-or-later
// The Controls page, reached from the options screen and shown in place of
// its rows: one row per action with its two keys and its controller input,
// the responsive feel, and Defaults. It shares the menus' backdrop, font,
// buttons and sounds through the Menu that holds it.
#pragma once

#include <string>

#include "util/inputEdges.h"

class Controls;
class Menu;

class ControlsPage {
 public:
  explicit ControlsPage(Menu& menu) : menu_(menu) {}
  ControlsPage(const ControlsPage&) = delete;
  ControlsPage& operator=(const ControlsPage&) = delete;

  void Open();
  bool IsOpen() const { return open_; }
  // One frame of the page; the options screen stays the application state.
  int Frame();
  // What the page says under the rows: a refused input names its holder.
  const std::string& Message() const { return message_; }

 private:
  bool NavPressed(int key);
  bool Move();
  void Capture(Controls& controls);
  void ClearCell(Controls& controls);
  void Draw(const Controls& controls);

  Menu& menu_;
  bool open_ = false;
  int row_ = 0, column_ = 0;
  bool capturing_ = false;
  ReleaseGate captureGate_;  // a new input is taken once what began the capture is let go
  PressEdge nav_[7];         // Up, Down, Left, Right, Return, Escape, other
  std::string message_;
};
