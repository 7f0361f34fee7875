// SPDX-License-Identifier: GPL-3.0-or-later
// The play screen's states: new game, play, pause, level intro and the two
// end screens, the level start and the score counter.
#include "play/game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "util/appState.h"
#include "util/settings.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\game";
const char* kControllerMappingsFile = "content\\data\\controllers.txt";

// Under the level banner's word, a blank cube in the level's colour.
const BannerTiles kLevelColourCube = {26};

// The line under the end screens' banners.
const char* const kEndHint = TrMark("Press Return to see your words");
const char* const kStartHint = TrMark("Press any key to start");
// The same lines while a recording is watched.
const char* const kWatchEndHint = TrMark("End of the recording. Return: back to the scores");
const char* const kWatchStartHint = TrMark("The recording goes on by itself");

// A watch's level intro shows this long before play goes on by itself.
constexpr uint32_t kWatchIntroMs = 1500;

// Responsive controls: a held direction repeats only after this long.
constexpr uint32_t kRepeatDelayMs = 170;

bool PauseKeyDown() { return IsKeyDown(kKeyPause); }

}  // namespace

bool AnyKeyOrButtonDown() {
  for (int key = 59; key >= 0; --key) {
    if (IsKeyDown(key)) return true;
  }
  return IsLeftButtonDown() || IsRightButtonDown();
}

Game::Game(Menu* frontEnd, Settings* settingsRecord, Speaker* voice)
    : settings(settingsRecord), speaker(voice), menu(frontEnd) {
  flashes.score = flashes.mode = Milliseconds();
  ReadHighScore();
  // Extra controller mappings the player may keep beside the settings.
  if (LoadControllerMappings(MakeUserFilePath(UserFolder::Config, kControllerMappingsFile)) < 0)
    ErrorReporter::Report("unreadable controller mappings in controllers.txt", kSource, __LINE__);
  joystickPresent = CaptureJoystick(0);
}

const Controls& Game::Bound() const {
  static const Controls defaults;
  return settings ? settings->controls : defaults;
}

// The pad button that starts a level and leaves the end screens.
bool Game::PadChooseHeld() const {
  return Bound().PadHeld(Action::Choose) || Bound().PadHeld(Action::SwitchMode);
}

Game::~Game() {
  FreePlayResources();
  if (media.music) media.music->StopStream();
}

bool Game::Init(int width, int height, bool largeLetters) {
  if (!grid) {
    grid.reset(new (std::nothrow) Grid(speaker));
    if (!grid) {
      ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
      return false;
    }
  }
  grid->inputs.controls = &Bound();
  screen.scaleX = width * 0.0015625f;
  screen.scaleY = height * 0.0020833334f;
  screen.width = static_cast<uint32_t>(width);
  screen.height = static_cast<uint32_t>(height);

  const int resolution = width == 800 && height == 600 ? 1 : width == 1024 && height == 768 ? 2 : 0;
  fonts.numbers = GetNumbersFont(resolution);
  fonts.alpha = GetAlphaFont(width);
  if (!fonts.numbers || !fonts.alpha) return false;

  grid->view.safeColours = settings && settings->safeColours;
  if (settings) grid->SetLanguage(settings->language);
  const bool loaded = grid->LoadResources(width, height, largeLetters);
  // A language whose word file was refused plays in English, and so do its
  // scores, saved game and voice.
  SetPlayLanguage(grid->Language());
  if (settings) settings->language = grid->Language();
  // The banners spell their words in the language played.
  bannerWords = BannerWordsOf(PlayLanguage());
  if (!banners.paused.Init(bannerWords.paused, {}, screen.scaleX, screen.scaleY) ||
      !banners.level.Init(bannerWords.level, kLevelColourCube, screen.scaleX, screen.scaleY) ||
      !banners.gameOver.Init(bannerWords.game, bannerWords.over, screen.scaleX, screen.scaleY) ||
      !banners.won.Init(bannerWords.you, bannerWords.won, screen.scaleX, screen.scaleY))
    return false;
  ReadHighScore();
  menu->SetHighScore(highScore);
  return loaded;
}

