// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sounds, decoded the way the kit decodes them: every sound of
// the content list plays at 44.1 kHz, fits its length bounds, never reaches
// full scale, starts and stops without a click, and the looping ones wrap
// round without a jump. Then the mix: the effects of play stand out over the
// level tune, the landing thuds carry on small speakers and the level tune
// changes as it goes on.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "contentManifest.h"
#include "loudness.h"

// Failures name the file rather than dumping the record's bytes.
void PrintTo(const ContentFile& file, std::ostream* os) { *os << file.path; }

namespace {

struct Decoded {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  std::vector<std::vector<double>> samples;  // one vector per channel
  size_t Frames() const { return samples.empty() ? 0 : samples[0].size(); }
};

Decoded Decode(const std::string& path) {
  Decoded d;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return d;
  const vorbis_info* info = ov_info(&vf, -1);
  d.rate = info->rate;
  d.channels = info->channels;
  d.samples.resize(static_cast<size_t>(std::max(d.channels, 0)));
  float** pcm = nullptr;
  int section = 0;
  long n = 0;
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
    for (int c = 0; c < d.channels; ++c) d.samples[c].insert(d.samples[c].end(), pcm[c], pcm[c] + n);
  }
  d.ok = n == 0 && d.channels > 0;
  ov_clear(&vf);
  return d;
}

std::vector<ContentFile> Sounds() {
  std::vector<ContentFile> sounds;
  for (const ContentFile& f : ContentManifest())
    if (f.kind == ContentKind::Ogg) sounds.push_back(f);
  return sounds;
}

std::string SoundPath(const ContentFile& file) {
  const char* build = std::getenv("GLYPHOR_BUILD_DIR");
  return std::string(build ? build : ".") + "/content/" + file.path;
}

// RMS of the sample-to-sample steps over `count` frames from `first`
// (indices wrap), a measure of how much the signal moves there anyway.
double StepRms(const std::vector<double>& x, size_t first, size_t count) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    const double step = x[(first + i + 1) % x.size()] - x[(first + i) % x.size()];
    sum += step * step;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

class SoundContent : public testing::TestWithParam<ContentFile> {};

