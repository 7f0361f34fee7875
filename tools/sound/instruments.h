// SPDX-License-Identifier: GPL-3.0-or-later
// The voices the effects and the tunes are played with. Each adds one note
// to a sound: start in seconds, pitch as a MIDI note number (fractions are
// fine), gain and pan (-1 left .. +1 right).
#pragma once

#include "synth.h"

namespace sound {

// Struck bell: FM with a falling index, so the attack is bright and the
// tail pure. `brightness` scales the index.
void Bell(Sound& out, double start, double midi, double decay, double gain, double pan,
          double brightness = 1.0);
// Electric-piano tone held for `hold` seconds, then released.
void EPiano(Sound& out, double start, double midi, double hold, double gain, double pan);
// Soft pad of detuned saws behind a low-pass, slow attack and release.
void Pad(Sound& out, double start, double midi, double hold, double gain, double pan);
// Round bass: sine with a little triangle for definition.
void SoftBass(Sound& out, double start, double midi, double hold, double gain);
// Filtered saw bass with a short filter snap, for the driving tune.
void PulseBass(Sound& out, double start, double midi, double hold, double gain);
// Singing lead: triangle with a touch of square and delayed vibrato.
void Lead(Sound& out, double start, double midi, double hold, double gain, double pan);
// Short filtered square pluck for arpeggios.
void Plink(Sound& out, double start, double midi, double gain, double pan, double decay = 0.3);
// Brass-like swell: saws through a low-pass that opens with the attack.
void Brass(Sound& out, double start, double midi, double hold, double gain, double pan);
// Wooden or glassy knock: damped inharmonic partials; `glide` bends the
// pitch by that many semitones over the first 30 ms.
void Tock(Sound& out, Rng& rng, double start, double midi, double decay, double gain, double pan,
          double glide = 0.0);

// Drums, made from sine sweeps and filtered noise.
void Kick(Sound& out, double start, double gain, double decay = 0.35);
void Snare(Sound& out, Rng& rng, double start, double gain, double pan = 0.0);
void Hat(Sound& out, Rng& rng, double start, double decay, double gain, double pan);
void Shaker(Sound& out, Rng& rng, double start, double gain, double pan);

}  // namespace sound
