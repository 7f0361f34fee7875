// SPDX-License-Identifier: GPL-3.0-or-later
// The three inputs the board reads itself while a cube falls: a held drop,
// and pushing on left or right into a wall or a stack.
#pragma once

#include <cstdint>

#include "util/controls.h"

// The actions held in one board step, a bit each.
namespace StepInput {
constexpr uint16_t TurnUp = 1, TurnDown = 2, TurnLeft = 4, TurnRight = 8, Drop = 16, MoveLeft = 32,
                   MoveRight = 64, SwitchMode = 128;
}

struct HeldInputs {
  // While the play screen runs a board step, the actions of that step; the
  // board then reads nothing else. Null: the bindings are read directly.
  const uint16_t* step = nullptr;

  // The player's bindings (the play screen's settings); null reads the
  // original keys and pad directions.
  const Controls* controls = nullptr;

  bool DropHeld() const;
  bool LeftHeld() const;
  bool RightHeld() const;

 private:
  const Controls& Bound() const;
};
