// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen: effects and music volume at once, display mode, window
// mode and language after a confirmation that restarts the window.
#include <cmath>

#include "formats/ini.h"
#include "formats/translate.h"
#include "menu/menu.h"
#include "menu/mouse.h"
#include "menu/optionsLayout.h"
#include "util/appState.h"
#include "util/frameKeys.h"
#include "util/language.h"
#include "util/settings.h"
#include "util/util.h"

namespace {
const char* kSource = ".\\src\\menu";

const char* const kModeNames[6] = {"640-16", "800-16", "1024-16", "640-32", "800-32", "1024-32"};
const char* const kModeWords[6] = {"640 x 480, 16 bit", "800 x 600, 16 bit", "1024 x 768, 16 bit",
                                   "640 x 480, 32 bit", "800 x 600, 32 bit", "1024 x 768, 32 bit"};
const char* const kWindowModeNames[2] = {"Full", "Win"};
const int kModeNameWidths[6] = {120, 120, 130, 140, 140, 120};
// The four looks of the game, by their step: +1 safe colours, +2 less motion.
const char* const kLookNames[4] = {"LookStd", "LookSafe", "LookCalm", "LookBoth"};
constexpr int kLookWidth = 150;
constexpr int kOptionRows = 6;
// The language names are as wide as the display modes': the longest name
// still slides aside for Apply inside the panel.
constexpr int kLanguageWidth = 130;
constexpr int kMaxLanguages = 7;

// Picture slots: digits 0..10 at 2d, mode names at 22 + 2m, "Full" 34, "Win" 36;
// the active picture follows its normal one.
int DigitSlot(int digit) { return 2 * digit; }
int ModeSlot(int mode) { return 22 + 2 * mode; }
int WindowModeSlot(int index) { return 34 + 2 * index; }
int LookSlot(int step) { return 38 + 2 * step; }
int LanguageSlot(int index) { return 48 + 2 * index; }
int LanguageCount() { return std::min(kMaxLanguages, static_cast<int>(AllLanguages().size())); }
// A language's name as it calls itself, the same picture in every language.
std::string LanguagePicture(int index) { return std::string("Lang-") + AllLanguages()[index].code; }

int LookStep(const Settings& settings) {
  return (settings.safeColours ? 1 : 0) + (settings.reducedMotion ? 2 : 0);
}

// What each look does (by its step), as the game carries it out: the safe
// palette gives the cubes and level pictures colours that colour-blind eyes
// tell apart and marks each cube colour with a shape; less motion leaves the
// banners' cubes bobbing without spinning, the arrows still, and outlines
// found words instead of blinking them.
const char* const kLookExplanations[4] = {
    TrMark("The usual colours and motion."),
    TrMark("Level colours for colour-blind eyes, each with a mark."),
    TrMark("Less motion: cubes only bob, no swaying or blinking."),
    TrMark("Colour-blind-safe colours with marks, and less motion."),
};

// The options screen's "Controls" entry, the panel's last place, a label
// picture like the rows' own.
constexpr int kEntryX = optionslayout::kControlsX;
constexpr int kEntryY = optionslayout::PlaceY(optionslayout::kPlaces - 1);
constexpr int kEntryPlace = Menu::kControlsEntryPlace;

// How far the value picture slides aside for the confirm button, per width class.
using optionslayout::kSlideWidths;

struct OptionsRow {
  Button* label;
  Button* left;
  Button* right;
  Button* value;
  Button* confirm;  // none for the volume rows
};

bool On(const Button& button, const Mouse& mouse) { return button.Contains(mouse.x, mouse.y); }

struct OptionsRows {
  OptionsRow row[kOptionRows];
};

OptionsRows RowsOf(MenuButtons& b) {
  return {{{&b.fxVol, &b.fxLeft, &b.fxRight, &b.fxValue, nullptr},
           {&b.mVol, &b.musicLeft, &b.musicRight, &b.musicValue, nullptr},
           {&b.res, &b.resolutionLeft, &b.resolutionRight, &b.resolutionValue, &b.applyResolution},
           {&b.mode, &b.modeLeft, &b.modeRight, &b.modeValue, &b.applyMode},
           {&b.look, &b.lookLeft, &b.lookRight, &b.lookValue, nullptr},
           {&b.language, &b.languageLeft, &b.languageRight, &b.languageValue, &b.applyLanguage}}};
}

// The pointer is on a row's arrows, its value or its visible confirm button.
bool OnRowWidgets(const OptionsRow& row, const Mouse& mouse) {
  return On(*row.left, mouse) || On(*row.right, mouse) || On(*row.value, mouse) ||
         (row.confirm && row.confirm->visible && On(*row.confirm, mouse));
}
}  // namespace

