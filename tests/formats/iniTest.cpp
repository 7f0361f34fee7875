// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/ini.h"

namespace fs = std::filesystem;

namespace {

const char* kSettings =
    "; Glyphor settings\n"
    "[video]\n"
    "screenWidth=800\n"
    "screenHeight = 600\n"
    "screenDepth=  32\n"
    "windowedMode=0\n"
    "windowed =1 \n"
    ";fx=5\n"
    "\n"
    "[sound]\n"
    "fx=70\n"
    "music=100\n"
    "fx=20\n"
    "noEquals\n"
    "[game]\n"
    "fx=30\n"
    "crashed=abc\n"
    "highscore=-5\n"
    "huge=99999999999\n";

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder per test for the cases that need a real file.
class IniFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "glyphorIniXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    config = folder / "config.ini";
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  fs::path config;
};

}  // namespace

TEST(IniFileLookup, ReadsIntegersFromTheAskedSection) {
  struct Case {
    const char* section;
    const char* key;
    bool found;
    int value;  // expected value; the default 4242 when missing
  } cases[] = {
      {"video", "screenWidth", true, 800},
      {"video", "screenHeight", true, 600},  // spaces around "="
      {"video", "screenDepth", true, 32},    // spaces after "="
      {"video", "windowed", true, 1},        // "windowedMode" before it is another key
      {"video", "screen", false, 4242},      // a longer key in the file is no entry
      {"video", "fx", false, 4242},          // only a comment holds it
      {"sound", "fx", true, 70},             // the first entry wins
      {"game", "fx", true, 30},              // same key, other section
      {"sound", "noEquals", false, 4242},    // a line without "=" is no entry
      {"game", "crashed", true, 0},          // no digits reads as 0
      {"game", "highscore", true, -5},
      {"game", "huge", true, INT_MAX},  // out of range clamps
      {"missing", "fx", false, 4242},
  };
  IniFile ini;
  ASSERT_TRUE(ini.OpenFromText(kSettings));
  for (const Case& c : cases) {
    const IniValue<int> got = ini.GetInt(c.section, c.key, 4242);
    EXPECT_EQ(got.found, c.found) << c.section << "/" << c.key;
    EXPECT_EQ(got.value, c.value) << c.section << "/" << c.key;
  }
}

TEST(IniFileLookup, FlagIsTrueOnlyForExactlyOne) {
  struct Case {
    const char* line;
    bool found;
    bool value;
  } cases[] = {
      {"flag=1", true, true},           {"flag=   1", true, true},  // spaces after "=" are skipped
      {"flag=1 ", true, false},                                     // a trailing space is part of the value
      {"flag=1xxxxxxxxx", true, false},                             // cut to seven characters, still not "1"
      {"flag=0", true, false},          {"flag=yes", true, false},
      {"flags=1", false, true},  // missing: the default (true) comes back
  };
  for (const Case& c : cases) {
    IniFile ini;
    ASSERT_TRUE(ini.OpenFromText(std::string("[s]\n") + c.line + "\n"));
    const IniValue<bool> got = ini.GetBool("s", "flag", true);
    EXPECT_EQ(got.found, c.found) << c.line;
    EXPECT_EQ(got.value, c.value) << c.line;
  }
}

TEST(IniFileLookup, SectionIndexRules) {
  IniFile ini;
  // The later of two equal names wins; "[" with no "]" after it names nothing;
  // names are case-sensitive.
  ASSERT_TRUE(ini.OpenFromText("[a]\nk=1\n[A]\nk=3\n[a]\nk=2\n[b\nk=9\n"));
  EXPECT_EQ(ini.GetInt("a", "k", 0).value, 2);
  EXPECT_EQ(ini.GetInt("A", "k", 0).value, 3);
  EXPECT_FALSE(ini.GetInt("b", "k", 0).found);

  // A header on the last line without an LF is an empty section.
  ASSERT_TRUE(ini.OpenFromText("[a]\nk=1\n[b]"));
  EXPECT_TRUE(ini.GetInt("a", "k", 0).found);
  EXPECT_FALSE(ini.GetInt("b", "k", 0).found);
}

