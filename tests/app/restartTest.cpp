// SPDX-License-Identifier: GPL-3.0-or-later
// A display-mode restart runs start-up again but skips the title screen that
// first loads the banners' wave sound: the waves must still be heard.
#include <gtest/gtest.h>

#include "app/app.h"
#include "builtContent.h"
#include "fake/kitFake.h"
#include "play/game.h"
#include "play/hAnimation.h"

namespace {

int WavesHeard() {
  int n = 0;
  for (const auto& sound : fakekit::Sounds())
    n += sound.action == fakekit::SoundEvent::Play && sound.file == "Wave.ogg";
  return n;
}

TEST(Restart, BannerWavesAreStillHeardAfterADisplayModeRestart) {
  fakekit::Reset();
  fakekit::SetAudioAvailable(true);
  fakekit::SetDesktopMode(1024, 768, 32);
  ScratchFolder folder;
  UseBuiltContent(folder);
  fakekit::SetExecutableFolder(folder.path);

  App app;
  ASSERT_TRUE(app.Init(true)) << folder.Read("errorLog.txt");
  app.Shutdown();
  ASSERT_TRUE(app.Init(false)) << folder.Read("errorLog.txt");

  const uint8_t kPaused[] = {15, 28, 76, 102, 116, 143, kBannerWordEnd};
  HAnimation paused;
  ASSERT_TRUE(paused.Init(kPaused, nullptr, app.game->screen.scaleX, app.game->screen.scaleY));
  for (int frame = 0; frame < 300; ++frame) {
    fakekit::AdvanceClock(16);
    paused.Update();
  }
  EXPECT_EQ(WavesHeard(), 1);
  app.Shutdown();
  FreeWaveSound();
}

}  // namespace
