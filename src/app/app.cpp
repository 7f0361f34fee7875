// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include "app/scenes.h"

#include <cstdio>
#include <memory>
#include <new>

#include "board/grid.h"
#include "formats/scoreTable.h"
#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "os/services.h"
#include "play/game.h"
#include "play/hAnimation.h"
#include "util/util.h"

// GLYP above HOR, colours 0, 1, 2, ... along both rows, each row ending with 168.
const uint8_t kTitleFirstRow[5] = {6, 11 + 28, 24 + 56, 15 + 84, 168};
const uint8_t kTitleSecondRow[4] = {7 + 112, 14 + 140, 17, 168};

namespace {

const char* kSource = ".\\src\\app";
const char* kTitle = "Glyphor v.1.0";
const char* kInstanceName = "Glyphor Mutex";

// A write killed between its temporary file and the rename leaves the
// temporary behind while the real file is still whole: the leftover goes.
void RemoveInterruptedWrites() {
  std::remove((ConfigFilePath() + ".tmp").c_str());
  for (const LanguageInfo& language : AllLanguages()) {
    const std::string scores = ScoresFilePath(language.code);
    for (const std::string& path : {SaveFilePath(language.code), scores, ScoreTable::RichPath(scores)})
      std::remove((path + ".tmp").c_str());
  }
}

// Frames left in which the backdrop is repainted after the window moved; the
// window's message hook is a plain function, so the count lives here.
int backdropRedrawFrames = 0;

// After the window moved or came back, the backdrop is repainted for a while
// because the desktop may have drawn over it.
bool WindowMessageHook(KitMessage message) {
  switch (message) {
    case KitMessage::Moved:
    case KitMessage::Moving:
    case KitMessage::Shown:
    case KitMessage::Hidden:
    case KitMessage::Enabled:
    case KitMessage::Restored:
    case KitMessage::Resized: backdropRedrawFrames = 80; break;
    case KitMessage::Other: break;
  }
  return true;
}

bool AnyErrorScreenInputDown() {
  for (int k = 59; k >= 0; --k) {
    if (IsKeyDown(k)) return true;
  }
  return IsLeftButtonDown() || IsRightButtonDown();
}

// The names the performance suite knows the screens by.
const char* BenchScreenName(int state) {
  switch (state) {
    case AppState::MainMenu: return "menu";
    case AppState::Help: return "help";
    case AppState::About: return "about";
    case AppState::Options: return "options";
    case AppState::Playing: return "play";
    case AppState::Paused: return "pause";
    case AppState::LevelIntro: return "level";
    case AppState::GameOver: return "over";
    case AppState::GameWon: return "won";
    case AppState::Summary: return "summary";
    case AppState::NameEntry: return "name";
    case AppState::Scores: return "scores";
    default: return "other";
  }
}

// The pointer fades while the mouse rests, in play and on its still screens.
bool PointerFades(int state) {
  return state != AppState::ResumeGame && (IsPlayState(state) || IsEndState(state));
}

}  // namespace

bool BackdropRepaintDue() {
  if (backdropRedrawFrames > 0) --backdropRedrawFrames;
  return backdropRedrawFrames > 0;
}

App::App() {
  lastFrameTime = Milliseconds();
  keys.pad = &controls;  // the menus also answer the pad
  if (!GetDesktopMode(desktopWidth, desktopHeight, desktopDepth)) {
    desktopWidth = 640;
    desktopHeight = 480;
    desktopDepth = 16;
  }
}

App::~App() { Shutdown(); }

void App::SpeakText(const std::string& text) {
  if (soundAvailable && voice) voice->Speak(text);
}