TEST(IniFileLookup, CrLfLinesReadLikeLfLines) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenFromText("[video]\r\nwindowed=1\r\nscreenWidth = 1024\r\n[game]\r\nok=1"));
  EXPECT_TRUE(ini.GetBool("video", "windowed", false).value);
  EXPECT_EQ(ini.GetInt("video", "screenWidth", 0).value, 1024);
  EXPECT_TRUE(ini.GetBool("game", "ok", false).value);
  EXPECT_EQ(ini.Text(), "[video]\nwindowed=1\nscreenWidth = 1024\n[game]\nok=1");
}

TEST(IniFileLookup, OverlongLineIsNoEntry) {
  IniFile ini;
  const std::string longValue(IniFile::kMaxLineLength, '7');
  ASSERT_TRUE(ini.OpenFromText("[s]\nk=" + longValue + "\nk=5\n"));
  EXPECT_EQ(ini.GetInt("s", "k", 0).value, 5);
}

TEST(IniFileLookup, ClosedStoreGivesDefaultsAndIgnoresSets) {
  IniFile ini;
  ini.SetInt("game", "crashed", 1);
  EXPECT_FALSE(ini.IsOpen());
  EXPECT_EQ(ini.Text(), "");
  const IniValue<int> got = ini.GetInt("game", "crashed", 7);
  EXPECT_FALSE(got.found);
  EXPECT_EQ(got.value, 7);
  EXPECT_FALSE(ini.GetBool("video", "windowed", false).value);
}

TEST(IniFileEdit, ShorterValueMovesTailAndLaterSections) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenFromText(kSettings));
  const std::string before = ini.Text();
  ini.SetInt("sound", "music", 0);
  const std::string after = ini.Text();
  EXPECT_EQ(after.size(), before.size() - 2);
  std::string expected = before;
  expected.replace(expected.find("music=100"), 9, "music=0");
  EXPECT_EQ(after, expected);
  // Sections behind the edit still point at their bodies.
  EXPECT_EQ(ini.GetInt("game", "highscore", 0).value, -5);
  EXPECT_EQ(ini.GetInt("sound", "music", 9).value, 0);

  ini.SetInt("sound", "music", 100);  // longer again
  EXPECT_EQ(ini.Text(), before);
  ini.SetInt("sound", "music", 250);  // same length: overwritten in place
  EXPECT_EQ(ini.GetInt("sound", "music", 0).value, 250);
  EXPECT_EQ(ini.Text().size(), before.size());
}

TEST(IniFileEdit, SpacesAfterEqualsAreKept) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenFromText("[video]\nscreenDepth=  32\nx=1\n"));
  ini.SetInt("video", "screenDepth", 16);
  ini.SetString("video", "x", "long value");
  EXPECT_EQ(ini.Text(), "[video]\nscreenDepth=  16\nx=long value\n");
}

TEST(IniFileEdit, MissingKeyGoesAtTheEndOfItsSection) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      // before the next header
      {"[a]\nx=1\n\n[b]\ny=2\n", "[a]\nx=1\n\nk=5\n[b]\ny=2\n"},
      // empty section right before the next header
      {"[a]\n[b]\ny=2\n", "[a]\nk=5\n[b]\ny=2\n"},
      // last section, last line without its LF
      {"[b]\ny=2\n[a]\nx=1", "[b]\ny=2\n[a]\nx=1\nk=5\n"},
      // header without an LF at the very end
      {"[a]", "[a]\nk=5\n"},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ASSERT_TRUE(ini.OpenFromText(c.text));
    ini.SetInt("a", "k", 5);
    EXPECT_EQ(ini.Text(), c.expected) << c.text;
    EXPECT_EQ(ini.GetInt("a", "k", 0).value, 5) << c.text;
    EXPECT_EQ(ini.GetInt("b", "y", 2).value, 2) << c.text;
  }
}

TEST(IniFileEdit, MissingSectionIsAppendedAndFilledInPlace) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenFromText("[video]\nwindowed=1\n"));
  ini.SetInt("game", "highscore", 1200);
  ini.SetInt("game", "crashed", 0);
  ini.SetInt("video", "screenWidth", 800);  // moves the new section's position
  // The new key goes right before the next header, after the blank line.
  EXPECT_EQ(ini.Text(), "[video]\nwindowed=1\n\nscreenWidth=800\n[game]\nhighscore=1200\ncrashed=0\n");
  EXPECT_EQ(ini.GetInt("game", "crashed", 9).value, 0);
  EXPECT_EQ(ini.GetInt("game", "highscore", 0).value, 1200);
}

