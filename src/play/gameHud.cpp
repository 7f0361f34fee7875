// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen's pictures, sounds and media.music, the sound events of a play
// frame and the head-up display: score, level number, mode picture, found
// words and the two flashes. A play frame repaints only the regions that
// change; the whole level picture is drawn at a level start, on resume and on
// the still screens.
#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "formats/translate.h"
#include "menu/mouse.h"
#include "play/game.h"
#include "util/appState.h"
#include "util/settings.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\game";

constexpr uint32_t kFlashMs = 750;
// Top of the pause and level intro hint line (layout units), well below the banner.
constexpr int kGoOnHintY = 330;
// The mode key's line under the mode box: its room and the middle of its line.
constexpr int kModeHint[4] = {522, 250, 622, 269};
constexpr int kModeHintMiddle = 259;

struct Colour {
  float r, g, b;
};
// The HUD colour of levels 1 to 6, used by the flashes: the cubes' colours
// of the standard and of the colour-blind-safe palette.
constexpr Colour kLevelColours[6] = {
    {0.32f, 0.75f, 0.78f}, {0.54f, 0.32f, 0.79f}, {0.18f, 0.70f, 0.22f},
    {0.96f, 0.78f, 0.12f}, {0.16f, 0.42f, 0.72f}, {0.68f, 0.13f, 0.13f},
};
constexpr Colour kSafeLevelColours[6] = {
    {0.05f, 0.68f, 0.55f}, {0.34f, 0.11f, 0.26f}, {0.84f, 0.94f, 0.22f},
    {0.80f, 0.62f, 1.00f}, {0.08f, 0.10f, 0.95f}, {0.74f, 0.02f, 0.02f},
};

std::unique_ptr<KGraphic> LoadPicture(const char* name) {
  auto picture = std::unique_ptr<KGraphic>(new (std::nothrow) KGraphic());
  if (!picture || !picture->LoadImageFile(GraphicsPath(name, "png"), true, true)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath(name, "png"));
    return nullptr;
  }
  return picture;
}

bool LoadSound(std::unique_ptr<KitSound>& sound, const char* file, bool loop, int voices) {
  if (!sound) sound.reset(new (std::nothrow) KitSound());
  if (!sound || !sound->LoadSample(MakeFilePath(std::string("content\\sound\\") + file), 100, loop, voices)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, std::string("content/sound/") + file);
    return false;
  }
  return true;
}

// Whole part of value * scale + 0.5.
float Rounded(float value, float scale) { return static_cast<float>(static_cast<int>(value * scale + 0.5f)); }

void PlayIfLoaded(const std::unique_ptr<KitSound>& sound) {
  if (sound) sound->PlaySample();
}

}  // namespace

// ---------------------------------------------------------------------------
// Resources

bool Game::LoadPlayResources() {
  if (media.loaded) return true;
  media.movePicture = LoadPicture("Move");
  if (!media.movePicture) return false;
  media.rotatePicture = LoadPicture("Rotate");
  if (!media.rotatePicture) return false;
  media.levelPicture.reset(new (std::nothrow) KGraphic());
  if (!media.levelPicture) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  if (!SoundDevice()) {
    media.loaded = true;
    return true;
  }
  for (auto& sound : media.turnSounds) {
    sound.reset(new (std::nothrow) KitSound());
    if (!sound) {
      ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
      return false;
    }
  }
  const bool loaded = LoadSound(media.previewSound, "preview.ogg", false, 5) &&
                      LoadSound(media.turnSounds[0], "CLeft.ogg", false, 5) &&
                      LoadSound(media.turnSounds[1], "CRight.ogg", false, 5) &&
                      LoadSound(media.turnSounds[2], "CDown.ogg", false, 5) &&
                      LoadSound(media.turnSounds[3], "CUp.ogg", false, 5) &&
                      LoadSound(media.moveSound, "move.ogg", false, 1) &&
                      LoadSound(media.completeSound, "Complet.ogg", false, 1) &&
                      LoadSound(media.modeSound, "Space.ogg", false, 5) &&
                      LoadSound(media.dropSound, "Drop.ogg", false, 1) &&
                      LoadSound(media.scoreSound, "Score.ogg", true, 1) &&
                      LoadSound(media.gameOverSound, "gameover.ogg", false, 1) &&
                      LoadSound(media.slamSound, "Slam.ogg", false, 1) &&
                      LoadSound(media.createSounds[0], "Create0.ogg", false, 1) &&
                      LoadSound(media.createSounds[1], "Create1.ogg", false, 1) &&
                      LoadSound(media.createSounds[2], "Create2.ogg", false, 1) &&
                      LoadSound(media.createSounds[3], "Create3.ogg", false, 1);
  if (!loaded) return false;
  media.loaded = true;
  return true;
}

