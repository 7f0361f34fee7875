// SPDX-License-Identifier: GPL-3.0-or-later
// The sound-device probe: the game has sound only when an output opens at
// 44.1 kHz stereo 16-bit. That device then stays open as the mixer's output.
#include "os/services.h"
#include "sdl/audioMixer.h"

namespace {
enum class ProbeResult { NotAsked, Present, Absent };
ProbeResult probeResult = ProbeResult::NotAsked;
}  // namespace

bool ProbeSoundDevice() {
  if (probeResult == ProbeResult::NotAsked) {
    probeResult = audio::OpenDevice() ? ProbeResult::Present : ProbeResult::Absent;
    return probeResult == ProbeResult::Present;
  }
  // The first answer holds for the run; a device closed by an earlier
  // shutdown (a restart in a new display mode) is opened again for the mixer.
  if (probeResult == ProbeResult::Present) audio::OpenDevice();
  return probeResult == ProbeResult::Present;
}

void CloseSoundDevice() { audio::CloseDevice(); }
