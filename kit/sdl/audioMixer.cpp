// SPDX-License-Identifier: GPL-3.0-or-later
// The software mixer behind KitSound and the speech voice. The SDL audio
// callback mixes every registered channel under one lock; a feeder thread keeps
// each playing stream's ring buffer topped up so the callback never decodes or
// touches the disk.
#include "audioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

namespace audio {
namespace {

constexpr int kGainOne = 1 << 14;  // fixed-point unity gain
constexpr size_t kDecodePieceFrames = 4096;

struct MixerState {
  std::mutex lock;  // the one mixer lock
  std::atomic<SDL_AudioDeviceID> device{0};
  std::vector<Channel*> channels;
  int musicMaster = 100;
  int fxMaster = 100;
  std::vector<int32_t> accum;

  std::deque<Pcm> speech;
  size_t speechPos = 0;  // frames of speech.front() already played
  int speechVolume = 100;

  std::thread feeder;
  std::mutex feederMutex;
  std::condition_variable feederWake;
  bool feederStop = false;
  bool feederKick = false;
};

// Never destroyed: KitSound objects held in globals may unregister after
// static destruction has begun.
MixerState& M() {
  static MixerState* state = new MixerState;
  return *state;
}

// Fixed-point gains of the two output channels for a volume, a master volume
// and a pan, all in percent. The centre keeps both sides at full level.
void Gains(int volume, int master, int pan, int& left, int& right) {
  const int64_t base = static_cast<int64_t>(kGainOne) * volume * master;
  const int leftPan = pan > 0 ? 100 - pan : 100;
  const int rightPan = pan < 0 ? 100 + pan : 100;
  left = static_cast<int>(base * leftPan / 1000000);
  right = static_cast<int>(base * rightPan / 1000000);
}

void AddFrames(int32_t* acc, const int16_t* src, size_t frames, int left, int right) {
  for (size_t i = 0; i < frames; ++i) {
    acc[2 * i] += (src[2 * i] * left) >> 14;
    acc[2 * i + 1] += (src[2 * i + 1] * right) >> 14;
  }
}

void MixSample(Channel& c, int32_t* acc, size_t frames, int fxMaster) {
  if (!c.sample || c.sample->empty()) return;
  const Pcm& pcm = *c.sample;
  const long length = static_cast<long>(pcm.size() / 2);
  int left, right;
  Gains(c.volume, fxMaster, c.pan, left, right);
  for (long& pos : c.voicePos) {
    size_t done = 0;
    while (pos >= 0 && done < frames) {
      const size_t n = std::min(frames - done, static_cast<size_t>(length - pos));
      AddFrames(acc + 2 * done, pcm.data() + 2 * pos, n, left, right);
      done += n;
      pos += static_cast<long>(n);
      if (pos >= length) pos = c.sampleLoop ? 0 : -1;
    }
  }
}

void MixStream(Channel& c, int32_t* acc, size_t frames, int musicMaster) {
  Stream* s = c.stream.get();
  if (!s || !s->playing) return;
  int left, right;
  Gains(c.volume, musicMaster, c.pan, left, right);
  size_t done = 0;
  while (done < frames && s->filledFrames > 0) {
    const size_t n = std::min({frames - done, s->filledFrames, kRingFrames - s->readFrame});
    AddFrames(acc + 2 * done, s->ring.data() + 2 * s->readFrame, n, left, right);
    done += n;
    s->filledFrames -= n;
    s->readFrame = (s->readFrame + n) % kRingFrames;
  }
  // An empty ring after the decoder's last frame means the tune is over; an
  // empty ring before it is an underrun and the stream keeps playing.
  if (s->filledFrames == 0 && s->decodedAll) s->playing = false;
}

void MixSpeech(MixerState& m, int32_t* acc, size_t frames) {
  int left, right;
  Gains(m.speechVolume, 100, 0, left, right);
  size_t done = 0;
  while (done < frames && !m.speech.empty()) {
    const Pcm& front = m.speech.front();
    const size_t length = front.size() / 2;
    const size_t n = std::min(frames - done, length - m.speechPos);
    AddFrames(acc + 2 * done, front.data() + 2 * m.speechPos, n, left, right);
    done += n;
    m.speechPos += n;
    if (m.speechPos >= length) {
      m.speech.pop_front();
      m.speechPos = 0;
    }
  }
}

void AudioCallback(void*, Uint8* stream, int len) {
  MixerState& m = M();
  const size_t frames = static_cast<size_t>(len) / 4;
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  std::lock_guard<std::mutex> hold(m.lock);
  m.accum.assign(frames * 2, 0);
  int32_t* acc = m.accum.data();
  for (Channel* c : m.channels) {
    MixSample(*c, acc, frames, m.fxMaster);
    MixStream(*c, acc, frames, m.musicMaster);
  }
  MixSpeech(m, acc, frames);
  for (size_t i = 0; i < frames * 2; ++i) {
    out[i] = static_cast<int16_t>(std::clamp<int32_t>(acc[i], -32768, 32767));
  }
}

// Copies decoded frames into the ring; returns how many fitted.
size_t PushRing(Stream& s, const int16_t* frames, size_t count) {
  const size_t n = std::min(count, kRingFrames - s.filledFrames);
  size_t write = (s.readFrame + s.filledFrames) % kRingFrames;
  for (size_t i = 0; i < n; ++i) {
    s.ring[2 * write] = frames[2 * i];
    s.ring[2 * write + 1] = frames[2 * i + 1];
    write = (write + 1) % kRingFrames;
  }
  s.filledFrames += n;
  return n;
}

// Fills one stream's ring as far as it goes. Decoding happens outside the
// mixer lock so the callback is never held up by it.
void TopUp(Stream& s, Pcm& piece) {
  MixerState& m = M();
  std::lock_guard<std::mutex> decoding(s.decodeMutex);
  for (;;) {
    size_t space;
    {
      std::lock_guard<std::mutex> hold(m.lock);
      if (!s.playing || s.decodedAll) return;
      space = kRingFrames - s.filledFrames;
    }
    if (space < kDecodePieceFrames / 4) return;
    piece.clear();
    // A piece may run a frame or two past its limit through the resampler.
    const bool more = DecodeStream(s, std::min(space, kDecodePieceFrames) - 8, s.loop, piece);
    std::lock_guard<std::mutex> hold(m.lock);
    if (!s.playing) return;
    // The piece fits: only this thread and the game thread (holding
    // decodeMutex, which we hold) ever add frames.
    PushRing(s, piece.data(), piece.size() / 2);
    if (!more) {
      s.decodedAll = true;
      return;
    }
  }
}

void FeederLoop() {
  MixerState& m = M();
  Pcm piece;
  std::vector<std::shared_ptr<Stream>> work;
  for (;;) {
    {
      std::unique_lock<std::mutex> wait(m.feederMutex);
      m.feederWake.wait_for(wait, std::chrono::milliseconds(20),
                            [&] { return m.feederStop || m.feederKick; });
      if (m.feederStop) return;
      m.feederKick = false;
    }
    work.clear();
    {
      std::lock_guard<std::mutex> hold(m.lock);
      for (Channel* c : m.channels) {
        if (c->stream && c->stream->playing && !c->stream->decodedAll) work.push_back(c->stream);
      }
    }
    for (auto& s : work) TopUp(*s, piece);
    work.clear();  // drop our references outside any lock
  }
}

void StopFeeder() {
  MixerState& m = M();
  if (!m.feeder.joinable()) return;
  {
    std::lock_guard<std::mutex> wait(m.feederMutex);
    m.feederStop = true;
  }
  m.feederWake.notify_all();
  m.feeder.join();
  m.feederStop = false;
}

}  // namespace

std::mutex& MixerLock() { return M().lock; }

bool OpenDevice() {
  MixerState& m = M();
  if (m.device != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware really plays,
  // and the mixer always works at 44.1 kHz stereo 16-bit.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  m.device = device;
  m.feeder = std::thread(FeederLoop);
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void CloseDevice() {
  MixerState& m = M();
  const SDL_AudioDeviceID device = m.device.exchange(0);
  if (device == 0) return;
  SDL_CloseAudioDevice(device);  // waits for the callback to finish
  StopFeeder();
  ClearSpeech();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DeviceOpen() { return M().device != 0; }

void Register(Channel* channel) {
  std::lock_guard<std::mutex> hold(M().lock);
  M().channels.push_back(channel);
}

void Unregister(Channel* channel) {
  std::lock_guard<std::mutex> hold(M().lock);
  auto& list = M().channels;
  list.erase(std::remove(list.begin(), list.end(), channel), list.end());
}

void SetMasters(int music, int fx) {
  std::lock_guard<std::mutex> hold(M().lock);
  M().musicMaster = std::clamp(music, 0, 100);
  M().fxMaster = std::clamp(fx, 0, 100);
}

void WakeFeeder() {
  MixerState& m = M();
  {
    std::lock_guard<std::mutex> wait(m.feederMutex);
    m.feederKick = true;
  }
  m.feederWake.notify_all();
}

void QueueSpeech(Pcm pcm) {
  if (pcm.size() < 2) return;
  std::lock_guard<std::mutex> hold(M().lock);
  M().speech.push_back(std::move(pcm));
}

void ClearSpeech() {
  std::deque<Pcm> old;  // freed outside the lock
  {
    std::lock_guard<std::mutex> hold(M().lock);
    old.swap(M().speech);
    M().speechPos = 0;
  }
}

void SetSpeechVolume(int volume) {
  std::lock_guard<std::mutex> hold(M().lock);
  M().speechVolume = std::clamp(volume, 0, 100);
}

bool SpeechPlaying() {
  std::lock_guard<std::mutex> hold(M().lock);
  return !M().speech.empty();
}

// ---------------------------------------------------------------------------
// Decoding helpers.

void Resampler::Reset(int sourceRate) {
  step_ = sourceRate > 0 ? static_cast<double>(sourceRate) / kOutputRate : 1.0;
  pos_ = 0.0;
  havePrev_ = false;
}

void Resampler::Feed(const int16_t* frames, size_t count, Pcm& out) {
  if (count == 0) return;
  if (step_ == 1.0) {
    out.insert(out.end(), frames, frames + 2 * count);
    return;
  }
  // Interpolate over prev_ followed by the new frames; position 0 is prev_.
  auto at = [&](size_t i, int ch) -> double { return i == 0 ? prev_[ch] : frames[2 * (i - 1) + ch]; };
  if (!havePrev_) {
    prev_[0] = frames[0];
    prev_[1] = frames[1];
    havePrev_ = true;
    ++frames;
    --count;
  }
  while (pos_ < static_cast<double>(count)) {
    const size_t i = static_cast<size_t>(pos_);
    const double f = pos_ - static_cast<double>(i);
    for (int ch = 0; ch < 2; ++ch) {
      const double v = at(i, ch) + (at(i + 1, ch) - at(i, ch)) * f;
      out.push_back(static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)));
    }
    pos_ += step_;
  }
  if (count > 0) {
    pos_ -= static_cast<double>(count);
    prev_[0] = frames[2 * (count - 1)];
    prev_[1] = frames[2 * (count - 1) + 1];
  }
}

void AppendAsStereo(const int16_t* interleaved, size_t frames, int channels, Pcm& out) {
  if (channels <= 0) return;
  const size_t rightChannel = channels >= 2 ? 1 : 0;
  for (size_t i = 0; i < frames; ++i) {
    out.push_back(interleaved[i * channels]);
    out.push_back(interleaved[i * channels + rightChannel]);
  }
}

namespace {

constexpr long kMaxFileRate = 192000;
// Longer samples are refused: a sample is held whole in memory.
constexpr size_t kMaxSampleFrames = static_cast<size_t>(kOutputRate) * 300;

// Closes the decoder of a stream that gave an error, for good.
bool FailStream(Stream& s) {
  if (s.fileOpen) ov_clear(&s.file);
  s.fileOpen = false;
  s.failed = true;
  return false;
}

}  // namespace

bool PlausibleFormat(const vorbis_info* info) {
  return info && info->channels > 0 && info->rate > 0 && info->rate <= kMaxFileRate;
}

bool DecodeSample(OggVorbis_File& file, Pcm& out) {
  if (!PlausibleFormat(ov_info(&file, -1))) return false;
  long rate = ov_info(&file, -1)->rate;
  Resampler resampler(static_cast<int>(rate));
  // Room for the whole sample at once: grown step by step, a vector ends up
  // to twice the size it needs, and samples stay loaded for the whole game.
  const ogg_int64_t frames = ov_pcm_total(&file, -1);
  if (frames > 0 && static_cast<double>(frames) * kOutputRate / rate <= static_cast<double>(kMaxSampleFrames))
    out.reserve(out.size() + 2 * (static_cast<size_t>(static_cast<double>(frames) * kOutputRate / rate) + 2));
  Pcm stereo;
  alignas(int16_t) char bytes[4096];
  for (;;) {
    int section = 0;
    const long got = ov_read(&file, bytes, sizeof bytes, HostBigEndian(), 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;
    if (got < 0) return false;
    const vorbis_info* info = ov_info(&file, section);
    if (!PlausibleFormat(info)) return false;
    if (info->rate != rate) {
      rate = info->rate;
      resampler.Reset(static_cast<int>(rate));
    }
    stereo.clear();
    AppendAsStereo(reinterpret_cast<const int16_t*>(bytes), static_cast<size_t>(got) / (2 * info->channels),
                   info->channels, stereo);
    resampler.Feed(stereo.data(), stereo.size() / 2, out);
    if (out.size() / 2 > kMaxSampleFrames) return false;
  }
  out.shrink_to_fit();
  return true;
}

bool PrepareStream(Stream& s) {
  if (!s.fileOpen) return false;
  const vorbis_info* info = ov_info(&s.file, -1);
  if (!PlausibleFormat(info)) {
    ov_clear(&s.file);
    s.fileOpen = false;
    return false;
  }
  s.fileRate = static_cast<int>(info->rate);
  s.resampler.Reset(s.fileRate);
  return true;
}

bool RewindStream(Stream& s) {
  if (!s.fileOpen) return false;
  s.resampler.Reset(s.fileRate);
  return ov_pcm_seek(&s.file, 0) == 0 || FailStream(s);
}

bool DecodeStream(Stream& s, size_t maxFrames, bool loop, Pcm& out) {
  if (!s.fileOpen) return false;
  alignas(int16_t) char bytes[4096];
  Pcm stereo;
  bool wrappedEmpty = false;  // guards against a file that decodes to nothing
  while (out.size() / 2 < maxFrames) {
    int section = 0;
    // Ask for no more input than the output still needs, so the ring fits it.
    const size_t need = maxFrames - out.size() / 2;
    const vorbis_info* info = ov_info(&s.file, -1);
    const int channels = info ? std::max(1, info->channels) : 2;
    const size_t inFrames =
        std::max<size_t>(1, static_cast<size_t>(need * (info ? info->rate : kOutputRate) / kOutputRate));
    const int maxBytes = static_cast<int>(std::min(sizeof bytes, inFrames * channels * 2));
    const long got = ov_read(&s.file, bytes, maxBytes, HostBigEndian(), 2, 1, &section);
    if (got == OV_HOLE) continue;
    if (got < 0) return FailStream(s);
    if (got == 0) {
      if (!loop || wrappedEmpty) return false;
      if (ov_pcm_seek(&s.file, 0) != 0) return FailStream(s);
      wrappedEmpty = true;
      continue;
    }
    wrappedEmpty = false;
    const vorbis_info* now = ov_info(&s.file, section);
    if (!PlausibleFormat(now)) return FailStream(s);
    if (now->rate != s.fileRate) {
      s.fileRate = static_cast<int>(now->rate);
      s.resampler.Reset(s.fileRate);
    }
    stereo.clear();
    AppendAsStereo(reinterpret_cast<const int16_t*>(bytes), static_cast<size_t>(got) / (2 * now->channels),
                   now->channels, stereo);
    s.resampler.Feed(stereo.data(), stereo.size() / 2, out);
  }
  return true;
}

Stream::Stream() : ring(kRingFrames * 2, 0) {}

Stream::~Stream() {
  if (fileOpen) ov_clear(&file);
}

}  // namespace audio