bool Menu::LoadOptionsPictures() {
  if (options.picturesLoaded) return true;
  for (int k = 0; k <= 10; ++k) {
    for (int active = 0; active < 2; ++active) {
      const char* suffix = active ? "A" : "S";
      auto load = [&](const std::string& name, int slot) {
        auto picture = std::make_unique<KGraphic>();
        if (!picture->LoadImageFile(GraphicsPath(name + suffix, "png"), true, true)) {
          ErrorReporter::Report("unable to load resource", kSource, __LINE__,
                                GraphicsPath(name + suffix, "png"));
          return false;
        }
        options.pictures[slot + active] = std::move(picture);
        return true;
      };
      if (k < 6 && !load(kModeNames[k], ModeSlot(k))) return false;
      if (k < 2 && !load(kWindowModeNames[k], WindowModeSlot(k))) return false;
      if (k < 4 && !load(kLookNames[k], LookSlot(k))) return false;
      if (k == 0 && !load("Controls", Menu::kControlsEntrySlot)) return false;
      if (k < LanguageCount() && !load(LanguagePicture(k), LanguageSlot(k))) return false;
      if (!load(std::to_string(k), DigitSlot(k))) return false;
    }
  }
  options.picturesLoaded = true;
  DrawFullBackground();
  return true;
}

void Menu::FreeOptionsPictures() {
  if (!options.picturesLoaded) return;
  for (Button* value : {&buttons.fxValue, &buttons.musicValue, &buttons.resolutionValue, &buttons.modeValue,
                        &buttons.lookValue, &buttons.languageValue})
    value->normalPicture = value->activePicture = nullptr;
  for (auto& picture : options.pictures) picture.reset();
  options.picturesLoaded = false;
}

// Writes the display settings of the chosen mode and the volumes.
void Menu::StoreDisplaySettings(bool windowedSetting) {
  static const int kWidths[3] = {640, 800, 1024};
  static const int kHeights[3] = {480, 600, 768};
  settings->windowed = windowedSetting;
  const bool known = options.selectedMode >= 0 && options.selectedMode <= 5;
  settings->screenWidth = known ? kWidths[options.selectedMode % 3] : 0;
  settings->screenHeight = known ? kHeights[options.selectedMode % 3] : 0;
  settings->screenDepth = options.selectedMode < 3 ? 16 : 32;
  settings->fxVolume = 10 * options.fxStep;
  settings->musicVolume = 10 * options.musicStep;
}

void Menu::StoreVolumes() {
  StoreDisplaySettings(options.appliedWindowed);
  SetMasterVolumes(settings->musicVolume, settings->fxVolume);
  PlayClick();
}

// The crash marker: set before the window reopens in a new mode, cleared when
// the screen is left, so a start that dies in the new mode falls back.
void Menu::SetCrashMarker(int value) {
  IniFile ini;
  if (!ini.Open(ConfigFilePath())) return;
  ini.SetInt("game", "crashed", value);
}

