// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the sound kit: Ogg Vorbis fixtures made on the spot, and
// the output that SDL's disk audio driver writes to a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

// Writes a sine tone as an Ogg Vorbis file; amplitude is a fraction of full scale.
bool WriteSineOgg(const std::string& path, double seconds, double frequency, double amplitude,
                  int rate = 44100, int channels = 2);

// Sets the checksum of every whole Ogg page in bytes to match its content,
// so that edits inside pages reach the decoder instead of being skipped.
void RepairOggPageChecksums(std::vector<uint8_t>& bytes);

// Two Ogg Vorbis streams one after the other: a sine tone, then the same
// tone whose header claims a rate of 1 MHz, as a damaged byte would. Opening
// works; decoding plays the tone and fails where the second stream begins.
std::vector<uint8_t> ToneThenDamagedStream(const std::string& scratchPath, double seconds);

// A scratch folder removed with everything in it at destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The mixed output as the disk driver wrote it (stereo int16 frames).
class DiskOutput {
 public:
  explicit DiskOutput(std::string path) : path_(std::move(path)) {}
  size_t Frames() const;                           // frames written so far
  std::vector<int16_t> Since(size_t frame) const;  // interleaved frames from there on

 private:
  std::string path_;
};

struct Levels {
  int peakLeft = 0;
  int peakRight = 0;
  long firstSound = -1;  // first frame louder than the threshold, -1 = none
  long lastSound = -1;
};
Levels Measure(const std::vector<int16_t>& frames, int threshold = 64);

void SleepMs(int ms);
// Polls until done() or the timeout; returns the milliseconds waited.
template <typename Done>
int WaitUntil(Done done, int timeoutMs) {
  int waited = 0;
  while (!done() && waited < timeoutMs) {
    SleepMs(5);
    waited += 5;
  }
  return waited;
}

}  // namespace audiotest
