// SPDX-License-Identifier: GPL-3.0-or-later
// The two background tunes. Both are rendered round their loop (tails and
// reverb wrap from the end into the start) so they repeat without a seam.
#pragma once

#include "synth.h"

namespace sound {

// Dreamy tune of the menus, pause and end screens.
Sound MakeMenuTune();
// Livelier tune that plays under the levels.
Sound MakeLevelTune();

}  // namespace sound
