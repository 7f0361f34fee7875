// SPDX-License-Identifier: GPL-3.0-or-later
// The intro video player and the screens before the first menu, driven
// through the kit's double: the clock moves as the screens read it, and keys
// are pressed between presented frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/app.h"
#include "fake/kitFake.h"
#include "intro/AVIPlayerWin.h"
#include "introFixtures.h"
#include "oggFixture.h"
#include "play/hAnimation.h"
#include "scratchFolder.h"
#include "util/util.h"

namespace {

using introtest::Bytes;
using introtest::MakeVideo;
using introtest::WriteBytes;

// Runs the loading, intro and title screens and the video player against a simulated kit. A test
// writes just the files it needs into a scratch content folder, sets the clock, keys and mouse
// buttons, runs a screen to its end, and then compares the recorded draws, sounds, frame count and
// error log. Clock, input, fonts and wave sound live outside the fixture, so tests with several
// cases reset them, and remove files where needed, before each case.
std::string BuiltContent(const std::string& relative) {
  const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
  return std::string(dir ? dir : ".") + "/content/" + relative;
}

// A content folder with what these screens load; each test adds or leaves out files.
class IntroScreens : public ::testing::Test {
 protected:
  // Fonts and the wave sound are not members of the fixture, so they are freed here and again in
  // TearDown. Otherwise a test could go on using what an earlier one loaded from its own folder.
  void SetUp() override {
    fakekit::Reset();
    // Silence is the default. A test that wants sound turns the device on here and also passes
    // sound = true to MakeApp, since the App keeps its own flag.
    fakekit::SetAudioAvailable(false);
    fakekit::SetExecutableFolder(folder.path);
    FreeFonts();
    FreeWaveSound();
    std::filesystem::create_directories(folder.path + "/content/graphics");
    std::filesystem::create_directories(folder.path + "/content/sound");
  }
  void TearDown() override {
    FreeFonts();
    FreeWaveSound();
    fakekit::Reset();
  }

  std::string Path(const std::string& relative) const { return folder.path + "/" + relative; }
  void WriteVideo(const Bytes& bytes) const {
    // A failed ASSERT leaves only this helper, not the test that called it; the test is still
    // marked as failed.
    ASSERT_TRUE(WriteBytes(Path("content/graphics/logo.avi"), bytes));
  }
  void WriteLogoSound(double seconds) const {
    ASSERT_TRUE(audiotest::WriteSineOgg(Path("content/sound/Logo.ogg"), seconds, 440, 0.3));
  }
  // The title picture and the Alpha font of one screen width.
  void WriteTitleFiles(int width) const {
    const std::string dir = "content/graphics/" + std::to_string(width);
    std::filesystem::create_directories(Path(dir));
    const std::uint8_t grey[3] = {128, 128, 128};
    // Sixteen pixels are enough, because the title test expects the picture to cover the whole
    // screen whatever its own size.
    ASSERT_TRUE(WriteBytes(Path(dir + "/Screen.jpg"), introtest::TwoToneJpeg(16, grey, grey)));
    const std::string font = BuiltContent("graphics/" + std::to_string(width) + "/Alpha.png");
    ASSERT_TRUE(std::filesystem::exists(font)) << font << " has not been built";
    // copy_file throws when the target exists, so call this once for each width within a test.
    std::filesystem::copy_file(font, Path(dir + "/Alpha.png"));
  }
  std::string Log() const { return folder.Read("errorLog.txt"); }

  // An App as start-up leaves it for these screens.
  std::unique_ptr<App> MakeApp(int width, int height, bool sound) {
    auto app = std::make_unique<App>();
    app->screenWidth = width;
    app->screenHeight = height;
    app->soundAvailable = sound;
    // This width is kept outside the App, so the App made last decides it for all.
    graphicsWidth = width;
    return app;
  }