void Game::FreePlayResources() {
  still_.layer.Release();
  if (grid) grid->view.ReleaseWell();
  media.movePicture.reset();
  media.rotatePicture.reset();
  media.levelPicture.reset();
  media.previewSound.reset();
  for (auto& sound : media.turnSounds) sound.reset();
  media.moveSound.reset();
  media.completeSound.reset();
  media.modeSound.reset();
  media.dropSound.reset();
  media.scoreSound.reset();
  media.gameOverSound.reset();
  media.slamSound.reset();
  for (auto& sound : media.createSounds) sound.reset();
  media.loaded = false;
}

bool Game::LoadLevelPicture() {
  if (!media.levelPicture) media.levelPicture.reset(new (std::nothrow) KGraphic());
  char name[16];
  const bool safe = settings && settings->safeColours;
  std::snprintf(name, sizeof name, safe ? "LevelSafe%u" : "Level%u", level);
  if (!media.levelPicture || !media.levelPicture->LoadImageFile(GraphicsPath(name, "jpg"), true, true)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath(name, "jpg"));
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Music: one stream holds the menu tune or the level tune.

bool Game::StartMenuMusic() {
  if (!SoundDevice()) return true;
  if (!media.music) media.music.reset(new (std::nothrow) KitSound());
  if (!media.menuTuneLoaded) {
    if (!media.music || !media.music->LoadStream(MakeFilePath("content\\sound\\menu.ogg"))) {
      ErrorReporter::Report("unable to load resource", kSource, __LINE__, "content/sound/menu.ogg");
      return false;
    }
    media.menuTuneLoaded = true;
  }
  if (!media.music->IsPlaying()) media.music->PlayStream(true);
  return true;
}

bool Game::StartLevelMusic() {
  if (!SoundDevice()) return true;
  if (!media.music) media.music.reset(new (std::nothrow) KitSound());
  if (!media.music) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  // Level 0 only prepares a game: the menu tune plays on until the first intro.
  if (media.menuTuneLoaded && level != 0) {
    StopMenuMusic();
    media.menuTuneLoaded = false;
    if (!media.music->LoadStream(MakeFilePath("content\\sound\\level.ogg"))) {
      ErrorReporter::Report("unable to load resource", kSource, __LINE__, "content/sound/level.ogg");
      return false;
    }
    media.music->SetVolume(100);
    media.music->SetPan(0);
  }
  if (!media.music->IsPlaying()) media.music->PlayStream(true);
  return true;
}

void Game::StopMenuMusic() {
  if (media.menuTuneLoaded && media.music && media.music->IsPlaying()) media.music->StopStream();
}

// ---------------------------------------------------------------------------
// Sound events of a play frame

void Game::PlaySoundEvents(int code, bool moved) {
  if (code != lastDirection && code != Direction::None) {
    if (rotateMode) {
      KitSound* turn = media.turnSounds[code].get();
      if (turn && !turn->IsPlaying()) turn->PlaySample();
    } else if (moved) {
      PlayIfLoaded(media.moveSound);
    }
  }
  if (grid->events.drop) PlayIfLoaded(media.dropSound);
  if (grid->events.slam) PlayIfLoaded(media.slamSound);
  if (grid->events.wordsFound > 0) PlayIfLoaded(media.createSounds[std::min(grid->events.wordsFound, 3)]);
  if (grid->events.preview) PlayIfLoaded(media.previewSound);
}

// ---------------------------------------------------------------------------
// Head-up display

void Game::DrawLevelPicture() {
  // Drawn over the still screens' layer, the picture hides its head-up display.
  still_.layer.Forget();
  if (!media.levelPicture || media.levelPicture->Width() <= 0) return;
  media.levelPicture->DrawOpaque(0, 0, static_cast<float>(media.levelPicture->Width()),
                                 static_cast<float>(media.levelPicture->Height()), 0, 0);
  DrawModeKeyHint();
  if (grid) grid->view.WellDamaged(0, 0, media.levelPicture->Width(), media.levelPicture->Height());
}

// The line under the mode box names the key that switches the mode, as the
// player has bound it; the level picture leaves its place empty. It is drawn
// over that place freshly put back, never over itself.
void Game::DrawModeKeyHint() {
  KitFont* font = GetTextFont(static_cast<int>(screen.width));
  if (!font || !media.levelPicture || media.levelPicture->Width() <= 0) return;
  const Binding& b = Bound().Get(Action::SwitchMode);
  const int key = b.keys[0] != kNoInput ? b.keys[0] : b.keys[1];
  std::string text = key != kNoInput     ? Fill(Tr("%s: switch"), {KeyName(key)})
                     : b.pad != kNoInput ? PadInputName(b.pad)
                                         : "";
  const int x1 = static_cast<int>(kModeHint[0] * screen.scaleX),
            x2 = static_cast<int>(kModeHint[2] * screen.scaleX);
  if (font->TextWidth(text.c_str(), 0) > x2 - x1 && key != kNoInput) text = KeyName(key);
  SetColor(0.91f, 0.89f, 0.81f, 1);
  font->DrawTextCentered(text.c_str(), x1, x2,
                         static_cast<int>(kModeHintMiddle * screen.scaleY) - TextLineHeight() / 2, 0);
  SetColor(1, 1, 1, 1);
}

void Game::RestoreHud() {
  if (media.levelPicture && media.levelPicture->Width() > 0) {
    // Board area, Quit button, score, level number, mode picture.
    const float regions[5][4] = {
        {135, 0, 505, 464},   {540, 422, 599, 458}, {538, 44, 608, 70},
        {538, 115, 608, 140}, {532, 156, 612, 235},
    };
    for (const auto& r : regions) {
      const float x1 = Rounded(r[0], screen.scaleX), y1 = Rounded(r[1], screen.scaleY);
      const float x2 = Rounded(r[2], screen.scaleX), y2 = Rounded(r[3], screen.scaleY);
      // While the landed cubes stay the same, the board puts back its area itself.
      if (&r == &regions[0] && grid &&
          grid->view.KeepWell(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                              static_cast<int>(y2)))
        continue;
      media.levelPicture->DrawOpaque(x1, y1, x2, y2, x1, y1);
    }
    // The back buffer still holds the pointer drawn two frames ago.
    const Mouse* mouse = Mouse::Instance();
    const int side = mouse && mouse->pointerPicture ? mouse->pointerPicture->Width() : 0;
    if (side > 0) {
      const int x1 = std::max(0, mouse->olderX), y1 = std::max(0, mouse->olderY);
      const int x2 = std::min(media.levelPicture->Width(), mouse->olderX + side);
      const int y2 = std::min(media.levelPicture->Height(), mouse->olderY + side);
      if (x2 > x1 && y2 > y1)
        media.levelPicture->DrawOpaque(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                       static_cast<float>(y2), static_cast<float>(x1),
                                       static_cast<float>(y1));
      // The mode key's line where the pointer was: its whole room put back
      // and the line drawn again.
      const float hx1 = Rounded(kModeHint[0], screen.scaleX), hy1 = Rounded(kModeHint[1], screen.scaleY);
      const float hx2 = Rounded(kModeHint[2], screen.scaleX), hy2 = Rounded(kModeHint[3], screen.scaleY);
      if (x2 > hx1 && x1 < hx2 && y2 > hy1 && y1 < hy2) {
        media.levelPicture->DrawOpaque(hx1, hy1, hx2, hy2, hx1, hy1);
        DrawModeKeyHint();
      }
      // Over the well the board puts back what the pointer covered, there
      // and where it was drawn last frame.
      if (grid) {
        grid->view.WellDamaged(mouse->olderX, mouse->olderY, mouse->olderX + side, mouse->olderY + side);
        grid->view.WellDamaged(mouse->previousX, mouse->previousY, mouse->previousX + side,
                               mouse->previousY + side);
      }
    }
  }
  SetColor(1, 1, 1, 1);
  DrawModePicture();
}

void Game::DrawScore() {
  if (!fonts.numbers) return;
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(counter.shown));
  fonts.numbers->DrawTextCentered(text, static_cast<int>(535 * screen.scaleX),
                                  static_cast<int>(608 * screen.scaleX), static_cast<int>(44 * screen.scaleY),
                                  0);
}

