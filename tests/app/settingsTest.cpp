// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: the mode check against video memory and the desktop, the crash
// guard, and the write-back, driven through the kit's double.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/app.h"
#include "fake/kitFake.h"
#include "formats/ini.h"
#include "menu/menu.h"
#include "scratchFolder.h"
#include "util/language.h"

namespace {

// Tests how stored settings turn into a running App's fields and how they get back to disk. A test
// writes config.ini text into a scratch folder, gives the kit's double a desktop and a video
// memory size, and lets StartApp probe and load; it then looks at the App's fields, the file on
// disk and errorLog.txt. The double's state is shared by the whole process, so SetUp resets it
// before pointing it at the folder. A second StartApp in a test stands for the next run and can
// learn of the first only through the file. The picture size, video memory and environment
// language rules are also tested directly, as functions without an App.
class SettingsTest : public ::testing::Test {
 protected:
  // Makes the data folder but no config.ini. The tests of a missing file rely on that: until
  // WriteConfig is called, a load finds nothing.
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetExecutableFolder(folder.path);
    std::filesystem::create_directories(folder.path + "/content/data");
  }
  void WriteConfig(const std::string& text) { folder.Write("content/data/config.ini", text); }
  std::string ReadConfig() { return folder.Read("content/data/config.ini"); }

  // Constructs the App after the double's desktop is set, as start-up does.
  std::unique_ptr<App> StartApp(int videoMemoryMB, int desktopWidth, int desktopHeight,
                                bool firstStart = true) {
    // The order matters: the double must describe the machine before the App is built and probes
    // it, and the probe must come before LoadSettings, which checks the stored mode against the
    // measured memory.
    fakekit::SetDesktopMode(desktopWidth, desktopHeight, 32);
    fakekit::SetVideoMemoryMB(videoMemoryMB);
    auto app = std::make_unique<App>();
    app->ProbeVideoMemory();
    app->LoadSettings(firstStart);
    return app;
  }

  // GoogleTest builds a new fixture object for each test, so files and log lines left by one test
  // are not seen by the next.
  ScratchFolder folder;
};

// A complete settings text for tests to start from. The volumes 70 and 40 differ from the default
// 100, and the high score 12 is not zero, so a test can tell a kept value from a default. The
// crash tests search for the exact text "crashed=0", so that line must keep its form.
std::string VideoSection(int width, int height, int depth, int force, int windowed) {
  std::ostringstream text;
  text << "[video]\nscreenWidth=" << width << "\nscreenHeight=" << height << "\nscreenDepth=" << depth
       << "\nforceResolution=" << force << "\nwindowed=" << windowed
       << "\n[sound]\nfx=70\nmusic=40\n[game]\ncrashed=0\nhighscore=12\n";
  return text.str();
}

// One row: the machine first, then the mode in the file, then the mode the App must end up with.
// The stored mode is not windowed in any row, so expectWindowed is true only where the defaults
// replaced the stored record.
struct ModeCase {
  const char* what;
  int videoMemoryMB, desktopWidth, desktopHeight;
  int width, height, depth, force;
  int expectWidth, expectHeight, expectDepth;
  bool expectWindowed;
};

