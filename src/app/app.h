// The application: start-up, the main loop that drives every screen through
// the integer application state, shutdown, and the settings record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit.h"
#include "speaker.h"

class Menu;
class Game;
class HAnimation;
class SingleInstance;
class SpeechVoice;

// The application state codes; every handler returns the next one.
namespace AppState {
constexpr int MainMenu = 0;
constexpr int Help = 1;
constexpr int About = 2;
constexpr int Options = 3;
constexpr int NewGame = 4;
constexpr int Playing = 5;
constexpr int Paused = 6;
constexpr int ResumeGame = 7;
constexpr int LevelIntro = 8;
constexpr int GameOver = 9;
constexpr int GameWon = 10;
constexpr int Quit = 14;
constexpr int Restart = 15;
constexpr int Error = 16;
}  // namespace AppState

// Per-frame key flags: pressed in this frame (a held key reads as pressed on
// every second frame).
extern bool keyPressed[kKitKeyCount];
// Frames left in which the backdrop is repainted after the window moved.
extern int backdropRedrawFrames;
// The product name on cubes, the two rows of the title screen and the menus.
extern const uint8_t kTitleFirstRow[5];
extern const uint8_t kTitleSecondRow[4];

class App : public Speaker {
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
  bool SaveSettings();
  void RestoreDefaultSettings();

  // Failure outlets.
  void FatalError(const char* message, const char* sourcePath, int line);
  int ErrorScreen();

  // Start-up screens.
  bool ShowLoadingScreen();
  bool PlayIntro();
  bool ShowTitleScreen();

  static App* Current();

  int state = AppState::MainMenu;
  // Settings record.
  bool windowed = true;
  int screenWidth = 640;
  int screenHeight = 480;
  int screenDepth = 32;
  int fxVolume = 100;
  int musicVolume = 100;
  bool soundAvailable = false;
  int videoMemoryMB = 0;
  // Owned objects.
  KitWindow* window = nullptr;
  Menu* menu = nullptr;
  Game* game = nullptr;
  SingleInstance* instanceMutex = nullptr;
  int desktopWidth = 640;
  int desktopHeight = 480;
  int desktopDepth = 16;
  uint32_t lastFrameTime = 0;
  bool modeSupported[6] = {};
  std::unique_ptr<SpeechVoice> voice;
  bool anotherCopyRunning = false;  // start-up found a running copy

 private:
  void PrepareLoop();
  bool PrepareMenuScreens();
  void RunFrame(int& previousState);
  void DispatchMenuState();
  void BackdropStep();
};

// Program entry: repeats start-up, loop and shutdown while a restart is asked.
int WinMain();

// Video-memory rounding and the mode table (exposed for tests).
int RoundVideoMemory(int megabytes);
void FillModeSupport(int videoMemoryMB, int desktopHeight, bool (&modeSupported)[6]);

// The page the web link opens; read from config.ini ("web", "homePage").
std::string HomePageAddress();
