// SPDX-License-Identifier: GPL-3.0-or-later
// The game kit: everything the game needs from the platform (window and OpenGL
// context, frame pacing, pictures, bitmap fonts, input, clock, paths, sound).
// Two implementations link against this header: the real one on SDL2 (kit/sdl)
// and the test double (kit/fake). Game code includes only this file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/atomicFile.h"  // WriteFileAtomically, AtomicFile (see "Time, files, web")

// ---------------------------------------------------------------------------
// Key indices of IsKeyDown.
enum KitKey : int {
  kKeyLeft = 0,
  kKeyUp = 1,
  kKeyDown = 2,
  kKeyRight = 3,
  kKeySpace = 4,
  kKeyLeftShift = 5,
  kKeyRightShift = 6,
  kKeyReturn = 7,
  kKeyRightCtrl = 8,
  kKeyLeftCtrl = 9,
  kKeyF1 = 10,  // F1..F12 = 10..21
  kKeyBackspace = 22,
  kKeyTab = 23,
  kKeyEscape = 24,
  kKeyA = 25,  // A..Z = 25..50
  kKeyP = 40,
  kKey0 = 51,  // digits 0..9 = 51..60
  kKeyInsert = 61,
  kKeyDelete = 62,
  kKeyHome = 63,
  kKeyEnd = 64,
  kKeyPageUp = 65,
  kKeyPageDown = 66,
  kKeyPause = 67,
  kKeyPad0 = 68,  // keypad 0..9 = 68..77
  kKeyPadPlus = 78,
  kKeyPadMinus = 79,
  kKeyPadMultiply = 80,
  kKeyPadDivide = 81,
  kKeyPadEnter = 82,
  kKeyComma = 83,
  kKeyPeriod = 84,
  kKeySlash = 85,
  kKeySemicolon = 86,
  kKeyQuote = 87,
  kKeyMinus = 88,
  kKeyEquals = 89,
  kKeyLeftBracket = 90,
  kKeyRightBracket = 91,
  kKeyBackquote = 92,
};
constexpr int kKitKeyCount = 93;

// ---------------------------------------------------------------------------
// Window. There is one window at a time; the free functions below act on it.

// Window events the message hook is told about before the kit handles them.
enum class KitMessage { Moved, Moving, Shown, Hidden, Enabled, Restored, Resized, Other };
// Returns false when it handled the message itself, true to let the kit go on.
using KitMessageHook = bool (*)(KitMessage message);

// A window's place on the desktop: the top-left of its inside and the size
// of its inside, in desktop pixels.
struct KitWindowPlace {
  int x = 0, y = 0;
  int width = 0, height = 0;
};

class KitWindow {
 public:
  explicit KitWindow(bool depthBuffer = true);
  ~KitWindow();
  KitWindow(const KitWindow&) = delete;
  KitWindow& operator=(const KitWindow&) = delete;

