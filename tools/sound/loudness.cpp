// SPDX-License-Identifier: GPL-3.0-or-later
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Direct-form biquad with coefficients normalised so a0 = 1.
struct Stage {
  // These defaults pass the signal through unchanged.
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  // The last two inputs and outputs. They tie a stage to one channel, fed in order; zeros mean
  // silence came before.
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Process(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older value must be moved first, or both delays would hold the new sample.
    x2 = x1, x1 = x;
    y2 = y1, y1 = y;
    return y;
  }
};

// The two K-weighting stages at any sample rate: a +4 dB shelf above about
// 1.7 kHz (the head) and a high-pass at 38 Hz (bass counts less).
Stage Shelf(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  // The tangent prewarps the frequency so that the bilinear transform puts the corner at f0; this
  // needs f0 below half the rate.
  const double k = std::tan(kPi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  Stage s;
  // These coefficients give a gain of 1 at 0 Hz and of vh, about 1.585, at half the rate.
  s.b0 = (vh + vb * k / q + k * k) / a0;
  s.b1 = 2.0 * (k * k - vh) / a0;
  s.b2 = (vh - vb * k / q + k * k) / a0;
  s.a1 = 2.0 * (k * k - 1.0) / a0;
  s.a2 = (1.0 - k / q + k * k) / a0;
  return s;
}

Stage KHighpass(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(kPi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  Stage s;
  // The numerator sums to zero, so a constant offset is removed. It is not divided by a0, which
  // leaves a gain near 1.005 at the top for 48 kHz.
  s.b0 = 1.0, s.b1 = -2.0, s.b2 = 1.0;
  s.a1 = 2.0 * (k * k - 1.0) / a0;
  s.a2 = (1.0 - k / q + k * k) / a0;
  return s;
}

// Butterworth sections (Q = 1/sqrt 2) from the bilinear transform.
Stage Butterworth(double rate, double hz, bool highpass) {
  const double w = 2.0 * kPi * hz / rate;
  const double c = std::cos(w), alpha = std::sin(w) / (2.0 * std::sqrt(0.5));
  const double a0 = 1.0 + alpha;
  Stage s;
  if (highpass) {
    s.b0 = (1.0 + c) / 2.0 / a0, s.b1 = -(1.0 + c) / a0, s.b2 = (1.0 + c) / 2.0 / a0;
  } else {
    s.b0 = (1.0 - c) / 2.0 / a0, s.b1 = (1.0 - c) / a0, s.b2 = (1.0 - c) / 2.0 / a0;
  }
  s.a1 = -2.0 * c / a0, s.a2 = (1.0 - alpha) / a0;
  return s;
}

// Zero power has no logarithm, so it maps to the silence value.
double ToLufs(double power) { return power > 0 ? -0.691 + 10.0 * std::log10(power) : kSilentLufs; }

}  // namespace

double IntegratedLoudness(const std::vector<const double*>& channels, size_t frames, double rate) {
  if (channels.empty() || frames == 0 || rate <= 0) return kSilentLufs;
  // Blocks are 400 ms long and 100 ms apart, so the weighted power is summed
  // in 100 ms quarters and each block adds up four of them. A sound shorter
  // than a block is one block, in four quarters of its own length.
  const size_t block = std::min(frames, static_cast<size_t>(std::lround(0.4 * rate)));
  // At least 1, because fewer than four frames would otherwise give a zero divisor.
  const size_t quarter = std::max<size_t>(1, block / 4);
  // An incomplete last quarter is dropped: at 48 kHz, 50000 frames become 48000, giving ten
  // quarters and seven blocks.
  const size_t used = block < 4 ? frames : frames - frames % quarter;
  std::vector<double> quarters((used + quarter - 1) / quarter, 0.0);
  // Channel powers are added, not averaged, so mono counted twice equals stereo with two identical
  // channels, 3 dB above one channel alone.
  const double weight = channels.size() == 1 ? 2.0 : 1.0;
  for (const double* x : channels) {
    // Fresh filters for each channel, so no history leaks from the one before.
    Stage shelf = Shelf(rate), high = KHighpass(rate);
    for (size_t i = 0; i < used; ++i) {
      const double y = high.Process(shelf.Process(x[i]));
      quarters[i / quarter] += weight * y * y;
    }
  }
  std::vector<double> blocks;
  const size_t perBlock = block < 4 ? quarters.size() : 4;
  for (size_t first = 0; first + perBlock <= quarters.size(); ++first) {
    double sum = 0;
    for (size_t q = first; q < first + perBlock; ++q) sum += quarters[q];
    blocks.push_back(sum / static_cast<double>(std::min(used, perBlock * quarter)));
  }

  // Averages the power, not the LUFS values, of the blocks above the gate; 0 if none pass.
  auto gatedMean = [&](double gateLufs) {
    gateLufs = std::max(gateLufs, -70.0);  // the absolute gate always applies
    double sum = 0;
    size_t count = 0;
    for (double z : blocks) {
      if (ToLufs(z) > gateLufs) sum += z, ++count;
    }
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return kSilentLufs;
  // The second pass leaves out quiet stretches. Blocks at -20 and -40 LUFS first average about
  // -23, so the gate sits near -33 and the result is -20.
  return ToLufs(gatedMean(ToLufs(absolute) - 10.0));
}

double IntegratedLoudness(const std::vector<std::vector<double>>& channels, double rate) {
  if (channels.empty()) return kSilentLufs;
  std::vector<const double*> data;
  size_t frames = channels[0].size();
  for (const std::vector<double>& x : channels) {
    data.push_back(x.data());
    // The shortest channel sets the length, so no channel is read past its end.
    frames = std::min(frames, x.size());
  }
  return IntegratedLoudness(data, frames, rate);
}

std::vector<std::vector<double>> BandPassed(const std::vector<std::vector<double>>& channels, double rate,
                                            double lowHz, double highHz) {
  std::vector<std::vector<double>> out = channels;
  for (std::vector<double>& x : out) {
    // Two identical sections in series make the fourth-order slope; h2 is copied before any sample
    // has run, so both start empty.
    Stage h1 = Butterworth(rate, std::max(lowHz, 1.0), true), h2 = h1;
    Stage l1 = Butterworth(rate, highHz, false), l2 = l1;
    // Near or above half the rate the low-pass is skipped: for 20000 Hz it runs at 48 kHz (limit
    // 21600) but not at 44.1 kHz (limit 19845).
    const bool lowCut = lowHz > 0, highCut = highHz < 0.45 * rate;
    for (double& v : x) {
      if (lowCut) v = h2.Process(h1.Process(v));
      if (highCut) v = l2.Process(l1.Process(v));
    }
  }
  return out;
}

double BandPower(const std::vector<std::vector<double>>& channels, double rate, double lowHz, double highHz) {
  double sum = 0;
  size_t count = 0;
  for (const std::vector<double>& x : BandPassed(channels, rate, lowHz, highHz)) {
    for (double v : x) sum += v * v;
    count += x.size();
  }
  // Divides by the samples of all channels together, so unlike the loudness above, duplicating a
  // channel does not change the result.
  return count ? sum / static_cast<double>(count) : 0.0;
}

}  // namespace sound
