// SPDX-License-Identifier: GPL-3.0-or-later
#include "instruments.h"

#include <cmath>

namespace sound {

namespace {

// Tail after the release so exponential voices reach silence.
double Release(double t, double hold, double release) {
  // The constant is the natural log of 1000, so the tail has fallen to a thousandth (-60 dB) when
  // t reaches hold + release; halfway there it is at -30 dB.
  return t < hold ? 1.0 : std::exp(-6.9078 * (t - hold) / release);
}

}  // namespace

void Bell(Sound& out, double start, double midi, double decay, double gain, double pan, double brightness) {
  const double hz = NoteHz(midi);
  // The 20 ms past the decay match the 0.02 handed to Edges below, so the note can close without a
  // step.
  const double length = decay + 0.02;
  Fm fm;
  Osc octave;
  // The generators are copied into the lambda and keep their phase there between samples, which is
  // why it must be mutable. The other voices work the same way, so no state passes from one note
  // to the next.
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // The index gets a quarter of the note's decay, so the overtones fade well before the body.
    // With brightness 1.2 and decay 1.6 the factor is 2.64 and the time 0.4 s.
    const double index = brightness * 2.2 * Hit(t, 0.001, decay * 0.25);
    const double body = fm.Next(hz, 3.5, index) * Hit(t, 0.002, decay);
    const double shine = octave.Sine(2.0 * hz) * Hit(t, 0.002, decay * 0.4);
    return (0.75 * body + 0.25 * shine) * Edges(t, length, 0, 0.02);
  });
}

void EPiano(Sound& out, double start, double midi, double hold, double gain, double pan) {
  const double hz = NoteHz(midi);
  const double release = 0.35;
  const double length = hold + release;
  Fm body, tine;
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // Two envelopes multiply: the struck tone goes on dying while held, and Release adds its own
    // fall only after `hold`.
    const double env = Hit(t, 0.003, 2.5) * Release(t, hold, release);
    const double v = body.Next(hz, 1.0, 2.0 * Hit(t, 0.001, 0.8)) +
                     0.35 * tine.Next(hz, 14.0, 0.6) * Hit(t, 0.001, 0.12);
    return v * env * Edges(t, length, 0, 0.01);
  });
}

void Pad(Sound& out, double start, double midi, double hold, double gain, double pan) {
  const double hz = NoteHz(midi);
  const double release = 1.2;
  const double length = hold + release;
  Osc a, b, c;
  // Unequal starting phases keep the jumps of the three saws from lining up at the start of the
  // note.
  b.phase = 0.33;
  c.phase = 0.71;
  Biquad filter;
  // The cutoff follows the pitch up to 500 Hz and stays at 3000 Hz above that; a 200 Hz note gets
  // 1200 Hz.
  filter.Set(Biquad::Type::Lowpass, std::min(6.0 * hz, 3000.0), 0.6);
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    const double detune = 0.004;  // about seven cents each way
    // The outer saws beat against the middle one, about 1.8 times a second at 440 Hz. Dividing by
    // three keeps the sum within the range of a single saw.
    const double v = (a.Saw(hz) + b.Saw(hz * (1.0 + detune)) + c.Saw(hz * (1.0 - detune))) / 3.0;
    const double env = Adsr(t, hold, 0.7, 1.0, 0.8, release);
    return filter.Process(v) * env * Edges(t, length, 0, 0.02);
  });
}

void SoftBass(Sound& out, double start, double midi, double hold, double gain) {
  const double hz = NoteHz(midi);
  const double release = 0.12;
  const double length = hold + release;
  Osc sine, tri;
  Mix(out, start, length, gain, 0.0, [=](double t) mutable {
    const double env = Adsr(t, hold, 0.008, 0.5, 0.65, release);
    // The envelope comes after the tanh, so the amount of saturation stays the same as the note
    // fades; applied inside, it would make the tail cleaner than the attack.
    return std::tanh(1.3 * (sine.Sine(hz) + 0.3 * tri.Triangle(hz))) * env * Edges(t, length, 0, 0.01);
  });
}

void PulseBass(Sound& out, double start, double midi, double hold, double gain) {
  const double hz = NoteHz(midi);
  const double release = 0.06;
  const double length = hold + release;
  Osc saw, sub;
  Biquad filter;
  // Starting at 0 makes the first call set the filter before Process uses it.
  int tick = 0;
  Mix(out, start, length, gain, 0.0, [=](double t) mutable {
    // Recomputing the filter every 16 samples is smooth enough for the sweep.
    if (tick++ % 16 == 0) filter.Set(Biquad::Type::Lowpass, 220.0 + 1400.0 * Hit(t, 0.002, 0.18), 1.1);
    const double env = Adsr(t, hold, 0.004, 0.3, 0.7, release);
    // The sub sine bypasses the filter, so the weight of the note stays put while the cutoff
    // sweeps.
    const double v = filter.Process(saw.Saw(hz)) * 0.8 + 0.5 * sub.Sine(hz);
    return v * env * Edges(t, length, 0, 0.01);
  });
}

void Lead(Sound& out, double start, double midi, double hold, double gain, double pan) {
  const double hz = NoteHz(midi);
  const double release = 0.25;
  const double length = hold + release;
  Osc tri, sq, lfo;
  OnePole soft;
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // Vibrato depth is zero for the first 0.25 s and full from 0.65 s. A note with hold 0.3 ends
    // at 0.55 s and so never gets beyond three quarters of it.
    const double depth = 0.15 * std::min(1.0, std::max(0.0, (t - 0.25) / 0.4));  // semitones
    // Depth is in semitones, hence the division by 12; at full depth 440 Hz swings between about
    // 436 and 444 Hz.
    const double f = hz * std::pow(2.0, depth * lfo.Sine(5.2) / 12.0);
    const double v = tri.Triangle(f) + 0.3 * soft.Lowpass(sq.Square(f), 3000.0);
    const double env = Adsr(t, hold, 0.025, 0.6, 0.75, release);
    return v * env * Edges(t, length, 0, 0.01);
  });
}

