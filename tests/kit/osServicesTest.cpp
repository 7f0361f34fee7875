// SPDX-License-Identifier: GPL-3.0-or-later
// Services used before the window opens: one running copy (a second start is
// refused and asks the first to come to the front), the error box, and the
// clipboard without a display.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "kit.h"
#include "os/services.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/glyphor-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    while (TakeRaiseRequest()) {
    }
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

  // Acquire in a separate process, as a second copy of the game would.
  static bool AcquireInOtherProcess(const std::string& name) {
    const pid_t pid = fork();
    if (pid == 0) {
      SingleInstance second;
      _exit(second.Acquire(name) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  static bool RaiseRequestedWithin(int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
      if (TakeRaiseRequest()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::string folder_;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedAndRaisesTheFirst) {
  // A socket file left behind by a copy that crashed must not get in the way.
  std::ofstream(folder_ + "/Glyphor_Mutex.sock") << "stale";
  SingleInstance first;
  ASSERT_TRUE(first.Acquire("Glyphor Mutex"));
  EXPECT_FALSE(TakeRaiseRequest());

  EXPECT_FALSE(AcquireInOtherProcess("Glyphor Mutex"));
  EXPECT_TRUE(RaiseRequestedWithin(3000)) << "the running copy was not asked to come to the front";
  EXPECT_FALSE(TakeRaiseRequest()) << "one request raises once";
}

TEST_F(SingleInstanceTest, LockIsReleasedWithTheObject) {
  {
    SingleInstance first;
    ASSERT_TRUE(first.Acquire("Glyphor Mutex"));
  }
  EXPECT_TRUE(AcquireInOtherProcess("Glyphor Mutex"));
  EXPECT_FALSE(RaiseRequestedWithin(100));
}

// With no display the box cannot appear; the message must still reach the
// user on standard error, and the call must not hang.
TEST(ErrorBox, WithoutADisplayGoesToStandardErrorAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    dup2(fds[1], 2);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ShowErrorBox("Error", "Unable to create game window");
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(WIFEXITED(status)) << "the box hung without a display";
  EXPECT_LT(seconds, 5);
  EXPECT_NE(text.find("Error: Unable to create game window"), std::string::npos) << text;
}

// Runs body in a child process with the given video environment; the child's
// exit status tells whether it ended normally (a crash is a signal).
int RunInChild(const char* display, const char* driver, int (*body)()) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(20);
    if (display)
      setenv("DISPLAY", display, 1);
    else
      unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (driver)
      setenv("SDL_VIDEODRIVER", driver, 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// Without an X server SDL falls back to a screenless driver whose GL has no
// real GLX behind it; the probe must answer "unknown", not crash.
TEST(VideoMemory, ProbeWithoutAnXServerDoesNotCrash) {
  for (const char* driver : {static_cast<const char*>(nullptr), "offscreen"}) {
    const int status = RunInChild(nullptr, driver, [] { return MeasureVideoMemoryMB() >= 0 ? 0 : 1; });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "driver " << (driver ? driver : "default") << ": status " << status;
  }
}

std::string gKitReport;
void RecordKitReport(const char* message, const char*, int) { gKitReport = message; }

// No display at all: the window does not open and the reason is reported.
TEST(KitWindowOpen, WithoutADisplaySaysSo) {
  for (const char* display : {static_cast<const char*>(nullptr), ":199"}) {
    const int status = RunInChild(display, nullptr, [] {
      SetKitErrorReporter(&RecordKitReport);
      KitWindow window;
      if (window.OpenWindow(640, 480, 32, true, "Glyphor v.1.0")) return 1;
      return gKitReport.find("no display can be opened") == std::string::npos ? 2 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "crashed: status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << (display ? display : "unset") << ": 1 a window opened, 2 no report";
  }
}

// The clipboard needs a display: without one both ends fail quietly, before
// a window is asked for and after one could not open.
TEST(Clipboard, WithoutADisplayFailsQuietly) {
  const int status = RunInChild(nullptr, nullptr, [] {
    if (SetClipboardText("GLY1:abc") || !GetClipboardText().empty()) return 1;
    KitWindow window;
    if (window.OpenWindow(640, 480, 32, true, "Glyphor v.1.0")) return 3;
    return SetClipboardText("GLY1:abc") || !GetClipboardText().empty() ? 2 : 0;
  });
  ASSERT_TRUE(WIFEXITED(status)) << "crashed: status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 before a window, 2 after none opened, 3 a window opened";
}

}  // namespace
