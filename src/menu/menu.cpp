// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu.h"

#include "formats/ini.h"
#include "menu/mouse.h"
#include "menu/optionsLayout.h"
#include "util/appState.h"
#include "util/frameKeys.h"
#include "util/language.h"
#include "util/settings.h"
#include "util/util.h"

namespace {
const char* kSource = ".\\src\\menu";
const char* kDefaultHomePage = "https://glyphor.example.org/";

int Trunc(float value) { return static_cast<int>(value); }

std::unique_ptr<KGraphic> LoadMenuPicture(const std::string& name, const std::string& extension,
                                          bool keepAlpha) {
  auto picture = std::make_unique<KGraphic>();
  if (!picture->LoadImageFile(GraphicsPath(name, extension), true, keepAlpha)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath(name, extension));
    return nullptr;
  }
  return picture;
}

// The eight entries stand in one column inside the panel, under the high
// score, 20 units apart and all 19 high, each as wide as the column so that
// every language's words have room; the last is Quit. Nothing of the main
// menu lies in the lower-right corner, where Done and the play screen's Quit
// are, so a second click there after leaving a screen opens nothing.
constexpr int kMainEntryX = 248, kMainEntryWidth = 140;
// The arrow's height at each entry; it stands 38 units before the entry's words.
const int kMainArrowYs[Menu::kMainEntries] = {229, 249, 269, 289, 309, 329, 349, 369};
constexpr int kMainArrowBeforeWords = 38;
// The options arrow points at each row's label from its left, 36 units
// before it and 2 above: the colour and motion row and the language row are
// lined up with the resolution row, and the last place is the entry to the
// Controls page.
using optionslayout::PlaceY;
constexpr ArrowPlace OptionsArrowAt(int labelX, int place) { return {labelX - 36, PlaceY(place) - 2}; }
const ArrowPlace kOptionsArrowPlaces[optionslayout::kPlaces] = {OptionsArrowAt(213, 0),
                                                                OptionsArrowAt(203, 1),
                                                                OptionsArrowAt(150, 2),
                                                                OptionsArrowAt(235, 3),
                                                                OptionsArrowAt(150, 4),
                                                                OptionsArrowAt(150, 5),
                                                                OptionsArrowAt(optionslayout::kControlsX, 6)};

struct NamedLayout {
  Button MenuButtons::*button;
  const char* picture;
  int x, y, width, height;
};

// Buttons with pictures of their own, in loading order; x and y in layout units.
const NamedLayout kNamedButtons[] = {
    {&MenuButtons::help, "Help", kMainEntryX, 231, kMainEntryWidth, 19},
    {&MenuButtons::about, "About", kMainEntryX, 251, kMainEntryWidth, 19},
    {&MenuButtons::options, "Options", kMainEntryX, 271, kMainEntryWidth, 19},
    {&MenuButtons::newGame, "NewGame", kMainEntryX, 291, kMainEntryWidth, 19},
    {&MenuButtons::resume, "Resume", kMainEntryX, 311, kMainEntryWidth, 19},
    {&MenuButtons::daily, "Daily", kMainEntryX, 331, kMainEntryWidth, 19},
    {&MenuButtons::scores, "Scores", kMainEntryX, 351, kMainEntryWidth, 19},
    {&MenuButtons::quitEntry, "QuitEntry", kMainEntryX, 371, kMainEntryWidth, 19},
    {&MenuButtons::fxVol, "FXVol", 213, PlaceY(0), 163, 17},
    {&MenuButtons::mVol, "MVol", 203, PlaceY(1), 190, 17},
    {&MenuButtons::res, "Res", 150, PlaceY(2), 150, 17},
    {&MenuButtons::mode, "Mode", 235, PlaceY(3), 53, 17},
    {&MenuButtons::look, "Look", 150, PlaceY(4), 150, 17},
    {&MenuButtons::language, "Lang", 150, PlaceY(5), 150, 17},
    {&MenuButtons::quit, "Quit", 546, 427, 53, 28},
    {&MenuButtons::done, "Done", 546, 427, 53, 28},
};

enum class RowKind { None, Effects, Music, Resolution, Mode };
enum class ArrowSide { None, Left, Right };

// Buttons placed by their options row: x = trunc(layoutX * scaleX + row offset).
struct RowLayout {
  Button MenuButtons::*button;
  RowKind row;
  ArrowSide arrow;
  int x, y;
};