  // Opens the window (windowed) or a borderless full-screen window on the
  // desktop's own mode with the game picture scaled to fit. The title also
  // names the window class. The player can drag a window's edges: the picture
  // of width x height is scaled to fit with its aspect kept.
  bool OpenWindow(int width, int height, int depth, bool windowed, const char* title);
  // Where the next OpenWindow puts a window; without it, or when the place
  // lies off every screen, the window is centred at the picture's size.
  void SetWindowedPlace(const KitWindowPlace& place);
  // The window's place now, or before it went full screen; false when it has
  // not been a window since it opened.
  bool WindowedPlace(KitWindowPlace& place) const;
  // Switches the open window between a window and full screen; the game
  // picture and everything drawn in it stay.
  bool SetFullScreen(bool fullScreen);
  bool HasAcceleration();
  void CloseWindow();
  void RequestQuit();
  void SetMessageHook(KitMessageHook hook);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

bool IsQuitRequested();  // true once the window was closed or RequestQuit ran
bool IsForeground();     // the game window has the input focus
void MinimizeWindow();
void RaiseWindow();         // bring to front and restore from minimised
void DispatchOneMessage();  // handle one pending window event
// Alt+Enter was pressed since the last call (its Return does not reach IsKeyDown).
bool TakeFullScreenToggle();

// Frame pacing: PresentFrame shows the frame and waits until 1000/fps whole
// milliseconds have passed since its previous call.
void SetFrameRate(int fps);
void PresentFrame();

// ---------------------------------------------------------------------------
// Drawing state. 2D coordinates are game pixels, origin top-left, y down.
void Reset2D();
void Enter3D(bool clearDepth = true, bool depthTest = true);
// Clears the depth in a rectangle of game pixels only (3D that stays inside it).
void ClearDepthIn(int x1, int y1, int x2, int y2);
void Leave3D();
void SetColor(float r, float g, float b, float a);  // tint of the next draws
void SetClearColor(float r, float g, float b, float a);
void ClearScreen();  // clears the colour buffer with the clear colour
void FillRect(int x1, int y1, int x2, int y2, float r, float g, float b, float a);
void DrawLine(int x1, int y1, int x2, int y2, float r, float g, float b, float a);

// Whether an OpenGL renderer name (GL_RENDERER) is a software rasteriser.
bool IsSoftwareRenderer(const char* renderer);

// Once at start-up, before anything large is allocated: large blocks go back
// to the system when freed (pictures, frame copies, decoded sounds). Does
// nothing where the C library offers no such setting.
void SetUpMemory();
// When one screen gives way to another: the free pages inside the heap go
// back to the system too, not only those at its end.
void ReturnFreedMemory();

// For the performance suite only (scripts/perf.sh): with GLYPHOR_BENCH_LOG
// naming a file, the kit logs when each screen named here shows its first
// frame, and the frames, dropped frames, CPU time and peak memory so far.
// Without it both do nothing.
void BenchMarkScreen(const char* screen);
bool BenchLogEnabled();

// A rectangle [x1, x2) x [y1, y2) of the game frame as drawn so far, rgba
// with the top row first; false (and nothing read) where it cannot be read.
bool ReadGamePixels(int x1, int y1, int x2, int y2, std::vector<uint8_t>& rgba);

// Frames presented so far: a screen that redraws only what changed can tell
// whether the frame it drew last is the one still in the game frame.
uint32_t PresentedFrames();

// A copy of a rectangle of the game frame, colour and depth, put back in
// parts later: what a screen has drawn once need not be drawn again while it
// stays the same. Only a kit whose game frame persists between presents and
// can be copied from and to offers it; elsewhere Capture says false and the
// screen draws everything as before. Rectangles are game pixels,
// [x1, x2) x [y1, y2).
class KitFrameCopy {
 public:
  // Without depth the copy keeps colour only (half the memory), for what is
  // drawn in 2D or under 3D that clears the depth first.
  explicit KitFrameCopy(bool withDepth = true);
  ~KitFrameCopy();
  KitFrameCopy(const KitFrameCopy&) = delete;
  KitFrameCopy& operator=(const KitFrameCopy&) = delete;

  bool Capture(int x1, int y1, int x2, int y2);
  // Puts back the part of the rectangle that lies inside the copy.
  void Restore(int x1, int y1, int x2, int y2) const;
  // The same for several rectangles in one go: count times x1, y1, x2, y2.
  void RestoreAll(const int* corners, size_t count) const;
  // Captured in the window that is open now, and not released since.
  bool IsLive() const;
  // True when the copy holds exactly this rectangle.
  bool Covers(int x1, int y1, int x2, int y2) const;
  void Release();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// A still layer: a rectangle of the game frame composed once (a backdrop
// with a see-through panel blended over it) and kept in a copy. While it is
// kept, the kit notes the rectangles of the pictures, rectangles and lines
// drawn over it in each frame, and the next frame puts back only those
// instead of composing the layer again; the screen then draws its moving
// parts as before. The layer keeps colour only. 3D drawing is not noted by
// the kit: what draws in 3D over the layer clears the depth first (Enter3D)
// and notes the rectangle it covered with NoteDrawnRect. Where the kit cannot
// copy (see KitFrameCopy), PutBack always says false and the screen composes
// the layer every frame.
class KitStillLayer {
 public:
  KitStillLayer();
  ~KitStillLayer();
  KitStillLayer(const KitStillLayer&) = delete;
  KitStillLayer& operator=(const KitStillLayer&) = delete;

  // Puts back what the previous frame drew over the layer. False when the
  // layer is not kept for exactly this rectangle or that frame is not the
  // one still in the game frame: then compose it afresh and call Keep.
  bool PutBack(int x1, int y1, int x2, int y2);
  // The layer has just been composed in this frame.
  void Keep(int x1, int y1, int x2, int y2);
  // Puts back the part of a rectangle inside the layer, as composed.
  void Repair(int x1, int y1, int x2, int y2) const;
  // Something not noted drew over the layer: the next PutBack says false.
  void Forget();
  // Forgets the layer and frees its copy, while the screen is not shown.
  void Release();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Notes a rectangle of game pixels drawn over the still layer of this frame
// by drawing the kit does not note itself (3D). Clipped to the layer.
void NoteDrawnRect(int x1, int y1, int x2, int y2);

// ---------------------------------------------------------------------------
// Pictures.
enum class KitBlendMode { Normal, Additive };

// The first and the last column of a picture file in which anything is
// drawn (alpha of at least half); false when the file cannot be read or is blank.
bool PictureInkColumns(const std::string& path, int& left, int& right);

class KGraphic {
 public:
  KGraphic();
  ~KGraphic();
  KGraphic(const KGraphic&) = delete;
  KGraphic& operator=(const KGraphic&) = delete;

