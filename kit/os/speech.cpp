// SPDX-License-Identifier: GPL-3.0-or-later
// The speech voice on the eSpeak NG synthesiser. Speak only queues the text;
// a worker thread synthesises each text into PCM, converts it to the mixer's
// format and hands it to the mixer's speech channel, which plays the texts one
// after the other through the game's own sound output.
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "os/services.h"
#include "sdl/audioMixer.h"

namespace {

// eSpeak keeps global state and is not re-entrant: it is initialised once per
// run and every synthesis holds this lock.
std::mutex espeakMutex;
int espeakRate = 0;  // 0 = not tried yet, -1 = unavailable

// Collects the mono PCM of one synthesis; reached through the user data.
struct Utterance {
  std::vector<int16_t> mono;
  const std::atomic<bool>* abort = nullptr;
};

int CollectSamples(short* wav, int count, espeak_EVENT* events) {
  auto* utterance = events ? static_cast<Utterance*>(events->user_data) : nullptr;
  if (!utterance) return 0;
  if (wav && count > 0) utterance->mono.insert(utterance->mono.end(), wav, wav + count);
  return *utterance->abort ? 1 : 0;  // 1 asks eSpeak to stop this text
}

bool InitialiseEspeak() {
  std::lock_guard<std::mutex> hold(espeakMutex);
  if (espeakRate == 0) {
    // DONT_EXIT: without its data files eSpeak would otherwise end the program.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    espeakRate = rate > 0 ? rate : -1;
    if (espeakRate > 0) {
      espeak_SetSynthCallback(CollectSamples);
      espeak_SetVoiceByName("en");
    }
  }
  return espeakRate > 0;
}

class EspeakVoice final : public SpeechVoice {
 public:
  EspeakVoice() : worker_(&EspeakVoice::Work, this) {}

  ~EspeakVoice() override {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    audio::ClearSpeech();
  }

  void Speak(const std::string& text) override {
    if (text.empty()) return;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      texts_.push_back(text);
    }
    wake_.notify_all();
  }

  void SetVolume(int volume) override { audio::SetSpeechVolume(volume); }

  void SetLanguage(const std::string& code) override {
    std::lock_guard<std::mutex> hold(espeakMutex);
    // A voice eSpeak lacks keeps the one it had.
    espeak_SetVoiceByName(code.c_str());
  }

 private:
  void Work() {
    for (;;) {
      std::string text;
      {
        std::unique_lock<std::mutex> hold(mutex_);
        wake_.wait(hold, [&] { return stop_ || !texts_.empty(); });
        if (stop_) return;
        text = std::move(texts_.front());
        texts_.pop_front();
      }
      audio::QueueSpeech(Synthesise(text));
    }
  }

  audio::Pcm Synthesise(const std::string& text) {
    Utterance utterance;
    utterance.abort = &stop_;
    {
      std::lock_guard<std::mutex> hold(espeakMutex);
      espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &utterance);
    }
    audio::Pcm stereo;
    audio::AppendAsStereo(utterance.mono.data(), utterance.mono.size(), 1, stereo);
    audio::Pcm out;
    audio::Resampler resampler(espeakRate);
    resampler.Feed(stereo.data(), stereo.size() / 2, out);
    return out;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> texts_;
  std::atomic<bool> stop_{false};  // the synth callback reads it too
  std::thread worker_;             // last: starts once the fields above exist
};

}  // namespace

std::unique_ptr<SpeechVoice> SpeechVoice::Create() {
  // Speech plays through the mixer, so it needs the sound device.
  if (!audio::DeviceOpen() || !InitialiseEspeak()) return nullptr;
  auto voice = std::make_unique<EspeakVoice>();
  voice->SetVolume(100);
  return voice;
}