TEST(IniFileEdit, GrowsPastItsCapacity) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenFromText("[a]\n[b]\nlast=1\n"));
  for (int i = 0; i < 300; ++i) ini.SetInt("a", "key" + std::to_string(i), i * 1000);
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(ini.GetInt("a", "key" + std::to_string(i), -1).value, i * 1000) << i;
  }
  EXPECT_EQ(ini.GetInt("b", "last", 0).value, 1);
  EXPECT_FALSE(ini.GetInt("b", "key0", 0).found);
}

TEST(IniFileEdit, SetsThatWouldBreakTheLinesAreRefused) {
  IniFile ini;
  const std::string text = "[a]\nk=1\n";
  ASSERT_TRUE(ini.OpenFromText(text));
  ini.SetString("a", "k", "2\n[b]");
  ini.SetString("a", "k\nx", "2");
  ini.SetString("a]", "k", "2");
  ini.SetString("a", "", "2");
  ini.SetString("a", "j=k", "2");
  EXPECT_EQ(ini.Text(), text);
}

TEST_F(IniFileOnDisk, MissingFileIsNotCreated) {
  IniFile ini;
  EXPECT_FALSE(ini.Open(config.string()));
  EXPECT_FALSE(ini.Open(""));
  ini.SetInt("game", "crashed", 1);
  ini.Close();
  EXPECT_TRUE(FolderEntries(folder).empty());
}

TEST_F(IniFileOnDisk, OpenOrCreateMakesAMissingFileOnlyOnceSomethingIsSet) {
  IniFile ini;
  ASSERT_TRUE(ini.OpenOrCreate(config.string()));
  EXPECT_TRUE(ini.Close());
  EXPECT_TRUE(FolderEntries(folder).empty()) << "nothing set: nothing made";
  ASSERT_TRUE(ini.OpenOrCreate(config.string()));
  ini.SetInt("game", "highscore", 40);
  EXPECT_TRUE(ini.Close());
  EXPECT_EQ(ReadFile(config), "\n[game]\nhighscore=40\n");
  // A file that is there but cannot be read is never written over.
  fs::remove(config);
  fs::create_directory(config);
  EXPECT_FALSE(ini.OpenOrCreate(config.string()));
  EXPECT_NE(ini.Error(), 0);
}

