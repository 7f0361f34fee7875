// SPDX-License-Identifier: GPL-3.0-or-later
// Loudness as a listener hears it, for levelling the sounds against each other
// and for checking the encoded files: integrated loudness in LUFS, K-weighted
// and gated (400 ms blocks, 75 % overlap, absolute gate at -70 LUFS, relative
// gate 10 LU under the mean), plus the energy of a frequency band.
#pragma once

#include <cstddef>
#include <vector>

namespace sound {

// One vector of samples per channel, all the same length. Each channel weighs
// 1; a mono sound counts as played on both speakers, as the game plays it.
// A sound shorter than a block is measured as one block of its own length.
// Silence gives kSilentLufs.
constexpr double kSilentLufs = -200.0;
double IntegratedLoudness(const std::vector<std::vector<double>>& channels, double rate);
// The same over `frames` samples of each channel, without copying them.
double IntegratedLoudness(const std::vector<const double*>& channels, size_t frames, double rate);

// The channels through a band-pass from `lowHz` to `highHz` (fourth-order
// Butterworth slopes; lowHz 0 means no high-pass). A small speaker that
// cannot move air below 200 Hz is modelled as BandPassed(x, rate, 200, 20000).
std::vector<std::vector<double>> BandPassed(const std::vector<std::vector<double>>& channels, double rate,
                                            double lowHz, double highHz);
// Mean power of the channels after that band-pass.
double BandPower(const std::vector<std::vector<double>>& channels, double rate, double lowHz, double highHz);

}  // namespace sound
