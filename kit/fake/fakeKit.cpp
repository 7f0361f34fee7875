// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's test double: no window, no audio device, a clock that moves only
// when a test moves it. Pictures are decoded so their sizes are real; sounds
// are checked to be Ogg Vorbis so a missing file fails as it would for real.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/image.h"
#include "common/paths.h"
#include "fake/kitFake.h"
#include "kit.h"

namespace {

// Replaces the real kit with one process-wide state, reached through S(). Tests set input, clock
// and availability through the fakekit functions, and the game reads them back through the
// ordinary kit calls. In the other direction, drawing, sound and document calls append to lists
// that tests inspect and clear. Windows, pictures and sounds keep their own small Impl, which
// Reset does not touch. Frame copies and still layers report that they hold nothing.
struct FakeState {
  float clearColour[4] = {0, 0, 0, 0};
  uint32_t clock = 0;
  // Added to the clock after each Milliseconds() call, so a loop polling for a deadline can reach
  // it; 0 keeps repeated reads equal.
  uint32_t clockStep = 0;
  uint32_t slept = 0;
  std::function<void(int)> presentHook;
  bool keys[kKitKeyCount] = {};
  int pointerX = 0, pointerY = 0;
  bool left = false, right = false;
  int wheel = 0;
  bool joystickPresent = false;
  bool joyLeft = false, joyRight = false, joyUp = false, joyDown = false;
  int joyButtons = 0;
  // Indexed by pad input, but PadInputDown reads it only past kPadRightShoulder. Directions and
  // mask buttons come from the joy fields, so setting them here has no effect.
  bool padExtra[kPadInputCount] = {};
  bool foreground = true;
  bool quit = false;
  // Off at first: LoadSample and LoadStream fail until a test calls SetAudioAvailable(true).
  bool audio = false;
  int musicMaster = 100, fxMaster = 100;
  float colour[4] = {1, 1, 1, 1};
  int frameRate = 60;
  int presented = 0;
  std::vector<fakekit::SoundEvent> sounds;
  std::vector<fakekit::DrawEvent> draws;
  std::vector<std::string> documents;
  uint64_t unixSeconds = fakekit::kDefaultUnixSeconds;
  bool clipboardAvailable = true;
  std::string clipboard;
};

// Built at the first call, so it exists however early in start-up another file's initialiser asks
// for it.
FakeState& S() {
  static FakeState state;
  return state;
}

// Takes either separator, so recorded events name "hit.ogg" wherever the content folder lies and
// however the path was written.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RecordDraw(fakekit::DrawEvent::Kind kind, const std::string& picture, float sx1, float sy1, float sx2,
                float sy2, float dx, float dy) {
  // The current colour is copied into the event, so a later SetColor does not change draws already
  // recorded. Fills and lines bring their own colour instead.
  const float* c = S().colour;
  S().draws.push_back({kind, picture, sx1, sy1, sx2, sy2, dx, dy, c[0], c[1], c[2], c[3]});
}

}  // namespace