// A file the program may read but not write (a read-only disk, a file
// without write permission) is read all the same; only writing fails. The
// check runs as an unprivileged user, as root may write anything.
TEST_F(IniFileOnDisk, AFileThatCannotBeWrittenIsStillRead) {
  WriteFile(config, kSettings);
  fs::permissions(config, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
    IniFile ini;
    if (!ini.Open(config.string())) _exit(1);
    if (ini.GetInt("sound", "music", 0).value != 100) _exit(2);
    ini.SetInt("sound", "music", 5);
    _exit(ini.Close() ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not opened, 2: misread, 3: no unprivileged user, 4: wrote";
  EXPECT_EQ(ReadFile(config), kSettings);
}

// Setting a value the file holds already changes nothing, so nothing is
// written (a full or read-only disk then has nothing to fail).
TEST_F(IniFileOnDisk, SettingTheSameValuesWritesNothing) {
  WriteFile(config, kSettings);
  const auto oldTime = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(config, oldTime);
  IniFile ini;
  ASSERT_TRUE(ini.Open(config.string()));
  ini.SetInt("sound", "music", 100);
  ini.SetString("video", "screenWidth", "800");
  EXPECT_TRUE(ini.Close());
  EXPECT_EQ(fs::last_write_time(config), oldTime);
}

TEST_F(IniFileOnDisk, ReadOnlyUseLeavesFileUntouched) {
  WriteFile(config, kSettings);
  const auto oldTime = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(config, oldTime);
  {
    IniFile ini;
    ASSERT_TRUE(ini.Open(config.string()));
    EXPECT_EQ(ini.GetInt("sound", "music", 0).value, 100);
  }  // destruction closes
  EXPECT_EQ(ReadFile(config), kSettings);
  EXPECT_EQ(fs::last_write_time(config), oldTime);
}

TEST_F(IniFileOnDisk, ChangedTextReplacesFileExactly) {
  WriteFile(config, kSettings);
  fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  IniFile ini;
  ASSERT_TRUE(ini.Open(config.string()));
  ini.SetInt("sound", "music", 0);
  ini.Close();

  std::string expected = kSettings;
  expected.replace(expected.find("music=100"), 9, "music=0");
  EXPECT_EQ(ReadFile(config), expected);  // no stale tail of the longer old text
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"config.ini"});
  EXPECT_EQ(fs::status(config).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFileOnDisk, CrLfFileKeepsItsLineEnds) {
  WriteFile(config, "[video]\r\nwindowed=1\r\n[sound]\r\nmusic=100\r\n");
  IniFile ini;
  ASSERT_TRUE(ini.Open(config.string()));
  ini.SetInt("video", "windowed", 0);
  ini.SetInt("sound", "fx", 40);
  ini.SetInt("game", "crashed", 1);
  // Reopening closes, and so writes, what was open.
  ASSERT_TRUE(ini.Open(config.string()));
  EXPECT_EQ(ini.GetInt("sound", "fx", 0).value, 40);
  EXPECT_EQ(ini.GetInt("game", "crashed", 0).value, 1);
  ini.Close();
  EXPECT_EQ(ReadFile(config),
            "[video]\r\nwindowed=0\r\n[sound]\r\nmusic=100\r\nfx=40\r\n\r\n[game]\r\ncrashed=1\r\n");
}

// A folder that lets no file be made (here the temporary name is taken by a
// folder) still has its settings written: over the file itself, which is
// never cut. A shorter text is padded with a blank line to the old size, so
// that no moment leaves the new text followed by the old one's tail; the
// reader drops the padding, and writing it again does not grow the file.
TEST_F(IniFileOnDisk, WithoutATemporaryFileTheFileIsWrittenInPlaceAndNeverCut) {
  WriteFile(config, kSettings);
  fs::create_directory(folder / "config.ini.tmp");
  std::string expected = kSettings;
  expected.replace(expected.find("music=100"), 9, "music=0");
  const struct {
    const char* what;
    int music;
    const std::string text;
  } steps[] = {
      {"shorter", 0, expected},
      {"the same again", 0, expected},
      {"longer than the padded file", 123456,
       std::string(kSettings).replace(std::string(kSettings).find("music=100"), 9, "music=123456")},
      {"shorter again", 7,
       std::string(kSettings).replace(std::string(kSettings).find("music=100"), 9, "music=7")},
  };
  uintmax_t size = fs::file_size(config);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    IniFile ini;
    ASSERT_TRUE(ini.Open(config.string()));
    ini.SetInt("sound", "music", step.music);
    EXPECT_TRUE(ini.Close());
    const std::string bytes = ReadFile(config);
    EXPECT_EQ(bytes.substr(0, step.text.size()), step.text);
    EXPECT_EQ(bytes.find_first_not_of(" \n", step.text.size()), std::string::npos)
        << "only blanks after the text";
    EXPECT_EQ(bytes.size(), std::max<uintmax_t>(size, step.text.size())) << "never cut, grown only as needed";
    size = bytes.size();
    ASSERT_TRUE(ini.Open(config.string()));
    EXPECT_EQ(ini.Text(), step.text) << "the padding is not read";
  }
}

TEST_F(IniFileOnDisk, LinkedFileIsUpdatedThroughTheLink) {
  WriteFile(folder / "real.ini", "[game]\nhighscore=10\n");
  fs::create_symlink("real.ini", config);
  IniFile ini;
  ASSERT_TRUE(ini.Open(config.string()));
  ini.SetInt("game", "highscore", 20);
  ini.Close();
  EXPECT_TRUE(fs::is_symlink(config));
  EXPECT_EQ(ReadFile(folder / "real.ini"), "[game]\nhighscore=20\n");
}