void Game::DrawLevelNumber() {
  if (!fonts.numbers) return;
  char text[16];
  std::snprintf(text, sizeof text, "%u", level);
  fonts.numbers->DrawTextCentered(text, static_cast<int>(535 * screen.scaleX),
                                  static_cast<int>(608 * screen.scaleX),
                                  static_cast<int>(116 * screen.scaleY), 0);
}

void Game::DrawModePicture() {
  KGraphic* picture = rotateMode ? media.rotatePicture.get() : media.movePicture.get();
  if (!picture) return;
  const float x = rotateMode ? 540.0f : 534.0f;
  const float y = rotateMode ? 165.0f : 176.0f;
  picture->DrawBlended(0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height()),
                       static_cast<float>(static_cast<int>(x * screen.scaleX)),
                       static_cast<float>(static_cast<int>(y * screen.scaleY)));
}

// Newest word at the bottom, fully opaque; older words above it fade.
void Game::DrawFoundWords() {
  const int n = grid ? static_cast<int>(grid->foundWords.size()) : 0;
  if (n == 0 || !fonts.alpha) return;
  const int h = AlphaLineHeight();
  const float y0 = 333 * screen.scaleY - static_cast<float>((n - 1) * h);
  if (media.levelPicture && media.levelPicture->Width() > 0) {
    const float x1 = Rounded(16, screen.scaleX), y1 = Rounded(y0 - 5 * screen.scaleY, 1.0f);
    media.levelPicture->DrawOpaque(x1, y1, Rounded(122, screen.scaleX), Rounded(348, screen.scaleY), x1, y1);
  }
  for (int i = 0; i < n; ++i) {
    SetColor(1, 1, 1, (i + 1) * (0.75f / n) + 0.25f);
    fonts.alpha->DrawTextCentered(ShownWord(grid->foundWords[i]).c_str(),
                                  static_cast<int>(35 * screen.scaleX), static_cast<int>(100 * screen.scaleX),
                                  static_cast<int>(y0 + i * h), 0);
  }
  SetColor(1, 1, 1, 1);
}

