// File paths beside the executable, and web links handed to the desktop's
// opener without a shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/paths.h"
#include "kit.h"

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
