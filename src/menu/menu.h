// SPDX-License-Identifier: GPL-3.0-or-later
// The front end: one Menu owned by the App holds what every menu screen
// shares (layout scale, background and panel pictures, font, buttons, the two
// swaying arrows, hover and click sounds) and runs one frame of the main menu,
// help, about and options screens, or the Quit button over the play screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/replay.h"
#include "kit.h"
#include "menu/button.h"
#include "menu/confirmBox.h"
#include "menu/controlsPage.h"
#include "menu/endSheets.h"
#include "menu/menuArrow.h"
#include "util/inputEdges.h"

class Controls;
class FrameKeys;
class Mouse;
struct Settings;

// Every button of the front end.
struct MenuButtons {
  Button help, about, options, newGame, resume;
  Button fxVol, mVol, res, mode;
  Button applyResolution, applyMode, applyLanguage;
  Button quit, done;  // over the play screen; leaving help, about, options and the sheets
  Button fxLeft, fxRight, fxValue;
  Button musicLeft, musicRight, musicValue;
  Button resolutionLeft, resolutionRight, resolutionValue;
  Button modeLeft, modeRight, modeValue;
  // The row of colours and motion: standard, safe colours, less motion, both.
  Button look, lookLeft, lookRight, lookValue;
  // The language played, each shown by its name in itself; it waits for Apply.
  Button language, languageLeft, languageRight, languageValue;
  Button helpPrevious, helpNext;
  Button daily;      // today's daily challenge: the same cubes for everyone
  Button scores;     // the top-ten table and the statistics
  Button quitEntry;  // the main menu's last entry, a word like the others
};

// Pixel offsets of the options rows per width class, where the width of the
// row's label picture decides where its arrows start.
struct OptionRowOffsets {
  float effects, music, resolution, mode;
};
OptionRowOffsets RowOffsetsFor(int widthClass);

// The page the web link opens; read from config.ini ("web", "homePage").
std::string HomePageAddress();

// A fingerprint of how a screen's still parts look in this frame: when it
// changes, the menus' layer is composed again with them.
class StillLook {
 public:
  explicit StillLook(int screen) { Add(static_cast<uint64_t>(screen)); }
  StillLook& Add(uint64_t value) {
    hash_ = (hash_ ^ value) * 1099511628211ull;
    return *this;
  }
  StillLook& Add(const std::string& text) {
    for (unsigned char c : text) Add(uint64_t{c});
    return Add(uint64_t{text.size()});
  }
  // What a button's Draw shows: the picture, where, and whether at all.
  StillLook& Add(const Button& button) {
    Add(button.visible).Add(button.highlighted).Add(static_cast<uint64_t>(button.x));
    Add(static_cast<uint64_t>(button.y)).Add(reinterpret_cast<uintptr_t>(button.normalPicture));
    return Add(reinterpret_cast<uintptr_t>(button.activePicture));
  }
  uint64_t Value() const { return hash_ | 1; }  // never 0, the bare backdrop's

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

class Menu {
 public:
  // The options screen edits the settings record in place; the screens read
  // the main loop's key flags.
  Menu(Settings* settings, const FrameKeys* keys);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  bool LoadResources(int width, int height, bool windowed, int depth, int fxVolume, int musicVolume);
  void FreeResources();
  void SetDisplayMode(int width, int height, int depth);
  // Alt+Enter switched between a window and full screen in place.
  bool SwitchedWindowMode(bool windowed);
  int SelectedModeWidth() const;

  bool LoadScreenResources();
  void FreeScreenResources();
  void DrawBackground();
  // The backdrop with a screen's still parts (buttons, panels, texts) as they
  // were composed for this look: true when put back; false when the backdrop
  // was composed afresh and the still parts must be drawn, then KeepBackground.
  bool PutBackBackground(uint64_t look);
  void KeepBackground();
  void DrawFullBackground();
  void UpdateWebLink();
  void PlayHover();
  void PlayClick();

  // One frame of the menu screen of state; returns the next state. The play
  // states are not menu screens: they get the Quit button alone (InGameQuit).
  int Run(int state);
  int MainMenu();
  void DrawHighScore();
  // The daily results' streak, shown beside the Daily entry.
  int DailyStreak();
  void DrawDailyStreak();
  void SetHighScore(int32_t score) { highScore = score; }
  void SetResumeAvailable(bool available) { resumeAvailable = available; }
  // A line under the menu for a few seconds (a save that could not be written);
  // the seconds count from the first main-menu frame that shows it, so that a
  // notice raised on another screen is not used up before the menu comes.
  void ShowNotice(const std::string& text);
  const std::string& Notice() const { return notice; }
  void DrawNotice();
  // Clears a notice whose time is up.
  void ExpireNotice();

  bool LoadHelpPages();
  void FreeHelpPages();
  void DrawHelpControls();
  bool LoadAboutPicture();
  void FreeAboutPicture();
  int Help();
  int About();
  // The Quit button over the play screen, drawn and answered once a frame;
  // true when it was clicked.
  bool InGameQuit();
  // Back from the play screen or an end-of-game sheet: the whole backdrop is
  // painted and the menus wait for the input that left the other screen.
  void ReturnToMenus();
  // The menus act only once every input is up and the mouse button was seen
  // up, so that nothing begun on another screen acts here.
  void RearmInput();
  // A yes-or-no question over the main menu is open (quit, new game).
  bool ConfirmOpen() const { return confirm_.IsOpen(); }

  bool LoadOptionsPictures();
  void FreeOptionsPictures();
  int Options();