bool Game::SoundDevice() const { return settings && settings->soundAvailable; }

void Game::StopScoreSound() {
  if (media.scoreSound && media.scoreSound->IsPlaying()) media.scoreSound->StopSample();
}

// ---------------------------------------------------------------------------
// Level start and new game

// The board's side of a level start: what a recording played again repeats.
void Game::StartLevelBoard(uint32_t levelNumber) {
  level = levelNumber;
  const uint32_t now = Milliseconds();
  flashes.score = now - 1500;  // no score flash
  flashes.mode = now;          // the mode picture flashes at every level start
  grid->StartLevel(static_cast<int>(levelNumber));
  grid->SpawnCube();
  lastDirection = Direction::None;
  rotateMode = true;
}

bool Game::StartLevel(uint32_t levelNumber) {
  StartLevelBoard(levelNumber);
  return LoadLevelResources(levelNumber);
}

bool Game::LoadLevelResources(uint32_t levelNumber) {
  if (!LoadPlayResources()) return false;
  if (levelNumber > 0 && !LoadLevelPicture()) return false;
  // The stream is taken as holding the menu tune, so the level tune is
  // reloaded and starts from its beginning.
  media.menuTuneLoaded = true;
  DrawLevelPicture();
  return StartLevelMusic();
}

// The board's side of a new game: level 0 with the letters of its seed.
void Game::ResetGameBoard(uint32_t seed) {
  Grid::SeedRandom(seed);
  steps_ = {};
  responsive_ = {};
  StartLevelBoard(0);
  counter.seen = 0;
  counter.shown = 0.0f;
  grid->ClearFoundWords();
  playedSeconds = 0.0f;
  grid->RestartFallTimer();
}

int Game::BeginGame(uint32_t seed) {
  ResetGameBoard(seed);
  if (!LoadLevelResources(0)) return AppState::Error;
  if (media.completeSound) media.completeSound->PlaySample();
  const BannerTiles& hidden = bannerWords.levelHidden;
  if (banners.level.cubes && banners.level.firstWordLength == hidden.size() + 1) {
    for (size_t k = 0; k < hidden.size(); ++k) banners.level.cubes[k + 1].tile = hidden[k];
  }
  grid->RestartFallTimer();
  return AppState::LevelIntro;
}

// ---------------------------------------------------------------------------
// Play

int Game::Play(float dt) {
  still_.layer.Release();  // the still screens compose it again when they come
  if (!media.loaded) LoadPlayResources();
  if (SoundDevice()) {
    if (!StartLevelMusic()) return AppState::Error;
  }
  grid->view.steadyMarks = settings && settings->reducedMotion;

  // Leaving saves the game (LeaveToMenu); the level tune stops here.
  if (Bound().Held(Action::Back) || IsQuitRequested()) {
    if (SoundDevice() && media.music) media.music->StopStream();
    return IsQuitRequested() ? AppState::MainMenu : LeaveState();
  }

  // A controller pulled out in play pauses, as a lost window focus does.
  const bool padLost = joystickPresent && !JoystickAttached(0);
  joystickPresent = JoystickAttached(0);
  // A watch is paused, left and sped up by a click on its line too.
  const WatchClick clicked = Watching() ? WatchLineClick() : WatchClick::None;
  if (clicked == WatchClick::Leave) {
    if (SoundDevice() && media.music) media.music->StopStream();
    return LeaveState();
  }
  // A trigger held since play resumed (the key that left the pause) does not
  // pause again until it is let go.
  const bool pauseTrigger = PauseKeyDown() || !IsForeground() || Bound().Held(Action::Pause) || padLost ||
                            clicked == WatchClick::Pause;
  if (pauseTrigger && !inputs_.pauseTrigger.Held()) {
    if (SoundDevice() && media.music) media.music->StopStream();
    return AppState::Paused;
  }
  if (!pauseTrigger) inputs_.pauseTrigger.Release();

  int next = AppState::Playing;
  if (Watching()) {
    ReadWatchSpeed(clicked);
    next = RunWatchSteps(dt);
  } else {
    // The mode switches on a press; a key held through a pause does not switch.
    uint16_t held = HeldActions();
    if (!inputs_.modeKey.Pressed((held & StepInput::SwitchMode) != 0)) held &= ~StepInput::SwitchMode;
    next = RunSteps(dt, held);
  }

  Reset2D();
  RestoreHud();
  grid->Draw();
  Reset2D();
  SetColor(1, 1, 1, 1);
  DrawScore();
  DrawLevelNumber();
  DrawFoundWords();
  DrawFlashes();
  if (Watching()) DrawWatchLine();
  Reset2D();
  if (menu->InGameQuit()) return LeaveState();
  if (next != AppState::Playing) return EndLevel(next);
  return AppState::Playing;
}

