// SPDX-License-Identifier: GPL-3.0-or-later
#include "letterTables.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lettertables {

// Bytes outside the alphabet count neither for a letter nor towards the total, so the shares still
// add up to 1; an empty list leaves them all 0.
std::vector<double> LetterShares(const std::vector<std::string>& words, int letterCount) {
  std::vector<double> counts(static_cast<size_t>(letterCount), 0.0);
  double total = 0.0;
  for (const std::string& word : words) {
    for (char c : word) {
      const int letter = c - 'a';
      if (letter < 0 || letter >= letterCount) continue;
      counts[static_cast<size_t>(letter)] += 1.0;
      total += 1.0;
    }
  }
  if (total > 0.0)
    for (double& c : counts) c /= total;
  return counts;
}

// Two shares of 0.5 scale to 55.5 each and are cut to 55; the one point missing from 111 then goes
// to the first, giving 56 and 55.
std::vector<int> FaceWeights(const std::vector<double>& shares, double exponent) {
  const size_t n = shares.size();
  std::vector<double> exact(n, 0.0);
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    if (shares[i] > 0.0) exact[i] = std::pow(shares[i], exponent);
    sum += exact[i];
  }
  std::vector<int> weights(n, 0);
  // With no share above 0 there is nothing to scale, and the division by sum below must not run.
  if (sum <= 0.0) return weights;
  for (size_t i = 0; i < n; ++i) {
    if (shares[i] <= 0.0) continue;
    exact[i] *= kWeightTotal / sum;
    weights[i] = std::max(1, static_cast<int>(exact[i]));
  }
  // Largest remainder first; the floor of 1 may overshoot, taken back from
  // the letters furthest above their exact weight.
  auto remainder = [&](size_t i) { return exact[i] - weights[i]; };
  int total = std::accumulate(weights.begin(), weights.end(), 0);
  while (total != kWeightTotal) {
    size_t best = n;
    for (size_t i = 0; i < n; ++i) {
      // Letters with no share stay at 0, and a letter already at 1 gives nothing back.
      if (shares[i] <= 0.0 || (total > kWeightTotal && weights[i] <= 1)) continue;
      // Only a strictly better remainder replaces best, so a tie goes to the earlier letter.
      if (best == n) {
        best = i;
      } else if (total < kWeightTotal ? remainder(i) > remainder(best) : remainder(i) < remainder(best)) {
        best = i;
      }
    }
    if (best == n) break;  // more letters than the total: every one stays at 1
    weights[best] += total < kWeightTotal ? 1 : -1;
    total += total < kWeightTotal ? 1 : -1;
  }
  return weights;
}

std::vector<int> LetterValues(const std::vector<double>& shares) {
  std::vector<size_t> order(shares.size());
  std::iota(order.begin(), order.end(), 0);
  // Most common first; equal shares keep the alphabet's order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return shares[a] > shares[b]; });
  std::vector<int> values(shares.size(), 0);
  const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
  double commoner = 0.0;
  for (size_t i : order) {
    if (shares[i] <= 0.0) continue;
    // Shares 0.5, 0.25, 0.25 give 1, then 5.5 rounded to 6, then 7.75 rounded to 8, so letters
    // with equal shares can differ in value.
    values[i] = std::clamp(static_cast<int>(std::lround(1.0 + 9.0 * commoner / total)), 1, 10);
    commoner += shares[i];
  }
  return values;
}

}  // namespace lettertables