bool App::Init(bool firstStart) {
  instanceMutex = std::make_unique<SingleInstance>();
  if (!instanceMutex->Acquire(kInstanceName)) {
    anotherCopyRunning = true;  // that copy comes to the front; this one ends quietly
    return false;
  }
  // Only the copy that runs starts a fresh log: the log belongs to it. The
  // last run's log is kept one run longer; a restart pass keeps appending.
  if (firstStart) ErrorReporter::KeepPreviousLog();
  SetKitErrorReporter(&ErrorReporter::Report);
  RemoveInterruptedWrites();

  window.reset(new (std::nothrow) KitWindow(true));
  if (!window) {
    FatalError("Unable to allocate memory", kSource, __LINE__);
    return false;
  }
  ProbeVideoMemory();
  LoadSettings(firstStart);
  SetPlayLanguage(language);
  LoadTranslations(language);
  FollowWindowSize();
  soundAvailable = ProbeSoundDevice();
  graphicsWidth = screenWidth;
  if (windowPlaceSet) window->SetWindowedPlace(KitWindowPlace{windowX, windowY, windowWidth, windowHeight});
  openedPlaceKnown_ = false;
  if (!window->OpenWindow(screenWidth, screenHeight, screenDepth, windowed, kTitle)) {
    FatalError("Unable to create game window", kSource, __LINE__);
    return false;
  }
  if (!window->HasAcceleration()) {
    FatalError(
        "OpenGL acceleration is not available. Please make sure you have the latest drivers "
        "installed for your video card.",
        kSource, __LINE__);
    return false;
  }
  menu.reset(new (std::nothrow) Menu(this, &keys));
  if (!menu) {
    FatalError("Unable to allocate memory", kSource, __LINE__);
    return false;
  }
  game.reset(new (std::nothrow) Game(menu.get(), this, this));
  if (!game) {
    FatalError("Unable to allocate memory", kSource, __LINE__);
    return false;
  }
  if (soundAvailable) SetMasterVolumes(musicVolume, fxVolume);
  if (!ShowLoadingScreen()) {
    FatalError("Unable to load resources", kSource, __LINE__);
    return false;
  }
  // Found words are first spoken in play: the voice, slow to start, is made
  // once the loading screen shows.
  if (soundAvailable && !voice) {
    voice = SpeechVoice::Create();
    if (voice) voice->SetVolume(100);
  }
  if (!menu->LoadResources(screenWidth, screenHeight, windowed, screenDepth, fxVolume, musicVolume)) {
    FatalError("Unable to load menu resources", kSource, __LINE__);
    return false;
  }
  if (!game->Init(screenWidth, screenHeight, videoMemoryMB > 16)) {
    FatalError("Unable to load game resources", kSource, __LINE__);
    return false;
  }
  // The word file may have sent the game back to English.
  if (voice) voice->SetLanguage(language);
  BuildCubeList(game->grid.get());
  scenes_ = std::make_unique<GameScenes>(*this, *game, *menu);
  // The banners' wave sound stays for the whole run. A missing sample only
  // silences the waves (the report is in the log); the title screen goes on.
  LoadWaveSound(soundAvailable);
  lastFrameTime = Milliseconds();
  return true;
}

void App::Shutdown() {
  scenes_.reset();
  titleAnimation.reset();
  if (window) {
    window->RequestQuit();
    window->CloseWindow();
    window.reset();
  }
  if (menu) menu->FreeResources();
  menu.reset();
  game.reset();
  instanceMutex.reset();
  FreeFonts();
}

// The file the failing step just reported (if any) goes with the message, so
// the box and the log both say which file is broken.
void App::FatalError(const char* message, const char* sourcePath, int line) {
  const std::string file = lastErrorFile;
  ErrorReporter::Report(message, sourcePath, line, file);
  if (!windowed) Shutdown();  // gives the desktop back before the box shows
  ShowErrorBox("Error", file.empty() ? message : (std::string(message) + "\n" + file).c_str());
}

int App::ErrorScreen() {
  SetClearColor(0, 0, 0, 0);
  ClearScreen();
  Reset2D();
  KitFont* font = GetAlphaFont(screenWidth);
  if (!font) return AppState::Error;
  const int x = screenWidth / 2;
  const int y = screenHeight / 2;
  font->DrawTextCentered("an error has occurred", x, x, y - 45, 0);
  font->DrawTextCentered(lastErrorMessage.c_str(), x, x, y, 0);
  font->DrawTextCentered(lastErrorLocation.c_str(), x, x, y + 45, 0);
  // Wait for everything held from before the error to be let go first.
  const bool down = AnyErrorScreenInputDown();
  if (errorGate_.Open(down) && down) return AppState::Quit;
  return AppState::Error;
}

// ---------------------------------------------------------------------------
// Main loop

void App::PrepareLoop() {
  if (!windowed) {
    HidePointer();
    MovePointer(screenWidth / 2, screenHeight / 2);
  }
  if (state != AppState::Restart && !PlayIntro()) state = AppState::Error;
  SetFrameRate(60);
  if (!PrepareMenuScreens()) state = AppState::Error;
  SetFrameRate(60);
  Reset2D();
  menu->DrawFullBackground();
  BenchMarkScreen("menu");
  PresentFrame();
  window->SetMessageHook(WindowMessageHook);
  TakeFullScreenToggle();  // a press during the intro is not kept for later
}