// Three outcomes are told apart: the stored mode stands, it is cut to a size that has pictures
// while depth and full screen stay, or it is dropped for the defaults, 640x480x32 in a window.
// With 8 MB, a stored 1024x768 on a 1024 desktop takes the last way, but an odd 720x400 on an 800
// desktop only becomes 800x600.
TEST_F(SettingsTest, StoredModeIsCheckedAgainstTheMachine) {
  const ModeCase cases[] = {
      {"forced mode stands even above the desktop", 8, 800, 600, 1024, 768, 32, 1, 1024, 768, 32, false},
      {"64 MB and a 1024 desktop keep 1024x768x32", 64, 1024, 768, 1024, 768, 32, 0, 1024, 768, 32, false},
      {"a smaller desktop cuts the mode to its own size", 64, 800, 600, 1024, 768, 32, 0, 800, 600, 32,
       false},
      {"8 MB cannot show 1024x768: defaults", 8, 1024, 768, 1024, 768, 32, 0, 640, 480, 32, true},
      // Pictures exist for 640x480, 800x600 and 1024x768 only: any other mode
      // becomes the largest of those the desktop holds.
      {"a 1280x720 desktop cuts 1024x768 to a mode with pictures", 64, 1280, 720, 1024, 768, 32, 0, 800, 600,
       32, false},
      {"an odd mode on a 1024 desktop becomes 1024x768", 64, 1024, 768, 720, 400, 32, 0, 1024, 768, 32,
       false},
      {"an odd mode on an 800 desktop becomes 800x600", 8, 800, 600, 720, 400, 32, 0, 800, 600, 32, false},
      {"a width with pictures but another height is odd too", 64, 1024, 768, 1024, 600, 32, 0, 1024, 768, 32,
       false},
      {"a desktop below 640x480 still gets 640x480", 64, 600, 400, 1024, 768, 32, 0, 640, 480, 32, false},
      {"a forced odd mode becomes the largest that fits", 8, 1280, 1024, 1280, 1024, 32, 1, 1024, 768, 32,
       false},
      {"no measurement still offers 800x600", 0, 1024, 768, 800, 600, 16, 0, 800, 600, 16, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each row, so that nothing carries over from the row before. The final 0
    // stores full screen.
    WriteConfig(VideoSection(c.width, c.height, c.depth, c.force, 0));
    auto app = StartApp(c.videoMemoryMB, c.desktopWidth, c.desktopHeight);
    EXPECT_EQ(app->screenWidth, c.expectWidth);
    EXPECT_EQ(app->screenHeight, c.expectHeight);
    EXPECT_EQ(app->screenDepth, c.expectDepth);
    EXPECT_EQ(app->windowed, c.expectWindowed);
  }
}

// The file exists here but its sections are empty, which is not the same as having no file: the
// depth is then 16, while a missing file gives 32.
TEST_F(SettingsTest, MissingKeysReadAsSixteenBitWindowedDefaults) {
  WriteConfig("[video]\n[sound]\n");
  auto app = StartApp(64, 1024, 768);
  EXPECT_EQ(app->screenWidth, 640);
  EXPECT_EQ(app->screenHeight, 480);
  EXPECT_EQ(app->screenDepth, 16) << "a missing depth reads as 16, unlike the restored default 32";
  EXPECT_TRUE(app->windowed);
  EXPECT_EQ(app->fxVolume, 100);
  EXPECT_EQ(app->musicVolume, 100);
  EXPECT_FALSE(app->safeColours) << "files from before the option keep the standard look";
  EXPECT_FALSE(app->reducedMotion);
}

// Safe colours and less motion are kept across runs, and a crashed display
// mode does not take them away.
TEST_F(SettingsTest, ColourAndMotionChoicesSurviveARunAndACrash) {
  WriteConfig(VideoSection(640, 480, 32, 0, 1));
  auto app = StartApp(64, 1024, 768);
  app->safeColours = true;
  app->reducedMotion = true;
  ASSERT_TRUE(app->SaveSettings());
  // The App is dropped so that the values checked next can come only from the file.
  app.reset();
  EXPECT_NE(ReadConfig().find("safeColours=1"), std::string::npos);
  app = StartApp(64, 1024, 768);
  EXPECT_TRUE(app->safeColours);
  EXPECT_TRUE(app->reducedMotion);
  IniFile ini;
  ASSERT_TRUE(ini.Open(folder.path + "/content/data/config.ini"));
  // Sets the flag in the file by hand, as a run that was killed would leave it. The rest of the
  // saved record is untouched.
  ini.SetInt("game", "crashed", 1);
  // Closed explicitly because ini lives until the end of the test, while the next StartApp reads
  // the same file.
  ini.Close();
  app.reset();
  app = StartApp(64, 1024, 768);
  EXPECT_TRUE(app->safeColours);
  EXPECT_TRUE(app->reducedMotion);
}

// A missing config.ini gives the defaults and is made when the settings are
// saved, so that the next start finds them; one that cannot be written says
// so with its name.
TEST_F(SettingsTest, MissingFileGivesDefaultsAndIsMadeWhenSaved) {
  auto app = StartApp(64, 1024, 768);
  EXPECT_EQ(app->screenDepth, 32);
  EXPECT_TRUE(app->windowed);
  // Loading alone must not create the file; only SaveSettings does.
  EXPECT_FALSE(std::filesystem::exists(folder.path + "/content/data/config.ini"));
  EXPECT_EQ(folder.Read("errorLog.txt"), "") << "a missing file is no problem";
  app->fxVolume = 30;
  EXPECT_TRUE(app->SaveSettings());
  app = StartApp(64, 1024, 768);
  EXPECT_EQ(app->fxVolume, 30);

  std::filesystem::remove(folder.path + "/content/data/config.ini");
  // A folder that is not empty now holds the name config.ini.tmp, so a save that goes through a
  // file of that name must fail.
  std::filesystem::create_directories(folder.path + "/content/data/config.ini.tmp/x");  // no new file there
  EXPECT_FALSE(app->SaveSettings());
  const std::string log = folder.Read("errorLog.txt");
  // The match stops at the opening bracket, so the text that follows it is left free.
  EXPECT_NE(log.find("could not write the configuration file " + folder.path + "/content/data/config.ini ("),
            std::string::npos)
      << log;
}

// A start after a kill in a new display mode goes back to the default
// display, says so, and keeps everything that is not the display.
TEST_F(SettingsTest, CrashFlagRestoresTheDisplayOnceKeepsTheRestAndIsCleared) {
  // The stored mode, 1024x768 in full screen, is one this machine can show. Without the crash flag
  // it would stand, so the 640 and the window checked below come from the guard.
  std::string text = VideoSection(1024, 768, 32, 0, 0);
  // The 9 is the length of "crashed=0". If VideoSection stopped writing that text, find would
  // return npos and replace would throw.
  text.replace(text.find("crashed=0"), 9, "crashed=1");
  WriteConfig(text);
  auto app = StartApp(64, 1024, 768);
  EXPECT_EQ(app->screenWidth, 640);
  EXPECT_TRUE(app->windowed);
  EXPECT_EQ(app->fxVolume, 70);
  EXPECT_EQ(app->musicVolume, 40);
  // Loading clears the flag in the file straight away, so the guard acts once and the start after
  // this one does not restore the display again.
  EXPECT_NE(ReadConfig().find("crashed=0"), std::string::npos);
  EXPECT_NE(ReadConfig().find("screenWidth=1024"), std::string::npos)
      << "the restored record reaches the file only when the loop ends";
  EXPECT_NE(folder.Read("errorLog.txt").find("ended in its new display mode"), std::string::npos);
}

// With firstStart false the flag is neither obeyed nor cleared: the stored 800x600 stays and the
// file still says crashed=1.
TEST_F(SettingsTest, RestartSkipsTheCrashGuard) {
  std::string text = VideoSection(800, 600, 32, 0, 1);
  text.replace(text.find("crashed=0"), 9, "crashed=1");
  WriteConfig(text);
  auto app = StartApp(64, 1024, 768, /*firstStart=*/false);
  EXPECT_EQ(app->screenWidth, 800);
  EXPECT_NE(ReadConfig().find("crashed=1"), std::string::npos);
}

// Each volume is brought to the nearer end of 0 to 100: 250 becomes 100 and -30 becomes 0.
TEST_F(SettingsTest, VolumesOutOfRangeAreClamped) {
  WriteConfig("[sound]\nfx=250\nmusic=-30\n");
  auto app = StartApp(64, 1024, 768);
  EXPECT_EQ(app->fxVolume, 100);
  EXPECT_EQ(app->musicVolume, 0);
}

TEST_F(SettingsTest, SaveWritesTheRecordAndKeepsOtherKeys) {
  WriteConfig(VideoSection(640, 480, 32, 0, 1));
  auto app = StartApp(64, 1024, 768);
  app->screenWidth = 800;
  app->screenHeight = 600;
  app->screenDepth = 16;
  app->windowed = false;
  app->fxVolume = 30;
  app->musicVolume = 0;
  ASSERT_TRUE(app->SaveSettings());
  IniFile ini;
  ASSERT_TRUE(ini.Open(folder.path + "/content/data/config.ini"));
  // The fallback passed to each getter differs from the value expected, so a key that was not
  // written fails the check instead of passing by chance. For music, for example, the fallback is
  // 1 and the expected value 0.
  EXPECT_EQ(ini.GetInt("video", "screenWidth", 0).value, 800);
  EXPECT_EQ(ini.GetInt("video", "screenHeight", 0).value, 600);
  EXPECT_EQ(ini.GetInt("video", "screenDepth", 0).value, 16);
  EXPECT_FALSE(ini.GetBool("video", "windowed", true).value);
  EXPECT_EQ(ini.GetInt("sound", "fx", 0).value, 30);
  EXPECT_EQ(ini.GetInt("sound", "music", 1).value, 0);
  // The test sets neither the high score nor forceResolution through the App; both must come
  // through the save as VideoSection wrote them.
  EXPECT_EQ(ini.GetInt("game", "highscore", 0).value, 12);
  EXPECT_EQ(ini.GetInt("video", "forceResolution", 7).value, 0);
}

// The window's place goes into four keys of its own once the player moved or
// resized the window; a file without them is written back byte for byte, and
// one with them gets exactly those four lines more.
TEST_F(SettingsTest, WindowPlaceKeysAreAddedOnlyOnceSetAndKeepEveryOtherByte) {
  // Holds what a careless rewrite would lose: comments, an indented line, CRLF line ends, an
  // unknown section, and spaces around a value.
  const std::string original =
      "; my settings\r\n[video]\r\nwindowed=1\r\n  # note\r\nscreenWidth=800\r\nscreenHeight=600\r\n"
      "screenDepth=32\r\n\r\n[sound]\r\nfx=70\r\nmusic=40\r\n[extra]\r\nodd =  spaced \r\n";
  WriteConfig(original);
  auto app = StartApp(64, 1280, 1024);
  app->FollowWindowSize();
  EXPECT_FALSE(app->windowPlaceSet);
  EXPECT_EQ(app->screenWidth, 800) << "without the keys the stored mode stands";
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_EQ(ReadConfig(), original);

  app->windowPlaceSet = true;
  // A negative place is valid, as a window may stand partly left of the screen; the sign must
  // survive both the save and the next load.
  app->windowX = -40;
  app->windowY = 30;
  app->windowWidth = 1000;
  app->windowHeight = 700;
  ASSERT_TRUE(app->SaveSettings());
  std::string written = ReadConfig();
  // Takes the four new lines out again, so that what is left can be compared with the original as
  // a whole.
  for (const char* line : {"windowX=-40", "windowY=30", "windowWidth=1000", "windowHeight=700"}) {
    const size_t at = written.find(line);
    ASSERT_NE(at, std::string::npos) << line;
    // In this text [video] comes before [sound], so a key found ahead of "[sound]" is in the right
    // section.
    ASSERT_LT(at, written.find("[sound]")) << line << " belongs to [video]";
    const size_t end = written.find('\n', at);
    // Removes up to and including the line feed. The carriage return lies before it and goes too,
    // so a new line written with another line end would still pass here.
    written.erase(at, end + 1 - at);
  }
  EXPECT_EQ(written, original);

  // The next start opens there, with the pictures of the nearest size.
  app = StartApp(64, 1280, 1024);
  // Loading keeps the window's place, and this call picks the pictures for it. The height decides
  // for 1000x700: 700 * 4 / 3 is 933, which is 91 from 1024 and 133 from 800, so 1024x768 is used
  // in place of the stored 800x600.
  app->FollowWindowSize();
  EXPECT_TRUE(app->windowPlaceSet);
  EXPECT_EQ(app->windowX, -40);
  EXPECT_EQ(app->windowHeight, 700);
  EXPECT_EQ(app->screenWidth, 1024);
  EXPECT_EQ(app->screenHeight, 768);
}

TEST_F(SettingsTest, AnIncompletePlaceOrAForcedModeLeavesTheStoredMode) {
  // The third row has a complete place, and 1000x750 would lead to the 1024 pictures; only
  // forceResolution keeps the stored 640 there. The keys are appended to text that ends inside
  // [video], so they belong to that section.
  const char* cases[] = {"windowX=5\nwindowY=5\nwindowWidth=1000\n",                  // a key missing
                         "windowX=5\nwindowY=5\nwindowWidth=1000\nwindowHeight=0\n",  // no height
                         "windowX=5\nwindowY=5\nwindowWidth=1000\nwindowHeight=750\nforceResolution=1\n"};
  for (const char* keys : cases) {
    WriteConfig(std::string("[video]\nwindowed=1\nscreenWidth=640\nscreenHeight=480\nscreenDepth=32\n") +
                keys);
    auto app = StartApp(64, 1280, 1024);
    app->FollowWindowSize();
    EXPECT_EQ(app->screenWidth, 640) << keys;
  }
}

// What the Controls page would refuse, the loader refuses too: the original
// keys are used and the log says why. A window larger than the screen is not
// opened at that size.
TEST_F(SettingsTest, BindingsAndAWindowNoPlayerCouldHaveMadeAreRefused) {
  // The first value clashes in one row and the third in another, so a clash in any one place is
  // enough to refuse. In the second row -1 stands for no key, and back may not be left without
  // one. In the last row the window is 2000 wide on a desktop of 1024.
  const struct {
    const char* lines;
    const char* why;
  } cases[] = {
      {"[controls]\npause=0,-1,-1\n", "turnLeft and pause share"},
      {"[controls]\nback=-1,-1,-1\n", "back has no key"},
      {"[controls]\nswitchMode=-1,-1,5\n", "switchMode and pause share"},
      {"[video]\nwindowX=0\nwindowY=0\nwindowWidth=2000\nwindowHeight=300\n", "larger than the screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    WriteConfig(c.lines);
    // The log is removed before each start, so the reason found below belongs to this row and not
    // to an earlier one.
    std::filesystem::remove(folder.path + "/errorLog.txt");
    auto app = StartApp(64, 1024, 768);
    // One bad line puts back the whole set of bindings, not just the action it names.
    EXPECT_TRUE(app->controls.IsDefault());
    EXPECT_FALSE(app->windowPlaceSet);
    EXPECT_NE(folder.Read("errorLog.txt").find(c.why), std::string::npos) << folder.Read("errorLog.txt");
  }
  // Bindings the page could make are kept.
  WriteConfig("[controls]\npause=0,-1,-1\nturnLeft=80,-1,-1\nmoveLeft=80,-1,-1\n");
  auto app = StartApp(64, 1024, 768);
  // The same pause=0 was refused above because turnLeft held that key. Here turnLeft has moved to
  // 80, so it stands. That moveLeft also has 80 is no conflict: some actions may share a key.
  EXPECT_EQ(app->controls.Get(Action::Pause).keys[0], 0);
}

// A setting changed while the game runs is written once it has settled, and
// a write that fails raises the menu's notice at once.
TEST_F(SettingsTest, ChangesWhileRunningAreWrittenOnceSettledAndAFailureIsTold) {
  WriteConfig(VideoSection(640, 480, 32, 0, 1));
  auto app = StartApp(64, 1024, 768);
  // StartApp makes no menu, and the failure notice checked at the end is read from one, so the
  // test supplies it.
  app->menu = std::make_unique<Menu>(app.get(), &app->keys);
  // Called before anything has changed, so that the binding made next is a change between two
  // calls.
  app->SaveChangedSettings();
  // A negative result means the key was bound. The key is found by counting on from kKeyA, which
  // needs the letter codes to follow one another.
  ASSERT_TRUE(app->controls.BindKey(Action::Pause, 1, kKeyA + 'q' - 'a') < 0);
  app->SaveChangedSettings();
  EXPECT_EQ(ReadConfig().find("[controls]"), std::string::npos) << "not before it settled";
  // Time is the double's clock, so nothing really waits. The call before this noticed the change,
  // and the one after it finds the change 1200 ms old and writes.
  fakekit::AdvanceClock(1200);
  app->SaveChangedSettings();
  EXPECT_NE(ReadConfig().find("pause="), std::string::npos);
  EXPECT_EQ(app->menu->Notice(), "");

  // Blocks the save as in the missing file test, by putting a folder where the temporary file
  // would go.
  std::filesystem::create_directories(folder.path + "/content/data/config.ini.tmp/x");
  std::filesystem::remove(folder.path + "/content/data/config.ini");
  // A second change is needed, since the binding has already been written and would not lead to
  // another save.
  app->windowPlaceSet = true;
  app->windowWidth = 700;
  app->windowHeight = 500;
  app->SaveChangedSettings();
  fakekit::AdvanceClock(1200);
  app->SaveChangedSettings();
  EXPECT_NE(app->menu->Notice().find("Could not save the settings"), std::string::npos);
}

TEST(PictureSize, TheNearestOfferedPictureToTheScaledWindowIsUsed) {
  // The flags stand for the widths 640, 800 and 1024, in that order.
  const bool all[3] = {true, true, true}, small[3] = {true, true, false};
  const struct {
    int w, h;
    const bool (&offered)[3];
    int expected;
  } cases[] = {
      {640, 480, all, 640},    {800, 600, all, 800},
      {1024, 768, all, 1024},  {1600, 1200, all, 1024},  // larger than any: the largest
      {320, 240, all, 640},                              // smaller than any: the smallest
      {1000, 500, all, 640},                             // wide: the height decides (500 * 4 / 3 = 666)
      {700, 900, all, 640},                              // tall: the width decides
      {900, 900, all, 800},                              // 900 lies nearer 800 than 1024
      {720, 540, all, 800},                              // half way: the larger picture
      {1024, 768, small, 800},                           // 1024 x 768 not offered
  };
  // The width compared is the smaller of w and h * 4 / 3. For 700x900 that is 700, nearer 640 than
  // 800. For 720x540 it is 720, 80 away from both, and the larger wins. The last argument is 0 so
  // that a wrong use of the fallback would show.
  for (const auto& c : cases)
    EXPECT_EQ(NearestPictureWidth(c.w, c.h, c.offered, 0), c.expected) << c.w << "x" << c.h;
  const bool none[3] = {false, false, false};
  // With no size offered there is nothing to choose from, and the last argument comes back
  // unchanged.
  EXPECT_EQ(NearestPictureWidth(900, 700, none, 800), 800);
}

// How close is close enough shows in the rows: 7 is an eighth short of 8 and is rounded up, while
// 48 and 96 are a quarter short of 64 and 128 and stay. Zero stays zero, so a missing measurement
// is still recognisable.
TEST(VideoMemory, RoundsUpOnlyWhenCloseToAPowerOfTwo) {
  const struct {
    int measured, expected;
  } cases[] = {{0, 0}, {60, 64}, {120, 128}, {48, 48}, {96, 96}, {64, 64}, {250, 256}, {7, 8}, {5, 5}};
  for (const auto& c : cases) EXPECT_EQ(RoundVideoMemory(c.measured), c.expected) << c.measured;
}

// At 32 MB the desktop height sets the limit, and one line matters: 767 allows two resolutions and
// 768 three. In the rows with 16 MB and with no measurement it is two whatever the height, even on
// a desktop 480 high.
TEST(VideoMemory, ModeTableFollowsMemoryAndDesktopHeight) {
  const struct {
    int memory, desktopHeight;
    int resolutions;
  } cases[] = {{16, 1200, 2}, {0, 480, 2}, {32, 480, 1}, {32, 600, 2}, {32, 767, 2}, {32, 768, 3}};
  for (const auto& c : cases) {
    // Left without values on purpose of the check: FillModeSupport has to set all six. The first
    // three entries are the resolutions at one depth, the last three the same at the other, so two
    // resolutions give true, true, false, twice.
    bool modes[6];
    FillModeSupport(c.memory, c.desktopHeight, modes);
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(modes[r], r < c.resolutions) << c.memory << " MB, desktop " << c.desktopHeight;
      EXPECT_EQ(modes[r + 3], modes[r]) << "both depths of a resolution go together";
    }
  }
}

}  // namespace

