// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen: the six levels around the board, the two control modes,
// the pause, the level intro, the end screens, the animated score counter,
// the saved game and the high score (game.cpp, gameSave.cpp), and its
// pictures, sounds, music and head-up display (gameHud.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/grid.h"
#include "formats/replay.h"
#include "formats/scoreTable.h"
#include "kit.h"
#include "play/bannerWords.h"
#include "play/hAnimation.h"
#include "util/appState.h"
#include "util/controls.h"
#include "util/inputEdges.h"

class Menu;
struct GameSummary;
class Speaker;
struct Settings;

// Direction codes of a play frame, also the index of the turning sounds.
namespace Direction {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Down = 2;
constexpr int Up = 3;
constexpr int None = 4;
}  // namespace Direction

// Any kit key 0..59 (arrows to the digit 8) or the left or right mouse button.
bool AnyKeyOrButtonDown();

class Game {
 public:
  // The settings record gives the sound device; the speaker says found words.
  Game(Menu* menu, Settings* settings, Speaker* speaker);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  bool Init(int screenWidth, int screenHeight, bool largeLetters);

  // A normal game, today's daily challenge, or a recorded game watched.
  enum class Kind { Normal, Daily, Watch };

  // One frame of each play state; each returns the next application state.
  // The pause, the level intro and the end screens are opened first.
  int NewGame(Kind kind = Kind::Normal);
  // Plays a recording again, from its seed and its steps' actions.
  int StartWatch(Replay replay);
  bool Watching() const { return kind_ == Kind::Watch; }
  // The game as recorded so far (or the recording watched).
  const Replay& Recording() const { return record_; }
  int Play(float dt);
  int Paused();
  int LevelIntro();
  int GameOver();
  int GameWon();
  void EnterPause();
  void EnterLevelIntro();
  void EnterEndScreen(int state);
  // The one way out of a game to the menus: an unfinished game is saved and
  // its score kept as the high score when it beat it.
  void LeaveGame(bool finished);
  // The game that just ended and its final well, for the summary.
  GameSummary TakeSummary();

  bool StartLevel(uint32_t levelNumber);
  // True when there was nothing left to count.
  bool StepScoreCounter(float dt);

  // Saved game and high score (gameSave.cpp).
  void SaveGame();
  bool HasResumableSave();
  bool ResumeSavedGame(bool loadResources);
  void UpdateHighScore();
  // Counts the game that just ended into the statistics of scores.txt.
  void RecordFinishedGame(bool won);
  // Removes the finished game's save (see gameSave.cpp).
  void ForgetFinishedGame();

  // Pictures, sounds and music (gameHud.cpp).
  bool LoadPlayResources();
  void FreePlayResources();
  bool StartMenuMusic();
  bool StartLevelMusic();
  void StopMenuMusic();

  // Head-up display (gameHud.cpp).
  void DrawLevelPicture();
  void RestoreHud();
  void DrawScore();
  void DrawLevelNumber();
  void DrawModePicture();
  void DrawFoundWords();
  int DrawGoOnHint(const char* text);
  void DrawLevelGoal(int hintLines);
  void DrawModeKeyHint();
  void PlaySoundEvents(int code, bool moved);
  void DrawFlashes();

  Settings* settings;
  Speaker* speaker;
  Menu* menu;
  std::unique_ptr<Grid> grid;
  uint32_t level = 0;
  // The score as the counter shows it, counting up to the board's; the
  // board's score the counter last saw.
  struct ScoreCounter {
    float shown = 0.0f;
    int32_t seen = 0;
  } counter;
  int32_t highScore = 0;
  int32_t lastDirection = Direction::None;
  // The play screen's size and its scale from the 640 x 480 layout.
  struct Screen {
    uint32_t width = 640, height = 480;
    float scaleX = 1.0f, scaleY = 1.0f;
  } screen;
  bool rotateMode = true;
  struct Fonts {  // shared fonts, freed by the App
    KitFont* numbers = nullptr;
    KitFont* alpha = nullptr;
  } fonts;
  // The spinning words of the still screens.
  struct Banners {
    HAnimation paused, gameOver, level, won;
  } banners;
  BannerWords bannerWords;  // the banners' words in the language played
  // When the score and the mode picture last began to flash.
  struct Flashes {
    uint32_t score = 0, mode = 0;
  } flashes;
  bool joystickPresent = false;  // a controller is plugged in (checked every play frame)
  // Time spent in play (not paused, not in intros) since the game began; a
  // save keeps it, so a resumed game goes on counting.
  float playedSeconds = 0.0f;
  // The finished game's save.dat could be neither removed nor emptied: it is
  // not offered for the rest of the run.
  bool finishedSaveStuck_ = false;
  // The game that ended last, as the statistics counted it.
  GameResult lastGame;
  // The board's area of the last play frame, for the summary's picture.
  void KeepFinalWell();