namespace fakekit {
// Everything returns to its default except audio, which describes the test set-up rather than one
// test's state. The present hook goes too. A one-shot sound started at 500 stops counting as
// playing once the clock is back at 0, since the unsigned difference becomes 4294966796; a looping
// one still plays.
void Reset() {
  const bool audio = S().audio;
  S() = FakeState();
  S().audio = audio;
}
void SetClock(uint32_t ms) { S().clock = ms; }
void AdvanceClock(uint32_t ms) { S().clock += ms; }
void SetClockStepPerRead(uint32_t ms) { S().clockStep = ms; }
void SetPresentHook(std::function<void(int)> hook) { S().presentHook = std::move(hook); }
void SetKey(int key, bool down) {
  if (key >= 0 && key < kKitKeyCount) S().keys[key] = down;
}
void ReleaseAllKeys() { std::fill(std::begin(S().keys), std::end(S().keys), false); }
void SetPointer(int x, int y) {
  S().pointerX = x;
  S().pointerY = y;
}
void SetMouseButtons(bool left, bool right) {
  S().left = left;
  S().right = right;
}
// Replaces the steps rather than adding to them. The value stays readable until the next
// PresentFrame sets it to 0.
void TurnWheel(int steps) { S().wheel = steps; }
void SetJoystickPresent(bool present) { S().joystickPresent = present; }
void SetPadInput(int input, bool down) {
  if (input >= 0 && input < kPadInputCount) S().padExtra[input] = down;
}
void SetJoystick(bool left, bool right, bool up, bool down, int buttons) {
  S().joyLeft = left;
  S().joyRight = right;
  S().joyUp = up;
  S().joyDown = down;
  S().joyButtons = buttons;
}
void SetForeground(bool foreground) { S().foreground = foreground; }
void SetQuitRequested(bool quit) { S().quit = quit; }
// The leading :: reaches the kit's own function; without it this would call itself for ever. The
// folder is kept outside FakeState, so Reset leaves it as set.
void SetExecutableFolder(const std::string& folder) { ::SetExecutableFolder(folder); }
const std::vector<SoundEvent>& Sounds() { return S().sounds; }
void ClearSounds() { S().sounds.clear(); }
// Checked when a sound is loaded, not when it is played: sounds loaded earlier still play and
// record after this is turned off.
void SetAudioAvailable(bool available) { S().audio = available; }
int MusicMasterVolume() { return S().musicMaster; }
int FxMasterVolume() { return S().fxMaster; }
const std::vector<DrawEvent>& Draws() { return S().draws; }
void ClearDraws() { S().draws.clear(); }
int PresentedFrames() { return S().presented; }
uint32_t SleptMilliseconds() { return S().slept; }
int FrameRate() { return S().frameRate; }
const std::vector<std::string>& OpenedDocuments() { return S().documents; }
void SetUnixSeconds(uint64_t seconds) { S().unixSeconds = seconds; }
void SetClipboardAvailable(bool available) { S().clipboardAvailable = available; }
const std::string& Clipboard() { return S().clipboard; }
}  // namespace fakekit

bool FakeAudioAvailable() { return S().audio; }

// ---------------------------------------------------------------------------
// Window
struct KitWindow::Impl {
  bool open = false;
  KitMessageHook hook = nullptr;
};
KitWindow::KitWindow(bool) : impl_(std::make_unique<Impl>()) {}
KitWindow::~KitWindow() = default;
// Succeeds whatever the arguments, and HasAcceleration then answers true until CloseWindow.
bool KitWindow::OpenWindow(int, int, int, bool, const char*) {
  impl_->open = true;
  return true;
}
bool KitWindow::HasAcceleration() { return impl_->open; }
void KitWindow::CloseWindow() { impl_->open = false; }
void KitWindow::SetWindowedPlace(const KitWindowPlace&) {}
// False means no place is known; the caller's argument is left as it was.
bool KitWindow::WindowedPlace(KitWindowPlace&) const { return false; }
bool KitWindow::SetFullScreen(bool) { return true; }
// Sets the same flag as fakekit::SetQuitRequested, and it stays set until a test clears it or
// calls Reset.
void KitWindow::RequestQuit() { S().quit = true; }
void KitWindow::SetMessageHook(KitMessageHook hook) { impl_->hook = hook; }

bool IsQuitRequested() { return S().quit; }
bool IsForeground() { return S().foreground; }
void MinimizeWindow() {}
void RaiseWindow() {}
void DispatchOneMessage() {}
bool TakeFullScreenToggle() { return false; }
void SetFrameRate(int fps) { S().frameRate = fps; }
void PresentFrame() {
  // The count goes up first, so the hook gets 1 for the first frame. The wheel is cleared before
  // the hook runs, so steps the hook turns are still there for the next frame to read.
  ++S().presented;
  S().wheel = 0;
  if (S().presentHook) S().presentHook(S().presented);
}

// A grey frame of the asked size: the double draws nothing.
bool ReadGamePixels(int x1, int y1, int x2, int y2, std::vector<uint8_t>& rgba) {
  // An empty or reversed rectangle is refused with rgba untouched. Otherwise 10 by 5 pixels give
  // 200 bytes, each 128, alpha included.
  if (x2 <= x1 || y2 <= y1) return false;
  rgba.assign(static_cast<size_t>(x2 - x1) * (y2 - y1) * 4, 128);
  return true;
}