// Arrows at their row's place, values and Apply a little higher (see
// optionsLayout.h).
constexpr int ArrowY(int place) { return PlaceY(place); }
constexpr int ValueY(int place) { return PlaceY(place) - optionslayout::kValueRise; }

const RowLayout kRowButtons[] = {
    {&MenuButtons::fxLeft, RowKind::Effects, ArrowSide::Left, 218, ArrowY(0)},
    {&MenuButtons::fxRight, RowKind::Effects, ArrowSide::Right, 233, ArrowY(0)},
    {&MenuButtons::fxValue, RowKind::Effects, ArrowSide::None, 253, ValueY(0)},
    {&MenuButtons::musicLeft, RowKind::Music, ArrowSide::Left, 208, ArrowY(1)},
    {&MenuButtons::musicRight, RowKind::Music, ArrowSide::Right, 223, ArrowY(1)},
    {&MenuButtons::musicValue, RowKind::Music, ArrowSide::None, 243, ValueY(1)},
    {&MenuButtons::resolutionLeft, RowKind::Resolution, ArrowSide::Left, 155, ArrowY(2)},
    {&MenuButtons::resolutionRight, RowKind::Resolution, ArrowSide::Right, 170, ArrowY(2)},
    {&MenuButtons::resolutionValue, RowKind::Resolution, ArrowSide::None, 190, ValueY(2)},
    {&MenuButtons::applyResolution, RowKind::Resolution, ArrowSide::None, 187, ValueY(2)},
    {&MenuButtons::modeLeft, RowKind::Mode, ArrowSide::Left, 240, ArrowY(3)},
    {&MenuButtons::modeRight, RowKind::Mode, ArrowSide::Right, 255, ArrowY(3)},
    {&MenuButtons::modeValue, RowKind::Mode, ArrowSide::None, 275, ValueY(3)},
    {&MenuButtons::applyMode, RowKind::Mode, ArrowSide::None, 272, ValueY(3)},
    // Under the resolution row and lined up with it.
    {&MenuButtons::lookLeft, RowKind::Resolution, ArrowSide::Left, 155, ArrowY(4)},
    {&MenuButtons::lookRight, RowKind::Resolution, ArrowSide::Right, 170, ArrowY(4)},
    {&MenuButtons::lookValue, RowKind::Resolution, ArrowSide::None, 190, ValueY(4)},
    {&MenuButtons::languageLeft, RowKind::Resolution, ArrowSide::Left, 155, ArrowY(5)},
    {&MenuButtons::languageRight, RowKind::Resolution, ArrowSide::Right, 170, ArrowY(5)},
    {&MenuButtons::languageValue, RowKind::Resolution, ArrowSide::None, 190, ValueY(5)},
    {&MenuButtons::applyLanguage, RowKind::Resolution, ArrowSide::None, 187, ValueY(5)},
    {&MenuButtons::helpPrevious, RowKind::None, ArrowSide::Left, 465, 375},
    {&MenuButtons::helpNext, RowKind::None, ArrowSide::Right, 485, 375},
};

float RowOffset(const OptionRowOffsets& offsets, RowKind row) {
  switch (row) {
    case RowKind::Effects: return offsets.effects;
    case RowKind::Music: return offsets.music;
    case RowKind::Resolution: return offsets.resolution;
    case RowKind::Mode: return offsets.mode;
    case RowKind::None: break;
  }
  return 0.0f;
}

// The place of a language in the options row; English for one we do not have.
int LanguageIndex(const std::string& code) {
  const std::vector<LanguageInfo>& all = AllLanguages();
  for (size_t i = 0; i < all.size(); ++i)
    if (code == all[i].code) return static_cast<int>(i);
  return 0;
}

bool LoadSample(std::unique_ptr<KitSound>& sound, const char* name) {
  sound = std::make_unique<KitSound>();
  if (!sound->LoadSample(MakeFilePath(name), 100, false, 1)) {
    sound.reset();
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, name);
    return false;
  }
  return true;
}
}  // namespace

OptionRowOffsets RowOffsetsFor(int widthClass) {
  const int w = widthClass >= 0 && widthClass < 3 ? widthClass : 0;
  const auto offset = [w](int row) { return static_cast<float>(optionslayout::kRowPlaces[row].offsets[w]); };
  return {offset(0), offset(1), offset(2), offset(3)};
}

