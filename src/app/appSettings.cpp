// The settings record: read from content/data/config.ini at start-up, guarded
// against a display mode that crashed the game, checked against what the
// machine can show, and written back when the main loop ends.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "formats/ini.h"
#include "os/services.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\app";
const char* kControlsSection = "controls";

// Volumes index the options screen's digit pictures, so keep them in range.
int ClampVolume(int volume) { return std::min(100, std::max(0, volume)); }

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
  windowed = true;
  windowPlaceSet = false;
  screenWidth = 640;
  screenHeight = 480;
  screenDepth = 32;
  fxVolume = 100;
  musicVolume = 100;
}

void App::LoadSettings(bool firstStart) {
  IniFile ini;
  if (!ini.Open(ConfigFilePath())) {
    // A missing file is a choice; one that is there but cannot be read is not.
    std::error_code error;
    if (std::filesystem::exists(ConfigFilePath(), error))
      ErrorReporter::Report("could not read configuration file", kSource, __LINE__);
    RestoreDefaultSettings();
    return;
  }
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

  // A display mode that crashed the last run falls back to the defaults.
  if (firstStart && ini.GetInt("game", "crashed", 0).value != 0) {
    ini.SetInt("game", "crashed", 0);
    RestoreDefaultSettings();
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
  RestoreDefaultSettings();
}

bool App::SaveSettings() {
  IniFile ini;
  if (!ini.Open(ConfigFilePath())) {
    ErrorReporter::Report("could not open configuration file", kSource, __LINE__);
    return false;
  }
  ini.SetInt("video", "windowed", windowed ? 1 : 0);
  ini.SetInt("video", "screenWidth", screenWidth);
  ini.SetInt("video", "screenHeight", screenHeight);
  ini.SetInt("video", "screenDepth", screenDepth);
  ini.SetInt("sound", "fx", fxVolume);
  ini.SetInt("sound", "music", musicVolume);
  SaveLook(ini);
  SaveWindowPlace(ini);
  SaveControls(ini);
  // Ending cleanly proves the mode an Apply restarted into.
  if (state != AppState::Restart && ini.GetInt("game", "crashed", 0).value != 0)
    ini.SetInt("game", "crashed", 0);
  if (!ini.Close()) {
    ErrorReporter::Report("could not write configuration file", kSource, __LINE__);
    return false;
  }
  return true;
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
      const std::string message = std::string("unreadable binding \"") + ActionKey(action) + "\" in [controls]";
      ErrorReporter::Report(message.c_str(), kSource, __LINE__);
    }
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
