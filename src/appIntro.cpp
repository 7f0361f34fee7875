// The screens before the first menu: the loading screen, the intro video and
// the title screen.
#include <memory>
#include <new>

#include "app.h"
#include "hAnimation.h"
#include "util.h"

namespace {
const char* kSource = ".\\src\\app";
}  // namespace

bool App::ShowLoadingScreen() {
  if (!windowed) HidePointer();
  Reset2D();
  FillRect(0, 0, screenWidth, screenHeight, 0, 0, 0, 1);
  auto picture = std::unique_ptr<KGraphic>(new (std::nothrow) KGraphic());
  if (!picture) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  if (picture->LoadImageFile(ResourcePath("\\content\\graphics\\Load.png"), true, true)) {
    const int x = (screenWidth - picture->Width()) / 2;
    const int y = (screenHeight - picture->Height()) / 2;
    picture->DrawOpaque(0, 0, static_cast<float>(picture->Width()),
                        static_cast<float>(picture->Height()), static_cast<float>(x),
                        static_cast<float>(y));
  } else {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__);
    KitFont* font = GetAlphaFont(screenWidth);
    if (!font) return false;
    font->DrawTextCentered("loading...", screenWidth / 2, screenWidth / 2, screenHeight / 2, 0);
  }
  PresentFrame();
  return true;
}

// The intro video and the title screen arrive with their own screens; until
// then start-up goes straight on to the menu.
bool App::PlayIntro() { return true; }
bool App::ShowTitleScreen() { return LoadWaveSound(soundAvailable); }