Menu::Menu(Settings* settingsRecord, const FrameKeys* frameKeys) : settings(settingsRecord), keys(frameKeys) {
  options.fxStep = options.musicStep = 0;
  options.lastFrameTime = Milliseconds();
  mainArrow.keys = optionsArrow.keys = frameKeys;
}

Menu::~Menu() = default;

void Menu::SetDisplayMode(int width, int height, int depth) {
  int mode = -1;
  if (width == 640 && height == 480) mode = 0;
  if (width == 800 && height == 600) mode = 1;
  if (width == 1024 && height == 768) mode = 2;
  if (mode >= 0) options.appliedMode = options.selectedMode = mode;
  if (depth >= 32) {
    options.appliedMode += 3;
    options.selectedMode += 3;
  }
}

int Menu::SelectedModeWidth() const {
  switch (options.selectedMode) {
    case 0:
    case 3: return 640;
    case 1:
    case 4: return 800;
    case 2:
    case 5: return 1024;
    default: return 0;
  }
}

// A window shows the desktop's arrow; full screen draws the pointer picture.
bool Menu::LoadPointer(bool windowed) {
  return mouse->LoadPointer(GraphicsPath("Pointer", "png"), windowed,
                            settings && settings->desktopWidth == SelectedModeWidth(), Trunc(25 * scaleX),
                            Trunc(25 * scaleY));
}

bool Menu::SwitchedWindowMode(bool windowed) {
  options.appliedWindowed = options.selectedWindowed = windowed;
  options.modeSlide = 0;
  buttons.applyMode.visible = false;
  if (!mouse) return true;
  const int x = mouse->x, y = mouse->y;
  mouse->windowed = windowed;
  const bool loaded = LoadPointer(windowed);
  mouse->x = x;
  mouse->y = y;
  return loaded;
}

bool Menu::LoadResources(int width, int height, bool windowed, int depth, int fxVolume, int musicVolume) {
  options.appliedWindowed = options.selectedWindowed = windowed;
  SetDisplayMode(width, height, depth);
  font = GetAlphaFont(width);
  // The text fonts of the sheets and pages: missing, they fail the start as
  // any missing picture does, not halfway through a game's end.
  if (!font || !GetTextFont(width) || !GetHeadingFont(width)) return false;
  options.fxStep = fxVolume / 10;
  options.musicStep = musicVolume / 10;
  options.appliedLanguage = options.selectedLanguage = LanguageIndex(settings ? settings->language : "en");
  options.languageSlide = 0;
  scaleX = width / 640.0f;
  scaleY = height / 480.0f;
  widthClass_ = options.appliedMode % 3;
  arrowPicture = LoadMenuPicture("Arrow", "png", true);
  if (!arrowPicture) return false;
  if (!LoadScreenResources()) return false;
  const char* arrowNames[4] = {"ArrowLS", "ArrowLA", "ArrowRS", "ArrowRA"};
  for (int i = 0; i < 4; ++i) {
    arrowButtonPictures[i] = LoadMenuPicture(arrowNames[i], "png", true);
    if (!arrowButtonPictures[i]) return false;
  }
  mouse = Mouse::Instance();
  if (!mouse) return false;
  if (!LoadPointer(windowed)) return false;
  for (MenuArrow* arrow : {&mainArrow, &optionsArrow}) {
    arrow->scaleX = scaleX;
    arrow->scaleY = scaleY;
    arrow->SetPicture(arrowPicture.get(), 39, 31);
  }
  if (!optionsArrow.SetPositions(optionslayout::kPlaces, kOptionsArrowPlaces)) return false;
  // Back from Apply's restart, the arrow stands on the row it was on.
  if (settings && settings->optionsPlace > 0 && settings->optionsPlace < optionslayout::kPlaces)
    optionsArrow.index = hover_.optionsIndex = settings->optionsPlace;
  if (!LoadNamedButtons() || !PlaceMainArrow()) return false;
  PlaceRowButtons();
  if (settings && settings->soundAvailable) {
    if (!LoadSample(hoverSound, "content\\sound\\BOver.ogg")) return false;
    if (!LoadSample(clickSound, "content\\sound\\LClick.ogg")) return false;
  }
  return true;
}

