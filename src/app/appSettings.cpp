// SPDX-License-Identifier: GPL-3.0-or-later
// The settings record: read from content/data/config.ini at start-up, guarded
// against a display mode that crashed the game, checked against what the
// machine can show, and written back when the main loop ends.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/app.h"
#include "formats/ini.h"
#include "formats/translate.h"
#include "menu/menu.h"
#include "os/services.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\app";
const char* kControlsSection = "controls";

// Volumes index the options screen's digit pictures, so keep them in range.
int ClampVolume(int volume) { return std::min(100, std::max(0, volume)); }

// The settings file as the log names it, with the reason of a failure.
std::string ConfigProblem(const char* what, int code) {
  std::string message = std::string(what) + " the configuration file " + ConfigFilePath();
  if (code != 0) message += std::string(" (") + std::strerror(code) + ")";
  return message;
}

void Report(const std::string& message, int line) { ErrorReporter::Report(message.c_str(), kSource, line); }

int ResolutionIndex(int width) { return width == 800 ? 1 : width == 1024 ? 2 : 0; }

// Pictures exist for these three modes only; any other size finds no picture folder.
constexpr int kPictureModes[3][2] = {{640, 480}, {800, 600}, {1024, 768}};

bool IsPictureMode(int width, int height) {
  for (const auto& mode : kPictureModes)
    if (width == mode[0] && height == mode[1]) return true;
  return false;
}

// The largest picture mode that fits the desktop, else the smallest.
void FitPictureMode(int desktopWidth, int desktopHeight, int& width, int& height) {
  width = kPictureModes[0][0];
  height = kPictureModes[0][1];
  for (const auto& mode : kPictureModes) {
    if (mode[0] <= desktopWidth && mode[1] <= desktopHeight) {
      width = mode[0];
      height = mode[1];
    }
  }
}

}  // namespace

int RoundVideoMemory(int megabytes) {
  int power = 1;
  while (power < megabytes) power *= 2;
  return power <= megabytes + megabytes / 4 ? power : megabytes;
}

void FillModeSupport(int videoMemoryMB, int desktopHeight, bool (&modeSupported)[6]) {
  std::fill(std::begin(modeSupported), std::end(modeSupported), false);
  int resolutions = 3;
  if (videoMemoryMB <= 16)
    resolutions = 2;
  else if (desktopHeight < 600)
    resolutions = 1;
  else if (desktopHeight < 768)
    resolutions = 2;
  for (int r = 0; r < resolutions; ++r) modeSupported[r] = modeSupported[r + 3] = true;
}

int NearestPictureWidth(int windowWidth, int windowHeight, const bool (&offered)[3], int width) {
  // The picture keeps its 4:3 aspect, so its scaled width is the window's
  // width or four thirds of its height, whichever is less.
  const int64_t scaled = std::min<int64_t>(windowWidth, int64_t(windowHeight) * 4 / 3);
  int64_t best = -1;
  for (int r = 0; r < 3; ++r) {
    if (!offered[r]) continue;
    const int64_t distance = std::abs(kPictureModes[r][0] - scaled);
    if (best < 0 || distance <= best) {  // a tie takes the larger picture
      best = distance;
      width = kPictureModes[r][0];
    }
  }
  return width;
}

void App::ProbeVideoMemory() {
  // A failed measurement leaves the previous value (0 on the first start).
  const int measured = MeasureVideoMemoryMB();
  if (measured > 0) videoMemoryMB = measured;
  videoMemoryMB = RoundVideoMemory(videoMemoryMB);
  FillModeSupport(videoMemoryMB, desktopHeight, modeSupported);
}

void App::RestoreDefaultSettings() {
  RestoreDefaultDisplay();
  fxVolume = 100;
  musicVolume = 100;
}

void App::RestoreDefaultDisplay() {
  windowed = true;
  windowPlaceSet = false;
  screenWidth = 640;
  screenHeight = 480;
  screenDepth = 32;
}

// config.ini's language when it names one we have; without the key, the
// environment's. A code we do not have plays in English, and the key is
// left as it is.
void App::LoadLanguage(const IniFile* ini) {
  languageChoice.clear();
  const IniValue<std::string> key = ini ? ini->GetString("game", "language", "")
                                        : IniValue<std::string>{"", false};
  if (!key.found || key.value.empty()) {
    language = LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
    return;
  }
  if (!FindLanguage(key.value)) {
    Report("the language \"" + key.value + "\" in config.ini is not one the game has: it plays in English",
           __LINE__);
    language = "en";
    return;
  }
  language = languageChoice = key.value;
}