// The menu tune, the title screen, the menus' title cubes and the pointer;
// false at the first failure.
bool App::PrepareMenuScreens() {
  if (state != AppState::Error && soundAvailable && !game->StartMenuMusic()) return false;
  if (state != AppState::Restart && !ShowTitleScreen()) return false;
  titleAnimation.reset(new (std::nothrow) HAnimation());
  if (!titleAnimation) return false;
  titleAnimation->waveSound = false;
  titleAnimation->offsetX = 0.0f;
  titleAnimation->offsetY = 2.5f;
  if (!titleAnimation->Init(kTitleFirstRow, kTitleSecondRow, game->screen.scaleX, game->screen.scaleY))
    return false;
  Mouse* mouse = Mouse::Instance();
  if (!mouse) return false;
  mouse->windowed = windowed;
  mouse->screenWidth = screenWidth;
  mouse->screenHeight = screenHeight;
  if (windowed)
    ShowPointer();
  else
    HidePointer();
  MovePointer(screenWidth / 2, screenHeight / 2);
  mouse->x = screenWidth / 2;
  mouse->y = screenHeight / 2;
  if (game->HasResumableSave()) menu->resumeAvailable = true;
  return true;
}

// The window's place as the player left it, kept for the settings once it
// differs from where the window opened.
void App::TrackWindowPlace() {
  KitWindowPlace place;
  if (!window->WindowedPlace(place)) return;
  if (!openedPlaceKnown_) {
    openedPlace_ = place;
    openedPlaceKnown_ = true;
  }
  const auto same = [](const KitWindowPlace& a, const KitWindowPlace& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  if (!windowPlaceSet && same(place, openedPlace_)) return;
  windowPlaceSet = true;
  windowX = place.x;
  windowY = place.y;
  windowWidth = place.width;
  windowHeight = place.height;
}

// Alt+Enter: the open window goes full screen or back, keeping the game as
// it is; the choice is kept as the options screen's would be.
void App::ToggleFullScreen() {
  if (!window->SetFullScreen(windowed)) {
    ErrorReporter::Report("could not switch between window and full screen", kSource, __LINE__);
    return;
  }
  windowed = !windowed;
  if (menu && !menu->SwitchedWindowMode(windowed)) state = AppState::Error;
  // The screen is painted afresh, without the pointer picture full screen drew.
  backdropRedrawFrames = 80;
}

void App::RunFrame() {
  TrackWindowPlace();
  if (TakeFullScreenToggle() && state != AppState::Error) ToggleFullScreen();
  Reset2D();
  Mouse* mouse = state != AppState::Error ? Mouse::Instance() : nullptr;
  if (mouse) {
    if (windowed)
      ShowPointer();
    else
      HidePointer();
    mouse->Update();
  }
  const uint32_t now = Milliseconds();
  const uint32_t dt = now - lastFrameTime;
  lastFrameTime = now;
  keys.Update();

  const int shown = state;
  state = scenes_->Frame(state, static_cast<float>(dt) * 0.001f);
  if (state == AppState::MainMenu) SaveChangedSettings();

  Reset2D();
  if (mouse) mouse->fadeEnabled = PointerFades(shown);
  if (mouse && !windowed) mouse->DrawPointer();
  BenchMarkScreen(BenchScreenName(shown));
  PresentFrame();
  // What the screen just left freed goes back before the next one loads.
  if (state != shown) ReturnFreedMemory();
  if (soundAvailable) {
    if (IsForeground())
      SetMasterVolumes(musicVolume, fxVolume);
    else
      SetMasterVolumes(0, 0);
  }
}

int App::Run() {
  PrepareLoop();
  savedSnapshot_ = SettingsSnapshot();  // as read at start-up
  for (;;) {
    RunFrame();
    if (IsQuitRequested() || state == AppState::Quit || state == AppState::Restart) break;
  }
  // Closing the window is one more way out of a game: it is saved as well.
  scenes_->LeaveTo(AppState::Quit);
  titleAnimation.reset();
  if (!SaveSettings()) state = AppState::Quit;
  return state;
}

int WinMain() {
  auto app = std::make_unique<App>();
  bool firstStart = true;
  int finalState = AppState::Quit;
  bool started = true;
  do {
    InitExecutableFolder();
    started = app->Init(firstStart);
    if (started) finalState = app->Run();
    app->Shutdown();
    firstStart = false;
  } while (started && finalState == AppState::Restart);
  // A second copy ends quietly; a failed start-up has shown its message box.
  const int exitCode = started || app->anotherCopyRunning ? 0 : 1;
  app->voice.reset();
  FreeWaveSound();
  CloseSoundDevice();
  app.reset();
  return exitCode;
}
