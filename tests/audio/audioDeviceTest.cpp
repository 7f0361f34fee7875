// SPDX-License-Identifier: GPL-3.0-or-later
// The sound kit with a device: SDL's disk driver writes what the mixer plays
// to a file, so each test marks the file's end, plays, and reads back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "kit.h"
#include "oggFixture.h"
#include "os/services.h"

using namespace audiotest;

namespace {

constexpr double kAmplitude = 0.5;  // of full scale in the fixtures
constexpr int kFull = static_cast<int>(kAmplitude * 32767);

// One device for the whole process: the probe decides once per run.
class DiskDevice : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", OutputPath().c_str(), 1);
    present = ProbeSoundDevice();
  }
  void TearDown() override {
    CloseSoundDevice();
    std::remove(OutputPath().c_str());
  }
  static std::string OutputPath() { return "/tmp/glyphor-audio-out-" + std::to_string(getpid()) + ".raw"; }
  static inline bool present = false;
};
const auto* const diskDevice = ::testing::AddGlobalTestEnvironment(new DiskDevice);

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DiskDevice::present) << "the disk driver should open at 44.1 kHz stereo 16-bit";
    SetMasterVolumes(100, 100);
    // The driver writes a buffer behind the mixer: let the tail of an earlier
    // test reach the file before this one marks where it starts.
    const size_t now = output.Frames();
    WaitUntil([&] { return output.Frames() >= now + 4096; }, 2000);
  }
  void TearDown() override { SetMasterVolumes(100, 100); }

  std::string Tone(const std::string& name, double seconds, double frequency = 440.0, int rate = 44100,
                   int channels = 2) {
    const std::string path = folder.File(name);
    EXPECT_TRUE(WriteSineOgg(path, seconds, frequency, kAmplitude, rate, channels));
    return path;
  }

  // Plays through `play`, waits until `sound` is quiet, and returns what came out.
  template <typename Play>
  std::vector<int16_t> Record(KitSound& sound, Play play, int timeoutMs = 3000) {
    const size_t mark = output.Frames();
    play();
    WaitUntil([&] { return !sound.IsPlaying(); }, timeoutMs);
    SleepMs(150);  // the driver writes a buffer or two behind the mixer
    return output.Since(mark);
  }

  TempFolder folder;
  DiskOutput output{DiskDevice::OutputPath()};
};

// A peak within 15% of the expected level (the codec is lossy), or silence.
void ExpectLevel(int peak, int expected, const char* what) {
  if (expected == 0) {
    EXPECT_EQ(peak, 0) << what << " should be silent";
  } else {
    EXPECT_NEAR(peak, expected, expected * 0.15) << what;
  }
}

TEST_F(SoundTest, LaterProbesKeepTheFirstAnswerAndTheDeviceRuns) {
  EXPECT_TRUE(ProbeSoundDevice());
  const size_t before = output.Frames();
  SleepMs(300);
  EXPECT_GT(output.Frames(), before + 4096) << "the device should start unpaused";
}

// Volume, pan and the two master volumes on a one-shot sample.
TEST_F(SoundTest, SampleLevelFollowsVolumePanAndEffectsMaster) {
  struct Case {
    const char* name;
    int volume, pan, music, fx;
    int left, right;  // expected peaks
  };
  const Case cases[] = {
      {"full", 100, 0, 100, 100, kFull, kFull},
      {"effects master off", 100, 0, 100, 0, 0, 0},
      {"music master does not touch samples", 100, 0, 0, 100, kFull, kFull},
      {"half effects master", 100, 0, 100, 50, kFull / 2, kFull / 2},
      {"half sample volume", 50, 0, 100, 100, kFull / 2, kFull / 2},
      {"panned hard left", 100, -100, 100, 100, kFull, 0},
      {"panned half right", 100, 50, 100, 100, kFull / 2, kFull},
  };
  const std::string tone = Tone("tone.ogg", 0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitSound sound;
    ASSERT_TRUE(sound.LoadSample(tone, c.volume, false, 1));
    sound.SetPan(c.pan);
    SetMasterVolumes(c.music, c.fx);
    const Levels levels = Measure(Record(sound, [&] { sound.PlaySample(); }));
    ExpectLevel(levels.peakLeft, c.left, "left");
    ExpectLevel(levels.peakRight, c.right, "right");
  }
}

