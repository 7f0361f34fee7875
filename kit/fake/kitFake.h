// SPDX-License-Identifier: GPL-3.0-or-later
// Controls of the kit's test double. Tests link kit_fake instead of kit and
// drive the game frame by frame: set the clock, script keys, mouse and
// joystick, then read back what was drawn and which sounds played.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fakekit {

// Back to a fresh state: clock 0, nothing pressed, foreground, logs empty.
void Reset();

void SetClock(uint32_t ms);
void AdvanceClock(uint32_t ms);
// Every reading of the clock moves it on by ms afterwards (default 0), so a
// screen that loops until some time has passed ends under the double too.
void SetClockStepPerRead(uint32_t ms);
// Called after every PresentFrame with the number of frames presented so far:
// scripts input or time for screens that run their own loop.
void SetPresentHook(std::function<void(int presented)> hook);

void SetKey(int key, bool down);
void ReleaseAllKeys();
void SetPointer(int x, int y);
void SetMouseButtons(bool left, bool right);
// Wheel notches for the next frame only (positive: away from the player).
void TurnWheel(int steps);
void SetJoystickPresent(bool present);
// Directions and a button mask of joystick 0.
void SetJoystick(bool left, bool right, bool up, bool down, int buttons);
// Any controller input of KitPadInput beyond the directions and buttons.
void SetPadInput(int input, bool down);
void SetForeground(bool foreground);
void SetQuitRequested(bool quit);

// Where MakeFilePath puts its files (default ".").
void SetExecutableFolder(const std::string& folder);

// Sounds: one entry per operation on a loaded sample or stream.
struct SoundEvent {
  enum Action { Play, Stop, StreamPlay, StreamStop } action;
  std::string file;  // file name without folder, for example "Drop.ogg"
};
const std::vector<SoundEvent>& Sounds();
void ClearSounds();
// Whether audio "opens" in the double (default false: a machine without sound).
void SetAudioAvailable(bool available);
int MusicMasterVolume();
int FxMasterVolume();

// Draws: one entry per picture draw, text glyph or rectangle fill.
struct DrawEvent {
  enum Kind { Opaque, Blended, Transformed, Fill, Line } kind;
  std::string picture;  // file name without folder; empty for fills and lines
  float sx1, sy1, sx2, sy2, dx, dy;
  float r, g, b, a;  // colour in effect
};
const std::vector<DrawEvent>& Draws();
void ClearDraws();
int PresentedFrames();
// The time the code under test gave away with SleepMilliseconds.
uint32_t SleptMilliseconds();
int FrameRate();

const std::vector<std::string>& OpenedDocuments();

// The wall clock UnixSeconds reads; it starts at 2026-12-17 12:00:00 UTC and
// moves only when set.
constexpr uint64_t kDefaultUnixSeconds = 1797508800;
void SetUnixSeconds(uint64_t seconds);
// The clipboard is a string in memory. Unavailable, it behaves as without a
// display: SetClipboardText says false and GetClipboardText gives "".
void SetClipboardAvailable(bool available);
const std::string& Clipboard();

}  // namespace fakekit

// The operating-system services of kit/os/services.h, doubled too.
namespace fakekit {
void SetDesktopMode(int width, int height, int depth, bool readable = true);
void SetVideoMemoryMB(int mb);                  // what MeasureVideoMemoryMB answers
void SetOtherInstanceRunning(bool running);     // SingleInstance::Acquire then fails
const std::vector<std::string>& ErrorBoxes();   // texts of ShowErrorBox calls
const std::vector<std::string>& SpokenTexts();  // what the speech voice was asked to say
const std::string& VoiceLanguage();             // the language the speech voice last took
}  // namespace fakekit