  // png, jpg and tga at least. keepAlpha false makes the picture opaque.
  bool LoadImageFile(const std::string& path, bool highQuality, bool keepAlpha);
  // rgba: w * h * 4 bytes, top row first. Refresh re-uploads the same size.
  bool CreateFromPixels(const uint8_t* rgba, int w, int h, bool highQuality);
  void RefreshFromPixels(const uint8_t* rgba);
  void Free();

  int Width() const;
  int Height() const;

  // Source rectangle in picture pixels drawn 1:1 with its top-left at (dx, dy).
  void DrawOpaque(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipH = false,
                  bool flipV = false);
  void DrawBlended(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipH = false,
                   bool flipV = false);
  // Turned by angle (degrees) and scaled about the centre of the target rectangle.
  void DrawTransformed(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                       float scale, bool flipH = false, bool flipV = false);
  void SetBlendMode(KitBlendMode mode);
  void SetTextureFilter(bool linear);

  const std::string& Path() const;  // file it was loaded from (for logs and the test double)

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------
// Bitmap fonts: a picture with glyphs side by side and a glyph table.
struct KitGlyph {
  unsigned char character;  // 0 ends the table
  uint16_t left;
  int16_t top;
  int16_t right;   // inclusive
  int16_t bottom;  // inclusive
  int16_t advance;
  int16_t glyphHeight;
};

class KitFont {
 public:
  // The table is copied; a picture that does not load leaves a font that
  // measures text but draws nothing visible.
  KitFont(const std::string& picturePath, const KitGlyph* table);
  ~KitFont();

  int TextWidth(const char* text, int spacing) const;
  void DrawText(const char* text, int x, int y, int spacing);
  void DrawTextCentered(const char* text, int left, int right, int y, int spacing);
  float Opacity() const { return opacity_; }
  bool HasPicture() const { return picture_.Width() > 0; }  // false when it did not load