// The frame's time in board steps of kStepMs, each with the actions held in
// this frame; a switch of mode goes to the first step that runs. A long frame
// (a stall, a dragged window) is played as at most kMaxFrameMs, so the board
// never jumps.
int Game::RunSteps(float dt, uint16_t held) {
  if (held & StepInput::SwitchMode) steps_.switchPending = true;
  held &= ~StepInput::SwitchMode;
  steps_.pendingMs = std::min(steps_.pendingMs + static_cast<double>(dt) * 1000.0, kMaxFrameMs);
  while (steps_.pendingMs >= kStepMs) {
    steps_.pendingMs -= kStepMs;
    const uint16_t stepHeld = held | (steps_.switchPending ? StepInput::SwitchMode : 0);
    steps_.switchPending = false;
    record_.Append(stepHeld);
    const int next = Step(stepHeld);
    if (next != AppState::Playing) {
      steps_.pendingMs = 0.0;
      return next;
    }
  }
  return AppState::Playing;
}

// One board step: the rules of play advance by kStepMs with the actions held.
// Everything here depends only on the steps so far and their actions, so a
// recorded game plays again the same at any frame rate.
int Game::Step(uint16_t held) {
  grid->inputs.step = &held;
  grid->Update(kStepMs / 1000.0f);
  playedSeconds += kStepMs / 1000.0f;
  if (grid->events.cubeSpawned) {
    // Each new cube comes in with the Rotate mode.
    rotateMode = true;
    flashes.mode = Milliseconds();
  }

  if (held & StepInput::SwitchMode) {
    rotateMode = !rotateMode;
    flashes.mode = Milliseconds();
    if (media.modeSound && !quiet_) media.modeSound->PlaySample();
  }

  int code = HeldDirection(held);
  bool moved = false;
  if (Responsive()) {
    code = RespondToDirection(code, moved);
  } else {
    // Both board operations act only while the cube is idle, so holding a
    // key repeats the action each time the previous one has finished.
    moved = StartDirection(code);
  }
  if (SoundDevice() && !quiet_) PlaySoundEvents(code, moved);
  lastDirection = code;

  if (counter.seen != static_cast<int32_t>(grid->score)) {
    if (media.scoreSound && !quiet_) media.scoreSound->PlaySample();
    flashes.score = Milliseconds();
  }
  const bool counterIdle = StepScoreCounter(kStepMs / 1000.0f);
  grid->events.cubeSpawned = 0;
  grid->inputs.step = nullptr;

  // The level ends only once the counter has caught up with the board.
  if (grid->levelComplete && counterIdle) return level >= 6 ? AppState::GameWon : AppState::LevelIntro;
  if (grid->gameOver) return AppState::GameOver;
  return AppState::Playing;
}

// The end of a level or of the game, as a step found it.
int Game::EndLevel(int next) {
  if (next == AppState::Scores) {  // a watch came to the end of its recording
    if (SoundDevice() && media.music) media.music->StopStream();
    CheckWatchEnding();
    return next;
  }
  if (next == AppState::GameOver || next == AppState::GameWon) SaveRecord(next == AppState::GameWon ? 2 : 1);
  if (next == AppState::GameOver) {
    UpdateHighScore();
    if (SoundDevice() && media.music) media.music->StopStream();
    return next;
  }
  if (media.completeSound) media.completeSound->PlaySample();
  if (next == AppState::GameWon) {
    UpdateHighScore();
    if (SoundDevice() && media.music) media.music->StopStream();
  }
  return next;
}