  ScratchFolder folder;
};

// The loading screen: black, with the loading picture in the middle, or the
// words "loading..." when the picture is missing.
TEST_F(IntroScreens, LoadingScreenShowsItsPictureCentredOrSaysLoading) {
  struct Case {
    const char* what;
    bool picture;
    int width, height;
  };
  const Case cases[] = {{"picture at 640", true, 640, 480},
                        {"picture at 1024", true, 1024, 768},
                        {"no picture", false, 800, 600}};
  WriteTitleFiles(800);  // the Alpha font of the last case
  const std::uint8_t grey[3] = {90, 90, 90};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Frame count and draws must start from nothing in each case, and the font must be loaded
    // again, for the checks below to speak of this case alone.
    fakekit::Reset();
    FreeFonts();
    std::filesystem::remove(Path("errorLog.txt"));
    // Without this the picture of the case before would still be there for the "no picture" case.
    std::filesystem::remove(Path("content/graphics/Load.png"));
    // A 40 x 40 JPEG under the png name: the kit reads pictures by content.
    if (c.picture) {
      ASSERT_TRUE(WriteBytes(Path("content/graphics/Load.png"), introtest::TwoToneJpeg(40, grey, grey)));
    }
    auto app = MakeApp(c.width, c.height, false);
    EXPECT_TRUE(app->ShowLoadingScreen());
    EXPECT_EQ(fakekit::PresentedFrames(), 1);
    const auto& draws = fakekit::Draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws[0].kind, fakekit::DrawEvent::Fill) << "the screen is cleared to black first";
    EXPECT_EQ(draws[0].r + draws[0].g + draws[0].b, 0.0f);
    if (c.picture) {
      ASSERT_EQ(draws.size(), 2u);
      EXPECT_EQ(draws[1].picture, "Load.png");
      // With a 40-pixel picture this gives 300, 220 on 640 x 480 and 492, 364 on 1024 x 768.
      EXPECT_EQ(draws[1].dx, (c.width - 40) / 2);
      EXPECT_EQ(draws[1].dy, (c.height - 40) / 2);
      EXPECT_TRUE(Log().empty()) << Log();
    } else {
      EXPECT_EQ(draws.size(), 1u + 10u) << "a glyph for each letter of loading...";
      EXPECT_EQ(draws[1].picture, "Alpha.png");
      // Half of the 600 lines of this case.
      EXPECT_EQ(draws[1].dy, 300);
      // The words are a fallback, not a failure: the call has returned true, yet the missing
      // picture must be logged.
      EXPECT_NE(Log().find("Error: unable to load resource\tfile: app"), std::string::npos) << Log();
    }
  }
}

// Videos in the player's size, made once: 512 x 512 frames take a moment to encode.
const Bytes& PlayableVideo() {
  // Built at the first call and shared by every later one, so a test that damages the video works
  // on a copy. Four frames at 25 a second last 160 ms.
  static const Bytes video = MakeVideo(512, 4, 25);
  return video;
}

TEST_F(IntroScreens, PlayerShowsEachFrameOnceWhenDueAndHoldsTheLast) {
  WriteVideo(PlayableVideo());
  auto player = std::make_unique<AVIPlayerWin>(800, 600);
  ASSERT_TRUE(player->Open(Path("content/graphics/logo.avi")));
  EXPECT_EQ(player->frameCount, 4);
  EXPECT_FLOAT_EQ(player->msPerFrame, 40.0f);

  // The steps run in order on one player and expectPresented counts from the start. The frame due
  // is the elapsed time divided by 40: 119 ms gives frame 2, while 5000 ms would give 125 and is
  // held at 3, the last one.
  struct Step {
    uint32_t clock;
    int expectFrame;
    int expectPresented;
  };
  // 40 ms a frame: a call before the next frame is due shows nothing new.
  const Step steps[] = {{0, 0, 1},
                        {0, 0, 1},
                        {39, 0, 1},
                        {40, 1, 2},
                        {119, 2, 3},
                        // A stalled loop lands on the last frame, not past it.
                        {5000, 3, 4},
                        // From then on every call shows the last frame again.
                        {5000, 3, 5},
                        {5001, 3, 6}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "at " << s.clock << " ms");
    fakekit::SetClock(s.clock);
    player->Update();
    EXPECT_EQ(player->lastDecodedFrame, s.expectFrame);
    EXPECT_EQ(fakekit::PresentedFrames(), s.expectPresented);
  }
}

