// SPDX-License-Identifier: GPL-3.0-or-later
// Test double of the operating-system services.
#include "fake/kitFake.h"
#include "os/services.h"

namespace {
// Answers the system-service calls from one in-memory state, so no display, sound device or lock
// is touched. Tests set the answers through the fakekit setters, run the code, then read back the
// recorded error boxes and speech. The state lives as long as the process, so values carry over
// from one use to the next.
struct ServiceState {
  int desktopWidth = 1024, desktopHeight = 768, desktopDepth = 32;
  bool desktopReadable = true;
  int videoMemoryMB = 0;
  bool otherInstance = false;
  bool probed = false, soundAvailable = false;
  std::vector<std::string> errorBoxes;
  std::vector<std::string> spoken;
  std::string voiceLanguage = "en";
};
ServiceState& S() {
  static ServiceState state;
  return state;
}

// Holds nothing itself: texts and language go to the shared state and stay readable after the
// voice is destroyed.
class FakeVoice : public SpeechVoice {
 public:
  void Speak(const std::string& text) override { S().spoken.push_back(text); }
  void SetVolume(int) override {}
  void SetLanguage(const std::string& code) override { S().voiceLanguage = code; }
};
}  // namespace

namespace fakekit {
void SetDesktopMode(int width, int height, int depth, bool readable) {
  S().desktopWidth = width;
  S().desktopHeight = height;
  S().desktopDepth = depth;
  S().desktopReadable = readable;
}
void SetVideoMemoryMB(int mb) { S().videoMemoryMB = mb; }
void SetOtherInstanceRunning(bool running) { S().otherInstance = running; }
// A reference to the live list: later boxes show up in it, and growth can invalidate iterators or
// element references.
const std::vector<std::string>& ErrorBoxes() { return S().errorBoxes; }
const std::vector<std::string>& SpokenTexts() { return S().spoken; }
const std::string& VoiceLanguage() { return S().voiceLanguage; }
}  // namespace fakekit

// Must be complete before the defaulted destructor below, because unique_ptr deletes it there.
struct SingleInstance::Impl {};
SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;
bool SingleInstance::Acquire(const std::string&) { return !S().otherInstance; }
bool TakeRaiseRequest() { return false; }

void ShowErrorBox(const char* caption, const char* text) {
  // Both pointers must be non-null; "Error" and "No sound" are stored as "Error: No sound".
  S().errorBoxes.push_back(std::string(caption) + ": " + text);
}

bool GetDesktopMode(int& width, int& height, int& depth) {
  // On failure the caller's three variables keep their values.
  if (!S().desktopReadable) return false;
  width = S().desktopWidth;
  height = S().desktopHeight;
  depth = S().desktopDepth;
  return true;
}

int MeasureVideoMemoryMB() { return S().videoMemoryMB; }

// The double's audio "device" follows fakekit::SetAudioAvailable.
bool FakeAudioAvailable();
bool ProbeSoundDevice() {
  // The first call fixes the answer, so audio availability must be set before any probe, including
  // the one in SpeechVoice::Create. If that first probe finds no audio, switching it on later
  // still yields false.
  if (!S().probed) {
    S().probed = true;
    S().soundAvailable = FakeAudioAvailable();
  }
  return S().soundAvailable;
}
// Leaves the probe's answer standing, so probing after a close gives the same result.
void CloseSoundDevice() {}

std::unique_ptr<SpeechVoice> SpeechVoice::Create() {
  if (!ProbeSoundDevice()) return nullptr;
  return std::make_unique<FakeVoice>();
}
