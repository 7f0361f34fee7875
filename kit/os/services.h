// SPDX-License-Identifier: GPL-3.0-or-later
// Operating-system services the application needs beside the game kit. Each
// service lives in its own file in this folder, so a port swaps files.
#pragma once

#include <memory>
#include <string>

// One running copy. Acquire takes a lock in the user's runtime folder; when
// another copy holds it, Acquire asks that copy (over a local socket) to bring
// its window to the front, and returns false. The running copy answers those
// requests by raising its window from the kit's event pump.
class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();  // releases the lock and the socket
  bool Acquire(const std::string& name);
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// True once after another copy asked this one to come to the front; the
// kit's event pump polls it and raises the window (thread-safe).
bool TakeRaiseRequest();

// A modal message box with an error icon and an OK button, no owner window.
void ShowErrorBox(const char* caption, const char* text);

// The primary display's current mode; false when it cannot be read.
bool GetDesktopMode(int& width, int& height, int& depth);

// Total video memory in megabytes as the OpenGL driver reports it; 0 when it
// cannot be measured.
int MeasureVideoMemoryMB();

// Opens the sound output when it plays 44.1 kHz stereo 16-bit; the device then
// stays open for the kit's mixer. The first call decides for the whole run.
bool ProbeSoundDevice();
void CloseSoundDevice();

// The speech voice: texts are synthesised on a worker thread and mixed into
// the game's own sound output. Speak returns at once; texts queue.
class SpeechVoice {
 public:
  static std::unique_ptr<SpeechVoice> Create();  // none when no voice exists
  virtual ~SpeechVoice() = default;
  virtual void Speak(const std::string& text) = 0;  // UTF-8 text
  virtual void SetVolume(int volume) = 0;           // 0..100
  // The voice of a language by its ISO 639-1 code ("en", "fr"); texts
  // queued before the call may be read in either voice.
  virtual void SetLanguage(const std::string& code) = 0;
};
