// SPDX-License-Identifier: GPL-3.0-or-later
// generator_common: what every content generator shares.
//   canvas.h        float RGBA canvas; antialiased shapes (rounded rectangles,
//                   circles, rings, arcs, lines, polygons) as signed distances;
//                   gradients; soft shadows, glows, bevels; blur; seeded noise.
//   text.h          FreeType text from the DejaVu fonts: measure, fit, centre,
//                   outline, shadow, glow.
//   imageWriters.h  PNG (RGBA), JPEG, TGA (24/32-bit) writers, deterministic
//                   and atomic.
#pragma once

#include "canvas.h"
#include "imageWriters.h"
#include "text.h"