TEST_F(IntroScreens, PlayerCentresTheVideoAndFitsItTo480Lines) {
  WriteVideo(PlayableVideo());
  struct Case {
    int width, height;
    fakekit::DrawEvent::Kind kind;  // scaled about the centre only on a 480-line screen
    // Half of what the screen leaves over around 512 pixels: (800 - 512) / 2 = 144 and (600 - 512)
    // / 2 = 44. On 480 lines the frame is too tall, so y is (480 - 512) / 2 = -16, the position
    // before scaling.
    float x, y;
  };
  const Case cases[] = {{640, 480, fakekit::DrawEvent::Transformed, 64, -16},
                        {800, 600, fakekit::DrawEvent::Opaque, 144, 44},
                        {1024, 768, fakekit::DrawEvent::Opaque, 256, 128}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    // The check for exactly one draw needs the draws of the previous case gone.
    fakekit::ClearDraws();
    auto player = std::make_unique<AVIPlayerWin>(c.width, c.height);
    ASSERT_TRUE(player->Open(Path("content/graphics/logo.avi")));
    player->Update();
    ASSERT_EQ(fakekit::Draws().size(), 1u);
    const fakekit::DrawEvent& d = fakekit::Draws()[0];
    EXPECT_EQ(d.kind, c.kind);
    EXPECT_EQ(d.sx2, 512);
    EXPECT_EQ(d.sy2, 512);
    EXPECT_EQ(d.dx, c.x);
    EXPECT_EQ(d.dy, c.y);
  }
}

TEST_F(IntroScreens, PlayerSkipsABrokenFrameAndShowsTheNext) {
  Bytes video = PlayableVideo();
  const std::size_t first = introtest::FindFourCc(video, "00dc");
  // Searching from 8 bytes past the first chunk's start finds the next chunk; the final + 8 steps
  // over its code and size to the JPEG data.
  const std::size_t second = introtest::FindFourCc(video, "00dc", first + 8) + 8;
  // This wipes the start of the JPEG, including its start-of-image marker. The chunk's code and
  // size stay, so the file still opens and the later frames are still found.
  for (std::size_t i = 0; i < 64; ++i) video[second + i] = 0;
  WriteVideo(video);
  auto player = std::make_unique<AVIPlayerWin>(800, 600);
  ASSERT_TRUE(player->Open(Path("content/graphics/logo.avi")));
  player->Update();
  fakekit::SetClock(40);
  player->Update();
  // The second call at the same time checks that trying again does not present anything either.
  player->Update();
  EXPECT_EQ(player->lastDecodedFrame, 0) << "frame 1 is broken: frame 0 stays";
  EXPECT_EQ(fakekit::PresentedFrames(), 1);
  fakekit::SetClock(80);
  player->Update();
  // At 80 ms frame 2 is due (80 / 40), so one bad frame does not stop the video.
  EXPECT_EQ(player->lastDecodedFrame, 2);
  EXPECT_EQ(fakekit::PresentedFrames(), 2);
}

TEST_F(IntroScreens, PlayerRefusesAVideoItCannotShowAndSaysSo) {
  struct Case {
    const char* what;
    bool write;
    Bytes video;
  };
  Bytes truncated = PlayableVideo();
  // Only the end is cut off; the frames at the front are intact, yet Open must refuse the file
  // instead of playing what is left.
  truncated.resize(truncated.size() - 100);
  const Case cases[] = {{"missing", false, {}},
                        {"256 pixels square", true, MakeVideo(256, 2, 25)},
                        {"truncated", true, truncated}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path("content/graphics/logo.avi"));
    // A line logged for the previous case would otherwise satisfy the check below.
    std::filesystem::remove(Path("errorLog.txt"));
    if (c.write) WriteVideo(c.video);
    auto player = std::make_unique<AVIPlayerWin>(640, 480);
    EXPECT_FALSE(player->Open(Path("content/graphics/logo.avi")));
    EXPECT_NE(Log().find("Error: unable to load resource\tfile: AVIPlayerWin"), std::string::npos) << Log();
    player->Update();  // nothing to show, and no crash
    EXPECT_EQ(fakekit::PresentedFrames(), 0);
  }
}