// Files at other rates and mono files come out at their own length on both sides.
TEST_F(SoundTest, SampleFormatsAreConvertedToTheOutput) {
  struct Case {
    int rate, channels;
  };
  for (const Case& c : {Case{44100, 2}, Case{22050, 1}, Case{48000, 1}, Case{11025, 2}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channel(s)");
    const std::string path = Tone("format.ogg", 0.3, 440.0, c.rate, c.channels);
    KitSound sound;
    ASSERT_TRUE(sound.LoadSample(path, 100, false, 1));
    const Levels levels = Measure(Record(sound, [&] { sound.PlaySample(); }));
    ExpectLevel(levels.peakLeft, kFull, "left");
    ExpectLevel(levels.peakRight, kFull, "right");
    EXPECT_NEAR(levels.lastSound - levels.firstSound, 0.3 * 44100, 0.01 * 44100) << "length in frames";
  }
}

TEST_F(SoundTest, OneVoiceRestartsAndIsPlayingEndsWithTheSound) {
  KitSound sound;
  ASSERT_TRUE(sound.LoadSample(Tone("half.ogg", 0.5), 100, false, 1));
  EXPECT_FALSE(sound.IsPlaying());
  sound.PlaySample();
  EXPECT_TRUE(sound.IsPlaying());
  SleepMs(250);
  const auto restart = std::chrono::steady_clock::now();
  sound.PlaySample();
  WaitUntil([&] { return !sound.IsPlaying(); }, 3000);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - restart);
  EXPECT_GT(ms.count(), 400) << "the second play should start the sound over, not let the first run out";
  EXPECT_LT(ms.count(), 900);
}

// Voices start on whole mixer buffers (1024 frames); a tone of 10 cycles per
// buffer therefore overlaps itself in phase, so two voices sound twice as loud.
TEST_F(SoundTest, VoicesSoundOverEachOtherUpToTheirNumber) {
  const std::string tone = Tone("voices.ogg", 0.6, 44100.0 / 1024 * 10);
  struct Case {
    int voices;
    int peak;
  };
  for (const Case& c : {Case{1, kFull}, Case{5, 2 * kFull}}) {
    SCOPED_TRACE(std::to_string(c.voices) + " voice(s)");
    KitSound sound;
    ASSERT_TRUE(sound.LoadSample(tone, 50, false, c.voices));
    SetMasterVolumes(100, 100);
    const Levels levels = Measure(Record(sound, [&] {
      sound.PlaySample();
      SleepMs(150);
      sound.PlaySample();
    }));
    ExpectLevel(levels.peakLeft, c.peak / 2, "overlap");
  }
}

TEST_F(SoundTest, LoopedSampleSoundsUntilStopped) {
  KitSound sound;
  ASSERT_TRUE(sound.LoadSample(Tone("loop.ogg", 0.1), 100, true, 1));
  sound.PlaySample();
  SleepMs(400);
  EXPECT_TRUE(sound.IsPlaying()) << "a looped sample plays on past its length";
  sound.StopSample();
  EXPECT_FALSE(sound.IsPlaying());
  SleepMs(150);
  const size_t mark = output.Frames();
  SleepMs(200);
  EXPECT_EQ(Measure(output.Since(mark)).peakLeft, 0) << "nothing after StopSample";
}