 private:
  const KitGlyph* Find(unsigned char c) const;
  // Text is UTF-8: a Latin-1 letter without a glyph draws as its base letter.
  const KitGlyph* Next(const char*& p) const;
  KGraphic picture_;
  KitGlyph glyphs_[256];
  bool present_[256];
  float opacity_ = 1.0f;
};

// ---------------------------------------------------------------------------
// Input.
bool IsKeyDown(int key);  // down at the last event pump; a tap between two frames reads as down once
bool IsLeftButtonDown();
bool IsRightButtonDown();
// Notches the mouse wheel turned since the previous frame: positive away
// from the player (scrolling up), negative towards.
int WheelSteps();
int PointerX();  // game pixels
int PointerY();
void MovePointer(int x, int y);
void ShowPointer();
void HidePointer();
void ReleasePointerClip();
bool CaptureJoystick(int id);
bool JoystickLeft(int id);
bool JoystickRight(int id);
bool JoystickUp(int id);
bool JoystickDown(int id);
bool JoystickButton(int id, int mask);  // mask 1 = first button, 2 = second, ...

// Controller inputs that can be bound to an action: the four directions (d-pad,
// hat or left stick, as JoystickLeft and the others read them), the buttons in
// the order JoystickButton counts them (A, B, X, Y, Back, Guide, Start, the
// two stick clicks, left and right shoulder), the right stick's directions
// and the two triggers. A plain joystick without a controller mapping gives
// its raw buttons, axes 2 and 3 as the right stick and 4 and 5 as triggers.
enum KitPadInput : int {
  kPadLeft = 0,
  kPadRight = 1,
  kPadUp = 2,
  kPadDown = 3,
  kPadButtonA = 4,  // button k of JoystickButton is kPadButtonA + k
  kPadButtonB = 5,
  kPadButtonX = 6,
  kPadButtonY = 7,
  kPadButtonBack = 8,
  kPadButtonGuide = 9,
  kPadButtonStart = 10,
  kPadLeftStickClick = 11,
  kPadRightStickClick = 12,
  kPadLeftShoulder = 13,
  kPadRightShoulder = 14,
  kPadRightStickLeft = 15,
  kPadRightStickRight = 16,
  kPadRightStickUp = 17,
  kPadRightStickDown = 18,
  kPadLeftTrigger = 19,
  kPadRightTrigger = 20,
};
constexpr int kPadInputCount = 21;
bool PadInputDown(int id, int input);
// A controller is open now. Controllers come and go while the game runs: the
// first one plugged in is opened at once, and when it is pulled out the next
// one present takes its place.
bool JoystickAttached(int id);
// Extra controller mappings (one per line, the usual mapping-database text):
// the number added, 0 without a file, -1 when its text is no mapping list.
int LoadControllerMappings(const std::string& path);

// ---------------------------------------------------------------------------
// Time, files, web.
uint32_t Milliseconds();              // wraps after 49 days; compare by unsigned difference
void SleepMilliseconds(uint32_t ms);  // gives the processor away for about ms
// The wall clock: whole seconds since 1970-01-01 00:00 UTC. It may jump when
// the user sets the time, so only dates come from it, never durations.
uint64_t UnixSeconds();
// A build folder holds the executable and its content folder side by side;
// an installed game has the executable in <prefix>/bin and the content in
// <prefix>/share/glyphor (or where the configured install folders put them,
// such as <prefix>/games and <prefix>/share/games/glyphor). InitExecutableFolder
// finds out which.
void InitExecutableFolder();
const std::string& ExecutableFolder();
// Drops one leading '/', '\' or ':', uses this system's separator and puts
// the content folder in front of names that start with "content", the
// executable's folder in front of any other: "content\data\config.ini"
// works everywhere.
std::string MakeFilePath(const std::string& name);
// Files the game writes: settings, saved game, scores, log. A build folder
// keeps them where MakeFilePath puts them. An installed game's content belongs
// to the system, and a build folder's may not be writable (a read-only copy,
// a copy in /opt owned by another user): then they go to the user's folder of
// that kind ($XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_STATE_HOME or their usual
// places in $HOME), in a folder "glyphor" made when missing, under the name's
// last part. A file the content ships (config.ini) starts there as a copy of
// the shipped one. Without a home folder (or where that folder cannot be
// made) they go to a private folder of the run's own that is removed when the
// program ends, said once on standard error: nothing is kept, and nothing is
// ever written beside an installed game's content.
enum class UserFolder { Config, Data, State };
std::string MakeUserFilePath(UserFolder folder, const std::string& name);
// Files the game writes are replaced whole: WriteFileAtomically(path, bytes)
// or, piece by piece, AtomicFile (declared in common/atomicFile.h, which this
// header includes): a temporary "<path>.tmp" beside the file, fsynced, renamed
// over it, then the folder fsynced. False, with the reason, on any failure.
// Opens an http:// or https:// address in the desktop's browser; anything else
// is refused (false).
bool OpenDocument(const std::string& url);
// The desktop's clipboard, as UTF-8 text. Without an open window (no display)
// SetClipboardText says false and GetClipboardText gives an empty string.
bool SetClipboardText(const std::string& text);
std::string GetClipboardText();

// ---------------------------------------------------------------------------
// Checksums and compression (zlib's), the same in both kits.
uint32_t Crc32(const uint8_t* data, size_t size);  // CRC-32 as zlib and PNG compute it
// A zlib stream of the bytes at the best compression; empty only when out of memory.
std::vector<uint8_t> PackBytes(const uint8_t* data, size_t size);
// Unpacks one whole zlib stream (bytes after its end are ignored). False,
// and `out` untouched, when it is damaged, cut short, or would unpack to more
// than `most` bytes (then *tooLarge is set), which is checked as it goes: a
// small stream made to unpack into gigabytes stops at the limit.
bool UnpackBytes(const uint8_t* data, size_t size, size_t most, std::vector<uint8_t>& out,
                 bool* tooLarge = nullptr);

// ---------------------------------------------------------------------------
// Sound. Without an open audio device every operation does nothing.
class KitSound {
 public:
  KitSound();
  ~KitSound();
  KitSound(const KitSound&) = delete;
  KitSound& operator=(const KitSound&) = delete;

  // A sample is decoded whole; voices copies of it can sound at once.
  bool LoadSample(const std::string& path, int volume, bool loop, int voices);
  void PlaySample();  // starts the next voice from the beginning
  void StopSample();
  bool IsPlaying() const;

  // A stream (Ogg Vorbis) is decoded while it plays.
  bool LoadStream(const std::string& path);
  void PlayStream(bool loop);
  void StopStream();

  void SetVolume(int volume);  // 0..100
  void SetPan(int pan);        // -100..100

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Master volumes 0..100 for streams (music) and samples (effects).
void SetMasterVolumes(int music, int fx);

// ---------------------------------------------------------------------------
// Failures the kit finds on its own, such as a tune that breaks while it
// plays, are passed to this reporter once each, on the game thread.
using KitErrorReporter = void (*)(const char* message, const char* sourcePath, int line);
void SetKitErrorReporter(KitErrorReporter reporter);