// A quiet line in the empty well under the banner of the pause and level
// intro screens, so that a newcomer knows how to go on: any key does. A
// translation wider than the well wraps; the number of lines is returned.
int Game::DrawGoOnHint(const char* text) {
  KitFont* font = GetTextFont(static_cast<int>(screen.width));
  if (!font) return 0;
  const int lines = DrawCentredWrapped(
      *font, Tr(text), static_cast<int>(135 * screen.scaleX), static_cast<int>(505 * screen.scaleX),
      static_cast<int>(kGoOnHintY * screen.scaleY), TextLineHeight(), {0.78f, 0.84f, 1.0f, 0.85f});
  SetColor(1, 1, 1, 1);
  return lines;
}

// The level intro says which level starts and what wins it, in the level's
// own colour, below the line that says how to go on (clear of the banner and
// of the first cube).
void Game::DrawLevelGoal(int hintLines) {
  KitFont* font = GetTextFont(static_cast<int>(screen.width));
  if (!font) return;
  const Colour* colours = settings && settings->safeColours ? kSafeLevelColours : kLevelColours;
  const Colour c = colours[std::clamp<int>(static_cast<int>(level), 1, 6) - 1];
  // Lifted towards white so that the darker level colours still read on the well.
  const TextTint tint{0.45f + 0.55f * c.r, 0.45f + 0.55f * c.g, 0.45f + 0.55f * c.b, 1};
  const std::string goal =
      Fill(Tr("Level %s: a word with six cubes of this colour wins it"), {std::to_string(level)});
  DrawCentredWrapped(
      *font, goal, static_cast<int>(135 * screen.scaleX), static_cast<int>(505 * screen.scaleX),
      static_cast<int>(kGoOnHintY * screen.scaleY) + (std::max(hintLines, 1) + 1) * TextLineHeight(),
      TextLineHeight(), tint);
  SetColor(1, 1, 1, 1);
}

// The mode picture and the score light up in the level's colour and fade
// back to white over 750 ms.
void Game::DrawFlashes() {
  const uint32_t now = Milliseconds();
  const Colour* colours = settings && settings->safeColours ? kSafeLevelColours : kLevelColours;
  const Colour c = colours[std::clamp<int>(static_cast<int>(level), 1, 6) - 1];
  const uint32_t modeElapsed = now - flashes.mode;
  if (modeElapsed < kFlashMs) {
    SetColor(1, 1, 1, 1);
    DrawModePicture();
    SetColor(c.r, c.g, c.b, (kFlashMs - modeElapsed) * 0.0013333333f);
    DrawModePicture();
  }
  const uint32_t scoreElapsed = now - flashes.score;
  if (scoreElapsed < kFlashMs) {
    SetColor(c.r, c.g, c.b, (kFlashMs - scoreElapsed) * 0.0013333333f);
    DrawScore();
  }
  SetColor(1, 1, 1, 1);
}
