// SPDX-License-Identifier: GPL-3.0-or-later
// The application: start-up, the main loop that drives every screen through
// the integer application state, shutdown, and the settings record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "board/speaker.h"
#include "kit.h"
#include "util/appState.h"
#include "util/frameKeys.h"
#include "util/inputEdges.h"
#include "util/settings.h"

class IniFile;

class Menu;
class Game;
class GameScenes;
class HAnimation;
class SingleInstance;
class SpeechVoice;

// The product name on cubes, the two rows of the title screen and the menus.
extern const uint8_t kTitleFirstRow[5];
extern const uint8_t kTitleSecondRow[4];

// The App holds the settings record as its own fields.
class App : public Speaker, public Settings {
 public:
  App();
  ~App() override;

  bool Init(bool firstStart);
  int Run();
  void Shutdown();

  // Speaks found words when a sound device and a voice exist.
  void SpeakText(const std::string& text) override;

  // Settings.
  void ProbeVideoMemory();
  void LoadSettings(bool firstStart);
  // Writes the record into config.ini, making the file when there is none.
  // atQuit: the run ends, which proves a display mode an Apply restarted into.
  bool SaveSettings(bool atQuit = true);
  // While the game runs: writes settings that changed and have settled, and
  // raises the menu's notice when that fails.
  void SaveChangedSettings();
  std::string SettingsSnapshot() const;
  void LoadLanguage(const IniFile* ini);
  void LoadControls(const IniFile& ini);
  void SaveLook(IniFile& ini) const;
  void SaveControls(IniFile& ini) const;
  void LoadWindowPlace(const IniFile& ini);
  void FollowWindowSize();
  void SaveWindowPlace(IniFile& ini) const;
  void RestoreDefaultSettings();
  void RestoreDefaultDisplay();  // the mode and window only, after a crash in a new mode

  // Failure outlets.
  void FatalError(const char* message, const char* sourcePath, int line);
  int ErrorScreen();

  // Start-up screens.
  bool ShowLoadingScreen();
  bool PlayIntro();
  bool ShowTitleScreen();

  static App* Current();

  int state = AppState::MainMenu;
  uint32_t lastFrameTime = 0;
  FrameKeys keys;
  bool anotherCopyRunning = false;  // start-up found a running copy
  // Kept across display-mode restarts.
  std::unique_ptr<SpeechVoice> voice;
  // Made by each start-up and freed by Shutdown, the window last.
  std::unique_ptr<SingleInstance> instanceMutex;
  std::unique_ptr<KitWindow> window;
  std::unique_ptr<Menu> menu;
  std::unique_ptr<Game> game;
  std::unique_ptr<HAnimation> titleAnimation;  // the menus' title cubes

 private:
  void PrepareLoop();
  bool PrepareMenuScreens();
  void RunFrame();
  std::unique_ptr<GameScenes> scenes_;
  ReleaseGate errorGate_;  // the error screen acts once what was held is let go
  void TrackWindowPlace();
  void ToggleFullScreen();
  // Where the window opened in this run: a window still there was not moved.
  KitWindowPlace openedPlace_;
  bool openedPlaceKnown_ = false;
  bool resolutionForced_ = false;
  // The settings as last written (or tried), and a change waiting to settle.
  std::string savedSnapshot_;
  std::string pendingSnapshot_;
  uint32_t pendingSince_ = 0;
};

// True while the backdrop is still to be repainted after the window moved,
// as the desktop may have drawn over it; each call counts one frame.
bool BackdropRepaintDue();

// Program entry: repeats start-up, loop and shutdown while a restart is asked.
int WinMain();

// Video-memory rounding and the mode table (exposed for tests).
int RoundVideoMemory(int megabytes);
void FillModeSupport(int videoMemoryMB, int desktopHeight, bool (&modeSupported)[6]);
// The width of the offered picture mode (640, 800 or 1024) whose picture is
// nearest in size to the picture scaled into a window of the given inside;
// the given width when none is offered.
int NearestPictureWidth(int windowWidth, int windowHeight, const bool (&offered)[3], int width);
