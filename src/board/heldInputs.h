// SPDX-License-Identifier: GPL-3.0-or-later
// The three inputs the board reads itself while a cube falls: a held drop,
// and pushing on left or right into a wall or a stack.
#pragma once

#include "util/controls.h"

struct HeldInputs {
  // The player's bindings (the play screen's settings); null reads the
  // original keys and pad directions.
  const Controls* controls = nullptr;

  bool DropHeld() const;
  bool LeftHeld() const;
  bool RightHeld() const;

 private:
  const Controls& Bound() const;
};
