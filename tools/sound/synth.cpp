// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "loudness.h"

namespace sound {

// Builds sounds sample by sample in a buffer, then processes that buffer as a whole. Mix asks a
// voice callback for each sample and hands it to Sound::Add, which wraps or drops frames outside
// the buffer. Oscillators and filters carry state from one call to the next, so an instance serves
// one signal and advances one sample per call. Reverb, echo and DC removal run through
// ProcessFrames, which primes that state for loops. Normalise measures the finished buffer before
// scaling it.
double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
// The floor keeps the logarithm finite: a gain of 0 gives -240 dB.
double GainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }
size_t SecondsToFrames(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// A state of zero would stay zero for ever, which is why the constructor replaces a zero seed.
uint64_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// stays below 1.
double Rng::Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Bipolar() { return 2.0 * Uniform() - 1.0; }

Sound::Sound(size_t frames, bool isStereo, bool isLooping)
    : left(frames, 0.0), right(frames, 0.0), stereo(isStereo), loops(isLooping) {}

void Sound::Add(long frame, double l, double r) {
  const long n = static_cast<long>(Frames());
  if (n == 0) return;
  if (loops) {
    frame %= n;
    // The remainder keeps the sign of the frame: with 100 frames, -130 becomes -30 and then 70.
    if (frame < 0) frame += n;
  } else if (frame < 0 || frame >= n) {
    return;
  }
  left[frame] += l;
  right[frame] += r;
}

void Mix(Sound& out, double start, double length, double gain, double pan,
         const std::function<double(double)>& voice) {
  const long first = std::lround(start * kRate);
  const long count = std::lround(length * kRate);
  // Maps pan to an angle from 0 to a quarter turn. The factor sqrt(2) below gives a centred voice
  // plain gain on both sides, while a hard pan gives 1.414 times the gain on one side and nothing
  // on the other.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  // Mono sounds keep both channels equal so later stereo effects stay centred.
  const double gl = out.stereo ? gain * std::cos(angle) * std::sqrt(2.0) : gain;
  const double gr = out.stereo ? gain * std::sin(angle) * std::sqrt(2.0) : gain;
  for (long i = 0; i < count; ++i) {
    const double v = voice(static_cast<double>(i) / kRate);
    out.Add(first + i, v * gl, v * gr);
  }
}

namespace {

// The polyBLEP residual that smooths a unit step at phase 0.
double Blep(double t, double dt) {
  // Just after the step the residual climbs from -1 to 0; just before the next one it climbs from
  // 0 to 1. At phase 0 a saw is thus -1 - (-1) = 0, midway through its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

double Osc::Advance(double hz) {
  const double current = phase;
  phase = Wrap(phase + hz / kRate);
  return current;
}

double Osc::Sine(double hz) { return std::sin(kTwoPi * Advance(hz)); }

double Osc::Triangle(double hz) { return 1.0 - 4.0 * std::fabs(Advance(hz) - 0.5); }

double Osc::Saw(double hz) {
  const double dt = hz / kRate;
  const double p = Advance(hz);
  return 2.0 * p - 1.0 - Blep(p, dt);
}

double Osc::Square(double hz, double width) {
  const double dt = hz / kRate;
  const double p = Advance(hz);
  double v = p < width ? 1.0 : -1.0;
  v += Blep(p, dt);
  // The falling edge lies at phase width, so the phase is shifted to put that edge at 0: with
  // width 0.25, phase 0.25 becomes 1.0 and wraps to 0.
  v -= Blep(Wrap(p + 1.0 - width), dt);
  return v;
}

double Fm::Next(double hz, double ratio, double index) {
  const double out = std::sin(kTwoPi * carrier_ + index * std::sin(kTwoPi * modulator_));
  carrier_ = Wrap(carrier_ + hz / kRate);
  modulator_ = Wrap(modulator_ + ratio * hz / kRate);
  return out;
}

double Hit(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  // 6.9078 is ln 1000, which brings the level to 0.001 at attack + decay. An attack of 0 starts
  // here at once, without dividing by it.
  return std::exp(-6.9078 * (t - attack) / decay);
}

double Adsr(double t, double hold, double attack, double decay, double sustain, double release) {
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    return sustain + (1.0 - sustain) * std::exp(-6.9078 * (u - attack) / decay);
  };
  if (t < 0) return 0;
  if (t < hold) return held(t);
  // Release starts from the level reached at hold, even inside the attack: hold 0.05 with attack
  // 0.1 releases from 0.5, so there is no jump.
  return held(hold) * std::exp(-6.9078 * (t - hold) / release);
}

double Edges(double t, double length, double in, double out) {
  double g = 1.0;
  if (in > 0 && t < in) g *= t / in;
  if (out > 0 && t > length - out) g *= std::max(0.0, (length - t) / out);
  return g;
}

double OnePole::Lowpass(double x, double hz) {
  const double a = 1.0 - std::exp(-kTwoPi * hz / kRate);
  // Lowpass and Highpass share this state, so one instance should serve only one of them.
  y_ += a * (x - y_);
  return y_;
}

double OnePole::Highpass(double x, double hz) { return x - Lowpass(x, hz); }

void Biquad::Set(Type type, double hz, double q) {
  // Keeps the cutoff below half the sample rate, where the formulas hold; the upper limit is 19845
  // Hz.
  hz = std::clamp(hz, 10.0, 0.45 * kRate);
  const double w0 = kTwoPi * hz / kRate;
  const double c = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case Type::Lowpass: b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0; break;
    case Type::Highpass: b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0; break;
    case Type::Bandpass: b0 = alpha, b1 = 0.0, b2 = -alpha; break;
  }
  const double a0 = 1.0 + alpha;
  // Only the coefficients change here. The sample history stays, so a sweep can call this between
  // samples without restarting the filter.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
  a1_ = -2.0 * c / a0, a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_, x1_ = x;
  y2_ = y1_, y1_ = y;
  return y;
}

namespace {

// Runs a stateful stereo process over the sound. A loop first runs its last
// seconds through the process without keeping the output, so the state at its
// start is the state at its end; ten seconds are far longer than any room or
// echo here takes to die away.
template <typename Step>
void ProcessFrames(Sound& sound, Step step) {
  const size_t n = sound.Frames();
  if (sound.loops) {
    // A loop shorter than ten seconds is run through once in full. The step works on copies, so
    // the real pass still reads unprocessed samples.
    for (size_t i = n - std::min(n, SecondsToFrames(10.0)); i < n; ++i) {
      double l = sound.left[i], r = sound.right[i];
      step(l, r);
    }
  }
  for (size_t i = 0; i < n; ++i) step(sound.left[i], sound.right[i]);
}

class Delay {
 public:
  // At least one slot is kept so that Read has a sample and the modulo in Write never divides by
  // zero. Reading before writing delays by exactly the buffer length.
  explicit Delay(size_t length) : buffer_(std::max<size_t>(length, 1), 0.0) {}
  double Read() const { return buffer_[index_]; }
  void Write(double x) {
    buffer_[index_] = x;
    index_ = (index_ + 1) % buffer_.size();
  }

 private:
  std::vector<double> buffer_;
  size_t index_ = 0;
};

class Comb {
 public:
  explicit Comb(size_t length) : delay_(length) {}
  double Process(double x, double feedback, double damping) {
    const double y = delay_.Read();
    // A one-pole low-pass inside the feedback path: higher damping makes high frequencies die
    // sooner than low ones on each round.
    store_ = y * (1.0 - damping) + store_ * damping;
    delay_.Write(x + store_ * feedback);
    return y;
  }

 private:
  Delay delay_;
  double store_ = 0;
};

class Allpass {
 public:
  explicit Allpass(size_t length) : delay_(length) {}
  double Process(double x) {
    const double stored = delay_.Read();
    delay_.Write(x + stored * 0.5);
    return stored - x;
  }

 private:
  Delay delay_;
};

// One channel of the room; the right channel uses slightly longer lines so
// the two decorrelate into a wide tail.
class Room {
 public:
  explicit Room(size_t spread) {
    for (size_t length : {1117u, 1193u, 1277u, 1361u, 1423u, 1499u}) combs_.emplace_back(length + spread);
    for (size_t length : {563u, 439u, 347u}) allpasses_.emplace_back(length + spread);
  }
  double Process(double x, double feedback, double damping) {
    double sum = 0;
    for (Comb& comb : combs_) sum += comb.Process(x, feedback, damping);
    for (Allpass& allpass : allpasses_) sum = allpass.Process(sum);
    return sum;
  }

 private:
  std::vector<Comb> combs_;
  std::vector<Allpass> allpasses_;
};

}  // namespace

void ApplyReverb(Sound& sound, const ReverbSettings& settings) {
  Room left(0), right(23);
  Delay pre(SecondsToFrames(settings.preDelay));
  const double inputGain = 0.05;  // six combs summed ring much louder than the input
  ProcessFrames(sound, [&](double& l, double& r) {
    const double in = pre.Read();
    pre.Write((l + r) * 0.5 * inputGain);
    const double wl = left.Process(in, settings.size, settings.damping);
    // A mono sound reuses the left room, so its channels stay equal.
    const double wr = sound.stereo ? right.Process(in, settings.size, settings.damping) : wl;
    l = l * settings.dry + wl * settings.wet;
    r = r * settings.dry + wr * settings.wet;
  });
}

void ApplyEcho(Sound& sound, double delaySeconds, double feedback, double wet) {
  Delay dl(SecondsToFrames(delaySeconds)), dr(SecondsToFrames(delaySeconds));
  ProcessFrames(sound, [&](double& l, double& r) {
    const double el = dl.Read(), er = dr.Read();
    if (sound.stereo) {
      // Only the left line takes input, and each line feeds the other. An impulse returns left
      // after one delay at full level, right after two times feedback, and left after three times
      // feedback squared, all before wet.
      dl.Write((l + r) * 0.5 + er * feedback);
      dr.Write(el * feedback);
    } else {
      dl.Write(l + el * feedback);
      dr.Write(0.0);
    }
    l += el * wet;
    r += (sound.stereo ? er : el) * wet;
  });
}

void RemoveDc(Sound& sound, double hz) {
  OnePole fl, fr;
  ProcessFrames(sound, [&](double& l, double& r) {
    l = fl.Highpass(l, hz);
    r = fr.Highpass(r, hz);
  });
}

double Peak(const Sound& sound) {
  double peak = 0;
  for (size_t i = 0; i < sound.Frames(); ++i)
    peak = std::max({peak, std::fabs(sound.left[i]), std::fabs(sound.right[i])});
  return peak;
}

double Loudness(const Sound& sound) {
  if (sound.stereo) return IntegratedLoudness({sound.left.data(), sound.right.data()}, sound.Frames(), kRate);
  return IntegratedLoudness({sound.left.data()}, sound.Frames(), kRate);
}

void Scale(Sound& sound, double gain) {
  for (double& v : sound.left) v *= gain;
  for (double& v : sound.right) v *= gain;
}

double Normalise(Sound& sound, double lufs, double ceilingDb) {
  const double measured = Loudness(sound);
  const double peak = Peak(sound);
  if (measured <= kSilentLufs || peak <= 0) return measured;
  // The smaller gain wins. From -30 LUFS to -21 needs 9 dB, but a peak of 0.5 under a -1.3 dB
  // ceiling allows about 4.7, so the result is near -25.3 LUFS.
  const double gain = std::min(DbToGain(lufs - measured), DbToGain(ceilingDb) / peak);
  Scale(sound, gain);
  return measured + GainToDb(gain);
}

void FadeEdges(Sound& sound, double inSeconds, double outSeconds) {
  const size_t n = sound.Frames();
  const size_t in = std::min(n, SecondsToFrames(inSeconds));
  const size_t out = std::min(n, SecondsToFrames(outSeconds));
  for (size_t i = 0; i < in; ++i) {
    // A raised cosine that starts at exactly 0 and has no sudden slope at either end: four frames
    // get 0, 0.15, 0.5 and 0.85.
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(in));
    sound.left[i] *= g;
    sound.right[i] *= g;
  }
  for (size_t i = 0; i < out; ++i) {
    const double g = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(out));
    sound.left[n - 1 - i] *= g;
    sound.right[n - 1 - i] *= g;
  }
}

void TrimSilence(Sound& sound, double thresholdDb) {
  const double peak = Peak(sound);
  const double floor = peak * DbToGain(thresholdDb);
  size_t last = sound.Frames();
  // Both channels must be below the floor, which is relative to the peak: -60 dB under a peak of
  // 0.5 is 0.0005. In a silent sound the floor is 0 and nothing is cut.
  while (last > 0 && std::fabs(sound.left[last - 1]) < floor && std::fabs(sound.right[last - 1]) < floor)
    --last;
  sound.left.resize(last);
  sound.right.resize(last);
}

}  // namespace sound
