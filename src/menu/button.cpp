// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/button.h"

#include "util/util.h"

namespace {
const char* kSource = ".\\src\\menu";

// The caller owns the returned picture; a failed load is reported, freed here and returned as
// null.
KGraphic* LoadButtonPicture(const std::string& name) {
  auto* picture = new KGraphic();
  if (!picture->LoadImageFile(GraphicsPath(name, "png"), true, true)) {
    delete picture;
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath(name, "png"));
    return nullptr;
  }
  return picture;
}
}  // namespace

Button::~Button() { DropPictures(); }

void Button::DropPictures() {
  // Shared pictures are only forgotten, never deleted. Clearing pointers and flag afterwards makes
  // a second call harmless.
  if (ownsPictures) {
    delete normalPicture;
    delete activePicture;
  }
  normalPicture = activePicture = nullptr;
  ownsPictures = false;
}

bool Button::Load(const std::string& name, int w, int h, float scaleX, float scaleY) {
  if (name.empty()) return false;
  DropPictures();
  // Set before loading, so if just one of the two pictures loads, the next DropPictures still
  // frees it.
  ownsPictures = true;
  normalPicture = LoadButtonPicture(name + "S");
  activePicture = LoadButtonPicture(name + "A");
  if (!normalPicture || !activePicture) return false;
  width = static_cast<int32_t>(w * scaleX);
  height = static_cast<int32_t>(h * scaleY);
  visible = true;
  return true;
}

void Button::SetPictures(int w, int h, KGraphic* normal, KGraphic* active, float scaleX, float scaleY) {
  // Leaves ownsPictures false, so the new pair stays the caller's and must outlive its use here.
  // Do not pass pictures this button owns: they are deleted first.
  DropPictures();
  normalPicture = normal;
  activePicture = active;
  width = static_cast<int32_t>(w * scaleX);
  height = static_cast<int32_t>(h * scaleY);
  visible = true;
}

void Button::Draw() {
  if (!visible) return;
  // Without an active picture a highlighted button falls back to the normal one.
  KGraphic* picture = highlighted && activePicture ? activePicture : normalPicture;
  if (!picture) return;
  picture->DrawBlended(0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height()),
                       static_cast<float>(x), static_cast<float>(y));
}

bool Button::Contains(int px, int py) const {
  // With x 10 and width 20, pointer positions 10 to 30 all hit. Visibility is not considered.
  return px >= x && py >= y && px <= x + width && py <= y + height;
}

void Button::Release() {
  DropPictures();
  x = y = width = height = 0;
  visible = clicked = highlighted = false;
}

void Button::SetHighlighted(bool value) {
  if (IsForeground()) highlighted = value;
}

// In the background this clears the click, whereas the highlight keeps its value.
void Button::SetClicked(bool value) { clicked = value && IsForeground(); }
