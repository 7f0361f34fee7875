// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program through its own main loop, once with a pad alone and once
// with the keyboard alone: every menu screen reached and left, a help page
// turned, options rows changed (the colour and motion row too) and a window
// mode applied, the Controls page, a level intro, play, the pause, a game
// left and resumed, a game played until it is over, and quitting from the
// main menu. No pointer and no click anywhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "builtContent.h"
#include "fake/kitFake.h"
#include "menu/menu.h"
#include "play/game.h"
#include "play/hAnimation.h"

namespace {

enum Nav { Up, Down, Left, Right, Choose, Back, Pause, Mode, Nothing };

// What stands for each input on the keyboard and on the pad.
const int kKeys[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyReturn, kKeyEscape, kKeyP, kKeySpace};
const int kPadInputs[] = {kPadUp,      kPadDown,       kPadLeft,    kPadRight,
                          kPadButtonA, kPadButtonBack, kPadButtonB, kPadButtonA};

void Set(bool pad, Nav nav, bool down) {
  if (nav == Nothing) return;
  if (!pad) return fakekit::SetKey(kKeys[nav], down);
  const int in = kPadInputs[nav];
  fakekit::SetJoystick(down && in == kPadLeft, down && in == kPadRight, down && in == kPadUp,
                       down && in == kPadDown, down && in >= kPadButtonA ? 1 << (in - kPadButtonA) : 0);
}

struct Press {
  Nav nav;
  int frames = 2;  // held this long, then let go for a few frames
};

// On screen `at`, the presses in turn; then the screen `next` must show and
// `holds` be true there. A step with rounds gives its presses again while the
// screen stays, up to that many times.
struct Step {
  int at;
  std::vector<Press> presses;
  int next;
  std::function<bool(const App&)> holds = nullptr;
  int rounds = 1;
};

// Plays the steps from the present hook, one frame at a time, while the
// program runs its loop. A step that fails ends the program.
class Journey {
 public:
  Journey(const App& app, bool pad, std::vector<Step> steps)
      : app_(app), pad_(pad), steps_(std::move(steps)) {}

  void OnFrame() {
    fakekit::AdvanceClock(16);
    // Only once the main loop runs: the intro and the title end by themselves.
    if (!app_.titleAnimation || done == steps_.size() || !failure.empty()) return;
    const Step& step = steps_[done];
    ++frames_;
    switch (phase_) {
      case Phase::Settle:
        // The screen has been there for a few frames.
        settled_ = app_.state == step.at ? settled_ + 1 : 0;
        if (settled_ >= 4)
          Begin(Phase::Hold);
        else if (frames_ > 900)
          Fail("never reached");
        break;
      case Phase::Hold:
        Set(pad_, step.presses[press_].nav, true);
        if (frames_ >= step.presses[press_].frames) Begin(Phase::LetGo);
        break;
      case Phase::LetGo:
        Set(pad_, step.presses[press_].nav, false);
        if (frames_ < 3) break;
        if (++press_ < step.presses.size()) {
          Begin(Phase::Hold);
        } else {
          Begin(Phase::Await);
        }
        break;
      case Phase::Await:
        if (app_.state == step.next && (!step.holds || step.holds(app_))) {
          ++done;
          round_ = 0;
          Begin(Phase::Settle);
        } else if (app_.state == step.at && round_ + 1 < step.rounds && frames_ > 3) {
          ++round_;
          Begin(Phase::Hold);
        } else if (frames_ > 300) {
          Fail("did not lead on");
        }
        break;
    }
  }

  size_t done = 0;
  std::string failure;

 private:
  enum class Phase { Settle, Hold, LetGo, Await };
  void Begin(Phase phase) {
    if (phase == Phase::Hold && phase_ != Phase::LetGo) press_ = 0;
    phase_ = phase;
    frames_ = 0;
    settled_ = 0;
  }
  void Fail(const char* what) {
    failure = "step " + std::to_string(done) + " " + what + " (screen " + std::to_string(app_.state) + ")";
    fakekit::SetQuitRequested(true);
  }

