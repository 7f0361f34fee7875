// SPDX-License-Identifier: GPL-3.0-or-later
// The colour-blind-safe level palette: under a simulation of each kind of
// dichromacy (protanopia, deuteranopia, tritanopia; Machado, Oliveira and
// Fernandes 2009, severity 1) any two of its six colours stay at least 20
// apart in CIEDE2000, and letters keep a contrast of at least 4.5:1 on every
// shade of every face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "levelPalette.h"

namespace {

// Measures how far apart the level colours look to different viewers. Seen takes a colour through
// linear light, a vision matrix and XYZ to Lab, and Ciede2000 turns two such results into one
// distance. That formula is first checked against known pairs, since the palette distances mean
// nothing if it is wrong. The standard palette serves as the counterexample, and letter contrast
// is tested separately through gen::ContrastRatio, without any vision simulation.
struct Lab {
  double L, a, b;
};

using Matrix = double[3][3];

// Linear-RGB simulation matrices.
const Matrix kProtanopia = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
// As in the other matrices, each row sums to 1 within rounding, so greys and white look the same
// to every simulated viewer.
const Matrix kDeuteranopia = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
const Matrix kTritanopia = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};
// The identity sends normal vision through the same code path as the simulations.
const Matrix kFullVision = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// Undoes the sRGB curve for a channel in 0 to 1; 0.5 becomes about 0.214. The matrices hold only
// for linear light, so this has to come first.
double Linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// CIELAB (D65) of an sRGB colour as a viewer with the given vision sees it.
Lab Seen(gen::Color c, const Matrix& vision) {
  const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  double rgb[3];
  // Negative coefficients can leave the displayable range: pure blue under protanopia gives red
  // -0.205 and blue 1.052, clamped to 0 and 1.
  for (int i = 0; i < 3; ++i)
    rgb[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2], 0.0, 1.0);
  const double X = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
  const double Y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double Z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
  // The straight piece replaces the cube root near black, where its slope grows without limit.
  // Both give 6/29 at the threshold, so there is no jump.
  auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  // The divisors are the row sums above, so white yields 1 in all three and lands on L 100, a 0, b
  // 0.
  const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Degrees(double radians) { return radians * 180.0 / M_PI; }
double Radians(double degrees) { return degrees * M_PI / 180.0; }

double Ciede2000(const Lab& p, const Lab& q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  // Near grey g approaches 0.5 and stretches a by half, so a = -1 becomes about -1.5; for vivid
  // colours it fades to 0.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  // Returns 0 to 360 degrees. Grey has no hue and gets 0, which the mean hue below depends on.
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.L - p.L, dC = c2p - c1p;
  double dh = 0;
  // Takes the short way round the circle: from 350 to 10 the raw -340 becomes 20. If either colour
  // is grey the hue difference stays 0.
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
  const double lMean = (p.L + q.L) / 2, cMeanP = (c1p + c2p) / 2;
  // With a grey colour its hue is 0, so the plain sum is already the other colour's hue and must
  // not be halved.
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    // Hues more than 180 apart are averaged across zero: 350 and 10 give 0 instead of 180, and 340
    // and 10 give 355.
    if (std::fabs(h1 - h2) <= 180)
      hMean = (h1 + h2) / 2;
    else
      hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cMeanP7 = std::pow(cMeanP, 7);
  const double rC = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
  // The lightness weight is 1 at mid lightness and grows towards black and white, reaching about
  // 1.75 at 100, so equal steps count less there.
  const double sL = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sC = 1 + 0.045 * cMeanP, sH = 1 + 0.015 * cMeanP * t;
  // Ties chroma and hue differences together around hue 275, in the blues; elsewhere dTheta falls
  // off quickly and the term nearly vanishes.
  const double rT = -std::sin(Radians(2 * dTheta)) * rC;
  return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                   rT * (dC / sC) * (dH / sH));
}

// Published worked pairs of the colour difference formula (Sharma, Wu and
// Dalal 2005), covering the hue wrap-around and the grey axis.
TEST(Ciede2000, MatchesThePublishedPairs) {
  struct Pair {
    Lab p, q;
    double expected;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 0, 0}, {50, -1, 2}, 2.3669},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
  };
  for (const Pair& pair : pairs) {
    EXPECT_NEAR(Ciede2000(pair.p, pair.q), pair.expected, 1e-4);
    // The distance must not depend on the order of the colours, which also exercises both signs of
    // the hue wrap.
    EXPECT_NEAR(Ciede2000(pair.q, pair.p), pair.expected, 1e-4);
  }
}

TEST(SafePalette, EveryTwoColoursStayApartForEveryKindOfVision) {
  struct Vision {
    const char* name;
    // An array member could not be initialised from a named matrix, so this refers to the
    // constants, which outlive the table.
    const Matrix& matrix;
  };
  const Vision visions[] = {{"full colour vision", kFullVision},
                            {"protanopia", kProtanopia},
                            {"deuteranopia", kDeuteranopia},
                            {"tritanopia", kTritanopia}};
  for (const Vision& vision : visions) {
    for (int i = 0; i < gen::kLevelColourCount; ++i) {
      // Starting past i skips a colour's zero distance to itself and mirrored pairs; six colours
      // make 15 pairs.
      for (int j = i + 1; j < gen::kLevelColourCount; ++j) {
        const double d = Ciede2000(Seen(gen::LevelColour(i, gen::Palette::Safe), vision.matrix),
                                   Seen(gen::LevelColour(j, gen::Palette::Safe), vision.matrix));
        EXPECT_GE(d, 20.0) << vision.name << ": colours " << i << " and " << j;
      }
    }
  }
}

// The standard palette is the one that fails: its blue and purple, green and
// teal run together without red-green vision.
TEST(SafePalette, TheStandardOneIsNot) {
  // Starts well above the limit of 20, so the test passes only if some pair really comes closer
  // than that.
  double closest = 100;
  for (int i = 0; i < gen::kLevelColourCount; ++i)
    for (int j = i + 1; j < gen::kLevelColourCount; ++j)
      closest =
          std::min(closest, Ciede2000(Seen(gen::LevelColour(i, gen::Palette::Standard), kDeuteranopia),
                                      Seen(gen::LevelColour(j, gen::Palette::Standard), kDeuteranopia)));
  EXPECT_LT(closest, 20.0);
}

TEST(SafePalette, LettersKeepTheirContrastOnEveryShadeOfEveryFace) {
  for (const auto palette : {gen::Palette::Safe}) {
    for (int i = 0; i < gen::kLevelColourCount; ++i) {
      const gen::Color face = gen::LevelColour(i, palette);
      // The ink is chosen once from the plain face colour, and that same ink must then stay
      // readable on the top and bottom shades too.
      const gen::Color ink = gen::LetterInk(face);
      const std::string which = std::string(palette == gen::Palette::Safe ? "safe" : "standard") +
                                " colour " + std::to_string(i);
      EXPECT_GE(gen::ContrastRatio(ink, face), 4.5) << which;
      EXPECT_GE(gen::ContrastRatio(ink, gen::FaceTop(face)), 4.5) << which << " top";
      EXPECT_GE(gen::ContrastRatio(ink, gen::FaceBottom(face)), 4.5) << which << " bottom";
    }
  }
}

}  // namespace