  // The play screen's pictures and sounds (loaded for play, freed after it)
  // and the music stream, which lasts the whole run.
  struct Media {
    std::unique_ptr<KGraphic> movePicture, rotatePicture, levelPicture;
    std::unique_ptr<KitSound> previewSound;
    std::unique_ptr<KitSound> turnSounds[4];
    std::unique_ptr<KitSound> moveSound, completeSound, modeSound, dropSound, scoreSound;
    std::unique_ptr<KitSound> gameOverSound, slamSound;
    std::unique_ptr<KitSound> createSounds[4];
    std::unique_ptr<KitSound> music;
    bool loaded = false;          // the play pictures and sounds
    bool menuTuneLoaded = false;  // the stream holds the menu tune
  } media;

 private:
  int EndScreen(int state, HAnimation& banner);
  // The hint, a line that says how to go on, is kept in the layer too.
  void DrawStillScreen(HAnimation& banner, const char* hint = nullptr);
  // What the still screens' layer shows under the banner besides the level
  // picture: when any of it changes the layer is composed again.
  struct StillHud {
    long long score = -1;
    uint32_t level = 0;
    bool rotateMode = true;
    size_t words = 0;
    const char* hint = nullptr;  // the line that says how to go on
    bool operator==(const StillHud& o) const {
      return score == o.score && level == o.level && rotateMode == o.rotateMode && words == o.words &&
             hint == o.hint;
    }
  };
  StillHud CurrentStillHud(const char* hint) const;
  // The level picture with the head-up display, composed once for the pause,
  // level intro and end screens; only the banner and what is drawn over it
  // are put back each frame.
  struct StillScreen {
    KitStillLayer layer;
    StillHud hud;
  } still_;
  // Each screen that waits for a key waits until what was held as it opened
  // is let go; play reads the mode key and the pause trigger by their presses.
  struct ScreenInputs {
    ReleaseGate pause, intro, end;
    PressEdge modeKey, pauseTrigger;
  } inputs_;
  bool levelStarted_ = true;  // the level of the open intro could start
  // Play advances in board steps of kStepMs: the frame time not yet played.
  // In a step's actions SwitchMode means the mode switches in that step.
  static constexpr uint32_t kStepMs = 5;
  static constexpr double kMaxFrameMs = 250.0;
  struct Steps {
    double pendingMs = 0.0;
    bool switchPending = false;  // a press of the mode key no step has played yet
  } steps_;
  Kind kind_ = Kind::Normal;
  Replay record_;
  // The game is recorded from its start (a resumed game whose recording
  // could not be played up to its save is not).
  bool recording_ = true;
  bool quiet_ = false;  // a recording is played again at once, unseen and unheard
  // Where a watch is in its recording, and how fast it plays.
  struct Watch {
    size_t run = 0;
    uint32_t used = 0;  // steps of that run played
    int speed = 1;
    PressEdge faster, slower;
    uint32_t introStart = 0;
    bool ended = false;
  } watch_;
  // Responsive controls: the direction held and since when, and one press
  // waiting for the running move or turn to end.
  struct Responsive {
    int held = Direction::None;
    uint32_t since = 0;
    int buffered = Direction::None;
  } responsive_;
  struct FinalWell {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
  } finalWell_;
  const Controls& Bound() const;
  bool PadChooseHeld() const;
  int BeginGame(uint32_t seed);
  void ResetGameBoard(uint32_t seed);
  void StartLevelBoard(uint32_t levelNumber);
  bool LoadLevelResources(uint32_t levelNumber);
  bool ContinueRecording(const std::vector<uint8_t>& saveBytes);
  void FastForward(const Replay& recorded);
  // Where leaving goes: the main menu, or back to the scores a watch came from.
  int LeaveState() const { return Watching() ? AppState::Scores : AppState::MainMenu; }
  uint16_t HeldActions() const;
  bool Responsive() const;
  int RunWatchSteps(float dt);
  enum class WatchClick { None, Speed, Pause, Leave };
  struct WatchPart {
    std::string text;
    WatchClick click = WatchClick::None;
    int x = 0, width = 0;
  };
  std::vector<WatchPart> WatchParts() const;
  float WatchLineTop() const;
  WatchClick WatchLineClick() const;
  void ReadWatchSpeed(WatchClick clicked);
  void DrawWatchLine();
  void SaveRecord(int ending);
  void CheckWatchEnding();
  void RecordDailyResult();
  int HeldDirection(uint16_t held) const;
  int RunSteps(float dt, uint16_t held);
  int Step(uint16_t held);
  int EndLevel(int next);
  bool StartDirection(int code);
  int RespondToDirection(int code, bool& moved);
  bool LoadLevelPicture();
  void ReadHighScore();
  bool SoundDevice() const;
  void StopScoreSound();
};