void Reset2D() {}
void Enter3D(bool, bool) {}
void ClearDepthIn(int, int, int, int) {}
void Leave3D() {}
void SetColor(float r, float g, float b, float a) {
  S().colour[0] = r;
  S().colour[1] = g;
  S().colour[2] = b;
  S().colour[3] = a;
}
void SetClearColor(float r, float g, float b, float a) {
  float* c = S().clearColour;
  c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}
// A clear shows in the draws as a fill of the whole screen in its colour.
void ClearScreen() {
  const float* c = S().clearColour;
  // No corner or size is stored, so this looks like a FillRect at 0, 0 in the same colour.
  S().draws.push_back({fakekit::DrawEvent::Fill, "", 0, 0, 0, 0, 0, 0, c[0], c[1], c[2], c[3]});
}
void FillRect(int x1, int y1, int x2, int y2, float r, float g, float b, float a) {
  // Only the top left corner is recorded, in the destination fields; tests cannot see a fill's
  // size.
  S().draws.push_back({fakekit::DrawEvent::Fill, "", 0, 0, 0, 0, float(x1), float(y1), r, g, b, a});
  (void)x2;
  (void)y2;
}
void DrawLine(int x1, int y1, int x2, int y2, float r, float g, float b, float a) {
  // A line has no source picture, so its two end points travel in the source rectangle's fields
  // and the destination stays 0.
  S().draws.push_back(
      {fakekit::DrawEvent::Line, "", float(x1), float(y1), float(x2), float(y2), 0, 0, r, g, b, a});
}

uint32_t PresentedFrames() { return static_cast<uint32_t>(S().presented); }

// The double keeps no frame, so there is nothing to copy: screens draw everything.
struct KitFrameCopy::Impl {};
KitFrameCopy::KitFrameCopy(bool) {}
KitFrameCopy::~KitFrameCopy() = default;
bool KitFrameCopy::Capture(int, int, int, int) { return false; }
void KitFrameCopy::Restore(int, int, int, int) const {}
void KitFrameCopy::RestoreAll(const int*, size_t) const {}
bool KitFrameCopy::IsLive() const { return false; }
bool KitFrameCopy::Covers(int, int, int, int) const { return false; }
void KitFrameCopy::Release() {}

struct KitStillLayer::Impl {};
KitStillLayer::KitStillLayer() = default;
KitStillLayer::~KitStillLayer() = default;
// False like KitFrameCopy::Capture, so no caller is told that an earlier picture was put back.
bool KitStillLayer::PutBack(int, int, int, int) { return false; }
void KitStillLayer::Keep(int, int, int, int) {}
void KitStillLayer::Repair(int, int, int, int) const {}
void KitStillLayer::Forget() {}
void KitStillLayer::Release() {}
void NoteDrawnRect(int, int, int, int) {}

// ---------------------------------------------------------------------------
// Pictures
struct KGraphic::Impl {
  std::string path;
  // Width doubles as the loaded mark: while it is 0, the draw calls record nothing.
  int width = 0, height = 0;
};
KGraphic::KGraphic() : impl_(std::make_unique<Impl>()) {}
KGraphic::~KGraphic() = default;
bool KGraphic::LoadImageFile(const std::string& path, bool, bool) {
  DecodedImage image;
  // The fields change only after decoding succeeds, so a failed load keeps the previous picture
  // and its size.
  if (!DecodeImageFile(path, image)) return false;
  impl_->path = path;
  impl_->width = image.width;
  impl_->height = image.height;
  return true;
}
bool KGraphic::CreateFromPixels(const uint8_t*, int w, int h, bool) {
  // There is no file to name, so draws of such a picture are recorded under this text. The pixels
  // themselves are never read.
  impl_->path = "<pixels>";
  impl_->width = w;
  impl_->height = h;
  return true;
}
void KGraphic::RefreshFromPixels(const uint8_t*) {}
// Clears the path and size together, so later draws through this object leave no event.
void KGraphic::Free() { *impl_ = Impl(); }
int KGraphic::Width() const { return impl_->width; }
int KGraphic::Height() const { return impl_->height; }
const std::string& KGraphic::Path() const { return impl_->path; }
void KGraphic::DrawOpaque(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool, bool) {
  if (impl_->width > 0)
    RecordDraw(fakekit::DrawEvent::Opaque, BaseName(impl_->path), sx1, sy1, sx2, sy2, dx, dy);
}
void KGraphic::DrawBlended(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool, bool) {
  if (impl_->width > 0)
    RecordDraw(fakekit::DrawEvent::Blended, BaseName(impl_->path), sx1, sy1, sx2, sy2, dx, dy);
}
void KGraphic::DrawTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float, float,
                               bool, bool) {
  // The two values after the destination are not recorded, so tests see that a transformed draw
  // happened and where, but not how it was transformed.
  if (impl_->width > 0)
    RecordDraw(fakekit::DrawEvent::Transformed, BaseName(impl_->path), sx1, sy1, sx2, sy2, dx, dy);
}
void KGraphic::SetBlendMode(KitBlendMode) {}
void KGraphic::SetTextureFilter(bool) {}

