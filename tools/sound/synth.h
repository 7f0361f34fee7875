// SPDX-License-Identifier: GPL-3.0-or-later
// Small synthesis toolkit of the sound generator: a stereo mix buffer,
// oscillators, envelopes, filters, noise and a room reverb. Everything is
// computed in doubles from a fixed-seed generator, so each build writes the
// same samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sound {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);
double DbToGain(double db);
double GainToDb(double gain);
size_t SecondsToFrames(double seconds);

// xorshift64*: small, fast and the same everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next();
  double Uniform();  // [0, 1)
  double Bipolar();  // [-1, 1)

 private:
  uint64_t state_;
};

// A stereo buffer. A looping buffer wraps every write past its end back to
// the start, so note tails ring on into the beginning of the next cycle.
struct Sound {
  std::vector<double> left;
  std::vector<double> right;
  bool stereo = false;  // written as mono when false (left is used)
  bool loops = false;

  Sound() = default;
  Sound(size_t frames, bool isStereo, bool isLooping);
  size_t Frames() const { return left.size(); }
  void Add(long frame, double l, double r);
  void AddMono(long frame, double v) { Add(frame, v, v); }
};

// Renders a voice of the given length sample by sample (its argument is the
// time in seconds since the voice started) and mixes it in at `start`
// seconds with a constant-power pan (-1 left .. +1 right).
void Mix(Sound& out, double start, double length, double gain, double pan,
         const std::function<double(double)>& voice);

// Band-limited oscillators (polyBLEP corrects the steps of saw and square).
class Osc {
 public:
  double Sine(double hz);
  double Triangle(double hz);
  double Saw(double hz);
  double Square(double hz, double width = 0.5);
  double phase = 0;  // cycles, [0, 1)

 private:
  double Advance(double hz);
};

// Two-operator FM: a carrier at hz modulated at ratio * hz.
class Fm {
 public:
  double Next(double hz, double ratio, double index);

 private:
  double carrier_ = 0, modulator_ = 0;
};

// Exponential decay envelope with a short linear attack, reaching 1/1000
// (-60 dB) after `decay` seconds.
double Hit(double t, double attack, double decay);
// Attack, decay to sustain, release after `hold` seconds; linear attack,
// exponential decay and release.
double Adsr(double t, double hold, double attack, double decay, double sustain, double release);
// Gain that fades a voice in over `in` seconds and out over its last `out`.
double Edges(double t, double length, double in, double out);

class OnePole {
 public:
  double Lowpass(double x, double hz);
  double Highpass(double x, double hz);

 private:
  double y_ = 0;
};

// RBJ biquad; the coefficients may change every sample for sweeps.
class Biquad {
 public:
  enum class Type { Lowpass, Highpass, Bandpass };
  void Set(Type type, double hz, double q);
  double Process(double x);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A comb-and-allpass room. A looping sound is processed round its loop: the
// room first hears the last seconds, so the tail that leaves the end enters
// at the start and the loop point stays smooth.
struct ReverbSettings {
  double size = 0.8;     // feedback of the combs, < 1
  double damping = 0.3;  // high-frequency loss in the combs, 0..1
  double wet = 0.25;
  double dry = 1.0;
  double preDelay = 0.01;  // seconds
};
void ApplyReverb(Sound& sound, const ReverbSettings& settings);

// A feedback echo, ping-ponged between the channels when stereo.
void ApplyEcho(Sound& sound, double delaySeconds, double feedback, double wet);

// Removes DC with a gentle high-pass (round the loop, as the reverb).
void RemoveDc(Sound& sound, double hz = 12.0);

double Peak(const Sound& sound);
// Integrated loudness in LUFS (see loudness.h); a mono sound counts as played
// on both speakers.
double Loudness(const Sound& sound);
void Scale(Sound& sound, double gain);
// Scales a sound to `lufs`, unless that would lift its peak over `ceilingDb`;
// returns the loudness reached.
double Normalise(Sound& sound, double lufs, double ceilingDb);
// Short fades at the start and end of a one-shot sound so it starts and
// stops without a click.
void FadeEdges(Sound& sound, double inSeconds, double outSeconds);
void TrimSilence(Sound& sound, double thresholdDb);

}  // namespace sound