namespace {
// No App is started: the address is looked up from the file at the time of the call, so the second
// call sees the file written after the first. The space after the equals sign is not part of the
// result.
TEST_F(SettingsTest, HomePageComesFromTheSettingsFile) {
  EXPECT_EQ(HomePageAddress(), "https://glyphor.example.org/") << "no file: the built-in address";
  WriteConfig("[web]\nhomePage= https://example.net/words\n");
  EXPECT_EQ(HomePageAddress(), "https://example.net/words");
}
}  // namespace

namespace {

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and the first that is not empty decides, even
// when its language is unknown. "pt_BR:en" is cut at the colon and then at the underscore, which
// leaves "pt".
TEST(LanguageChoice, TheEnvironmentNamesTheLanguageByItsFirstSetVariable) {
  using Env = std::map<std::string, std::string>;
  const struct {
    const char* what;
    Env env;
    const char* expect;
  } cases[] = {
      {"nothing set", {}, "en"},
      {"LANG with a territory and an encoding", {{"LANG", "fr_FR.UTF-8"}}, "fr"},
      {"a bare code", {{"LANG", "de"}}, "de"},
      {"C", {{"LANG", "C"}}, "en"},
      {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "es_ES.UTF-8"}}, "en"},
      {"a language the game does not have", {{"LANG", "sv_SE.UTF-8"}}, "en"},
      {"LANGUAGE's first entry before LC_ALL", {{"LANGUAGE", "pt_BR:en"}, {"LC_ALL", "it_IT.UTF-8"}}, "pt"},
      {"an empty LANGUAGE is passed over", {{"LANGUAGE", ""}, {"LC_ALL", "it_IT.UTF-8"}}, "it"},
      {"LC_ALL before LC_MESSAGES", {{"LC_ALL", "nl_NL.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, "nl"},
      {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "es_ES"}, {"LANG", "de_DE"}}, "es"},
      {"an unknown first one is not passed over", {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "fr_FR"}}, "en"},
      {"upper case", {{"LANG", "DE_de"}}, "de"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The lookup is passed in, so these rows never touch the real environment. It returns null for
    // a variable that is not set, which is distinct from one set to an empty string.
    EXPECT_EQ(LanguageFromEnvironment([&c](const char* name) -> const char* {
                const auto it = c.env.find(name);
                return it == c.env.end() ? nullptr : it->second.c_str();
              }),
              c.expect);
  }
}