int Menu::Options() {
  if (controlsPage_.IsOpen()) return controlsPage_.Frame();
  const uint32_t now = Milliseconds();
  const float dt = static_cast<float>(now - options.lastFrameTime) / 1000.0f;
  options.lastFrameTime = now;
  const bool keyActivate = (keys->Pressed(kKeyReturn) || keys->Pressed(kKeySpace)) && IsForeground();

  UpdateWebLink();
  if (!keys->Down(kKeyLeft)) options.leftReleased = true;
  if (!keys->Down(kKeyRight)) options.rightReleased = true;

  const int sel = OptionsSelection();
  OptionsClicks(sel);
  OptionsChange();

  const OptionRowOffsets offsets = RowOffsetsFor(widthClass_);
  SlideRow(options.resolutionSlide, options.selectedMode != options.appliedMode,
           190 * scaleX + offsets.resolution, buttons.applyResolution, buttons.resolutionValue, dt);
  SlideRow(options.modeSlide, options.selectedWindowed != options.appliedWindowed,
           275 * scaleX + offsets.mode, buttons.applyMode, buttons.modeValue, dt);
  SlideRow(options.languageSlide, options.selectedLanguage != options.appliedLanguage,
           190 * scaleX + offsets.resolution, buttons.applyLanguage, buttons.languageValue, dt);

  Button& done = buttons.done;
  done.SetHighlighted(On(done, *mouse));
  done.SetClicked(On(done, *mouse) && mouse->leftClicked);
  struct Confirm {
    Button* button;
    const Button* label;
  } confirms[3] = {{&buttons.applyResolution, &buttons.res},
                   {&buttons.applyMode, &buttons.mode},
                   {&buttons.applyLanguage, &buttons.language}};
  for (const Confirm& confirm : confirms) {
    if (!confirm.button->visible) continue;
    confirm.button->SetHighlighted(On(*confirm.button, *mouse));
    confirm.button->SetClicked((confirm.label->highlighted && keyActivate) ||
                               (On(*confirm.button, *mouse) && mouse->leftClicked));
  }

  SetOptionValuePictures();
  int shown = sel;
  const bool enterControls = ControlsEntry(shown, keyActivate);
  options.explanation = OptionsExplanation(shown);
  // The rows stay in the layer while they look the same (a value sliding
  // for Apply composes it again each frame); the arrow is drawn over it.
  StillLook look(AppState::Options);
  for (const Button* button : OptionsButtons()) look.Add(*button);
  look.Add(shown == kControlsEntryPlace).Add(options.explanation);
  if (!PutBackBackground(look.Value())) {
    for (Button* button : OptionsButtons()) button->Draw();
    DrawControlsEntry(shown == kControlsEntryPlace);
    DrawExplanation(options.explanation);
    KeepBackground();
  }
  optionsArrow.Draw();
  if (enterControls) {
    PlayClick();
    controlsPage_.Open();
    return AppState::Options;
  }

  if (sel != hover_.optionsIndex) {
    PlayHover();
    hover_.optionsIndex = sel;
  }
  HoverOnce(done, hover_.optionsDone);

  if (buttons.applyResolution.clicked || buttons.applyMode.clicked || buttons.applyLanguage.clicked) {
    settings->optionsPlace = sel;
    return ApplyChosen();
  }
  // The Escape that left the Controls page leaves this screen only once let go.
  const bool escapeLetGo = options.escapeGate.Open(keys->Down(kKeyEscape));
  if (done.clicked || (keys->Down(kKeyEscape) && escapeLetGo)) {
    PlayClick();
    SetCrashMarker(0);
    FreeOptionsPictures();
    return AppState::MainMenu;
  }
  if (keys->Down(kKeyLeft)) options.leftReleased = false;
  if (keys->Down(kKeyRight)) options.rightReleased = false;
  return AppState::Options;
}