bool Game::StepScoreCounter(float dt) {
  const uint32_t score = grid->score;
  counter.seen = static_cast<int32_t>(score);
  const float target = static_cast<float>(score);
  if (target > counter.shown) {
    if (media.scoreSound && !quiet_ && !media.scoreSound->IsPlaying()) media.scoreSound->PlaySample();
    // The gap closes at a rate equal to itself, never slower than 10 a second.
    const float step = std::max(10.0f, std::floor(target - counter.shown));
    counter.shown += step * dt;
    if (counter.shown >= target) counter.shown = target;
    return false;
  }
  StopScoreSound();
  return true;
}

// ---------------------------------------------------------------------------
// Pause, intro and end screens

Game::StillHud Game::CurrentStillHud(const char* hint) const {
  StillHud hud;
  hud.hint = hint;
  hud.score = static_cast<long long>(counter.shown);
  hud.level = level;
  hud.rotateMode = rotateMode;
  hud.words = grid ? grid->foundWords.size() : 0;
  return hud;
}

void Game::DrawStillScreen(HAnimation& banner, const char* hint) {
  if (grid) grid->view.ReleaseWell();  // play draws its well afresh after a still screen anyway
  Reset2D();
  const StillHud hud = CurrentStillHud(hint);
  // The score may still be counting up under a level intro.
  if (!(hud == still_.hud)) still_.layer.Forget();
  if (!still_.layer.PutBack(0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height))) {
    DrawLevelPicture();
    DrawScore();
    DrawLevelNumber();
    DrawModePicture();
    DrawFoundWords();
    // Below the banner's cubes, so it may be drawn before them.
    const int hintLines = hint ? DrawGoOnHint(hint) : 0;
    if (hint == kStartHint || hint == kWatchStartHint) DrawLevelGoal(hintLines);
    still_.layer.Keep(0, 0, static_cast<int>(screen.width), static_cast<int>(screen.height));
    still_.hud = hud;
  }
  banner.spinning = !(settings && settings->reducedMotion);
  banner.Update();
  banner.Draw(-12.0f, grid.get());
  // Back to 2D for the Quit button drawn over the screen after the banner.
  Reset2D();
}

// The actions the player holds now, through the bindings.
uint16_t Game::HeldActions() const {
  const Controls& c = Bound();
  static const struct {
    int action;
    uint16_t bit;
  } kActions[] = {
      {Action::TurnUp, StepInput::TurnUp},       {Action::TurnDown, StepInput::TurnDown},
      {Action::TurnLeft, StepInput::TurnLeft},   {Action::TurnRight, StepInput::TurnRight},
      {Action::Drop, StepInput::Drop},           {Action::MoveLeft, StepInput::MoveLeft},
      {Action::MoveRight, StepInput::MoveRight}, {Action::SwitchMode, StepInput::SwitchMode},
  };
  uint16_t held = 0;
  for (const auto& a : kActions) {
    if (c.Held(a.action)) held |= a.bit;
  }
  return held;
}

// The direction held, the first of up, down, left, right; in Move mode the
// drop and the two moves, and Up means nothing.
int Game::HeldDirection(uint16_t held) const {
  if (rotateMode) {
    if (held & StepInput::TurnUp) return Direction::Up;
    if (held & StepInput::TurnDown) return Direction::Down;
    if (held & StepInput::TurnLeft) return Direction::Left;
    if (held & StepInput::TurnRight) return Direction::Right;
    return Direction::None;
  }
  if (held & StepInput::Drop) return Direction::Down;
  if (held & StepInput::MoveLeft) return Direction::Left;
  if (held & StepInput::MoveRight) return Direction::Right;
  return Direction::None;
}

