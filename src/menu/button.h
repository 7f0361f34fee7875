// SPDX-License-Identifier: GPL-3.0-or-later
// One clickable picture of the front end: a hit rectangle, a normal and an
// active picture (owned or shared), and the per-frame highlight and click.
#pragma once

#include <cstdint>
#include <string>

#include "kit.h"

class Button {
 public:
  Button() = default;
  ~Button();
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  // Loads name + "S" and name + "A" (png) and owns them. The hit rectangle is
  // w x h layout units, scaled when scaleX/scaleY are not 1.
  bool Load(const std::string& name, int w, int h, float scaleX, float scaleY);
  // Shares two pictures owned elsewhere; the size is set like Load.
  void SetPictures(int w, int h, KGraphic* normal, KGraphic* active, float scaleX, float scaleY);
  void Draw();
  bool Contains(int px, int py) const;  // both edges inclusive
  void Release();
  // Writes obey the foreground rule: while another window is in front the
  // highlight keeps its last value and nothing is activated.
  void SetHighlighted(bool value);
  void SetClicked(bool value);

  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  bool visible = false;
  bool clicked = false;
  bool highlighted = false;
  bool ownsPictures = false;
  KGraphic* normalPicture = nullptr;
  KGraphic* activePicture = nullptr;

 private:
  void DropPictures();
};