  const App& app_;
  const bool pad_;
  const std::vector<Step> steps_;
  Phase phase_ = Phase::Settle;
  size_t press_ = 0;
  int frames_ = 0, settled_ = 0, round_ = 0;
};

std::vector<Step> EveryScreen() {
  namespace S = AppState;
  auto arrow = [](int place) { return [place](const App& a) { return a.menu->mainArrow.index == place; }; };
  return {
      {S::MainMenu, {{Choose}}, S::Help},
      {S::Help, {{Right, 8}}, S::Help, [](const App& a) { return a.menu->help.page == 1; }},
      {S::Help, {{Back}}, S::MainMenu},
      {S::MainMenu, {{Down}}, S::MainMenu, arrow(1)},
      {S::MainMenu, {{Choose}}, S::About},
      {S::About, {{Back}}, S::MainMenu},
      {S::MainMenu, {{Down}, {Choose}}, S::Options},
      {S::Options, {{Left}}, S::Options, [](const App& a) { return a.fxVolume == 90; }},
      {S::Options,
       {{Down}, {Down}, {Down}, {Down}, {Right}},
       S::Options,
       [](const App& a) { return a.safeColours && !a.reducedMotion; }},
      // Past the language row to the Controls entry.
      {S::Options,
       {{Down}, {Down}, {Choose}},
       S::Options,
       [](const App& a) { return a.menu->ControlsPageOpen(); }},
      {S::Options, {{Back}}, S::Options, [](const App& a) { return !a.menu->ControlsPageOpen(); }},
      // The window mode row: full screen, and Apply once it has slid in.
      {S::Options,
       {{Up}, {Up}, {Up}, {Right}, {Nothing, 30}, {Choose}},
       S::Options,
       [](const App& a) { return !a.windowed; }},
      {S::Options, {{Back}}, S::MainMenu},
      // The window opened again: the menu starts on its first item.
      {S::MainMenu, {{Down}, {Down}, {Down}, {Choose}}, S::LevelIntro},
      {S::LevelIntro, {{Choose}}, S::Playing},
      {S::Playing, {{Pause}}, S::Paused},
      {S::Paused, {{Choose}}, S::Playing},
      {S::Playing, {{Pause}}, S::Paused},
      {S::Paused, {{Back}}, S::MainMenu, [](const App& a) { return a.menu->resumeAvailable; }},
      // Back from a game, the arrow rests on Resume.
      {S::MainMenu, {{Choose}}, S::Playing, [](const App& a) { return a.menu->mainArrow.index == 4; }},
      {S::Playing, {{Back}}, S::MainMenu},
      // New Game over the saved game asks first; no is chosen when it opens.
      {S::MainMenu, {{Up}, {Choose}}, S::MainMenu, [](const App& a) { return a.menu->ConfirmOpen(); }},
      {S::MainMenu, {{Choose}}, S::MainMenu, [](const App& a) { return !a.menu->ConfirmOpen(); }},
      {S::MainMenu, {{Choose}, {Left}, {Choose}}, S::LevelIntro},
      {S::LevelIntro, {{Back}}, S::MainMenu},
      {S::MainMenu, {{Up}, {Choose}, {Left}, {Choose}}, S::LevelIntro},
      {S::LevelIntro, {{Choose}}, S::Playing},
      // Each cube into Move mode and dropped, until the well is full.
      {S::Playing, {{Mode}, {Down, 40}}, S::GameOver, nullptr, 200},
      {S::GameOver, {{Choose, 10}}, S::Summary},
      {S::Summary, {{Down}, {Up}}, S::Summary},
      // The game's score enters the empty table; Back leaves the name out,
      // and the input that left does not choose on the menu.
      {S::Summary, {{Back, 10}}, S::NameEntry},
      {S::NameEntry, {{Back, 10}}, S::MainMenu},
      // Without a saved game, Down from New Game goes to Daily, Scores, then Quit.
      {S::MainMenu, {{Down}}, S::MainMenu, arrow(5)},
      {S::MainMenu, {{Down}}, S::MainMenu, arrow(6)},
      {S::MainMenu, {{Choose}}, S::Scores},
      {S::Scores, {{Back}}, S::MainMenu},
      {S::MainMenu, {{Down}}, S::MainMenu, arrow(7)},
      // Quitting asks too.
      {S::MainMenu, {{Choose}, {Left}, {Choose}}, S::Quit},
  };
}

TEST(Journey, EveryScreenWithAPadAloneAndWithTheKeyboardAlone) {
  for (bool pad : {true, false}) {
    SCOPED_TRACE(pad ? "pad" : "keyboard");
    fakekit::Reset();
    fakekit::SetDesktopMode(1024, 768, 32);
    fakekit::SetJoystickPresent(pad);
    fakekit::SetClockStepPerRead(1);  // the intro's own loop waits on the clock
    ScratchFolder folder;
    UseBuiltContent(folder);
    fakekit::SetExecutableFolder(folder.path);

    App app;
    const std::vector<Step> steps = EveryScreen();
    Journey journey(app, pad, steps);
    fakekit::SetPresentHook([&](int) { journey.OnFrame(); });
    // As the program's entry does: start-up and the loop again after Apply.
    int final = AppState::Quit;
    bool started = true;
    for (bool first = true; started; first = false) {
      started = app.Init(first);
      if (started) final = app.Run();
      app.Shutdown();
      if (final != AppState::Restart) break;
      fakekit::SetQuitRequested(false);  // as a new window starts without one
    }
    fakekit::SetPresentHook(nullptr);
    FreeWaveSound();

    EXPECT_TRUE(started) << folder.Read("errorLog.txt");
    EXPECT_EQ(journey.failure, "");
    // The last step is quitting from the main menu: the program ended there.
    EXPECT_EQ(journey.done, steps.size() - 1);
    EXPECT_EQ(final, AppState::Quit);
  }
}

}  // namespace