// Apply was chosen on one row: what that row chose is stored and the game
// restarts with it. What another row chose and did not apply is dropped.
int Menu::ApplyChosen() {
  PlayClick();
  const bool resolution = buttons.applyResolution.clicked;
  const bool mode = !resolution && buttons.applyMode.clicked;
  for (Button* apply : {&buttons.applyResolution, &buttons.applyMode, &buttons.applyLanguage})
    apply->visible = false;
  options.resolutionSlide = options.modeSlide = options.languageSlide = 0;
  if (!resolution) options.selectedMode = options.appliedMode;
  if (!mode) options.selectedWindowed = options.appliedWindowed;
  if (resolution || mode) {
    // A display mode that fails to start falls back at the next start.
    SetCrashMarker(1);
  } else {
    // Written to config.ini only now that the player chose it.
    settings->language = settings->languageChoice = AllLanguages()[options.selectedLanguage].code;
  }
  StoreDisplaySettings(options.selectedWindowed);
  // The chosen size is the window's size too, at the place it had.
  if (resolution) {
    settings->windowWidth = settings->screenWidth;
    settings->windowHeight = settings->screenHeight;
  }
  return AppState::Restart;
}

// Works out the selected row: a label or a row's widgets under a moving
// pointer select that row, otherwise Up and Down step the arrow.
int Menu::OptionsSelection() {
  OptionsRows rows = RowsOf(buttons);
  for (OptionsRow& row : rows.row) {
    for (Button* button : {row.label, row.left, row.right, row.value, row.confirm}) {
      if (!button) continue;
      button->SetHighlighted(false);
      button->SetClicked(false);
    }
  }
  buttons.done.SetHighlighted(false);
  buttons.done.SetClicked(false);

  int sel = 0;
  bool chosen = false;
  if (mouse->moved && IsForeground()) {
    for (int i = 0; i < kOptionRows && !chosen; ++i) {
      const bool over = On(*rows.row[i].label, *mouse);
      rows.row[i].label->SetHighlighted(over);
      if (over) {
        sel = optionsArrow.Choose(i);
        chosen = true;
      }
    }
    for (int i = 0; i < kOptionRows && !chosen; ++i) {
      if (OnRowWidgets(rows.row[i], *mouse)) {
        optionsArrow.index = i;
        sel = i;
        chosen = true;
      }
    }
  }
  if (!chosen) sel = optionsArrow.Choose(-1);
  for (int j = 0; j < kOptionRows; ++j) rows.row[j].label->SetHighlighted(j == sel);
  return sel;
}

// Arrow buttons: the Left and Right keys act on the selected row, once per
// press; a click acts on any row.
void Menu::OptionsClicks(int sel) {
  OptionsRows rows = RowsOf(buttons);
  const bool rightKey = keys->Down(kKeyRight) && options.rightReleased;
  const bool leftKey = keys->Down(kKeyLeft) && options.leftReleased;
  for (int i = 0; i < kOptionRows; ++i) {
    OptionsRow& row = rows.row[i];
    if (i == sel) {
      row.right->SetHighlighted(On(*row.right, *mouse) || rightKey);
      row.left->SetHighlighted(On(*row.left, *mouse) || leftKey);
    }
    row.value->SetHighlighted(i == sel);
    row.right->SetClicked((row.label->highlighted && rightKey) ||
                          (On(*row.right, *mouse) && mouse->leftClicked));
    row.left->SetClicked((row.label->highlighted && leftKey) ||
                         (On(*row.left, *mouse) && mouse->leftClicked));
  }
}