bool Menu::LoadNamedButtons() {
  for (const NamedLayout& layout : kNamedButtons) {
    Button& button = buttons.*layout.button;
    if (!button.Load(layout.picture, layout.width, layout.height, scaleX, scaleY)) return false;
    button.x = Trunc(layout.x * scaleX);
    button.y = Trunc(layout.y * scaleY);
  }
  for (Button* apply : {&buttons.applyResolution, &buttons.applyMode, &buttons.applyLanguage}) {
    if (!apply->Load("Apply", 58, optionslayout::kApplyHeight, scaleX, scaleY)) return false;
    // Apply is drawn as large as the room beside the slid value allows at
    // each width; the click answers on all of it.
    apply->width = apply->normalPicture->Width();
    apply->height = apply->normalPicture->Height();
    apply->visible = false;
  }
  return true;
}

// The main menu's arrow points at each entry's words, wherever the
// language's words begin in the entry's picture.
bool Menu::PlaceMainArrow() {
  const Button* entries[kMainEntries] = {&buttons.help,    &buttons.about,    &buttons.options,
                                         &buttons.newGame, &buttons.resume,   &buttons.daily,
                                         &buttons.scores,  &buttons.quitEntry};
  ArrowPlace places[kMainEntries];
  for (int i = 0; i < kMainEntries; ++i) {
    const Button& entry = *entries[i];
    int left = 0, right = entry.width - 1;
    if (entry.normalPicture) PictureInkColumns(entry.normalPicture->Path(), left, right);
    places[i] = {Trunc(static_cast<float>(entry.x + left) / scaleX) - kMainArrowBeforeWords, kMainArrowYs[i]};
    if (entries[i] == &buttons.daily) dailyWordsEnd_ = entry.x + right + 1;
  }
  return mainArrow.SetPositions(kMainEntries, places);
}

// The arrow buttons share the arrow pictures; the value buttons get theirs
// from the options screen each frame, so only their place is set here.
void Menu::PlaceRowButtons() {
  const OptionRowOffsets offsets = RowOffsetsFor(widthClass_);
  for (const RowLayout& layout : kRowButtons) {
    Button& button = buttons.*layout.button;
    if (layout.arrow == ArrowSide::Left)
      button.SetPictures(14, 17, arrowButtonPictures[0].get(), arrowButtonPictures[1].get(), scaleX, scaleY);
    else if (layout.arrow == ArrowSide::Right)
      button.SetPictures(14, 17, arrowButtonPictures[2].get(), arrowButtonPictures[3].get(), scaleX, scaleY);
    button.x = Trunc(layout.x * scaleX + RowOffset(offsets, layout.row));
    button.y = Trunc(layout.y * scaleY);
  }
}

void Menu::FreeResources() {
  Mouse::Destroy();
  mouse = nullptr;
  FreeFonts();
  font = nullptr;
  FreeScreenResources();
  hoverSound.reset();
  clickSound.reset();
  mainArrow.SetPicture(nullptr, 0, 0);
  optionsArrow.SetPicture(nullptr, 0, 0);
  arrowPicture.reset();
  for (const RowLayout& layout : kRowButtons) {
    if (layout.button != &MenuButtons::applyResolution && layout.button != &MenuButtons::applyMode &&
        layout.button != &MenuButtons::applyLanguage)
      (buttons.*layout.button).Release();
  }
  for (auto& picture : arrowButtonPictures) picture.reset();
  FreeHelpPages();
  FreeAboutPicture();
  FreeOptionsPictures();
  sheets_.FreePictures();
}

bool Menu::LoadScreenResources() {
  if (screenResourcesLoaded) return true;
  if (!screenPicture) screenPicture = LoadMenuPicture("Screen", "jpg", false);
  if (!screenPicture) return false;
  if (!scorePanelPicture) scorePanelPicture = LoadMenuPicture("ScoreCel", "png", true);
  if (!scorePanelPicture) return false;
  if (!windowPicture) windowPicture = LoadMenuPicture("Window", "png", true);
  if (!windowPicture) return false;
  screenResourcesLoaded = true;
  DrawFullBackground();
  return true;
}

void Menu::FreeScreenResources() {
  panelLayer_.Release();
  screenPicture.reset();
  scorePanelPicture.reset();
  windowPicture.reset();
  screenResourcesLoaded = false;
}

void Menu::DrawFullBackground() {
  if (!screenPicture) return;
  screenPicture->DrawOpaque(0, 0, static_cast<float>(screenPicture->Width()),
                            static_cast<float>(screenPicture->Height()), 0, 0);
  panelLayer_.Forget();
}