TEST_F(IntroScreens, IntroPlaysForThreeAndAHalfSecondsAtThirtyFrames) {
  WriteVideo(PlayableVideo());
  auto app = MakeApp(640, 480, false);
  // Each read moves the clock on by 1 ms, so a loop that waits for a time comes to its end without
  // real waiting.
  fakekit::SetClockStepPerRead(1);
  EXPECT_TRUE(app->PlayIntro());
  EXPECT_GE(fakekit::PresentedFrames(), 4) << "every frame was shown";
  // The video itself is over after 160 ms, so the last frame is held for the rest. These checks
  // read the clock too; the 10 ms of slack leaves room for that.
  EXPECT_GE(Milliseconds(), 3500u);
  EXPECT_LT(Milliseconds(), 3510u);
  // This is the rate set for the screen, separate from the video's own 25 frames a second.
  EXPECT_EQ(fakekit::FrameRate(), 30);
  EXPECT_TRUE(fakekit::Sounds().empty()) << "no sound device: a silent intro";
  EXPECT_TRUE(Log().empty()) << Log();
}

// Between frames the intro gives the processor away, yet wakes in time: each
// of the four 40 ms frames is shown within a few milliseconds of its time.
TEST_F(IntroScreens, IntroRestsBetweenFramesAndShowsEachOnTime) {
  WriteVideo(PlayableVideo());
  auto app = MakeApp(800, 600, false);
  // A start away from zero proves that frames are timed from the start of the intro. Counted from
  // clock zero, 1000 / 40 = 25 would land on the last frame at once.
  fakekit::SetClock(1000);
  fakekit::SetClockStepPerRead(1);
  std::vector<uint32_t> shownAt;
  fakekit::SetPresentHook([&](int presented) {
    // The last frame is presented again and again until the intro ends, so only the first four
    // presentations are new frames.
    if (presented <= 4) shownAt.push_back(Milliseconds());
  });
  EXPECT_TRUE(app->PlayIntro());
  // The hook refers to the local shownAt and must not outlive it.
  fakekit::SetPresentHook(nullptr);
  ASSERT_EQ(shownAt.size(), 4u);
  for (size_t k = 1; k < shownAt.size(); ++k) {
    // Times are taken relative to the first frame, which may itself come slightly late, so a later
    // one may seem early. Frame 2 is due at 80 ms and passes from 76 to 83.
    const uint32_t since = shownAt[k] - shownAt[0];
    EXPECT_GE(since, 40 * k - 4) << "frame " << k;
    EXPECT_LE(since, 40 * k + 3) << "frame " << k;
  }
  // A loop that only spins on the clock would pass the timing checks above; this one tells it from
  // a loop that sleeps.
  EXPECT_GE(fakekit::SleptMilliseconds(), 90u) << "most of the 120 ms between frames was rest";
}

TEST_F(IntroScreens, IntroSoundPlaysWithTheVideo) {
  fakekit::SetAudioAvailable(true);
  WriteVideo(PlayableVideo());
  WriteLogoSound(0.2);
  auto app = MakeApp(800, 600, true);
  fakekit::SetClockStepPerRead(1);
  EXPECT_TRUE(app->PlayIntro());
  ASSERT_FALSE(fakekit::Sounds().empty());
  // Only the first sound event is checked, so whatever happens to the sound when the intro ends is
  // left open.
  EXPECT_EQ(fakekit::Sounds()[0].action, fakekit::SoundEvent::Play);
  EXPECT_EQ(fakekit::Sounds()[0].file, "Logo.ogg");
}

