// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's software mixer: one SDL audio device at 44.1 kHz stereo 16-bit,
// fed by the SDL audio callback under one lock. Samples, streams and speech
// are all mixed here; streams are decoded ahead on a feeder thread.
// Private to the kit (KitSound, the sound-device probe and the speech voice).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS  // unused, and they warn
#include <vorbis/vorbisfile.h>

namespace audio {

constexpr int kOutputRate = 44100;

// Interleaved stereo int16 frames at the output rate.
using Pcm = std::vector<int16_t>;

// Linear-interpolating rate converter for interleaved stereo frames. It keeps
// its state between calls so a stream converted in pieces joins without clicks.
class Resampler {
 public:
  explicit Resampler(int sourceRate = kOutputRate) { Reset(sourceRate); }
  void Reset(int sourceRate);
  void Feed(const int16_t* frames, size_t count, Pcm& out);

 private:
  double step_ = 1.0;  // source frames per output frame
  double pos_ = 0.0;   // next output position, in source frames after prev_
  int16_t prev_[2] = {0, 0};
  bool havePrev_ = false;
};

// ov_read's byte-order argument for the host's own 16-bit samples.
inline int HostBigEndian() {
  const uint16_t one = 1;
  return *reinterpret_cast<const uint8_t*>(&one) == 0 ? 1 : 0;
}

// Appends one ov_read buffer (any channel count) to out as stereo frames.
void AppendAsStereo(const int16_t* interleaved, size_t frames, int channels, Pcm& out);

// A streamed Ogg Vorbis file: the decoder is driven by the feeder thread
// (or by the game thread while it reopens or rewinds), and decoded frames wait
// in a ring buffer that the audio callback drains.
struct Stream {
  Stream();
  ~Stream();
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  // Guards the decoder fields. Lock order: decodeMutex before the mixer lock.
  std::mutex decodeMutex;
  OggVorbis_File file{};
  bool fileOpen = false;
  // The decoder gave an error: the file is closed and never decoded again,
  // since decoding a damaged file a second time can crash inside the codec.
  std::atomic<bool> failed{false};
  int fileRate = kOutputRate;
  Resampler resampler;

  // Guarded by the mixer lock.
  std::vector<int16_t> ring;  // capacity kRingFrames stereo frames
  size_t readFrame = 0;
  size_t filledFrames = 0;
  bool playing = false;
  bool loop = false;
  bool decodedAll = false;  // a one-shot stream reached its end in the decoder
};

// One KitSound as the mixer sees it. Every field is guarded by the mixer lock.
struct Channel {
  // Sample: the decoded sound and the positions of its voices (-1 = silent).
  std::shared_ptr<const Pcm> sample;
  std::vector<long> voicePos;
  size_t nextVoice = 0;
  bool sampleLoop = false;

  std::shared_ptr<Stream> stream;  // set while the object holds a stream

  int volume = 80;  // a fresh object plays at 80 until SetVolume
  int pan = 0;
};

// The mixer lock; the audio callback holds it while it mixes.
std::mutex& MixerLock();

bool OpenDevice();   // true when the device opened (or was already open)
void CloseDevice();  // stops the callback and the feeder thread
bool DeviceOpen();

void Register(Channel* channel);
void Unregister(Channel* channel);  // after it returns the callback no longer sees it
void SetMasters(int music, int fx);
void WakeFeeder();  // a stream started: fill its buffer now

// Channels and rate a decoded file may have.
bool PlausibleFormat(const vorbis_info* info);

// Decodes a whole open file to 44.1 kHz stereo; false on a decoding error, an
// implausible format or a sound longer than a sample may be.
bool DecodeSample(OggVorbis_File& file, Pcm& out);

// Once the caller has opened stream.file in place and set fileOpen: checks
// the format and readies the stream to play from the start. False (and the
// file closed) for an implausible format.
bool PrepareStream(Stream& stream);
// Decodes the next frames of a stream into out (at most maxFrames); wraps to
// the beginning when loop is set. Caller holds stream.decodeMutex. Returns
// false at the end of a one-shot stream or on a broken file, which is then
// closed and marked failed.
bool DecodeStream(Stream& stream, size_t maxFrames, bool loop, Pcm& out);
// Back to the first frame for a new play; false for a failed stream (and a
// stream that cannot seek fails). Caller holds stream.decodeMutex.
bool RewindStream(Stream& stream);
constexpr size_t kRingFrames = 16384;  // about 0.37 s ahead of the callback

// Speech channel: queued utterances play one after the other.
void QueueSpeech(Pcm pcm);
void ClearSpeech();
void SetSpeechVolume(int volume);
bool SpeechPlaying();

}  // namespace audio