TEST_P(SoundContent, DecodesWithinBoundsWithoutClippingOrClicks) {
  const ContentFile& file = GetParam();
  const Decoded d = Decode(SoundPath(file));
  ASSERT_TRUE(d.ok) << SoundPath(file) << " does not decode as Ogg Vorbis";
  EXPECT_EQ(d.rate, 44100) << "the sound device is opened at 44.1 kHz";
  EXPECT_TRUE(d.channels == 1 || d.channels == 2);
  const double seconds = static_cast<double>(d.Frames()) / static_cast<double>(d.rate);
  EXPECT_GE(seconds, file.minSeconds);
  EXPECT_LE(seconds, file.maxSeconds);
  ASSERT_GT(d.Frames(), 1000u);

  for (const std::vector<double>& x : d.samples) {
    double peak = 0, sum = 0;
    for (double v : x) {
      peak = std::max(peak, std::fabs(v));
      sum += v;
    }
    EXPECT_LT(peak, 0.99) << "a peak at full scale clips when played";
    EXPECT_GT(peak, 0.05) << "nearly silent";
    EXPECT_LT(std::fabs(sum / static_cast<double>(x.size())), 0.005) << "DC offset";
    if (file.loops) {
      // The jump from the last sample back to the first must look like any
      // other step of the signal around the loop point.
      const size_t window = 441;  // 10 ms either side
      const double typical = StepRms(x, x.size() - window, 2 * window);
      const double jump = std::fabs(x.front() - x.back());
      EXPECT_LE(jump, 4.0 * typical + 1e-3) << "audible seam where the loop wraps";
    } else {
      EXPECT_LT(std::fabs(x.front()), 0.01) << "starts with a click";
      EXPECT_LT(std::fabs(x.back()), 0.01) << "stops with a click";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySound, SoundContent, testing::ValuesIn(Sounds()),
                         [](const testing::TestParamInfo<ContentFile>& test) {
                           std::string name = test.param.path.substr(test.param.path.rfind('/') + 1);
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

// ---- the mix ----

std::string NameOf(const ContentFile& file) {
  const std::string name = file.path.substr(file.path.rfind('/') + 1);
  return name.substr(0, name.find('.'));
}

// Each sound decoded once for the checks below.
const Decoded& DecodedSound(const std::string& name) {
  static std::map<std::string, Decoded> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    ContentFile file;
    file.path = "sound/" + name + ".ogg";
    it = cache.emplace(name, Decode(SoundPath(file))).first;
  }
  return it->second;
}

double Lufs(const std::string& name) {
  const Decoded& d = DecodedSound(name);
  return sound::IntegratedLoudness(d.samples, static_cast<double>(d.rate));
}

// Heard through a speaker that gives nothing below 200 Hz.
double SmallSpeakerLufs(const std::string& name) {
  const Decoded& d = DecodedSound(name);
  const double rate = static_cast<double>(d.rate);
  return sound::IntegratedLoudness(sound::BandPassed(d.samples, rate, 200.0, 20000.0), rate);
}

// The effects a player sets off while the level tune plays.
const char* const kPlayEffects[] = {"preview", "CLeft", "CRight", "CDown",   "CUp",     "move",    "Space",
                                    "Drop",    "Slam",  "Score",  "Create1", "Create2", "Create3", "Complet"};

TEST(SoundMix, PlayEffectsStandOutOverTheLevelTune) {
  const double level = Lufs("level");
  ASSERT_TRUE(DecodedSound("level").ok);
  std::string loudest;
  double loudestLufs = sound::kSilentLufs;
  for (const ContentFile& file : Sounds()) {
    const std::string name = NameOf(file);
    ASSERT_TRUE(DecodedSound(name).ok) << name;
    const double lufs = Lufs(name);
    std::printf("  %-9s %6.1f LUFS\n", name.c_str(), lufs);
    EXPECT_LE(lufs, -12.0) << name << " is too loud beside the rest";
    if (name != "gameover" && lufs > loudestLufs) loudest = name, loudestLufs = lufs;
  }
  // The tunes sit back; quieter than this and the music would be lost.
  for (const char* tune : {"level", "menu"}) {
    EXPECT_LE(Lufs(tune), -19.0) << tune << " buries the effects";
    EXPECT_GE(Lufs(tune), -26.0) << tune << " is hardly heard";
  }
  for (const char* effect : kPlayEffects)
    EXPECT_GE(Lufs(effect), level - 3.0) << effect << " is lost under the level tune";
  EXPECT_LT(Lufs("gameover"), loudestLufs) << "the game-over phrase is louder than " << loudest;
}

// A phone or laptop speaker drops everything under about 200 Hz: a landing
// must still be heard there, not only felt on a large speaker.
TEST(SoundMix, LandingThudsCarryOnSmallSpeakers) {
  const double level = SmallSpeakerLufs("level");
  for (const char* name : {"Slam", "Drop"}) {
    const Decoded& d = DecodedSound(name);
    ASSERT_TRUE(d.ok) << name;
    const double rate = static_cast<double>(d.rate);
    const double all = sound::BandPower(d.samples, rate, 0.0, 20000.0);
    const double middle = sound::BandPower(d.samples, rate, 200.0, 2000.0);
    const double deep = sound::BandPower(d.samples, rate, 0.0, 150.0);
    std::printf(
        "  %-5s 200 Hz-2 kHz %4.0f %%, under 150 Hz %4.0f %%, small speaker %6.1f LUFS (level tune %6.1f)\n",
        name, 100.0 * middle / all, 100.0 * deep / all, SmallSpeakerLufs(name), level);
    EXPECT_GE(middle, 0.3 * all) << name << " has little body between 200 Hz and 2 kHz";
    EXPECT_GE(middle, deep) << name << " is mostly deep bass";
    EXPECT_GE(SmallSpeakerLufs(name), level - 3.0) << name << " is lost under the tune on a small speaker";
  }
}

// ---- the level tune changes as it goes on ----

void Fft(std::vector<std::complex<double>>& a, bool inverse) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2.0 * 3.14159265358979323846 / static_cast<double>(len) * (inverse ? 1 : -1);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  if (inverse)
    for (auto& v : a) v /= static_cast<double>(n);
}

// A tune that only repeats a shorter loop has stretches that come back
// sample for sample. Each probe stretch of the level tune (its melody and
// chord range, 300 Hz to 1.2 kHz, as mono) is matched against every other
// position by normalised cross-correlation: nothing may come back nearly the same.
TEST(LevelTune, NoStretchComesBackUnchanged) {
  const Decoded& d = DecodedSound("level");
  ASSERT_TRUE(d.ok);
  const double rate = static_cast<double>(d.rate);
  const std::vector<std::vector<double>> band = sound::BandPassed(d.samples, rate, 300.0, 1200.0);
  const size_t decimate = 16;
  std::vector<double> x;
  for (size_t i = 0; i < band[0].size(); i += decimate) {
    double sum = 0;
    for (const std::vector<double>& c : band) sum += c[i];
    x.push_back(sum / static_cast<double>(band.size()));
  }
  const double slowRate = rate / decimate;
  const size_t window = static_cast<size_t>(15.0 * slowRate), n = x.size();
  ASSERT_GT(n, 2 * window);
  size_t size = 1;
  while (size < n + window) size <<= 1;
  std::vector<std::complex<double>> whole(size);
  for (size_t i = 0; i < n; ++i) whole[i] = x[i];
  Fft(whole, false);
  std::vector<double> energy(n + 1, 0.0);  // running sums of x squared
  for (size_t i = 0; i < n; ++i) energy[i + 1] = energy[i] + x[i] * x[i];

  double worst = 0;
  size_t worstProbe = 0, worstLag = 0;
  for (size_t probe = 0; probe + window <= n; probe += window) {
    std::vector<std::complex<double>> y(size);
    for (size_t i = 0; i < window; ++i) y[i] = x[probe + i];
    Fft(y, false);
    for (size_t i = 0; i < size; ++i) y[i] = whole[i] * std::conj(y[i]);
    Fft(y, true);
    const double probeEnergy = energy[probe + window] - energy[probe];
    for (size_t lag = 0; lag + window <= n; ++lag) {
      if (lag + window / 2 > probe && lag < probe + window / 2) continue;  // the probe itself
      const double norm = std::sqrt(probeEnergy * (energy[lag + window] - energy[lag]));
      if (norm > 0 && y[lag].real() / norm > worst)
        worst = y[lag].real() / norm, worstProbe = probe, worstLag = lag;
    }
  }
  std::printf(
      "  level tune: %.0f s; closest repeat: the 15 s from %.1f s come back at %.1f s, correlation %.2f\n",
      static_cast<double>(d.Frames()) / rate, static_cast<double>(worstProbe) / slowRate,
      static_cast<double>(worstLag) / slowRate, worst);
  EXPECT_LT(worst, 0.8) << "a stretch of the level tune comes back unchanged";
}

}  // namespace
