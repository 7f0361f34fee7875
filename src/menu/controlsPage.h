// SPDX-License-Identifier: GPL-3.0-or-later
// The Controls page, reached from the options screen and shown on the tall
// sheet in place of its rows: one row per action with its two keys and its
// controller input on caps, the responsive feel, and the original keys. It shares the menus' backdrop, font,
// buttons and sounds through the Menu that holds it.
#pragma once

#include <memory>
#include <string>

#include "kit.h"
#include "menu/confirmBox.h"
#include "util/inputEdges.h"

class Controls;
class Menu;

class ControlsPage {
 public:
  explicit ControlsPage(Menu& menu) : menu_(menu), confirm_(menu) {}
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
  void DrawCap(KitFont& text, const std::string& label, int x, int y, bool pad) const;
  void Close();

  Menu& menu_;
  bool open_ = false;
  int row_ = 0, column_ = 0;
  bool capturing_ = false;
  ReleaseGate captureGate_;  // a new input is taken once what began the capture is let go
  PressEdge nav_[7];         // Up, Down, Left, Right, Return, Escape, other
  std::string message_;
  ConfirmBox confirm_;               // asks before the original keys come back
  std::unique_ptr<KGraphic> sheet_;  // the tall sheet the page is drawn on, while open
};
