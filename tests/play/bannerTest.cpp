// SPDX-License-Identifier: GPL-3.0-or-later
// Letter-cube banners on the kit's test double: where the words sit on
// screen, and when the waves run, driven frame by frame with the fake clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fake/kitFake.h"
#include "kit.h"
#include "oggFixture.h"
#include "play/hAnimation.h"
#include "scratchFolder.h"

namespace {

const uint8_t kPaused[] = {15, 28, 76, 102, 116, 143, kBannerWordEnd};
const uint8_t kLevel[] = {11, 55, 83, 55, 27, kBannerWordEnd};
const uint8_t kLevelColour[] = {26, kBannerWordEnd};
const uint8_t kGame[] = {6, 56, 96, 116, kBannerWordEnd};
const uint8_t kSevenLetters[] = {11, 36, 77, 88, 123, 151, 14, kBannerWordEnd};
const uint8_t kOver[] = {42, 133, 144, 73, kBannerWordEnd};
const uint8_t kTitle[] = {6, 39, 80, 99, kBannerWordEnd};
const uint8_t kTitleSecond[] = {119, 154, 17, kBannerWordEnd};

class BannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetExecutableFolder(folder_.path);  // whatever the play screen reads or logs stays here
    fakekit::SetClock(50000);
    ResetBannerClock();
  }
  void TearDown() override { FreeWaveSound(); }

  void UseWaveSample() {
    fakekit::SetAudioAvailable(true);
    std::filesystem::create_directories(folder_.path + "/content/sound");
    ASSERT_TRUE(audiotest::WriteSineOgg(folder_.path + "/content/sound/Wave.ogg", 0.2, 440, 0.5));
    ASSERT_TRUE(LoadWaveSound(true));
  }
  int WaveSoundsPlayed() const {
    int played = 0;
    for (const auto& sound : fakekit::Sounds())
      played += sound.action == fakekit::SoundEvent::Play && sound.file == "Wave.ogg";
    return played;
  }

  // One frame: the clock moves on, then the banner updates. Returns the
  // cubes that set off spinning in this frame.
  std::vector<uint32_t> Frame(HAnimation& banner, uint32_t ms) {
    std::vector<int> before;
    for (uint32_t i = 0; i < banner.count; ++i) before.push_back(banner.cubes[i].phase);
    fakekit::AdvanceClock(ms);
    banner.Update();
    std::vector<uint32_t> started;
    for (uint32_t i = 0; i < banner.count; ++i)
      if (before[i] == 0 && banner.cubes[i].phase == 1) started.push_back(i);
    return started;
  }

  // Clock readings at which cube 0 set off, over the given run of frames.
  std::vector<uint32_t> WaveStarts(HAnimation& banner, uint32_t frameMs, uint32_t runMs) {
    std::vector<uint32_t> starts;
    for (uint32_t t = 0; t < runMs; t += frameMs) {
      for (uint32_t cube : Frame(banner, frameMs))
        if (cube == 0) starts.push_back(Milliseconds());
    }
    return starts;
  }

  ScratchFolder folder_;
};