void App::LoadSettings(bool firstStart) {
  IniFile ini;
  if (!ini.Open(ConfigFilePath())) {
    // A missing file is a choice (it is made when the settings are saved);
    // one that is there but cannot be read is not.
    if (ini.Error() != ENOENT) Report(ConfigProblem("could not read", ini.Error()), __LINE__);
    RestoreDefaultSettings();
    LoadLanguage(nullptr);
    return;
  }
  LoadLanguage(&ini);
  screenWidth = ini.GetInt("video", "screenWidth", 640).value;
  screenHeight = ini.GetInt("video", "screenHeight", 480).value;
  screenDepth = ini.GetInt("video", "screenDepth", 16).value;
  const int forceResolution = ini.GetInt("video", "forceResolution", 0).value;
  windowed = ini.GetBool("video", "windowed", true).value;
  fxVolume = ClampVolume(ini.GetInt("sound", "fx", 100).value);
  musicVolume = ClampVolume(ini.GetInt("sound", "music", 100).value);
  // Not display settings: a crashed display mode keeps them.
  safeColours = ini.GetBool("video", "safeColours", false).value;
  reducedMotion = ini.GetBool("video", "reducedMotion", false).value;
  LoadControls(ini);
  LoadWindowPlace(ini);
  resolutionForced_ = forceResolution != 0;

  // A display mode that crashed the last run falls back to the default
  // display; the volumes and everything else are not display settings.
  if (firstStart && ini.GetInt("game", "crashed", 0).value != 0) {
    ini.SetInt("game", "crashed", 0);
    if (!ini.Close()) Report(ConfigProblem("could not clear the crash marker in", ini.Error()), __LINE__);
    Report("the last run ended in its new display mode: back to a 640 x 480 window", __LINE__);
    RestoreDefaultDisplay();
    return;
  }
  if (forceResolution != 0) {
    // A forced mode skips the machine checks but still needs its pictures.
    if (!IsPictureMode(screenWidth, screenHeight))
      FitPictureMode(desktopWidth, desktopHeight, screenWidth, screenHeight);
    return;
  }

  if (screenWidth > desktopWidth || screenHeight > desktopHeight) {
    screenWidth = desktopWidth;
    screenHeight = desktopHeight;
  }
  if (!IsPictureMode(screenWidth, screenHeight))
    FitPictureMode(desktopWidth, desktopHeight, screenWidth, screenHeight);
  const int index = ResolutionIndex(screenWidth) + (screenDepth > 16 ? 3 : 0);
  if (modeSupported[index]) return;
  if (index >= 3 && modeSupported[index - 3]) {
    screenDepth = 16;
    return;
  }
  RestoreDefaultDisplay();
}

bool App::SaveSettings(bool atQuit) {
  IniFile ini;
  // A missing file is made; one that cannot be read is never written over.
  if (!ini.OpenOrCreate(ConfigFilePath())) {
    Report(ConfigProblem("could not read", ini.Error()), __LINE__);
    return false;
  }
  ini.SetInt("video", "windowed", windowed ? 1 : 0);
  ini.SetInt("video", "screenWidth", screenWidth);
  ini.SetInt("video", "screenHeight", screenHeight);
  ini.SetInt("video", "screenDepth", screenDepth);
  ini.SetInt("sound", "fx", fxVolume);
  ini.SetInt("sound", "music", musicVolume);
  SaveLook(ini);
  if (!languageChoice.empty()) ini.SetString("game", "language", languageChoice);
  SaveWindowPlace(ini);
  SaveControls(ini);
  // Ending cleanly proves the mode an Apply restarted into; a save while the
  // game runs proves nothing yet.
  if (atQuit && state != AppState::Restart && ini.GetInt("game", "crashed", 0).value != 0)
    ini.SetInt("game", "crashed", 0);
  savedSnapshot_ = SettingsSnapshot();
  if (!ini.Close()) {
    Report(ConfigProblem("could not write", ini.Error()), __LINE__);
    return false;
  }
  return true;
}

// What SaveSettings writes, as one line, to notice a change while the game runs.
std::string App::SettingsSnapshot() const {
  std::string text = std::to_string(windowed) + " " + std::to_string(screenWidth) + "x" +
                     std::to_string(screenHeight) + "x" + std::to_string(screenDepth) + " " +
                     std::to_string(fxVolume) + " " + std::to_string(musicVolume) + " " +
                     std::to_string(safeColours) + std::to_string(reducedMotion) + " " +
                     std::to_string(windowPlaceSet) + " " + languageChoice;
  if (windowPlaceSet)
    text += " " + std::to_string(windowX) + "," + std::to_string(windowY) + "," +
            std::to_string(windowWidth) + "," + std::to_string(windowHeight);
  text += " " + std::to_string(controls.responsive);
  for (int action = 0; action < Action::Count; ++action) text += " " + controls.Format(action);
  return text;
}