// The music stream: 80 until SetVolume, then what was set, kept across loads;
// the music master scales it and the effects master does not.
TEST_F(SoundTest, StreamVolumeStartsAt80AndFollowsTheMusicMaster) {
  const std::string tune = Tone("tune.ogg", 0.3);
  KitSound music;
  ASSERT_TRUE(music.LoadStream(tune));
  struct Step {
    const char* name;
    int setVolume;  // -1 = leave
    bool reload;
    int musicMaster, fxMaster;
    int peak;
  };
  const Step steps[] = {
      {"fresh object", -1, false, 100, 100, kFull * 8 / 10},
      {"effects master does not touch music", -1, false, 100, 0, kFull * 8 / 10},
      {"after SetVolume(100)", 100, false, 100, 100, kFull},
      {"reloaded keeps the volume", -1, true, 100, 100, kFull},
      {"music master off", -1, false, 0, 100, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.setVolume >= 0) music.SetVolume(s.setVolume);
    if (s.reload) {
      ASSERT_TRUE(music.LoadStream(tune));
    }
    SetMasterVolumes(s.musicMaster, s.fxMaster);
    const Levels levels = Measure(Record(music, [&] { music.PlayStream(false); }));
    ExpectLevel(levels.peakLeft, s.peak, "stream");
    if (s.peak > 0) {
      EXPECT_NEAR(levels.lastSound - levels.firstSound, 0.3 * 44100, 0.01 * 44100)
          << "a one-shot stream plays once";
    }
  }
}

// A looped stream must continue straight from its end into its beginning: the
// tune holds whole cycles, so any gap or jump at the wrap shows in the output.
TEST_F(SoundTest, LoopedStreamWrapsWithoutGapOrClick) {
  for (int rate : {44100, 22050}) {
    SCOPED_TRACE(std::to_string(rate) + " Hz");
    KitSound music;
    ASSERT_TRUE(music.LoadStream(Tone("wrap.ogg", 0.25, 440.0, rate, 1)));
    music.SetVolume(100);
    const size_t mark = output.Frames();
    music.PlayStream(true);
    SleepMs(1200);  // four and more times round
    EXPECT_TRUE(music.IsPlaying());
    music.StopStream();
    EXPECT_FALSE(music.IsPlaying());
    SleepMs(150);
    const std::vector<int16_t> pcm = output.Since(mark);
    const Levels levels = Measure(pcm);
    ASSERT_GT(levels.lastSound - levels.firstSound, 4 * 11025) << "should have looped at least four times";
    int quietRun = 0, longestQuiet = 0, biggestJump = 0;
    for (long i = levels.firstSound + 1; i <= levels.lastSound; ++i) {
      const int v = pcm[2 * i];
      quietRun = std::abs(v) < 200 ? quietRun + 1 : 0;
      longestQuiet = std::max(longestQuiet, quietRun);
      biggestJump = std::max(biggestJump, std::abs(v - pcm[2 * i - 2]));
    }
    // A 440 Hz sine at this level moves at most ~1030 per frame and crosses zero in a frame or two.
    EXPECT_LE(longestQuiet, 3) << "a gap in the looped stream";
    EXPECT_LT(biggestJump, 2500) << "a click in the looped stream";
  }
}

TEST_F(SoundTest, StreamReplacedWhilePlayingAndDestroyedObjectsAreSafe) {
  const std::string tune = Tone("a.ogg", 0.4);
  const std::string effect = Tone("b.ogg", 0.4);
  for (int i = 0; i < 40; ++i) {
    KitSound music, sample;
    ASSERT_TRUE(music.LoadStream(tune));
    music.PlayStream(true);
    ASSERT_TRUE(sample.LoadSample(effect, 100, true, 3));
    sample.PlaySample();
    if (i % 4 == 0) SleepMs(10);
    ASSERT_TRUE(music.LoadStream(effect)) << "a new file replaces the playing one";
    EXPECT_FALSE(music.IsPlaying()) << "loading stops what the object held";
    music.PlayStream(false);
  }
  SleepMs(150);
  const size_t mark = output.Frames();
  SleepMs(200);
  EXPECT_EQ(Measure(output.Since(mark)).peakLeft, 0) << "destroyed sounds fall silent";
}