// Makes the first change that applies: a volume step, which is stored and
// heard at once, or a display or window mode choice, which waits for Apply.
void Menu::OptionsChange() {
  const MenuButtons& b = buttons;
  int* step = nullptr;
  int delta = 0;
  if (b.fxRight.clicked && options.fxStep < 10) {
    step = &options.fxStep;
    delta = 1;
  } else if (b.fxLeft.clicked && options.fxStep > 0) {
    step = &options.fxStep;
    delta = -1;
  } else if (b.musicRight.clicked && options.musicStep < 10) {
    step = &options.musicStep;
    delta = 1;
  } else if (b.musicLeft.clicked && options.musicStep > 0) {
    step = &options.musicStep;
    delta = -1;
  }
  if (step) {
    *step += delta;
    StoreVolumes();
    return;
  }
  if (b.resolutionRight.clicked && options.selectedMode < 5) {
    PlayClick();
    options.selectedMode = NextOfferedMode(options.selectedMode, 1);
  } else if (b.resolutionLeft.clicked && options.selectedMode > 0) {
    PlayClick();
    options.selectedMode = NextOfferedMode(options.selectedMode, -1);
  } else if (b.modeRight.clicked && options.selectedWindowed) {
    PlayClick();
    options.selectedWindowed = false;
  } else if (b.modeLeft.clicked && !options.selectedWindowed) {
    PlayClick();
    options.selectedWindowed = true;
  } else if (b.languageRight.clicked && options.selectedLanguage + 1 < LanguageCount()) {
    PlayClick();
    ++options.selectedLanguage;
  } else if (b.languageLeft.clicked && options.selectedLanguage > 0) {
    PlayClick();
    --options.selectedLanguage;
  } else if (settings && (b.lookRight.clicked || b.lookLeft.clicked)) {
    // Takes effect at once: the main loop redraws the letters in the chosen
    // palette, and the banners, arrows and words read the motion setting.
    const int look = LookStep(*settings) + (b.lookRight.clicked ? 1 : -1);
    if (look < 0 || look > 3) return;
    PlayClick();
    settings->safeColours = (look & 1) != 0;
    settings->reducedMotion = (look & 2) != 0;
  }
}

// The nearest mode the machine offers in the direction; the mode itself when none.
int Menu::NextOfferedMode(int mode, int direction) const {
  for (int m = mode + direction; m >= 0 && m <= 5; m += direction) {
    if (settings->modeSupported[m]) return m;
  }
  return mode;
}

// The value picture eases aside within 0.25 s to make room for the confirm
// button, which shows once the slide has ended; back to the applied value,
// the button goes at once and the picture slides back.
void Menu::SlideRow(float& timer, bool pending, float baseX, Button& confirm, Button& value, float dt) {
  const int slide = kSlideWidths[widthClass_];
  auto xAt = [&](float t) {
    return static_cast<int32_t>(baseX + slide * (1.0f + std::sin(12.0f * t - 1.5f)) / 2.0f);
  };
  if (!pending) {
    confirm.visible = false;
    if (timer > 0) {
      value.x = xAt(timer);
      timer -= dt;
    } else {
      timer = 0;
      value.x = xAt(0);
    }
  } else if (timer < 0.25f) {
    value.x = xAt(timer);
    timer += dt;
  } else {
    confirm.visible = true;
    timer = 0.25f;
    value.x = xAt(0.25f);
  }
}

void Menu::SetOptionValuePictures() {
  auto set = [&](Button& button, int slot, int w) {
    button.SetPictures(w, 21, options.pictures[slot].get(), options.pictures[slot + 1].get(), scaleX, scaleY);
  };
  set(buttons.fxValue, DigitSlot(options.fxStep), 26);
  set(buttons.musicValue, DigitSlot(options.musicStep), 26);
  if (options.selectedMode >= 0 && options.selectedMode <= 5)
    set(buttons.resolutionValue, ModeSlot(options.selectedMode), kModeNameWidths[options.selectedMode]);
  if (options.selectedWindowed)
    set(buttons.modeValue, WindowModeSlot(1), 73);
  else
    set(buttons.modeValue, WindowModeSlot(0), 103);
  if (settings) set(buttons.lookValue, LookSlot(LookStep(*settings)), kLookWidth);
  set(buttons.languageValue, LanguageSlot(options.selectedLanguage), kLanguageWidth);
}

