// The front end: one Menu owned by the App holds what every menu screen
// shares (layout scale, background and panel pictures, font, buttons, the two
// swaying arrows, hover and click sounds) and runs one frame of the main menu,
// help, about and options screens, or the Quit button over the play screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/definitions.h"
#include "formats/scoreTable.h"
#include "kit.h"
#include "menu/button.h"
#include "menu/menuArrow.h"

class Controls;
class FrameKeys;
class Mouse;
struct Settings;

// Every button of the front end.
struct MenuButtons {
  Button help, about, options, newGame, resume;
  Button fxVol, mVol, res, mode;
  Button applyResolution, applyMode;
  Button quit, done;
  Button fxLeft, fxRight, fxValue;
  Button musicLeft, musicRight, musicValue;
  Button resolutionLeft, resolutionRight, resolutionValue;
  Button modeLeft, modeRight, modeValue;
  // The row of colours and motion: standard, safe colours, less motion, both.
  Button look, lookLeft, lookRight, lookValue;
  Button helpPrevious, helpNext;
  Button scores;  // the top-ten table and the statistics
};

// What the summary shows of the game that just ended, handed over by the
// play screen: the game as counted and the well as it stood (rgba, top row
// first; empty when the frame could not be read).
struct GameSummary {
  GameResult game;
  std::vector<uint8_t> wellPixels;
  int wellWidth = 0, wellHeight = 0;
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

  // One frame of the screen of state; returns the next state.
  int Run(int state);
  int MainMenu();
  void DrawHighScore();
  // A line under the menu for a few seconds (a save that could not be written).
  void ShowNotice(const std::string& text);
  void DrawNotice();
  // Clears a notice whose time is up.
  void ExpireNotice();

  bool LoadHelpPages();
  void FreeHelpPages();
  bool LoadAboutPicture();
  void FreeAboutPicture();
  int Help();
  int About();
  // The Quit button over the play screen: currentState to stay, 0 to leave.
  int InGameQuit();

  bool LoadOptionsPictures();
  void FreeOptionsPictures();
  int Options();

  // The end of a game (menuSummary.cpp): the summary of every word, the name
  // for the top ten, and the score table with the statistics.
  void OpenSummary(GameSummary summary);
  int Summary();
  int NameEntry();
  int Scores();
  // What the name entry holds now and where its cursor stands.
  const std::string& EnteredName() const { return name_; }
  int SummaryFirstWord() const { return summaryFirst_; }
  Definitions definitions;

  // The Controls page, shown by the options screen in place of its rows
  // (menuControls.cpp).
  void OpenControlsPage();
  int ControlsPage();
  bool controlsPageOpen = false;
  bool controlsBackHeld = false;  // the input that left the page is still down
  // What the page says under the rows: a refused input names its holder.
  const std::string& ControlsMessage() const { return controlsMessage_; }

  Settings* settings;
  const FrameKeys* keys;
  float scaleX = 1.0f, scaleY = 1.0f;
  int fxStep = 10, musicStep = 10;
  int appliedMode = 0, selectedMode = 0;
  bool appliedWindowed = true, selectedWindowed = true;
  KitFont* font = nullptr;
  Mouse* mouse = nullptr;
  std::unique_ptr<KGraphic> screenPicture;
  std::unique_ptr<KGraphic> windowPicture;
  std::unique_ptr<KGraphic> scorePanelPicture;
  std::unique_ptr<KGraphic> aboutPicture;
  std::unique_ptr<KGraphic> arrowPicture;
  std::unique_ptr<KGraphic> helpPages[4];
  std::unique_ptr<KGraphic> arrowButtonPictures[4];  // left normal, left active, right normal, right active
  // Option value pictures, then the controls entry's label at kControlsEntrySlot.
  static constexpr int kControlsEntrySlot = 46;
  static constexpr int kControlsEntryPlace = 5;  // the options arrow's place for it
  std::unique_ptr<KGraphic> optionPictures[48];
  std::unique_ptr<KitSound> hoverSound, clickSound;
  int32_t highScore = 0;
  bool resumeAvailable = false;
  std::string notice;
  uint32_t noticeStart = 0;
  bool clickArmed = false;
  bool inputReleased = false;
  int currentState = 0;
  bool screenResourcesLoaded = false;
  bool helpPagesLoaded = false;
  bool aboutLoaded = false;
  bool optionsPicturesLoaded = false;
  uint32_t optionsLastFrameTime = 0;
  MenuArrow mainArrow, optionsArrow;
  MenuButtons buttons;

  // What the screens remember between frames for the whole run.
  int helpPage = 0;
  bool leftReleased = false, rightReleased = false;  // options screen
  float resolutionSlide = 0.0f, modeSlide = 0.0f;

 private:
  // The whole starfield with the panel blended over it, composed once while
  // the menus show: each frame puts back only what was drawn over it.
  KitStillLayer panelLayer_;
  uint64_t layerLook_ = 0;  // the still parts in the layer; 0: none
  bool LoadNamedButtons();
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
  std::array<Button*, 24> OptionsButtons();
  void SetCrashMarker(int value);
  bool ControlsEntry(int& sel, bool keyActivate);
  void DrawControlsEntry(bool chosen);
  bool ControlsNavPressed(int key);
  bool ControlsMove();
  void ControlsCapture(Controls& controls);
  void ClearControlsCell(Controls& controls);
  void DrawControlsPage(const Controls& controls);

  int mainHoverIndex_ = 0;
  int optionsHoverIndex_ = 0;
  bool mainQuitHover_ = false;
  bool helpDoneHover_ = false;
  bool aboutDoneHover_ = false;
  bool optionsDoneHover_ = false;
  bool inGameQuitHover_ = false;
  bool webLinkHover_ = false;
  bool webLinkArmed_ = false;
  int widthClass_ = 0;  // of appliedMode when the resources were loaded
  int controlsRow_ = 0, controlsColumn_ = 0;
  bool controlsCapturing_ = false, controlsCaptureArmed_ = false;
  bool controlsNavHeld_[7] = {};
  std::string controlsMessage_;

  // The end of a game (menuSummary.cpp).
  bool LoadSheetPictures();
  void DrawSheet();
  void DrawSummaryWords(int top, int bottom);
  bool DoneClicked();
  bool StepPressed(int key);
  void TypeName();
  int LeaveSummary();
  int CloseSheets();
  bool EndInputReleased();
  GameSummary summary_;
  std::unique_ptr<KGraphic> sheetPicture_, wellPicture_;
  bool definitionsLoaded_ = false;
  bool endInputReleased_ = false;
  int fullBackgroundFrames_ = 0;  // the sheet is still in the frames behind
  int summaryFirst_ = 0;  // the first word shown
  int summaryLast_ = 0;   // the first word of the last page
  int place_ = -1;  // in the top ten of the game just summed up, or -1
  std::string name_;
  int nameCursor_ = 0;
  int highlightedPlace_ = -1;  // the entry just made, lit on the score table
  ScoreTable scoresShown_;     // read once each time the table opens
  bool scoresLoaded_ = false;
  uint32_t heldSince_[kKitKeyCount] = {};
  bool held_[kKitKeyCount] = {};
  bool scoresHover_ = false, sheetDoneHover_ = false;
};
