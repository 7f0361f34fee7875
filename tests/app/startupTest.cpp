// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up on the kit's double: the single-instance check and the loading
// screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "fake/kitFake.h"
#include "scratchFolder.h"

namespace {

TEST(StartUp, ASecondCopyKeepsTheRunningCopysLogAndTheFirstStartsAFreshOne) {
  ScratchFolder folder;
  fakekit::Reset();
  fakekit::SetExecutableFolder(folder.path);
  const std::string earlier = "Error: unable to load resource\tfile: game\t line: 47\n";
  folder.Write("errorLog.txt", earlier);

  fakekit::SetOtherInstanceRunning(true);
  App second;
  EXPECT_FALSE(second.Init(true));
  EXPECT_TRUE(second.anotherCopyRunning);
  EXPECT_EQ(folder.Read("errorLog.txt"), earlier) << "the running copy's log must survive";
  second.Shutdown();

  // Temporaries of writes a kill interrupted go; the last run's log is kept one run longer.
  for (const char* name : {"save.dat.tmp", "config.ini.tmp", "scores.txt.tmp"})
    folder.Write(std::string("content/data/") + name, "half");
  fakekit::SetOtherInstanceRunning(false);
  App first;
  first.Init(true);  // fails later for want of content; the log is its own by then
  EXPECT_FALSE(first.anotherCopyRunning);
  EXPECT_EQ(folder.Read("errorLog.txt").find(earlier), std::string::npos);
  EXPECT_EQ(folder.Read("errorLog.previous.txt"), earlier);
  for (const char* name : {"save.dat.tmp", "config.ini.tmp", "scores.txt.tmp"})
    EXPECT_FALSE(std::filesystem::exists(folder.path + "/content/data/" + name)) << name;
  first.Shutdown();
}

// Load.png shows while everything else loads; a broken one (here a header
// claiming a picture of 4 GB) is reported and the screen says "loading..." instead.
TEST(StartUp, ABrokenLoadingPictureIsReportedAndStartUpGoesOn) {
  ScratchFolder folder;
  fakekit::Reset();
  fakekit::SetExecutableFolder(folder.path);
  const unsigned char hugePng[68] = {
      // 1,000,000 x 1,073 pixels, 68 bytes
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
      0x0F, 0x42, 0x40, 0x00, 0x00, 0x04, 0x31, 0x08, 0x06, 0x00, 0x00, 0x00, 0x62, 0xE8, 0xB4, 0xF6, 0x00,
      0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x60, 0x40, 0x05, 0x00, 0x00, 0x10, 0x00,
      0x01, 0x39, 0xBD, 0x8F, 0x65, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  folder.Write("content/graphics/Load.png",
               std::string(reinterpret_cast<const char*>(hugePng), sizeof hugePng));
  // The words "loading..." need the Alpha font's picture.
  std::filesystem::create_directories(folder.path + "/content/graphics/640");
  std::filesystem::copy_file(
      std::string(std::getenv("GLYPHOR_BUILD_DIR")) + "/content/graphics/640/Alpha.png",
      folder.path + "/content/graphics/640/Alpha.png");
  App app;
  app.Init(true);  // goes on to fail for want of the menu's pictures
  const std::string log = folder.Read("errorLog.txt");
  EXPECT_EQ(log.find("Error: unable to load resource\tfile: app\t line: "), 0u) << log;
  EXPECT_NE(log.find("\tgraphics/Load.png\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Unable to load menu resources"), std::string::npos) << log;
  app.Shutdown();
}

}  // namespace