// The process environment for one test, put back afterwards.
class LanguageSettings : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    for (const char* name : kNames) {
      // The value is copied into a string before unsetenv, as the pointer from getenv may not
      // outlast the change. Only variables that were set get an entry.
      if (const char* value = std::getenv(name)) kept_[name] = value;
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const char* name : kNames) {
      const auto it = kept_.find(name);
      // No entry means the variable was not set before the test, so it is removed again. One that
      // was set but empty has an entry and is put back as empty.
      if (it == kept_.end())
        unsetenv(name);
      else
        setenv(name, it->second.c_str(), 1);
    }
  }
  // Shared by SetUp and TearDown so that both cover the same names. A variable the language lookup
  // starts to read must be added here, or the machine's own setting would reach the tests.
  static constexpr const char* kNames[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::string> kept_;
};

TEST_F(LanguageSettings, TheKeyWinsOverTheEnvironmentAndIsWrittenOnlyOnceChosen) {
  // Safe to leave set when the test ends, as TearDown puts back what was there before.
  setenv("LANG", "es_ES.UTF-8", 1);
  WriteConfig("[game]\ncrashed=0\nlanguage=de\n");
  auto app = StartApp(64, 1024, 768);
  EXPECT_EQ(app->language, "de");

  // Without the key the environment decides, and saving does not write it down.
  WriteConfig("[game]\ncrashed=0\n");
  app = StartApp(64, 1024, 768);
  EXPECT_EQ(app->language, "es");
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_EQ(ReadConfig().find("language"), std::string::npos) << ReadConfig();
  // No config.ini at all: the environment again.
  std::filesystem::remove(folder.path + "/content/data/config.ini");
  // The file is gone, but app still holds the instance loaded before, which makes the save below.
  EXPECT_EQ(StartApp(64, 1024, 768)->language, "es");

  // The player's choice is written, and the next start follows it.
  app->languageChoice = "pt";
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_NE(ReadConfig().find("language=pt"), std::string::npos) << ReadConfig();
  // LANG still names Spanish, so Portuguese can only have come from the saved key.
  EXPECT_EQ(StartApp(64, 1024, 768)->language, "pt");
  EXPECT_EQ(folder.Read("errorLog.txt"), "");
}

TEST_F(LanguageSettings, AnUnknownCodeInTheFilePlaysInEnglishWithOneLogLineAndStays) {
  setenv("LANG", "fr_FR.UTF-8", 1);
  WriteConfig("[game]\ncrashed=0\nlanguage=xx\n");
  auto app = StartApp(64, 1024, 768);
  // LANG names French, which the game has, yet English is used: an unknown code in the file does
  // not hand the choice back to the environment.
  EXPECT_EQ(app->language, "en");
  const std::string log = folder.Read("errorLog.txt");
  EXPECT_NE(log.find("the language \"xx\" in config.ini is not one the game has: it plays in English"),
            std::string::npos)
      << log;
  // Counts line ends, so a second message of any kind during the start fails the test too.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  ASSERT_TRUE(app->SaveSettings());
  EXPECT_NE(ReadConfig().find("language=xx"), std::string::npos) << "the player's file is left as it was";
}

}  // namespace
