// The generated sounds, decoded the way the kit decodes them: every sound of
// the content list plays at 44.1 kHz, fits its length bounds, never reaches
// full scale, starts and stops without a click, and the looping ones wrap
// round without a jump.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "contentManifest.h"

// Failures name the file rather than dumping the record's bytes.
void PrintTo(const ContentFile& file, std::ostream* os) { *os << file.path; }

namespace {

struct Decoded {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  std::vector<std::vector<float>> samples;  // one vector per channel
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
double StepRms(const std::vector<float>& x, size_t first, size_t count) {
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

  for (const std::vector<float>& x : d.samples) {
    double peak = 0, sum = 0;
    for (float v : x) {
      peak = std::max(peak, static_cast<double>(std::fabs(v)));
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
                         [](const testing::TestParamInfo<ContentFile>& info) {
                           std::string name = info.param.path.substr(info.param.path.rfind('/') + 1);
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

}  // namespace