void Plink(Sound& out, double start, double midi, double gain, double pan, double decay) {
  const double hz = NoteHz(midi);
  const double length = decay + 0.02;
  Osc sq;
  Biquad filter;
  int tick = 0;
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // Unlike in Brass, the sweep does not depend on the pitch, so high notes keep fewer of their
    // overtones.
    if (tick++ % 16 == 0) filter.Set(Biquad::Type::Lowpass, 500.0 + 3200.0 * Hit(t, 0.001, 0.12), 0.8);
    return filter.Process(sq.Square(hz, 0.3)) * Hit(t, 0.002, decay) * Edges(t, length, 0, 0.01);
  });
}

void Brass(Sound& out, double start, double midi, double hold, double gain, double pan) {
  const double hz = NoteHz(midi);
  const double release = 0.4;
  const double length = hold + release;
  Osc a, b;
  b.phase = 0.5;
  Biquad filter;
  int tick = 0;
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // The envelope is needed before the filter is set, because it drives both loudness and cutoff.
    // For 440 Hz the cutoff runs from 660 Hz at zero to 2860 Hz at an envelope of 1.
    const double env = Adsr(t, hold, 0.03, 0.4, 0.7, release);
    if (tick++ % 16 == 0) filter.Set(Biquad::Type::Lowpass, hz * (1.5 + 5.0 * env), 0.9);
    const double v = 0.5 * (a.Saw(hz) + b.Saw(hz * 1.003));
    return filter.Process(v) * env * Edges(t, length, 0, 0.01);
  });
}

void Tock(Sound& out, Rng& rng, double start, double midi, double decay, double gain, double pan,
          double glide) {
  const double hz = NoteHz(midi);
  const double length = decay + 0.02;
  Osc p1, p2, p3;
  Biquad click;
  click.Set(Biquad::Type::Bandpass, 3.0 * hz, 1.5);
  // One draw from the caller's generator seeds a private one. Successive knocks therefore get
  // different noise, and the caller's generator moves on equally whatever the length of the note.
  // Capturing `rng` by value would leave it unmoved.
  Rng noise(rng.Next());
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // The bend approaches `glide` exponentially: with -2 it has reached about -1.26 semitones at
    // 30 ms and then settles. A glide of 0 leaves the pitch at `hz`.
    const double f = hz * std::pow(2.0, glide * (1.0 - std::exp(-t / 0.03)) / 12.0);
    double v = p1.Sine(f) * Hit(t, 0.0008, decay);
    // The ratios 2.76 and 5.4 are not whole numbers, which makes the knock inharmonic. Higher
    // partials get shorter decays: 0.099 s and 0.044 s for a decay of 0.22.
    v += 0.45 * p2.Sine(2.76 * f) * Hit(t, 0.0005, decay * 0.45);
    v += 0.2 * p3.Sine(5.4 * f) * Hit(t, 0.0005, decay * 0.2);
    v += 0.5 * click.Process(noise.Bipolar()) * Hit(t, 0.0003, 0.012);
    return v * Edges(t, length, 0, 0.01);
  });
}

void Kick(Sound& out, double start, double gain, double decay) {
  Osc sine;
  const double length = decay + 0.02;
  Mix(out, start, length, gain, 0.0, [=](double t) mutable {
    // The pitch drops from 143 Hz to about 83 Hz after 35 ms and levels out towards 48 Hz.
    const double f = 48.0 + 95.0 * std::exp(-t / 0.035);
    return std::tanh(1.5 * sine.Sine(f)) * Hit(t, 0.001, decay) * Edges(t, length, 0, 0.01);
  });
}

void Snare(Sound& out, Rng& rng, double start, double gain, double pan) {
  Osc tone;
  Biquad band;
  band.Set(Biquad::Type::Bandpass, 2200.0, 0.6);
  Rng noise(rng.Next());
  const double length = 0.25;
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // The noise is given a longer decay than the tone, so the rattle outlasts the drum body.
    const double v = 1.6 * band.Process(noise.Bipolar()) * Hit(t, 0.001, 0.17) +
                     0.5 * tone.Sine(190.0 - 30.0 * t) * Hit(t, 0.001, 0.07);
    return v * Edges(t, length, 0, 0.01);
  });
}

void Hat(Sound& out, Rng& rng, double start, double decay, double gain, double pan) {
  Biquad high;
  high.Set(Biquad::Type::Highpass, 7000.0, 0.7);
  Rng noise(rng.Next());
  const double length = decay + 0.01;
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    return high.Process(noise.Bipolar()) * Hit(t, 0.0008, decay) * Edges(t, length, 0, 0.005);
  });
}

void Shaker(Sound& out, Rng& rng, double start, double gain, double pan) {
  Biquad band;
  band.Set(Biquad::Type::Bandpass, 6500.0, 1.2);
  Rng noise(rng.Next());
  const double length = 0.1;
  Mix(out, start, length, gain, pan, [=](double t) mutable {
    // The first time given to Hit is 12 ms here against 0.8 ms in Hat, for a softer onset.
    return band.Process(noise.Bipolar()) * Hit(t, 0.012, 0.08) * Edges(t, length, 0, 0.01);
  });
}

}  // namespace sound