// A missing video only skips the intro; a missing sound (with a sound device)
// is a failure that sends the loop to the error screen.
TEST_F(IntroScreens, IntroWithoutItsFiles) {
  struct Case {
    const char* what;
    bool video, sound, soundDevice;
    bool expectResult;
  };
  const Case cases[] = {{"no video", false, true, true, true},
                        {"no video, no sound device", false, false, false, true},
                        {"no sound file", true, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakekit::Reset();
    fakekit::SetAudioAvailable(c.soundDevice);
    std::filesystem::remove(Path("errorLog.txt"));
    // Both files are removed first, so each case has exactly what its flags say.
    std::filesystem::remove(Path("content/graphics/logo.avi"));
    std::filesystem::remove(Path("content/sound/Logo.ogg"));
    if (c.video) WriteVideo(PlayableVideo());
    if (c.sound) WriteLogoSound(0.2);
    auto app = MakeApp(640, 480, c.soundDevice);
    fakekit::SetClockStepPerRead(1);
    EXPECT_EQ(app->PlayIntro(), c.expectResult);
    // This holds for the last case too: the video is there, but the missing sound ends the intro
    // before its first frame.
    EXPECT_EQ(fakekit::PresentedFrames(), 0);
    EXPECT_NE(Log().find("Error: unable to load resource"), std::string::npos);
    // In the first case both the sound file and the device are present, so this shows that the
    // sound does not start without a video.
    EXPECT_TRUE(fakekit::Sounds().empty());
  }
}

TEST_F(IntroScreens, AnyKeyOrButtonSkipsTheIntro) {
  WriteVideo(PlayableVideo());
  struct Case {
    const char* what;
    int key;  // -1: none
    bool left, right;
    bool skips;
  };
  // Digits 8 and 9 mark the two sides of the limit. The keys that do not count must leave the
  // intro at its full length.
  const Case cases[] = {{"Escape", kKeyEscape, false, false, true},
                        {"Space", kKeySpace, false, false, true},
                        {"digit 8, the last key that counts", kKey0 + 8, false, false, true},
                        {"left button", -1, true, false, true},
                        {"right button", -1, false, true, true},
                        {"digit 9 does not count", kKey0 + 9, false, false, false},
                        {"keypad 0 does not count", kKeyPad0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Held from before the intro: it ends at once, before any frame.
    fakekit::Reset();
    if (c.key >= 0) fakekit::SetKey(c.key, true);
    fakekit::SetMouseButtons(c.left, c.right);
    fakekit::SetClockStepPerRead(1);
    auto app = MakeApp(640, 480, false);
    EXPECT_TRUE(app->PlayIntro());
    if (c.skips) {
      EXPECT_EQ(fakekit::PresentedFrames(), 0);
    } else {
      EXPECT_GE(Milliseconds(), 3500u);
    }
    // Pressed while the second frame is on screen.
    fakekit::Reset();
    // Set again after the reset, from which the second run starts with released keys, the clock at
    // zero and no frames counted.
    fakekit::SetClockStepPerRead(1);
    fakekit::SetPresentHook([&c](int presented) {
      if (presented != 2) return;
      if (c.key >= 0) fakekit::SetKey(c.key, true);
      fakekit::SetMouseButtons(c.left, c.right);
    });
    // The same App plays a second time, so nothing left from the first run may shorten or skip
    // this one.
    EXPECT_TRUE(app->PlayIntro());
    if (c.skips) {
      // The input arrives while frame two is being presented and must be seen before a third one
      // is.
      EXPECT_EQ(fakekit::PresentedFrames(), 2);
      EXPECT_LT(Milliseconds(), 3500u);
    } else {
      EXPECT_GE(Milliseconds(), 3500u);
    }
  }
}

TEST_F(IntroScreens, TitleScreenEndsByItselfAfterSixSeconds) {
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{640, 480}, Case{1024, 768}}) {
    SCOPED_TRACE(c.width);
    fakekit::Reset();
    WriteTitleFiles(c.width);
    auto app = MakeApp(c.width, c.height, false);
    // The font files differ by width, so one loaded at 640 must not serve the 1024 case.
    FreeFonts();
    fakekit::SetClockStepPerRead(16);
    EXPECT_TRUE(app->ShowTitleScreen());
    EXPECT_GE(Milliseconds(), 6000u);
    // The clock moves 16 ms at a read, so the end can overshoot; 100 ms allows about six reads.
    EXPECT_LT(Milliseconds(), 6100u);
    EXPECT_EQ(WaveSound(), nullptr) << "no sound device: the title shows without the wave sound";

    // Every frame: the title picture over the whole screen, then "v.1.0"
    // centred on x = 50, y = 28 in 640 x 480 units.
    const float scale = c.width / 640.0f;
    // Start values beyond any screen, so the first glyph replaces both.
    float glyphLeft = 1e9f, glyphRight = -1e9f;
    int pictures = 0, glyphs = 0;
    for (const fakekit::DrawEvent& d : fakekit::Draws()) {
      if (d.picture == "Screen.jpg") {
        ++pictures;
        EXPECT_EQ(d.sx2, c.width);
        EXPECT_EQ(d.sy2, c.height);
        EXPECT_EQ(d.dx, 0);
        EXPECT_EQ(d.dy, 0);
      } else if (d.picture == "Alpha.png") {
        ++glyphs;
        glyphLeft = std::min(glyphLeft, d.dx);
        // The right edge is the left edge plus the width of the glyph's source rectangle, as
        // glyphs are drawn unscaled.
        glyphRight = std::max(glyphRight, d.dx + d.sx2 - d.sx1);
        EXPECT_EQ(d.dy, static_cast<int>(28 * scale));
      }
    }
    EXPECT_EQ(pictures, fakekit::PresentedFrames());
    EXPECT_EQ(glyphs, 5 * fakekit::PresentedFrames()) << "one glyph for each of v . 1 . 0";
    // The text stands still, so the extremes over all frames are those of a single frame, and
    // their mean is its centre.
    EXPECT_NEAR((glyphLeft + glyphRight) / 2, static_cast<int>(50 * scale), 3.0f);
  }
}

