// SPDX-License-Identifier: GPL-3.0-or-later
// The loudness meter the sounds are levelled and checked with, against
// signals whose loudness is known.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "loudness.h"

namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

std::vector<double> Tone(double hz, double amplitude, double seconds) {
  std::vector<double> x(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < x.size(); ++i)
    x[i] = amplitude * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kRate);
  return x;
}

std::vector<double> Joined(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Loudness, ReadsKnownLevels) {
  const std::vector<double> tone = Tone(997.0, 0.1, 3.0);  // -20 dBFS peak
  const std::vector<double> silence(tone.size(), 0.0);
  struct Case {
    const char* what;
    std::vector<std::vector<double>> channels;
    double lufs;
  };
  const Case cases[] = {
      // A 1 kHz sine at full scale in one channel reads -3.01 LUFS by definition.
      {"tone in the left channel only", {tone, silence}, -23.01},
      {"tone in both channels", {tone, tone}, -20.0},
      {"mono plays on both speakers", {tone}, -20.0},
      {"silence before the tone is gated away", {Joined(silence, tone)}, -20.0},
      {"a part 20 dB quieter is gated away", {Joined(Tone(997.0, 0.01, 3.0), tone)}, -20.0},
      {"a short sound is one block of its own length", {Tone(997.0, 0.1, 0.1)}, -20.0},
      // The K-weighting: 1 kHz counts +0.7 dB, 100 Hz -1.1 dB, 40 Hz -5.6 dB
      // (the high-pass) and 5 kHz +4.0 dB (the shelf).
      {"bass counts less", {Tone(100.0, 0.1, 3.0)}, -21.8},
      {"deep bass counts much less", {Tone(40.0, 0.1, 3.0)}, -26.3},
      {"presence counts more", {Tone(5000.0, 0.1, 3.0)}, -16.7},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sound::IntegratedLoudness(c.channels, kRate), c.lufs, 0.3) << c.what;
  EXPECT_EQ(sound::IntegratedLoudness({silence}, kRate), sound::kSilentLufs);
  EXPECT_EQ(sound::IntegratedLoudness({}, kRate), sound::kSilentLufs);
}

TEST(Loudness, BandPowerKeepsOnlyItsBand) {
  const std::vector<double> low = Tone(80.0, 1.0, 1.0), mid = Tone(800.0, 1.0, 1.0);
  const double sinePower = 0.5;
  EXPECT_NEAR(sound::BandPower({mid}, kRate, 200.0, 2000.0), sinePower, 0.05);
  EXPECT_LT(sound::BandPower({low}, kRate, 200.0, 2000.0), 0.02 * sinePower);
  EXPECT_NEAR(sound::BandPower({low}, kRate, 0.0, 150.0), sinePower, 0.1);
  EXPECT_LT(sound::BandPower({mid}, kRate, 0.0, 150.0), 0.01 * sinePower);
}

}  // namespace
