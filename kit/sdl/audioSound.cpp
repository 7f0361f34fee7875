// SPDX-License-Identifier: GPL-3.0-or-later
// KitSound on the kit's mixer: a sample is decoded whole into memory and
// played by a fixed number of voices; a stream is decoded while it plays.
// Without an open sound device loads fail and every other call is harmless.
#include <algorithm>
#include <utility>

#include "audioMixer.h"
#include "common/report.h"
#include "kit.h"

namespace {

constexpr int kMaxVoices = 16;
const char* kSource = ".\\kit\\sdl\\audioSound";

// Closes a vorbisfile handle when it goes out of scope.
struct OggFile {
  OggVorbis_File file{};
  bool open = false;
  explicit OggFile(const std::string& path) { open = ov_fopen(path.c_str(), &file) == 0; }
  ~OggFile() {
    if (open) ov_clear(&file);
  }
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;
};

std::string FileNameOf(const std::string& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

struct KitSound::Impl {
  audio::Channel channel;
  std::string streamName;  // file name of the stream, for the report of its failure
  bool failureReported = false;

  // A stream whose decoder failed is reported once, then left silent.
  bool StreamFailed() {
    const std::shared_ptr<audio::Stream>& s = channel.stream;
    if (!s || !s->failed) return false;
    if (!failureReported) {
      failureReported = true;
      const std::string message = "unable to decode sound " + streamName;
      ReportKitError(message.c_str(), kSource, __LINE__);
    }
    return true;
  }

  Impl() { audio::Register(&channel); }
  ~Impl() {
    std::shared_ptr<audio::Stream> stream;
    {
      std::lock_guard<std::mutex> hold(audio::MixerLock());
      if (channel.stream) channel.stream->playing = false;
      stream = std::move(channel.stream);
    }
    // Once unregistered the callback cannot reach this channel any more; the
    // feeder may still hold the stream, which keeps it alive until it lets go.
    audio::Unregister(&channel);
  }
};

KitSound::KitSound() : impl_(std::make_unique<Impl>()) {}
KitSound::~KitSound() = default;

bool KitSound::LoadSample(const std::string& path, int volume, bool loop, int voices) {
  if (!audio::DeviceOpen()) return false;
  auto pcm = std::make_shared<audio::Pcm>();
  OggFile ogg(path);
  if (!ogg.open || !audio::DecodeSample(ogg.file, *pcm)) return false;
  std::shared_ptr<const audio::Pcm> oldSample = pcm;
  std::shared_ptr<audio::Stream> oldStream;
  {
    std::lock_guard<std::mutex> hold(audio::MixerLock());
    audio::Channel& c = impl_->channel;
    std::swap(c.sample, oldSample);
    if (c.stream) c.stream->playing = false;
    std::swap(c.stream, oldStream);
    c.voicePos.assign(std::clamp(voices, 1, kMaxVoices), -1);
    c.nextVoice = 0;
    c.sampleLoop = loop;
    c.volume = std::clamp(volume, 0, 100);
  }
  return true;  // the old sound is freed here, outside the mixer lock
}

void KitSound::PlaySample() {
  std::lock_guard<std::mutex> hold(audio::MixerLock());
  audio::Channel& c = impl_->channel;
  if (!c.sample || c.voicePos.empty()) return;
  c.voicePos[c.nextVoice] = 0;
  c.nextVoice = (c.nextVoice + 1) % c.voicePos.size();
}

void KitSound::StopSample() {
  std::lock_guard<std::mutex> hold(audio::MixerLock());
  std::fill(impl_->channel.voicePos.begin(), impl_->channel.voicePos.end(), -1);
}

bool KitSound::IsPlaying() const {
  impl_->StreamFailed();
  std::lock_guard<std::mutex> hold(audio::MixerLock());
  const audio::Channel& c = impl_->channel;
  if (c.stream && c.stream->playing) return true;
  return std::any_of(c.voicePos.begin(), c.voicePos.end(), [](long pos) { return pos >= 0; });
}

bool KitSound::LoadStream(const std::string& path) {
  if (!audio::DeviceOpen()) return false;
  auto stream = std::make_shared<audio::Stream>();
  if (ov_fopen(path.c_str(), &stream->file) != 0) return false;
  stream->fileOpen = true;
  if (!audio::PrepareStream(*stream)) return false;
  impl_->streamName = FileNameOf(path);
  impl_->failureReported = false;

  std::shared_ptr<const audio::Pcm> oldSample;
  {
    std::lock_guard<std::mutex> hold(audio::MixerLock());
    audio::Channel& c = impl_->channel;
    if (c.stream) c.stream->playing = false;
    std::swap(c.stream, stream);
    std::swap(c.sample, oldSample);
    c.voicePos.clear();
    c.nextVoice = 0;
  }
  return true;  // the volume stays: a fresh object's stream plays at 80
}

void KitSound::PlayStream(bool loop) {
  // Only the game thread replaces the stream, so reading it here is safe.
  const std::shared_ptr<audio::Stream> s = impl_->channel.stream;
  if (!s || impl_->StreamFailed()) return;
  {
    std::lock_guard<std::mutex> decoding(s->decodeMutex);
    {
      std::lock_guard<std::mutex> hold(audio::MixerLock());
      s->playing = false;
      s->filledFrames = 0;
      s->readFrame = 0;
    }
    s->loop = loop;
    const bool rewound = audio::RewindStream(*s);
    std::lock_guard<std::mutex> hold(audio::MixerLock());
    s->decodedAll = !rewound;
    s->playing = rewound;
  }
  audio::WakeFeeder();
}

void KitSound::StopStream() {
  std::lock_guard<std::mutex> hold(audio::MixerLock());
  audio::Stream* s = impl_->channel.stream.get();
  if (!s) return;
  s->playing = false;
  s->filledFrames = 0;
  s->readFrame = 0;
}

void KitSound::SetVolume(int volume) {
  std::lock_guard<std::mutex> hold(audio::MixerLock());
  impl_->channel.volume = std::clamp(volume, 0, 100);
}

void KitSound::SetPan(int pan) {
  std::lock_guard<std::mutex> hold(audio::MixerLock());
  impl_->channel.pan = std::clamp(pan, -100, 100);
}

void SetMasterVolumes(int music, int fx) { audio::SetMasters(music, fx); }