// The starfield with the panel blended over it is composed once and kept as a
// still layer of the whole screen: each frame puts back only what the last
// frame drew over it (buttons, arrow, values, notice, pointer, and the title
// cubes, which note their own rectangles).
void Menu::DrawBackground() {
  if (!PutBackBackground(0)) KeepBackground();
}

// A screen whose buttons and texts stay the same from frame to frame keeps
// them in the layer too, and draws over it only what moves (the arrow, the
// title cubes, the pointer); a new look composes the layer again.
bool Menu::PutBackBackground(uint64_t look) {
  if (!screenPicture) return false;
  const int w = screenPicture->Width();
  const int h = screenPicture->Height();
  if (look == layerLook_ && panelLayer_.PutBack(0, 0, w, h)) return true;
  panelLayer_.Forget();
  layerLook_ = look;
  screenPicture->DrawOpaque(0, 0, static_cast<float>(w), static_cast<float>(h), 0, 0);
  if (windowPicture) {
    // The panel is see-through with a soft shadow: it is blended over the bare
    // starfield, never over last frame's panel.
    const float px = static_cast<float>(Trunc(91 * scaleX));
    const float py = static_cast<float>(Trunc(195 * scaleY));
    windowPicture->DrawBlended(0, 0, static_cast<float>(windowPicture->Width()),
                               static_cast<float>(windowPicture->Height()), px, py);
  }
  return false;
}

void Menu::KeepBackground() {
  if (screenPicture) panelLayer_.Keep(0, 0, screenPicture->Width(), screenPicture->Height());
}

// The hot spot in the lower-left corner opens the home page; holding the
// button there opens it once, and a button held since start-up does nothing.
void Menu::UpdateWebLink() {
  bool hovered = false;
  if (mouse) {
    const float x = static_cast<float>(mouse->x), y = static_cast<float>(mouse->y);
    hovered = 36 * scaleX < x && x < 102 * scaleX && 390 * scaleY < y && y < 450 * scaleY;
  }
  if (hovered && !hover_.webLink) PlayHover();
  hover_.webLink = hovered;
  if (!mouse) return;
  if (mouse->leftDown && webLinkArmed_ && hovered) {
    webLinkArmed_ = false;
    if (!OpenDocument(HomePageAddress()))
      ErrorReporter::Report("unable to open the home page", kSource, __LINE__);
    MinimizeWindow();
  }
  if (!mouse->leftDown) webLinkArmed_ = true;
}

void Menu::PlayHover() {
  if (hoverSound) hoverSound->PlaySample();
}

void Menu::PlayClick() {
  if (clickSound) clickSound->PlaySample();
}

int Menu::Run(int state) {
  currentState = state;
  mainArrow.still = optionsArrow.still = settings && settings->reducedMotion;
  Reset2D();
  int result = AppState::Error;
  switch (state) {
    case AppState::MainMenu:
      if (LoadScreenResources()) result = MainMenu();
      break;
    case AppState::Help:
      if (LoadScreenResources() && LoadHelpPages()) result = Help();
      break;
    case AppState::About:
      if (LoadScreenResources() && LoadAboutPicture()) result = About();
      break;
    case AppState::Options:
      if (LoadScreenResources() && LoadOptionsPictures()) result = Options();
      break;
    case AppState::Summary: result = sheets_.Summary(); break;
    case AppState::NameEntry: result = sheets_.NameEntry(); break;
    case AppState::Scores: result = sheets_.Scores(); break;
    default: result = state; break;
  }
  currentState = result;
  return result;
}

bool Menu::AnyInputDown() const {
  for (int key = 0; key < 60; ++key) {
    if (IsKeyDown(key)) return true;
  }
  return IsLeftButtonDown() || IsRightButtonDown() || (keys && keys->AnyPadDown());
}

void Menu::HoverOnce(const Button& button, bool& wasHighlighted) {
  if (button.highlighted && !wasHighlighted) PlayHover();
  wasHighlighted = button.highlighted;
}

bool Menu::ClickedByMouse(const Button& button) const {
  return mouse && mouse->leftClicked && button.Contains(mouse->x, mouse->y);
}

std::string HomePageAddress() {
  IniFile ini;
  if (ini.Open(ConfigFilePath())) {
    std::string address = ini.GetString("web", "homePage", kDefaultHomePage).value;
    if (!address.empty()) return address;
  }
  return kDefaultHomePage;
}