TEST_F(IntroScreens, TitleScreenEndsOnAFreshKeyOrOnQuit) {
  WriteTitleFiles(640);
  struct Case {
    const char* what;
    bool returnHeldAtStart;
    std::function<void(int)> script;
    // The frame during which the script gives the deciding input; the screen must end before
    // presenting another.
    int expectFrames;
  };
  const Case cases[] = {
      // A key held from the intro counts only after everything was let go.
      {"held key released, then pressed again", true,
       [](int presented) {
         // Return is down through frames 1 to 3 without ending the screen. Released at 3 and
         // pressed at 6, it then counts, which makes six frames.
         if (presented == 3) fakekit::SetKey(kKeyReturn, false);
         if (presented == 6) fakekit::SetKey(kKeyReturn, true);
       },
       6},
      {"a click", false, [](int presented) { fakekit::SetMouseButtons(presented == 4, false); }, 4},
      {"the window is closed", true, [](int presented) { fakekit::SetQuitRequested(presented == 5); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fakekit::Reset();
    // In the window-closing case Return stays down throughout, so only the quit request can end
    // the screen.
    fakekit::SetKey(kKeyReturn, c.returnHeldAtStart);
    fakekit::SetClockStepPerRead(16);
    fakekit::SetPresentHook(c.script);
    auto app = MakeApp(640, 480, false);
    // Closing the window is an ordinary end, not a failure, so it returns true as well.
    EXPECT_TRUE(app->ShowTitleScreen());
    EXPECT_EQ(fakekit::PresentedFrames(), c.expectFrames);
  }
}

TEST_F(IntroScreens, TitleScreenFailsWithoutItsPicture) {
  WriteTitleFiles(640);
  // The font stays in place, so the failure can only come from the picture.
  std::filesystem::remove(Path("content/graphics/640/Screen.jpg"));
  auto app = MakeApp(640, 480, false);
  // Unlike the loading screen, which falls back to words, the title screen has no substitute for
  // its picture.
  EXPECT_FALSE(app->ShowTitleScreen());
  EXPECT_NE(Log().find("Error: unable to load resource\tfile: app"), std::string::npos) << Log();
  EXPECT_EQ(fakekit::PresentedFrames(), 0);
}

}  // namespace