// Asks the board for the turn or move of a direction; true when a move
// started. The board refuses both while the cube is busy.
bool Game::StartDirection(int code) {
  static const TurnKind kTurns[4] = {TurnKind::TurnLeft, TurnKind::TurnRight, TurnKind::TurnDown,
                                     TurnKind::TurnUp};
  static const MoveDirection kMoves[3] = {MoveDirection::Left, MoveDirection::Right, MoveDirection::Down};
  if (code < 0 || code >= Direction::None) return false;
  if (rotateMode) {
    grid->TryTurn(kTurns[code]);
    return false;
  }
  return code != Direction::Up && grid->TryMove(kMoves[code]);
}

// The responsive feel: a press acts once at once; held, it repeats only after
// kRepeatDelayMs, each time the cube is free again; a press made while a move
// or turn runs waits for its end instead of being lost. Returns the direction
// that acted this frame (for the sounds), else the held one.
int Game::RespondToDirection(int code, bool& moved) {
  const uint32_t now = grid->Now();
  const bool newPress = code != responsive_.held && code != Direction::None;
  if (code != responsive_.held) {
    responsive_.held = code;
    responsive_.since = now;
  }
  if (grid->events.cubeSpawned) responsive_.buffered = Direction::None;  // meant for the cube that landed
  const PieceState state = grid->pieceState;
  if (state != PieceState::Idle) {
    if (newPress && (state == PieceState::Moving || state == PieceState::Turning))
      responsive_.buffered = code;
    return code;
  }
  int act = Direction::None;
  if (responsive_.buffered != Direction::None) {
    act = responsive_.buffered;
    responsive_.buffered = Direction::None;
  } else if (newPress || (code != Direction::None && now - responsive_.since >= kRepeatDelayMs)) {
    act = code;
  }
  if (act == Direction::None) return code;
  moved = StartDirection(act);
  return act;
}

void Game::EnterPause() { inputs_.pause.Arm(); }

int Game::Paused() {
  StopScoreSound();
  DrawStillScreen(banners.paused, TrMark("Press any key to go on"));
  // A window in the background ignores input until it is in front again.
  if (!IsForeground()) return AppState::Paused;

  // Back (Escape or the pad's back button) leaves the game as the Quit
  // button does, so that neither a pad nor the keyboard needs the mouse.
  const bool back = Bound().Held(Action::Back);
  const bool trigger = AnyKeyOrButtonDown() || PauseKeyDown() || Bound().PadHeld(Action::Pause) ||
                       PadChooseHeld() || back;
  const bool open = inputs_.pause.Open(trigger);

  if (menu->InGameQuit() || (back && open)) return LeaveState();
  Mouse* mouse = Mouse::Instance();
  if (open && (trigger || (mouse && mouse->leftDown))) {
    banners.paused.Reset();
    // A pause trigger still held when play resumes does not pause again,
    // and Space that resumed it does not switch the mode.
    inputs_.pauseTrigger.Hold();
    inputs_.modeKey.Hold();
    if (WaveSound() && WaveSound()->IsPlaying()) WaveSound()->StopSample();
    return AppState::Playing;
  }
  return AppState::Paused;
}

// The next level starts as its intro opens; the intro waits for a release
// first, also after an intro that was left by the Quit button.
void Game::EnterLevelIntro() {
  inputs_.intro.Arm();
  watch_.introStart = Milliseconds();
  banners.level.Reset();
  levelStarted_ = StartLevel(level + 1);
  if (!levelStarted_) return;
  // LEVEL is spelt out further at each level. Every letter up to this
  // level is shown, so a game resumed at a later level reads right.
  const BannerTiles& word = bannerWords.level;
  if (banners.level.cubes && banners.level.count == word.size() + 1) {
    const int shown = LevelLettersShown(level, word.size());
    for (int k = 1; k < shown; ++k) banners.level.cubes[k].tile = word[static_cast<size_t>(k)];
    banners.level.cubes[word.size()].tile = static_cast<int32_t>((level - 1) * kTilesPerColour + 26);
  }
}