// Where each cube shows on screen: the drawing multiplies by the board's
// scale, which equals the play screen's.
TEST_F(BannerTest, WordsAreCentredAndTwoWordsSitAboveAndBelowTheCentre) {
  struct Case {
    const char* name;
    int width, height;
    float offsetY;
    const uint8_t* first;
    const uint8_t* second;
    std::vector<float> xs, ys;
  } cases[] = {
      {"PAUSED, six cubes",
       640,
       480,
       0.0f,
       kPaused,
       nullptr,
       {-3.0f, -1.8f, -0.6f, 0.6f, 1.8f, 3.0f},
       {0, 0, 0, 0, 0, 0}},
      {"LEVEL over its colour cube, five and one",
       640,
       480,
       0.0f,
       kLevel,
       kLevelColour,
       {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f, 0.0f},
       {0.65f, 0.65f, 0.65f, 0.65f, 0.65f, -0.65f}},
      {"a seven-letter level word stands closer, as wide as PAUSED",
       640,
       480,
       0.0f,
       kSevenLetters,
       kLevelColour,
       {-3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f, 0.0f},
       {0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, 0.65f, -0.65f}},
      {"GAME above OVER at 1024",
       1024,
       768,
       0.0f,
       kGame,
       kOver,
       {-1.8f, -0.6f, 0.6f, 1.8f, -1.8f, -0.6f, 0.6f, 1.8f},
       {0.65f, 0.65f, 0.65f, 0.65f, -0.65f, -0.65f, -0.65f, -0.65f}},
      {"menu title, centred 2.5 up at 800",
       800,
       600,
       2.5f,
       kTitle,
       kTitleSecond,
       {-1.8f, -0.6f, 0.6f, 1.8f, -1.2f, 0.0f, 1.2f},
       {3.15f, 3.15f, 3.15f, 3.15f, 1.85f, 1.85f, 1.85f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The play screen's layout scale, as Game::Init sets it from the screen size.
    const float scaleX = c.width * 0.0015625f;
    const float scaleY = c.height * 0.0020833334f;
    HAnimation banner;
    banner.offsetY = c.offsetY;
    ASSERT_TRUE(banner.Init(c.first, c.second, scaleX, scaleY));
    ASSERT_EQ(banner.count, c.xs.size());
    for (uint32_t i = 0; i < banner.count; ++i) {
      EXPECT_NEAR(banner.cubes[i].x * scaleX, c.xs[i], 1e-4) << "cube " << i;
      EXPECT_NEAR(banner.cubes[i].y * scaleY, c.ys[i], 1e-4) << "cube " << i;
    }
    // First word first, then the second, in word order.
    for (uint32_t i = 0; i < banner.count; ++i) {
      const int tile = i < banner.firstWordLength ? c.first[i] : c.second[i - banner.firstWordLength];
      EXPECT_EQ(banner.cubes[i].tile, tile) << "cube " << i;
    }
  }
}

TEST_F(BannerTest, FirstUpdateOfARunSeesNoElapsedTime) {
  HAnimation banner;
  ASSERT_TRUE(banner.Init(kPaused, nullptr, 1.0f, 1.0f));
  banner.Update();
  EXPECT_EQ(banner.sinceWave, 0.0f);
  EXPECT_EQ(banner.bobTime, 0.0f);
  Frame(banner, 40);
  EXPECT_EQ(banner.sinceWave, 40.0f);
}

// At 60 frames per second a wave is long over before the next is due.
TEST_F(BannerTest, WavesStartEveryFourAndAHalfSecondsAndEachCubeFollowsAbout100msLater) {
  fakekit::SetAudioAvailable(true);
  UseWaveSample();

  HAnimation banner;
  ASSERT_TRUE(banner.Init(kGame, kOver, 1.0f, 1.0f));
  banner.Update();
  std::vector<uint32_t> cubeStart(banner.count, 0);
  std::vector<uint32_t> waveStarts;
  for (int frame = 0; frame < 60 * 15; ++frame) {
    for (uint32_t cube : Frame(banner, 16)) {
      if (cube == 0) waveStarts.push_back(Milliseconds());
      if (waveStarts.size() == 1 && cubeStart[cube] == 0) cubeStart[cube] = Milliseconds();
    }
  }
  ASSERT_EQ(waveStarts.size(), 3u);
  for (size_t i = 1; i < waveStarts.size(); ++i) {
    EXPECT_GT(waveStarts[i] - waveStarts[i - 1], 4500u);
    EXPECT_LE(waveStarts[i] - waveStarts[i - 1], 4516u);
  }
  // The wave runs on into the second word. The trigger counts the frame time
  // of each start, the wave's first frame included, so cube 1 follows one
  // frame sooner than the others.
  for (uint32_t i = 1; i < banner.count; ++i) {
    ASSERT_NE(cubeStart[i], 0u) << "cube " << i << " never spun";
    const uint32_t gap = cubeStart[i] - cubeStart[i - 1];
    EXPECT_GT(gap, i == 1 ? 84u : 100u) << "cube " << i;
    EXPECT_LE(gap, i == 1 ? 100u : 116u) << "cube " << i;
  }
  EXPECT_EQ(WaveSoundsPlayed(), 3) << "every wave is heard";

  // Each cube turns twice round and comes back to rest.
  for (int frame = 0; frame < 60 * 3; ++frame) Frame(banner, 16);
  for (uint32_t i = 0; i < banner.count; ++i) {
    EXPECT_EQ(banner.cubes[i].phase, 0) << "cube " << i;
    EXPECT_EQ(banner.cubes[i].angle, 0.0f) << "cube " << i;
  }
}

// At 2 frames per second cube 0 needs 6 s for its two turns: the next wave
// waits for it, then starts on the first frame it is at rest.
TEST_F(BannerTest, ALowFrameRateDelaysTheNextWaveUntilCubeZeroIsAtRest) {
  HAnimation banner;
  ASSERT_TRUE(banner.Init(kPaused, nullptr, 1.0f, 1.0f));
  banner.Update();
  bool spinningWhenDue = false;
  std::vector<uint32_t> starts;
  for (int frame = 0; frame < 2 * 30; ++frame) {
    const bool restingBefore = banner.cubes[0].phase == 0;
    const bool due = banner.sinceWave + 500 > 4500;
    const std::vector<uint32_t> started = Frame(banner, 500);
    const bool waveStarted = !started.empty() && started[0] == 0;
    if (waveStarted) {
      starts.push_back(Milliseconds());
      EXPECT_TRUE(restingBefore);
    }
    if (due && !restingBefore) spinningWhenDue = true;
  }
  ASSERT_GE(starts.size(), 2u);
  EXPECT_TRUE(spinningWhenDue);
  EXPECT_GT(starts[1] - starts[0], 5000u);
}

TEST_F(BannerTest, TheMenuTitleNeverSoundsAndResetRestartsTheWaveTimer) {
  UseWaveSample();
  HAnimation title;
  title.waveSound = false;
  title.offsetY = 2.5f;
  ASSERT_TRUE(title.Init(kTitle, kTitleSecond, 1.0f, 1.0f));
  title.Update();
  EXPECT_EQ(WaveStarts(title, 16, 10000).size(), 2u);
  EXPECT_EQ(WaveSoundsPlayed(), 0);

  // Mid-wave: everything stops, and the next wave is a full interval away.
  HAnimation paused;
  ASSERT_TRUE(paused.Init(kPaused, nullptr, 1.0f, 1.0f));
  ASSERT_EQ(WaveStarts(paused, 16, 4600).size(), 1u);
  for (int frame = 0; frame < 20; ++frame) Frame(paused, 16);
  ASSERT_NE(paused.cubes[1].phase, 0);
  paused.Reset();
  const uint32_t resetAt = Milliseconds();
  for (uint32_t i = 0; i < paused.count; ++i) EXPECT_EQ(paused.cubes[i].angle, 0.0f);
  const std::vector<uint32_t> next = WaveStarts(paused, 16, 5000);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_GT(next[0] - resetAt, 4500u);
  EXPECT_LE(next[0] - resetAt, 4516u);
  EXPECT_EQ(WaveSoundsPlayed(), 2);
}

}  // namespace
