// SPDX-License-Identifier: GPL-3.0-or-later
// File paths beside the executable, and web links handed to the desktop's
// opener without a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "kit.h"
#include "scratchFolder.h"

namespace {

TEST(FilePaths, WindowsStyleNamesResolveInTheExecutableFolder) {
  SetExecutableFolder("/opt/glyphor/");
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"content\\data\\config.ini", "/opt/glyphor/content/data/config.ini"},
      {"\\content\\graphics\\Load.png", "/opt/glyphor/content/graphics/Load.png"},
      {"/content/sound/Logo.ogg", "/opt/glyphor/content/sound/Logo.ogg"},
      {"errorLog.txt", "/opt/glyphor/errorLog.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeFilePath(c.name), c.path) << c.name;
}

TEST(FilePaths, ExecutableFolderHoldsTheRunningProgram) {
  InitExecutableFolder();
  EXPECT_EQ(access(MakeFilePath("kit_tests").c_str(), X_OK), 0) << ExecutableFolder();
}

// The executable's folder and the installed content's inside a prefix, for
// the install folders this build was configured with: "bin" and
// "share/glyphor" by default, "games" and "share/games/glyphor" in Debian's
// layout for games. The executable sits as deep as it takes to keep the
// content inside the prefix.
struct InstalledLayout {
  InstalledLayout() {
    for (;;) {
      content = std::filesystem::path(bin + "/" + kContentFromExecutable).lexically_normal().string();
      if (content.compare(0, 2, "..") != 0) break;
      bin = "up/" + bin;
    }
  }
  std::string bin = "bin";
  std::string content;
};

// An installed game: <prefix>/bin/glyphor with its content in
// <prefix>/share/glyphor, and a home folder of its own; the environment is
// put back afterwards.
class InstalledPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::make_pair(true, std::string(value))
                             : std::make_pair(false, std::string()));
      unsetenv(name);
    }
    prefix_.Write(layout_.bin + "/glyphor", "");
    prefix_.Write(layout_.content + "/data/config.ini", "[sound]\nfx=100\n");
    home_ = prefix_.path + "/home";
    mkdir(home_.c_str(), 0700);
    setenv("HOME", home_.c_str(), 1);
    SetExecutableFolder(prefix_.path + "/" + layout_.bin);
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i].first)
        setenv(kVariables[i], saved_[i].second.c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
    SetExecutableFolder(".");
  }
  static int ModeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
  std::vector<std::pair<bool, std::string>> saved_;
  const InstalledLayout layout_;
  ScratchFolder prefix_;
  std::string home_;
};

TEST_F(InstalledPathsTest, ContentComesFromShareAndWritesGoToTheUsersFolders) {
  const std::string content = prefix_.path + "/" + layout_.content;
  EXPECT_EQ(MakeFilePath("\\content\\graphics\\Load.png"), content + "/graphics/Load.png");
  EXPECT_EQ(MakeFilePath("content\\data\\dictionary.bin"), content + "/data/dictionary.bin");

  // First start: the shipped settings are copied; nothing else is made up.
  const std::string config = MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini");
  EXPECT_EQ(config, home_ + "/.config/glyphor/config.ini");
  EXPECT_EQ(prefix_.Read("home/.config/glyphor/config.ini"), "[sound]\nfx=100\n");
  EXPECT_EQ(MakeUserFilePath(UserFolder::Data, "content\\data\\save.dat"),
            home_ + "/.local/share/glyphor/save.dat");
  EXPECT_EQ(MakeUserFilePath(UserFolder::State, "errorLog.txt"),
            home_ + "/.local/state/glyphor/errorLog.txt");
  EXPECT_NE(access((home_ + "/.local/share/glyphor/save.dat").c_str(), F_OK), 0);
  EXPECT_NE(access((home_ + "/.local/state/glyphor/errorLog.txt").c_str(), F_OK), 0);
  // The base folders the game had to make are the user's alone.
  EXPECT_EQ(ModeOf(home_ + "/.config"), 0700);
  EXPECT_EQ(ModeOf(home_ + "/.local"), 0700);
  EXPECT_EQ(ModeOf(home_ + "/.local/state"), 0700);

  // Later starts keep the player's own settings.
  prefix_.Write("home/.config/glyphor/config.ini", "[sound]\nfx=40\n");
  MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini");
  EXPECT_EQ(prefix_.Read("home/.config/glyphor/config.ini"), "[sound]\nfx=40\n");
}

TEST_F(InstalledPathsTest, OnlyPlainAbsoluteFoldersFromTheEnvironmentAreUsed) {
  const std::string chosen = prefix_.path + "/chosen";
  const struct {
    std::string value;
    std::string folder;
  } cases[] = {
      {chosen, chosen + "/glyphor"},
      {chosen + "//deeper/", chosen + "//deeper//glyphor"},
      {"relative/config", home_ + "/.config/glyphor"},
      {"", home_ + "/.config/glyphor"},
      {chosen + "/../../etc", home_ + "/.config/glyphor"},
      {chosen + "/./x", home_ + "/.config/glyphor"},
      {chosen + "/a\nb", home_ + "/.config/glyphor"},
  };
  for (const auto& c : cases) {
    setenv("XDG_CONFIG_HOME", c.value.c_str(), 1);
    EXPECT_EQ(MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini"), c.folder + "/config.ini")
        << c.value;
  }
}

TEST_F(InstalledPathsTest, ABuildFolderKeepsItsFilesBesideTheExecutable) {
  // A content folder beside the executable wins over an installed one.
  const std::string bin = prefix_.path + "/" + layout_.bin;
  prefix_.Write(layout_.bin + "/content/data/config.ini", "");
  SetExecutableFolder(bin);
  EXPECT_EQ(MakeFilePath("content\\graphics\\Load.png"), bin + "/content/graphics/Load.png");
  EXPECT_EQ(MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini"),
            bin + "/content/data/config.ini");
  EXPECT_EQ(MakeUserFilePath(UserFolder::State, "errorLog.txt"), bin + "/errorLog.txt");
  EXPECT_NE(access((home_ + "/.config").c_str(), F_OK), 0) << "a build-folder run made user folders";
}

// A stand-in opener on PATH writes each argument it gets to a log.
class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glyphor-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    log_ = folder_ + "/opened.log";
    std::ofstream script(folder_ + "/xdg-open");
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_ << ".tmp'; done\n"
           << "mv '" << log_ << ".tmp' '" << log_ << "'\n";
    script.close();
    chmod((folder_ + "/xdg-open").c_str(), 0755);
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder_ + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  std::string WaitForLog() {
    for (int i = 0; i < 100; ++i) {
      std::ifstream in(log_);
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }
  std::string folder_, log_, oldPath_;
};

TEST_F(OpenDocumentTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
  const char* refused[] = {"",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "ftp://example.com/",
                           "http://",
                           "https:///etc/passwd",
                           "http://example.com/a b",
                           "http://example.com/\n--help",
                           "-https://example.com/",
                           "/usr/bin/xterm"};
  for (const char* url : refused) EXPECT_FALSE(OpenDocument(url)) << url;

  // Shell syntax stays inert: the opener gets the address exactly as given.
  const std::string url = "https://example.com/a;b?q=$(id)&r=`id`|x";
  EXPECT_TRUE(OpenDocument(url));
  EXPECT_EQ(WaitForLog(), url + "\n") << "only the accepted address may have been opened";
}

}  // namespace
