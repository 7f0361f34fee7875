// KitSound on the kit's mixer: a sample is decoded whole into memory and
// played by a fixed number of voices; a stream is decoded while it plays.
// Without an open sound device loads fail and every other call is harmless.
#include <algorithm>
#include <utility>

#include "audioMixer.h"
#include "kit.h"

namespace {

// Longer samples are refused: a sample is held whole in memory.
constexpr size_t kMaxSampleFrames = static_cast<size_t>(audio::kOutputRate) * 300;
constexpr int kMaxVoices = 16;
constexpr long kMaxFileRate = 192000;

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

bool PlausibleFormat(const vorbis_info* info) {
  return info && info->channels > 0 && info->rate > 0 && info->rate <= kMaxFileRate;
}

// Decodes a whole Ogg Vorbis file to 44.1 kHz stereo.
bool DecodeWholeFile(const std::string& path, audio::Pcm& out) {
  OggFile ogg(path);
  if (!ogg.open || !PlausibleFormat(ov_info(&ogg.file, -1))) return false;
  long rate = ov_info(&ogg.file, -1)->rate;
  audio::Resampler resampler(static_cast<int>(rate));
  audio::Pcm stereo;
  alignas(int16_t) char bytes[4096];
  for (;;) {
    int section = 0;
    const long got = ov_read(&ogg.file, bytes, sizeof bytes, audio::HostBigEndian(), 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;
    if (got < 0) return false;
    const vorbis_info* info = ov_info(&ogg.file, section);
    if (!PlausibleFormat(info)) return false;
    if (info->rate != rate) {
      rate = info->rate;
      resampler.Reset(static_cast<int>(rate));
    }
    stereo.clear();
    audio::AppendAsStereo(reinterpret_cast<const int16_t*>(bytes),
                          static_cast<size_t>(got) / (2 * info->channels), info->channels, stereo);
    resampler.Feed(stereo.data(), stereo.size() / 2, out);
    if (out.size() / 2 > kMaxSampleFrames) return false;
  }
  return true;
}

}  // namespace

struct KitSound::Impl {
  audio::Channel channel;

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
  if (!DecodeWholeFile(path, *pcm)) return false;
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
  const vorbis_info* info = ov_info(&stream->file, -1);
  if (!PlausibleFormat(info)) return false;
  stream->fileRate = static_cast<int>(info->rate);
  stream->resampler.Reset(stream->fileRate);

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
  if (!s) return;
  {
    std::lock_guard<std::mutex> decoding(s->decodeMutex);
    {
      std::lock_guard<std::mutex> hold(audio::MixerLock());
      s->playing = false;
      s->filledFrames = 0;
      s->readFrame = 0;
    }
    s->loop = loop;
    s->resampler.Reset(s->fileRate);
    const bool rewound = ov_pcm_seek(&s->file, 0) == 0;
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
