// SPDX-License-Identifier: GPL-3.0-or-later
// The inputs the board reads through the player's bindings (the down, left
// and right arrows and the pad's directions unless rebound).
#include "board/heldInputs.h"

bool HeldInputs::DropHeld() const {
  return step ? (*step & StepInput::Drop) != 0 : Bound().Held(Action::Drop);
}
bool HeldInputs::LeftHeld() const {
  return step ? (*step & StepInput::MoveLeft) != 0 : Bound().Held(Action::MoveLeft);
}
bool HeldInputs::RightHeld() const {
  return step ? (*step & StepInput::MoveRight) != 0 : Bound().Held(Action::MoveRight);
}

const Controls& HeldInputs::Bound() const {
  static const Controls defaults;
  return controls ? *controls : defaults;
}
