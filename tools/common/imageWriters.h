// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files written by the content generators: PNG (RGBA), JPEG (no
// alpha) and uncompressed TGA (24-bit, or 32-bit with alpha). Output is
// byte-identical for the same canvas: no timestamps or other varying fields.
// Parent folders are created; the file appears complete or not at all
// (replaced whole, see common/atomicFile.h).
#pragma once

#include <string>

#include "canvas.h"

namespace gen {

// compression: zlib level 0..9; low levels for quick previews.
bool WritePng(const Canvas& canvas, const std::string& path, std::string* error = nullptr,
              int compression = 9);
bool WriteJpeg(const Canvas& canvas, const std::string& path, int quality = 90, std::string* error = nullptr);
// Rows go bottom first, the usual TGA order, unless TopFirst is asked for:
// the game's atlas reader takes rows in file order and wants the top first.
enum class TgaRows { BottomFirst, TopFirst };
bool WriteTga(const Canvas& canvas, const std::string& path, bool withAlpha = false,
              std::string* error = nullptr, TgaRows rows = TgaRows::BottomFirst);

// A small text file beside a picture (a font's glyph table), written the same way.
bool WriteTextFile(const std::string& text, const std::string& path, std::string* error = nullptr);

}  // namespace gen
