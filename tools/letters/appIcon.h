// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon for the desktop's menus: a letter cube of the game,
// turned to show its top and right faces, over a soft shadow. Sizes too small
// for a turned cube to read show one face straight on.
#pragma once

#include "canvas.h"

// A size x size RGBA picture, transparent around the cube.
gen::Canvas DrawAppIcon(int size);
