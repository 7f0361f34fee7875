// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects.h"

#include <cmath>
#include <cstdio>

#include "instruments.h"

namespace sound {

namespace {

// The ceiling keeps decoded peaks under full scale.
constexpr double kCeiling = -1.3;

Sound OneShot(double seconds, bool stereo) { return Sound(SecondsToFrames(seconds), stereo, false); }

void Room(Sound& s, double size, double wet) {
  ReverbSettings room;
  room.size = size;
  room.wet = wet;
  ApplyReverb(s, room);
}

// A rising flourish into a warm chord: the studio sting behind the logo.
Sound MakeLogo() {
  Sound s = OneShot(3.3, true);
  const double run[] = {60, 64, 67, 71, 74, 79};
  for (int i = 0; i < 6; ++i) Bell(s, 0.05 + 0.085 * i, run[i], 1.6, 0.35, -0.6 + 0.24 * i, 1.2);
  for (double note : {48.0, 55.0, 64.0, 71.0}) Pad(s, 0.45, note, 1.4, 0.22, note > 60 ? 0.3 : -0.3);
  for (double note : {72.0, 76.0, 79.0, 83.0}) Bell(s, 0.55 + (note - 72) * 0.004, note, 2.2, 0.2, 0.0, 0.6);
  Bell(s, 0.55, 91, 1.8, 0.08, 0.5, 1.5);
  Room(s, 0.84, 0.35);
  FadeEdges(s, 0.002, 0.8);
  return s;
}

// Soft air rushing past with a couple of glints as the title cubes spin.
Sound MakeWave() {
  Sound s = OneShot(1.6, true);
  Rng rng(0x57A7E);
  Biquad band;
  int tick = 0;
  const double length = 1.5;
  Mix(s, 0.0, length, 0.9, 0.0, [&](double t) {
    const double x = t / length;
    if (tick++ % 16 == 0)
      band.Set(Biquad::Type::Bandpass, 500.0 + 2600.0 * std::sin(kPi * std::pow(x, 0.7)), 1.4);
    const double env = std::pow(std::sin(kPi * std::pow(x, 0.6)), 2.0);
    return band.Process(rng.Bipolar()) * env;
  });
  // Sweep the whoosh across the stereo field by weighting the channels.
  for (size_t i = 0; i < s.Frames(); ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(s.Frames());
    s.left[i] *= 1.2 - 0.7 * x;
    s.right[i] *= 0.5 + 0.7 * x;
  }
  Bell(s, 0.35, 88, 0.6, 0.05, -0.4, 0.5);
  Bell(s, 0.6, 95, 0.5, 0.04, 0.4, 0.5);
  Room(s, 0.8, 0.3);
  FadeEdges(s, 0.01, 0.2);
  return s;
}

// A tiny soft tick for a button coming under the pointer.
Sound MakeHover() {
  Sound s = OneShot(0.08, false);
  Osc high, low;
  Mix(s, 0.0, 0.08, 0.6, 0.0, [&](double t) {
    return high.Sine(2400.0) * Hit(t, 0.001, 0.035) + 0.5 * low.Triangle(1200.0) * Hit(t, 0.001, 0.02);
  });
  FadeEdges(s, 0.0005, 0.01);
  return s;
}

// Two quick rising knocks: the press is accepted.
Sound MakeClick() {
  Sound s = OneShot(0.22, false);
  Rng rng(0xC11C);
  Tock(s, rng, 0.0, 84, 0.08, 0.7, 0.0);
  Tock(s, rng, 0.045, 91, 0.12, 0.6, 0.0);
  FadeEdges(s, 0.0005, 0.02);
  return s;
}

// A bubble that pops up as the next cube appears.
Sound MakePreview() {
  Sound s = OneShot(0.25, false);
  Osc sine;
  Mix(s, 0.0, 0.24, 0.8, 0.0, [&](double t) {
    const double f = 330.0 * std::pow(2.8, 1.0 - std::exp(-t / 0.025));
    return sine.Sine(f) * Hit(t, 0.004, 0.16);
  });
  FadeEdges(s, 0.001, 0.02);
  return s;
}

// The four quarter turns share one glassy knock; left and right are placed
// to their side, down sinks and up lifts in pitch.
Sound MakeTurn(double midi, double pan, double glide, uint64_t seed) {
  Sound s = OneShot(0.26, true);
  Rng rng(seed);
  Tock(s, rng, 0.0, midi, 0.22, 0.7, pan, glide);
  Tock(s, rng, 0.0, midi + 12.0, 0.08, 0.15, pan, glide);
  FadeEdges(s, 0.0005, 0.02);
  return s;
}

// A short slide of filtered noise, like a cube pushed across felt.
Sound MakeMove() {
  Sound s = OneShot(0.17, false);
  Rng rng(0x30FE);
  Biquad band;
  int tick = 0;
  Mix(s, 0.0, 0.16, 1.0, 0.0, [&](double t) {
    if (tick++ % 16 == 0) band.Set(Biquad::Type::Bandpass, 1800.0 - 1000.0 * t / 0.16, 2.0);
    return band.Process(rng.Bipolar()) * Hit(t, 0.015, 0.13);
  });
  Tock(s, rng, 0.0, 67, 0.05, 0.15, 0.0);
  FadeEdges(s, 0.001, 0.02);
  return s;
}

// A bright little fanfare for a new game and a finished level.
Sound MakeComplete() {
  Sound s = OneShot(2.4, true);
  const double rise[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) Brass(s, 0.12 * i, rise[i], 0.1, 0.3, -0.2 + 0.2 * i);
  const double chord[] = {60, 64, 67, 79};
  for (int i = 0; i < 4; ++i)
    Brass(s, 0.36, chord[i], 1.0, i == 3 ? 0.32 : 0.2, i == 3 ? 0.0 : -0.3 + 0.3 * i);
  const double sparkle[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) Bell(s, 0.36 + 0.07 * i, sparkle[i], 1.3, 0.14, -0.5 + 0.33 * i, 1.2);
  Kick(s, 0.36, 0.25, 0.3);
  Room(s, 0.82, 0.3);
  FadeEdges(s, 0.002, 0.5);
  return s;
}

// A two-step blip for switching between turning and moving.
Sound MakeModeToggle() {
  Sound s = OneShot(0.13, false);
  Osc sq;
  OnePole soft;
  Mix(s, 0.0, 0.12, 0.5, 0.0, [&](double t) {
    const double f = t < 0.045 ? 880.0 : 1320.0;
    const double env = t < 0.045 ? Hit(t, 0.002, 0.2) : Hit(t - 0.045, 0.002, 0.07);
    return soft.Lowpass(sq.Square(f), 2600.0) * env;
  });
  FadeEdges(s, 0.0005, 0.015);
  return s;
}

// Soft clipping that rounds a hit's first peak: a firmer sound at the same
// peak, with overtones that small speakers can play.
void Saturate(Sound& s, double drive) {
  const double peak = Peak(s);
  if (peak <= 0) return;
  const double norm = std::tanh(drive);
  for (size_t i = 0; i < s.Frames(); ++i) {
    s.left[i] = peak * std::tanh(drive * s.left[i] / peak) / norm;
    s.right[i] = peak * std::tanh(drive * s.right[i] / peak) / norm;
  }
}

// The soft knock of a cube sinking one row; it plays on every row, so it
// stays short. A wooden knock and a small box resonance around 300 Hz to
// 1 kHz say "a row" on any speaker; a short low thud adds weight underneath.
Sound MakeDrop() {
  Sound s = OneShot(0.14, false);
  Rng rng(0xD209);
  Osc sine;
  Biquad box;
  box.Set(Biquad::Type::Bandpass, 650.0, 2.5);
  Mix(s, 0.0, 0.13, 1.0, 0.0, [&](double t) {
    const double f = 150.0 + 90.0 * std::exp(-t / 0.015);
    return 0.5 * sine.Sine(f) * Hit(t, 0.002, 0.06) + 2.2 * box.Process(rng.Bipolar()) * Hit(t, 0.001, 0.05);
  });
  Tock(s, rng, 0.0, 64, 0.07, 0.55, 0.0);
  Saturate(s, 1.5);
  FadeEdges(s, 0.001, 0.02);
  return s;
}

// The counting ticker: eight ticks of exactly 60 ms, rendered round the
// loop so the tick tails wrap into the start and the loop is seamless.
Sound MakeScore() {
  const size_t tickFrames = SecondsToFrames(0.06);
  Sound s(tickFrames * 8, false, true);
  Rng rng(0x5C0E);
  for (int i = 0; i < 8; ++i) {
    const double start = static_cast<double>(i * tickFrames) / kRate;
    const double midi = (i % 2 == 0) ? 96 : 100;
    Bell(s, start, midi, 0.09, i % 4 == 0 ? 0.5 : 0.38, 0.0, 0.4);
    Tock(s, rng, start, 84, 0.03, 0.15, 0.0);
  }
  return s;
}

// A falling minor phrase settling on a low chord: the game is over.
Sound MakeGameOver() {
  Sound s = OneShot(3.4, true);
  const double phrase[] = {76, 74, 72, 69};
  for (int i = 0; i < 4; ++i) {
    const double hold = i == 3 ? 1.4 : 0.3;
    Lead(s, 0.38 * i, phrase[i], hold, 0.32, 0.15);
    EPiano(s, 0.38 * i, phrase[i] - 12, hold, 0.25, -0.2);
  }
  for (double note : {45.0, 52.0, 57.0, 60.0, 64.0}) Pad(s, 1.14, note, 1.3, 0.14, note > 55 ? 0.3 : -0.3);
  SoftBass(s, 1.14, 33, 1.3, 0.3);
  Room(s, 0.85, 0.32);
  FadeEdges(s, 0.002, 0.6);
  return s;
}

// A firm landing: the hard knock of the cube and the box it lands in
// (200 Hz to 1.5 kHz, heard on every speaker), a burst of grit, and a short
// boom underneath for weight where there is bass.
Sound MakeSlam() {
  Sound s = OneShot(0.5, false);
  Rng rng(0x51A3);
  Kick(s, 0.0, 0.3, 0.3);
  Osc thump;
  Biquad box;
  box.Set(Biquad::Type::Bandpass, 480.0, 1.6);
  OnePole grit;
  Mix(s, 0.0, 0.3, 0.6, 0.0, [&](double t) {
    const double body = thump.Sine(320.0 - 100.0 * std::min(t / 0.06, 1.0)) * Hit(t, 0.001, 0.16);
    const double boxy = 2.5 * box.Process(rng.Bipolar()) * Hit(t, 0.001, 0.12);
    const double crack = 0.5 * grit.Lowpass(rng.Bipolar(), 2500.0) * Hit(t, 0.0005, 0.04);
    return body + boxy + crack;
  });
  Tock(s, rng, 0.0, 57, 0.2, 0.6, 0.0);
  Tock(s, rng, 0.0, 69, 0.1, 0.3, 0.0);
  Saturate(s, 2.0);
  Room(s, 0.6, 0.12);
  FadeEdges(s, 0.0005, 0.08);
  return s;
}

// Word chimes: the more words at once, the more notes, the higher they
// climb and the brighter they ring.
Sound MakeCreate(int excitement) {
  const int noteCount[] = {2, 3, 5, 8};
  const double step[] = {0.1, 0.085, 0.07, 0.055};
  const double scale[] = {72, 76, 79, 84, 88, 91, 96, 100};
  const int n = noteCount[excitement];
  const double length = 0.9 + 0.3 * excitement;
  Sound s = OneShot(length, true);
  for (int i = 0; i < n; ++i) {
    const double pan = n > 1 ? -0.5 + static_cast<double>(i) / (n - 1) : 0.0;
    Bell(s, step[excitement] * i, scale[i], 0.5 + 0.12 * excitement, 0.32, pan, 0.8 + 0.25 * excitement);
  }
  if (excitement >= 2) {
    const double top = step[excitement] * n;
    for (double note : {72.0, 76.0, 79.0}) Bell(s, top, note + 12, 0.9, 0.12, 0.0, 0.6);
  }
  if (excitement == 3) {
    Rng rng(0xC3EA7E);
    for (int i = 0; i < 10; ++i)
      Bell(s, 0.3 + 0.06 * i, 100 + rng.Uniform() * 8, 0.25, 0.05, rng.Bipolar() * 0.8, 1.5);
  }
  Room(s, 0.8, 0.28);
  FadeEdges(s, 0.001, 0.3);
  return s;
}

struct Recipe {
  const char* name;
  Sound (*make)();
  double lufs;  // integrated loudness, as the sound is heard on both speakers
};

Sound Create0() { return MakeCreate(0); }
Sound Create1() { return MakeCreate(1); }
Sound Create2() { return MakeCreate(2); }
Sound Create3() { return MakeCreate(3); }
Sound TurnLeft() { return MakeTurn(76, -0.6, 0.0, 0x7041); }
Sound TurnRight() { return MakeTurn(79, 0.6, 0.0, 0x7042); }
Sound TurnDown() { return MakeTurn(72, 0.0, -2.0, 0x7043); }
Sound TurnUp() { return MakeTurn(81, 0.0, 2.0, 0x7044); }

// The levels, against the tunes at -21 LUFS: everything the player does in
// play sits at the tune's level or above it, so it is heard over the music;
// word chimes and the fanfare ring out most; the hover tick and the row drop,
// heard very often, sit lowest; the game-over phrase is firm but no louder
// than the chimes. Nothing goes above -14.
const Recipe kRecipes[] = {
    {"Logo", MakeLogo, -16.0},    {"Wave", MakeWave, -19.0},        {"BOver", MakeHover, -21.0},
    {"LClick", MakeClick, -19.0}, {"preview", MakePreview, -19.0},  {"CLeft", TurnLeft, -19.5},
    {"CRight", TurnRight, -19.5}, {"CDown", TurnDown, -19.5},       {"CUp", TurnUp, -19.5},
    {"move", MakeMove, -19.5},    {"Complet", MakeComplete, -15.5}, {"Space", MakeModeToggle, -19.0},
    {"Drop", MakeDrop, -20.5},    {"Score", MakeScore, -19.5},      {"gameover", MakeGameOver, -17.0},
    {"Slam", MakeSlam, -17.0},    {"Create0", Create0, -17.0},      {"Create1", Create1, -17.0},
    {"Create2", Create2, -16.0},  {"Create3", Create3, -15.0},
};

}  // namespace

std::vector<Effect> MakeEffects(const std::string& only) {
  std::vector<Effect> effects;
  for (const Recipe& recipe : kRecipes) {
    if (!only.empty() && only != recipe.name) continue;
    Sound s = recipe.make();
    RemoveDc(s);
    if (!s.loops) {
      FadeEdges(s, 0.0005, 0.005);  // the DC filter can lift the first samples
      // A few milliseconds of silence ahead of a sharp attack keep the
      // encoder's first block from smearing it into a click at the start.
      const size_t lead = SecondsToFrames(0.004);
      s.left.insert(s.left.begin(), lead, 0.0);
      s.right.insert(s.right.begin(), lead, 0.0);
    }
    const double reached = Normalise(s, recipe.lufs, kCeiling);
    if (reached < recipe.lufs - 0.5)
      std::fprintf(stderr, "%s: %.1f LUFS, its peak stops it short of %.1f\n", recipe.name, reached,
                   recipe.lufs);
    effects.push_back({recipe.name, std::move(s)});
  }
  return effects;
}

}  // namespace sound