TEST_F(SoundTest, BadFilesAreRefusedAndLeaveTheObjectUsable) {
  const std::string missing = folder.File("missing.ogg");
  const std::string text = folder.File("text.ogg");
  std::ofstream(text) << "this is not an ogg vorbis file\n";
  const std::string empty = folder.File("empty.ogg");
  std::ofstream{empty};
  const std::string good = Tone("good.ogg", 0.2);
  // A file cut in half: the reader may keep what decodes, but must not crash.
  const std::string cut = folder.File("cut.ogg");
  {
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  KitSound sound;
  for (const std::string& bad : {missing, text, empty}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(sound.LoadSample(bad, 100, false, 1));
    EXPECT_FALSE(sound.LoadStream(bad));
  }
  sound.LoadSample(cut, 100, false, 1);
  sound.PlaySample();
  if (sound.LoadStream(cut)) sound.PlayStream(false);
  WaitUntil([&] { return !sound.IsPlaying(); }, 2000);
  EXPECT_FALSE(sound.IsPlaying());

  ASSERT_TRUE(sound.LoadSample(good, 100, false, 1));
  const Levels levels = Measure(Record(sound, [&] { sound.PlaySample(); }));
  ExpectLevel(levels.peakLeft, kFull, "a good file after bad ones");
}

std::vector<std::string> kitReports;
void RecordKitReport(const char* message, const char*, int) { kitReports.push_back(message); }

// A tune that breaks part way: what decoded plays, the failure is reported
// once, and the file is never decoded again however often the game asks for
// the tune (decoding a damaged file twice can crash inside the codec).
TEST_F(SoundTest, AStreamThatFailsIsReportedOnceAndNeverDecodedAgain) {
  const std::string path = folder.File("broken.ogg");
  const std::vector<uint8_t> bytes = ToneThenDamagedStream(folder.File("scratch.ogg"), 0.3);
  ASSERT_FALSE(bytes.empty());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  kitReports.clear();
  SetKitErrorReporter(RecordKitReport);
  KitSound music;
  music.SetVolume(100);
  ASSERT_TRUE(music.LoadStream(path));
  const Levels first = Measure(Record(music, [&] { music.PlayStream(true); }));
  ExpectLevel(first.peakLeft, kFull, "the part before the damage");
  EXPECT_FALSE(music.IsPlaying());

  // The menu asks for its tune again on every frame.
  const Levels again = Measure(Record(music, [&] {
    for (int frame = 0; frame < 20; ++frame) {
      if (!music.IsPlaying()) music.PlayStream(true);
      SleepMs(10);
    }
  }));
  EXPECT_EQ(again.peakLeft, 0) << "a failed tune must stay silent";
  ASSERT_EQ(kitReports.size(), 1u);
  EXPECT_EQ(kitReports[0], "unable to decode sound broken.ogg");
  SetKitErrorReporter(nullptr);
}

TEST_F(SoundTest, SpokenWordsReachTheOutputInTurn) {
  auto voice = SpeechVoice::Create();
  if (!voice) GTEST_SKIP() << "no speech synthesiser data on this machine";
  const size_t mark = output.Frames();
  const auto start = std::chrono::steady_clock::now();
  voice->Speak("cats");
  voice->Speak("cats!, dog!");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50)) << "Speak must not wait";
  SleepMs(3000);
  const Levels levels = Measure(output.Since(mark));
  EXPECT_GT(levels.peakLeft, 2000) << "speech should be audible";
  EXPECT_EQ(levels.peakLeft, levels.peakRight) << "speech is centred";
  // "cats" alone lasts well under a second; the second text follows it.
  EXPECT_GT(levels.lastSound - levels.firstSound, 44100) << "the second text should queue behind the first";
}

}  // namespace
