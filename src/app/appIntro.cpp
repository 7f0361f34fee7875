// SPDX-License-Identifier: GPL-3.0-or-later
// The screens before the first menu: the loading screen, the intro video and
// the title screen.
#include <algorithm>
#include <memory>
#include <new>

#include "app/app.h"
#include "formats/translate.h"
#include "intro/AVIPlayerWin.h"
#include "play/game.h"
#include "play/hAnimation.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\app";

constexpr uint32_t kIntroMs = 3500;    // the intro never plays longer
constexpr uint32_t kIntroRestMs = 10;  // longest rest between checks of the keys
constexpr float kTitleMs = 6000.0f;    // the title screen ends by itself after this

}  // namespace

bool App::ShowLoadingScreen() {
  if (!windowed) HidePointer();
  Reset2D();
  // A clear needs no shader to be built, which the first fill would.
  SetClearColor(0, 0, 0, 1);
  ClearScreen();
  auto picture = std::unique_ptr<KGraphic>(new (std::nothrow) KGraphic());
  if (!picture) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  if (picture->LoadImageFile(ResourcePath("\\content\\graphics\\Load.png"), true, true)) {
    const int x = (screenWidth - picture->Width()) / 2;
    const int y = (screenHeight - picture->Height()) / 2;
    picture->DrawOpaque(0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height()),
                        static_cast<float>(x), static_cast<float>(y));
  } else {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, "content/graphics/Load.png");
    KitFont* font = GetAlphaFont(screenWidth);
    if (!font) return false;
    font->DrawTextCentered(Tr("loading..."), screenWidth / 2, screenWidth / 2, screenHeight / 2, 0);
  }
  BenchMarkScreen("loading");
  PresentFrame();
  return true;
}

bool App::PlayIntro() {
  auto player = std::unique_ptr<AVIPlayerWin>(new (std::nothrow) AVIPlayerWin(screenWidth, screenHeight));
  if (!player) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  std::unique_ptr<KitSound> sound;
  if (soundAvailable) {
    sound.reset(new (std::nothrow) KitSound());
    if (!sound || !sound->LoadSample(ResourcePath("content\\sound\\Logo.ogg"), 100, false, 1)) {
      ErrorReporter::Report("unable to load resource", kSource, __LINE__, "content/sound/Logo.ogg");
      return false;
    }
  }
  // A missing or broken video has been reported; the intro counts as played.
  if (!player->Open(ResourcePath("\\content\\graphics\\logo.avi"))) return true;

  const uint32_t t0 = Milliseconds();
  BenchMarkScreen("intro");
  SetFrameRate(30);
  if (sound) sound->PlaySample();
  SetClearColor(1, 1, 1, 1);
  // The player presents only new frames; between them the loop rests, waking
  // a millisecond early so no frame is late, instead of keeping a core busy.
  while (Milliseconds() - t0 < kIntroMs) {
    if (AnyKeyOrButtonDown() || IsQuitRequested()) break;
    ClearScreen();
    player->Update();
    const uint32_t wait = player->MsToNextFrame();
    if (wait > 1) SleepMilliseconds(std::min<uint32_t>(wait - 1, kIntroRestMs));
  }
  return true;  // the sound stops as it is freed
}

bool App::ShowTitleScreen() {
  // The wave sound was loaded at start-up; without it the title is silent.
  KitFont* font = GetAlphaFont(screenWidth);
  if (!font) return false;
  auto picture = std::unique_ptr<KGraphic>(new (std::nothrow) KGraphic());
  if (!picture) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  if (!picture->LoadImageFile(GraphicsPath("Screen", "jpg"), true, true)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath("Screen", "jpg"));
    return false;
  }
  auto title = std::unique_ptr<HAnimation>(new (std::nothrow) HAnimation());
  if (!title) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  title->waveSound = true;
  title->offsetX = 0.0f;
  title->offsetY = 0.0f;
  // Without a play screen the banner keeps its 640 x 480 layout.
  if (!title->Init(kTitleFirstRow, kTitleSecondRow, game ? game->screen.scaleX : 1.0f,
                   game ? game->screen.scaleY : 1.0f))
    return false;

  const float scaleX = game ? game->screen.scaleX : screenWidth / 640.0f;
  const float scaleY = game ? game->screen.scaleY : screenHeight / 480.0f;
  SetClearColor(1, 1, 1, 1);
  BenchMarkScreen("title");
  float elapsed = 0.0f;
  uint32_t t0 = Milliseconds();
  // The title is shown once per run, so its latch starts clear here: a key
  // held from the intro counts only after everything was let go.
  bool released = false;
  // The picture with the version is composed once; each frame puts back only
  // where the cubes were.
  KitStillLayer still;
  for (;;) {
    if (!AnyKeyOrButtonDown()) released = true;
    const uint32_t now = Milliseconds();
    elapsed += static_cast<float>(now - t0);
    t0 = now;
    Reset2D();
    if (!still.PutBack(0, 0, screenWidth, screenHeight)) {
      ClearScreen();
      Reset2D();
      picture->DrawOpaque(0, 0, static_cast<float>(static_cast<int>(640 * scaleX)),
                          static_cast<float>(static_cast<int>(480 * scaleY)), 0, 0);
      const int versionX = static_cast<int>(50 * scaleX);
      font->DrawTextCentered("v.1.0", versionX, versionX, static_cast<int>(28 * scaleY), 0);
      still.Keep(0, 0, screenWidth, screenHeight);
    }
    title->spinning = !reducedMotion;
    title->Update();
    title->Draw(-8.0f, game ? game->grid.get() : nullptr);
    PresentFrame();
    if (IsQuitRequested() || (released && AnyKeyOrButtonDown()) || elapsed >= kTitleMs) break;
  }
  return true;
}
