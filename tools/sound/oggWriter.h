// SPDX-License-Identifier: GPL-3.0-or-later
// Encodes a sound as Ogg Vorbis. The stream serial number is fixed so the
// same samples always give the same bytes.
#pragma once

#include <string>

#include "synth.h"

namespace sound {

// Writes `sound` to `path` (replaced whole, see common/atomicFile.h);
// false with a message on stderr when it cannot.
bool WriteOgg(const std::string& path, const Sound& sound, float quality, int serial);

}  // namespace sound
