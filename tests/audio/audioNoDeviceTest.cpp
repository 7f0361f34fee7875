// SPDX-License-Identifier: GPL-3.0-or-later
// Without a sound device the game runs silent: the probe says so for the
// whole run, and every sound operation is harmless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit.h"
#include "oggFixture.h"
#include "os/services.h"

namespace {

TEST(NoSoundDevice, ProbeFailsForTheRunAndEverySoundCallDoesNothing) {
  // An audio driver that does not exist stands for a machine without sound.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(ProbeSoundDevice());
  EXPECT_FALSE(ProbeSoundDevice()) << "later probes repeat the first answer";

  audiotest::TempFolder folder;
  const std::string tone = folder.File("tone.ogg");
  ASSERT_TRUE(audiotest::WriteSineOgg(tone, 0.1, 440.0, 0.5));

  SetMasterVolumes(50, 50);
  KitSound sound;
  EXPECT_FALSE(sound.LoadSample(tone, 100, true, 5));
  EXPECT_FALSE(sound.LoadStream(tone));
  sound.PlaySample();
  sound.PlayStream(true);
  sound.SetVolume(100);
  sound.SetPan(-100);
  EXPECT_FALSE(sound.IsPlaying());
  sound.StopSample();
  sound.StopStream();

  EXPECT_EQ(SpeechVoice::Create(), nullptr) << "speech needs the sound device";
  CloseSoundDevice();
  EXPECT_FALSE(ProbeSoundDevice());
}

}  // namespace
