// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menuArrow.h"

#include <cmath>
#include <new>

#include "util/util.h"

namespace {
// Keeps a menu's current choice and draws a picture at its place, swaying sideways on a sine.
// Choose sets the index that Draw looks up in the positions; Select runs both. SetPicture bakes
// the scale into the drawn size, while Draw applies it to the place each time.
const char* kSource = ".\\src\\menuArrow";

// One sway for every arrow: -1.6 to 4.7 is about one period of the sine.
float swayPhase = -1.6f;
uint32_t swayClock = 0;
bool swayClockSet = false;
}  // namespace

void MenuArrow::SetPicture(KGraphic* newPicture, int w, int h) {
  picture = newPicture;
  if (!picture) {
    width = height = 0;
    return;
  }
  width = static_cast<int32_t>(w * scaleX);
  height = static_cast<int32_t>(h * scaleY);
}

bool MenuArrow::SetPositions(int newCount, const ArrowPlace* places) {
  std::vector<ArrowPlace> copy;
  try {
    // Filled aside and swapped in, so a failed allocation leaves the old places and count intact.
    copy.assign(places, places + newCount);
  } catch (const std::bad_alloc&) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  positions.swap(copy);
  count = newCount;
  return true;
}

void MenuArrow::Draw() {
  const uint32_t now = Milliseconds();
  // Unsigned subtraction stays right when the millisecond counter wraps.
  const float dt = swayClockSet ? static_cast<float>(now - swayClock) / 1000.0f : 0.0f;
  swayClock = now;
  swayClockSet = true;
  if (swayPhase >= 4.7f) swayPhase = -1.6f;
  swayPhase += 9.0f * dt;
  // Tested after the phase has advanced, so a hidden arrow still keeps the shared sway running.
  if (!visible || !picture || index < 0 || index >= count) return;
  const ArrowPlace place = positions[index];
  const float sway = still ? 0.0f : 3.0f * std::sin(swayPhase);
  picture->DrawBlended(0, 0, static_cast<float>(width), static_cast<float>(height),
                       static_cast<float>(static_cast<int>(scaleX * (sway + place.x))),
                       static_cast<float>(static_cast<int>(scaleY * place.y)));
}

int MenuArrow::Select(int i) {
  Choose(i);
  Draw();
  return index;
}

int MenuArrow::Choose(int i) {
  if (i >= 0) {
    index = i;
  } else {
    const bool up = keys ? keys->Down(kKeyUp) : IsKeyDown(kKeyUp);
    const bool down = keys ? keys->Down(kKeyDown) : IsKeyDown(kKeyDown);
    // A key steps again only after some call has seen it up.
    if (!up) upReleased = true;
    if (!down) downReleased = true;
    // With index 3 and skip 2 this gives 1; with index 1 and skip 0 it gives -1, so Up stays put.
    const int above = index - 1 == skip ? index - 2 : index - 1;
    const int below = index + 1 == skip ? index + 2 : index + 1;
    if (above >= 0 && upReleased && up && IsForeground()) {
      upReleased = false;
      index = above;
    } else if (below < count && downReleased && down && IsForeground()) {
      downReleased = false;
      index = below;
    }
  }
  return index;
}
