// SPDX-License-Identifier: GPL-3.0-or-later
// Encodes one RGB picture as a baseline JPEG stream in memory (a frame of the
// motion-JPEG intro video).
#pragma once

#include <cstdint>
#include <vector>

// rgb holds width x height pixels of 3 bytes, top row first.
std::vector<std::uint8_t> EncodeJpegFrame(const std::vector<std::uint8_t>& rgb, int width, int height,
                                          int quality);