// ---------------------------------------------------------------------------
// Input, time, files
bool IsKeyDown(int key) { return key >= 0 && key < kKitKeyCount && S().keys[key]; }
bool IsLeftButtonDown() { return S().left; }
bool IsRightButtonDown() { return S().right; }
int WheelSteps() { return S().wheel; }
int PointerX() { return S().pointerX; }
int PointerY() { return S().pointerY; }
void MovePointer(int x, int y) { fakekit::SetPointer(x, y); }
void ShowPointer() {}
void HidePointer() {}
void ReleasePointerClip() {}
// The double has a single joystick, number 0; any other id is answered as absent throughout.
bool CaptureJoystick(int id) { return id == 0 && S().joystickPresent; }
bool JoystickLeft(int id) { return id == 0 && S().joystickPresent && S().joyLeft; }
bool JoystickRight(int id) { return id == 0 && S().joystickPresent && S().joyRight; }
bool JoystickUp(int id) { return id == 0 && S().joystickPresent && S().joyUp; }
bool JoystickDown(int id) { return id == 0 && S().joystickPresent && S().joyDown; }
bool JoystickAttached(int id) { return id == 0 && S().joystickPresent; }
int LoadControllerMappings(const std::string&) { return 0; }

// Directions and the buttons of the mask; the right stick and the triggers
// come from SetPadInput.
bool PadInputDown(int id, int input) {
  // An absent joystick hides every input, though the values set for it are kept and show again
  // once it is present.
  if (id != 0 || !S().joystickPresent || input < 0 || input >= kPadInputCount) return false;
  switch (input) {
    case kPadLeft: return S().joyLeft;
    case kPadRight: return S().joyRight;
    case kPadUp: return S().joyUp;
    case kPadDown: return S().joyDown;
    default: break;
  }
  // The directions have returned by now, so what is left up to kPadRightShoulder is a mask button.
  // Its bit is its distance from kPadButtonA: that button tests 1, the one two places later tests
  // 4. The inputs must therefore stay in the mask's order.
  if (input <= kPadRightShoulder) return (S().joyButtons & (1 << (input - kPadButtonA))) != 0;
  return S().padExtra[input];
}

bool JoystickButton(int id, int mask) {
  return id == 0 && S().joystickPresent && (S().joyButtons & mask) != 0;
}
uint32_t Milliseconds() {
  // The value before the step is returned: with the clock at 100 and a step of 5, two reads give
  // 100 and 105.
  const uint32_t now = S().clock;
  S().clock += S().clockStep;
  return now;
}
// The double does not wait: the time passes on its clock.
void SleepMilliseconds(uint32_t ms) {
  S().clock += ms;
  // Totalled apart from the clock, so a test can tell time slept from time it advanced itself.
  S().slept += ms;
}
uint64_t UnixSeconds() { return S().unixSeconds; }
void InitExecutableFolder() {}
bool OpenDocument(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  S().documents.push_back(url);
  return true;
}
bool SetClipboardText(const std::string& text) {
  // A refused copy leaves the earlier text in place. It reads as empty while the clipboard is
  // unavailable and returns when it is available again.
  if (!S().clipboardAvailable) return false;
  S().clipboard = text;
  return true;
}
std::string GetClipboardText() { return S().clipboardAvailable ? S().clipboard : std::string(); }