// The options screen's buttons in the order they are drawn.
std::array<Button*, 28> Menu::OptionsButtons() {
  MenuButtons& b = buttons;
  return {&b.fxVol,
          &b.mVol,
          &b.res,
          &b.mode,
          &b.applyResolution,
          &b.applyMode,
          &b.done,
          &b.resolutionRight,
          &b.resolutionLeft,
          &b.modeRight,
          &b.modeLeft,
          &b.fxRight,
          &b.fxLeft,
          &b.musicRight,
          &b.musicLeft,
          &b.fxValue,
          &b.musicValue,
          &b.resolutionValue,
          &b.modeValue,
          &b.look,
          &b.lookRight,
          &b.lookLeft,
          &b.lookValue,
          &b.language,
          &b.applyLanguage,
          &b.languageRight,
          &b.languageLeft,
          &b.languageValue};
}

// The options screen's way in: the label "Controls" below the other rows, the
// arrow's last place. Return, the pad's choose button or a click opens it.
bool Menu::ControlsEntry(int& sel, bool keyActivate) {
  KGraphic* picture = options.pictures[kControlsEntrySlot].get();
  if (!picture) return false;
  const int left = static_cast<int>(kEntryX * scaleX), top = static_cast<int>(kEntryY * scaleY);
  const int right = left + picture->Width(), bottom = top + picture->Height();
  const bool over = mouse && mouse->x >= left && mouse->x <= right && mouse->y >= top && mouse->y <= bottom;
  if (over && mouse->moved && IsForeground() && sel != kEntryPlace) {
    optionsArrow.index = kEntryPlace;
    sel = kEntryPlace;
  }
  const bool chosen = sel == kEntryPlace;  // the hover sound comes with the arrow's move
  return IsForeground() && ((chosen && keyActivate) || (over && mouse->leftClicked));
}

void Menu::DrawControlsEntry(bool chosen) {
  KGraphic* shown = options.pictures[kControlsEntrySlot + (chosen ? 1 : 0)].get();
  if (shown)
    shown->DrawBlended(0, 0, static_cast<float>(shown->Width()), static_cast<float>(shown->Height()),
                       static_cast<float>(static_cast<int>(kEntryX * scaleX)),
                       static_cast<float>(static_cast<int>(kEntryY * scaleY)));
}

// One line on what the chosen row's value does; on a row whose Apply shows,
// that Return applies it and what happens then.
std::string Menu::OptionsExplanation(int row) const {
  switch (row) {
    case 0: return Tr("The loudness of the sound effects, heard at once.");
    case 1: return Tr("The loudness of the music, heard at once.");
    case 2:
      if (buttons.applyResolution.visible && options.selectedMode >= 0 && options.selectedMode <= 5)
        return Fill(Tr("Return or Apply: the game reopens at %s"), {kModeWords[options.selectedMode]});
      return Tr("The size the game's pictures are drawn at.");
    case 3:
      if (buttons.applyMode.visible)
        return options.selectedWindowed ? Tr("Return or Apply: the game reopens in a window")
                                        : Tr("Return or Apply: the game reopens full screen");
      return options.appliedWindowed ? Tr("In a window; Alt+Enter switches at any moment.")
                                     : Tr("Full screen; Alt+Enter switches at any moment.");
    case 4: return settings ? Tr(kLookExplanations[LookStep(*settings)]) : "";
    case kLanguagePlace:
      if (buttons.applyLanguage.visible)
        return Fill(Tr("Return or Apply: the game reopens in %s"),
                    {AllLanguages()[options.selectedLanguage].ownName});
      return Tr("The language of the words, the cubes and the voice.");
    case kEntryPlace: return Tr("The keys and pad buttons of every action.");
    default: return "";
  }
}

// Under the rows, centred in the panel, in the Text font.
void Menu::DrawExplanation(const std::string& text) {
  KitFont* textFont = GetTextFont(static_cast<int>(640 * scaleX + 0.5f));
  if (!textFont || text.empty()) return;
  const int centre = static_cast<int>(320 * scaleX);
  SetColor(1.0f, 0.96f, 0.86f, 1);
  textFont->DrawTextCentered(text.c_str(), centre, centre,
                             static_cast<int>(optionslayout::kExplanationY * scaleY), 0);
  SetColor(1, 1, 1, 1);
}