// Settings changed while the game runs (a binding, the window's place) are
// written once they have stood still for a second (a window being dragged
// is not written at every step), so that a failed write is told at once, not
// lost at the quit. Each change is tried once.
void App::SaveChangedSettings() {
  constexpr uint32_t kSettleMs = 1000;
  const std::string now = SettingsSnapshot();
  if (now == savedSnapshot_) {
    pendingSnapshot_.clear();
    return;
  }
  if (now != pendingSnapshot_) {
    pendingSnapshot_ = now;
    pendingSince_ = Milliseconds();
    return;
  }
  if (Milliseconds() - pendingSince_ < kSettleMs) return;
  pendingSnapshot_.clear();
  if (!SaveSettings(false) && menu)
    menu->ShowNotice(Tr("Could not save the settings: the disk is full or read-only"));
}

// The look options are written once set, or when the file has them already,
// so that a file from before them stays as it was.
void App::SaveLook(IniFile& ini) const {
  if (safeColours || ini.GetString("video", "safeColours", "").found)
    ini.SetInt("video", "safeColours", safeColours ? 1 : 0);
  if (reducedMotion || ini.GetString("video", "reducedMotion", "").found)
    ini.SetInt("video", "reducedMotion", reducedMotion ? 1 : 0);
}

// The window's place: all four keys or none. Where it lies is checked when
// the window opens, against the screens there are then.
void App::LoadWindowPlace(const IniFile& ini) {
  const IniValue<int> x = ini.GetInt("video", "windowX", 0), y = ini.GetInt("video", "windowY", 0);
  const IniValue<int> w = ini.GetInt("video", "windowWidth", 0), h = ini.GetInt("video", "windowHeight", 0);
  windowPlaceSet = x.found && y.found && w.found && h.found && w.value > 0 && h.value > 0;
  if (!windowPlaceSet) return;
  // A window larger than the screen would leave part of the menus out of reach.
  if (w.value > desktopWidth || h.value > desktopHeight) {
    windowPlaceSet = false;
    Report("the window size " + std::to_string(w.value) + " x " + std::to_string(h.value) +
               " in config.ini is larger than the screen: the window opens at its usual size",
           __LINE__);
    return;
  }
  windowX = x.value;
  windowY = y.value;
  windowWidth = w.value;
  windowHeight = h.value;
}

// Written once the player moved or resized the window, so that a file from
// before stays as it was.
void App::SaveWindowPlace(IniFile& ini) const {
  if (!windowPlaceSet) return;
  ini.SetInt("video", "windowX", windowX);
  ini.SetInt("video", "windowY", windowY);
  ini.SetInt("video", "windowWidth", windowWidth);
  ini.SetInt("video", "windowHeight", windowHeight);
}

// A window the player resized shows the pictures of the offered size
// nearest to it; a forced resolution or full screen keeps the chosen mode.
void App::FollowWindowSize() {
  if (!windowed || !windowPlaceSet || resolutionForced_) return;
  const int depthRow = screenDepth > 16 ? 3 : 0;
  const bool offered[3] = {modeSupported[depthRow], modeSupported[depthRow + 1], modeSupported[depthRow + 2]};
  screenWidth = NearestPictureWidth(windowWidth, windowHeight, offered, screenWidth);
  screenHeight = screenWidth * 3 / 4;
}

// [controls]: one line per action ("key,key,pad") and the responsive feel.
// A file without the section keeps the original keys; a bad line keeps that
// action's original inputs.
void App::LoadControls(const IniFile& ini) {
  controls.RestoreDefaults();
  controls.responsive = ini.GetBool(kControlsSection, "responsive", false).value;
  for (int action = 0; action < Action::Count; ++action) {
    const IniValue<std::string> text = ini.GetString(kControlsSection, ActionKey(action), "");
    if (text.found && !controls.Parse(action, text.value)) {
      Report(std::string("unreadable binding \"") + ActionKey(action) + "\" in [controls] of config.ini",
             __LINE__);
    }
  }
  // What the Controls page would refuse is refused here too: an input two
  // actions of the same moment share, or no key to leave play with.
  const std::string why = controls.Problem();
  if (!why.empty()) {
    Report("the bindings in [controls] of config.ini are refused (" + why + "): the original keys are used",
           __LINE__);
    const bool responsive = controls.responsive;
    controls.RestoreDefaults();
    controls.responsive = responsive;
  }
}

// Written only once the player changed something, so that a file without
// the section stays as it was.
void App::SaveControls(IniFile& ini) const {
  if (controls.IsDefault() && !ini.GetString(kControlsSection, "responsive", "").found) return;
  ini.SetInt(kControlsSection, "responsive", controls.responsive ? 1 : 0);
  for (int action = 0; action < Action::Count; ++action)
    ini.SetString(kControlsSection, ActionKey(action), controls.Format(action));
}