// ---------------------------------------------------------------------------
// Sound: only with "audio available"; plays are recorded, durations come from
// the file so a one-shot sample stops playing when its time is over.
struct KitSound::Impl {
  // Empty until a load succeeds; play and stop calls do nothing while it is.
  std::string file;
  bool loop = false;
  bool stream = false;
  // Stays true after a one-shot sound has run out; IsPlaying compares the clock to find the end.
  bool playing = false;
  uint32_t startedAt = 0;
  uint32_t durationMs = 0;
};
KitSound::KitSound() : impl_(std::make_unique<Impl>()) {}
KitSound::~KitSound() = default;

static bool ProbeOgg(const std::string& path, uint32_t& durationMs) {
  OggVorbis_File vf;
  // A file that fails to open leaves nothing to clear, so ov_clear is needed only after success.
  if (ov_fopen(path.c_str(), &vf) != 0) return false;
  const double seconds = ov_time_total(&vf, -1);
  ov_clear(&vf);
  // The library reports a negative length when it cannot tell; that becomes 0, and such a sound,
  // unless looped, never counts as playing. 1.5 seconds become 1500.
  durationMs = seconds > 0 ? static_cast<uint32_t>(seconds * 1000.0) : 0;
  return true;
}

bool KitSound::LoadSample(const std::string& path, int, bool loop, int) {
  if (!S().audio) return false;
  uint32_t duration = 0;
  // Checked before the Impl is replaced, so a failed load keeps the earlier sound usable.
  if (!ProbeOgg(path, duration)) return false;
  *impl_ = Impl();
  impl_->file = BaseName(path);
  impl_->loop = loop;
  impl_->durationMs = duration;
  return true;
}
void KitSound::PlaySample() {
  // Samples and streams share one class, so a call of the wrong kind is ignored and leaves no
  // event.
  if (impl_->file.empty() || impl_->stream) return;
  impl_->playing = true;
  // Playing again while the sound still runs starts its time afresh and records another Play.
  impl_->startedAt = S().clock;
  S().sounds.push_back({fakekit::SoundEvent::Play, impl_->file});
}
void KitSound::StopSample() {
  if (impl_->file.empty() || impl_->stream) return;
  impl_->playing = false;
  // Recorded even when the sound was not playing, so tests see every stop asked of a loaded
  // sample.
  S().sounds.push_back({fakekit::SoundEvent::Stop, impl_->file});
}
bool KitSound::IsPlaying() const {
  if (!impl_->playing) return false;
  if (impl_->loop) return true;
  // The unsigned difference stays right when the clock wraps: started at 4294967290 and read at
  // 10, 16 ms have passed. A 250 ms sound started at 1000 plays through 1249 and is over at 1250.
  return S().clock - impl_->startedAt < impl_->durationMs;
}
bool KitSound::LoadStream(const std::string& path) {
  if (!S().audio) return false;
  uint32_t duration = 0;
  if (!ProbeOgg(path, duration)) return false;
  *impl_ = Impl();
  impl_->file = BaseName(path);
  impl_->stream = true;
  impl_->durationMs = duration;
  return true;
}
void KitSound::PlayStream(bool loop) {
  if (impl_->file.empty() || !impl_->stream) return;
  // A stream learns whether it loops at each play, whereas a sample is told once when loaded.
  impl_->loop = loop;
  impl_->playing = true;
  impl_->startedAt = S().clock;
  S().sounds.push_back({fakekit::SoundEvent::StreamPlay, impl_->file});
}
void KitSound::StopStream() {
  if (impl_->file.empty() || !impl_->stream) return;
  impl_->playing = false;
  S().sounds.push_back({fakekit::SoundEvent::StreamStop, impl_->file});
}
void KitSound::SetVolume(int) {}
void KitSound::SetPan(int) {}
void SetMasterVolumes(int music, int fx) {
  // Kept exactly as given, with no limits applied, for tests to read back; recorded sound events
  // do not carry them.
  S().musicMaster = music;
  S().fxMaster = fx;
}
