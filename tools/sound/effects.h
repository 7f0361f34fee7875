// SPDX-License-Identifier: GPL-3.0-or-later
// The sound effects: short one-shots and the looping score ticker.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace sound {

struct Effect {
  std::string name;  // file name without ".ogg"
  Sound sound;       // finished: levelled, faded, ready to encode
};

// Every effect, in a fixed order; `only` (when not empty) limits the list
// to the effect of that name.
std::vector<Effect> MakeEffects(const std::string& only = "");

}  // namespace sound