  // The end of a game: the summary of every word, the name for the top
  // ten, and the score table with the statistics (endSheets.cpp).
  void OpenSummary(GameSummary summary) { sheets_.OpenSummary(std::move(summary)); }
  const std::string& EnteredName() const { return sheets_.EnteredName(); }
  int SummaryFirstWord() const { return sheets_.SummaryFirstWord(); }

  // A recorded game the Scores page chose to watch (AppState::WatchReplay):
  // the play screen takes it when the watch begins.
  void ChooseReplay(Replay replay) { replayToWatch_ = std::move(replay); }
  Replay TakeChosenReplay() { return std::exchange(replayToWatch_, Replay{}); }

  // The Controls page, shown by the options screen in place of its rows
  // (controlsPage.cpp).
  bool ControlsPageOpen() const { return controlsPage_.IsOpen(); }
  const std::string& ControlsMessage() const { return controlsPage_.Message(); }

  Settings* settings;
  const FrameKeys* keys;
  float scaleX = 1.0f, scaleY = 1.0f;
  KitFont* font = nullptr;
  Mouse* mouse = nullptr;
  std::unique_ptr<KGraphic> screenPicture;
  std::unique_ptr<KGraphic> windowPicture;
  std::unique_ptr<KGraphic> scorePanelPicture;
  std::unique_ptr<KGraphic> arrowPicture;
  std::unique_ptr<KGraphic> arrowButtonPictures[4];  // left normal, left active, right normal, right active
  // Help, About, Options, New Game, Resume, Daily, Scores, Quit.
  static constexpr int kMainEntries = 8;
  static constexpr int kControlsEntrySlot = 46;
  static constexpr int kLanguagePlace = 5;
  static constexpr int kControlsEntryPlace = 6;  // the options arrow's place for it
  std::unique_ptr<KitSound> hoverSound, clickSound;
  int32_t highScore = 0;
  bool resumeAvailable = false;
  std::string notice;
  uint32_t noticeStart = 0;
  bool noticeSeen = false;  // the main menu has shown it (noticeStart is then set)
  bool clickArmed = false;
  bool inputReleased = false;
  int currentState = 0;
  bool screenResourcesLoaded = false;
  MenuArrow mainArrow, optionsArrow;
  MenuButtons buttons;

  // What the options screen edits and remembers between frames.
  struct OptionsState {
    int fxStep = 10, musicStep = 10;
    int appliedMode = 0, selectedMode = 0;
    bool appliedWindowed = true, selectedWindowed = true;
    uint32_t lastFrameTime = 0;
    bool leftReleased = false, rightReleased = false;
    // The language played and the one chosen, as indexes of AllLanguages().
    int appliedLanguage = 0, selectedLanguage = 0;
    float resolutionSlide = 0.0f, modeSlide = 0.0f, languageSlide = 0.0f;  // a value slid aside for Apply
    // Value pictures, the controls entry's label at kControlsEntrySlot, then
    // the language names.
    std::unique_ptr<KGraphic> pictures[62];
    bool picturesLoaded = false;
    ReleaseGate escapeGate{true};  // the Escape that left the Controls page is let go
    std::string explanation;       // the line under the rows, as last shown
  } options;
  // The help pages, the page shown, and the about picture.
  struct HelpState {
    std::unique_ptr<KGraphic> pages[4];
    bool pagesLoaded = false;
    int page = 0;
    std::unique_ptr<KGraphic> aboutPicture;
    bool aboutLoaded = false;
  } help;

 private:
  // The whole starfield with the panel blended over it, composed once while
  // the menus show: each frame puts back only what was drawn over it.
  KitStillLayer panelLayer_;
  uint64_t layerLook_ = 0;  // the still parts in the layer; 0: none
  bool LoadNamedButtons();
  bool PlaceMainArrow();
  bool LoadPointer(bool windowed);
  void PlaceRowButtons();
  bool AnyInputDown() const;
  void HoverOnce(const Button& button, bool& wasHighlighted);
  bool ClickedByMouse(const Button& button) const;
  // Options helpers.
  int OptionsSelection();
  void OptionsClicks(int sel);
  void OptionsChange();
  int NextOfferedMode(int mode, int direction) const;
  void StoreVolumes();
  void StoreDisplaySettings(bool windowedSetting);
  void SlideRow(float& timer, bool pending, float baseX, Button& confirm, Button& value, float dt);
  void SetOptionValuePictures();
  std::array<Button*, 28> OptionsButtons();
  int ApplyChosen();
  void SetCrashMarker(int value);
  bool ControlsEntry(int& sel, bool keyActivate);
  void DrawControlsEntry(bool chosen);
  std::string OptionsExplanation(int row) const;
  void DrawExplanation(const std::string& text);

  // What the arrow and the pointer were over last frame, so that each
  // hover sounds once.
  struct Hovers {
    int mainIndex = 0, optionsIndex = 0;
    bool helpDone = false, aboutDone = false, optionsDone = false;
    bool inGameQuit = false, webLink = false;
  } hover_;
  bool webLinkArmed_ = false;
  int dailyStreak_ = 0;
  bool streakRead_ = false;  // daily.txt is read again when the menus come back
  int widthClass_ = 0;       // of appliedMode when the resources were loaded
  int dailyWordsEnd_ = 0;    // pixels: where the Daily entry's words end, for the streak beside them

  // The end-of-game sheets and the Controls page use the menus' shared parts.
  friend class EndSheets;
  friend class ControlsPage;
  friend class ConfirmBox;
  int ConfirmFrame();
  ConfirmBox confirm_{*this};
  EndSheets sheets_{*this};
  Replay replayToWatch_;
  ControlsPage controlsPage_{*this};
};