int Game::LevelIntro() {
  if (!levelStarted_) return AppState::Error;
  DrawStillScreen(banners.level, Watching() ? kWatchStartHint : kStartHint);

  // Back leaves as the Quit button does; any other input starts the level.
  const bool back = Bound().Held(Action::Back);
  const bool any = AnyKeyOrButtonDown() || PadChooseHeld() || back;
  const bool open = inputs_.intro.Open(any);
  if (menu->InGameQuit() || (back && open)) return LeaveState();
  // A watch goes on by itself after a moment.
  const bool watchGoesOn = Watching() && Milliseconds() - watch_.introStart >= kWatchIntroMs;
  if (!watchGoesOn && (!any || !open)) return AppState::LevelIntro;
  // The key that started the level is not read again by play as a mode
  // switch or a pause while it is still held.
  inputs_.modeKey.Hold();
  inputs_.pauseTrigger.Hold();
  grid->RestartFallTimer();
  if (media.previewSound) media.previewSound->PlaySample();
  return AppState::Playing;
}

void Game::KeepFinalWell() {
  // The board's area of the play screen (see RestoreHud).
  const int x1 = static_cast<int>(135 * screen.scaleX + 0.5f),
            x2 = static_cast<int>(505 * screen.scaleX + 0.5f);
  const int y2 = static_cast<int>(464 * screen.scaleY + 0.5f);
  finalWell_.width = finalWell_.height = 0;
  if (!ReadGamePixels(x1, 0, x2, y2, finalWell_.pixels)) return;
  finalWell_.width = x2 - x1;
  finalWell_.height = y2;
}

int Game::GameOver() { return EndScreen(AppState::GameOver, banners.gameOver); }
int Game::GameWon() { return EndScreen(AppState::GameWon, banners.won); }

// The game is over as its end screen opens: it is counted and can no longer
// be resumed; the screen waits for everything held to be let go. It is counted
// before its save goes, so that a kill between the two leaves it resumable
// rather than lost.
void Game::EnterEndScreen(int state) {
  const bool lost = state == AppState::GameOver;
  StopScoreSound();
  // The banner shows the final score, the one the summary counts, not a
  // counter still on its way up to it.
  if (grid) counter.shown = static_cast<float>(grid->score);
  if (lost && SoundDevice() && media.gameOverSound) media.gameOverSound->PlaySample();
  (lost ? banners.gameOver : banners.won).Reset();
  inputs_.end.Arm();
  if (Watching()) {  // a watched game is nobody's new game
    CheckWatchEnding();
    return;
  }
  menu->SetResumeAvailable(false);
  RecordFinishedGame(!lost);
  RecordDailyResult();
  ForgetFinishedGame();
}

// The end screens go on with Return, a click or the pad's choose button, not
// with the play keys, which are still under the player's fingers; any input
// held as the screen opened is let go first.
int Game::EndScreen(int state, HAnimation& banner) {
  DrawStillScreen(banner, Watching() ? kWatchEndHint : kEndHint);
  const bool any = AnyKeyOrButtonDown() || PadChooseHeld() || Bound().Held(Action::Back);
  const bool open = inputs_.end.Open(any);
  if (menu->InGameQuit()) return LeaveState();
  const bool goOn = IsKeyDown(kKeyReturn) || IsKeyDown(kKeyPadEnter) || IsLeftButtonDown() ||
                    Bound().PadHeld(Action::Choose);
  // The summary of the game comes next; it leads on to the main menu. A
  // watch goes back to the scores it was chosen from.
  if (goOn && open) return Watching() ? AppState::Scores : AppState::Summary;
  return state;
}

GameSummary Game::TakeSummary() {
  GameSummary summary;
  summary.game = lastGame;
  summary.wellPixels = std::move(finalWell_.pixels);
  summary.wellWidth = finalWell_.width;
  summary.wellHeight = finalWell_.height;
  finalWell_.pixels.clear();
  return summary;
}

// The one way out of a game to the menus: a game still in play is saved and
// its score kept; a finished one (its end screen counted it) only stops.
void Game::LeaveGame(bool finished) {
  StopScoreSound();
  if (media.gameOverSound) media.gameOverSound->StopSample();
  if (!finished && !Watching()) {
    SaveGame();
    UpdateHighScore();
    SaveRecord(0);
  }
  FreePlayResources();
}
