// SPDX-License-Identifier: GPL-3.0-or-later
// A cube for hand-placed boards in the board and play tests.
#pragma once

#include <cstdint>

#include "board/grid.h"

// An unturned cube showing letter on face 0 ('a'..'z', or '{' '|' '}' for a
// language's letters after z), every face in the given colour.
inline LetterCube CubeShowing(char letter, int colour = 0) {
  LetterCube cube;
  for (int i = 0; i < 6; ++i) {
    cube.faces[i].colour = static_cast<uint8_t>(colour);
    cube.faces[i].tile = static_cast<uint8_t>((letter - 'a' + 1 + i) % 26 + 28 * colour);
  }
  cube.faces[0].tile = static_cast<uint8_t>(TileOf(letter - 'a', colour));
  return cube;
}
