// Writes the letter atlas as the game's TGA reader takes it: 24-bit
// uncompressed true colour, no ID or colour map, origins 0, pixel bytes
// blue-green-red, and the rows TOP first. The game delivers rows in file order
// and puts a tile's first row at the top edge of a cube face, so this order
// keeps the letters upright; the descriptor's top-left bit says so to other
// viewers.
#pragma once

#include <string>

#include "canvas.h"

bool WriteAtlasTga(const gen::Canvas& canvas, const std::string& path, std::string& error);
