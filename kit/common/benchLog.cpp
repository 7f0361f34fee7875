// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of the bench log, one per event, fields separated by spaces:
//   first <epoch ms> <screen>        the first frame of a screen is presented
//   tick <epoch ms> <screen> <frames> <dropped> <cpu us> <peak rss kB>
// Frames and dropped frames count from the start; CPU is the whole process
// (every thread), so the suite takes differences between two ticks.
#include "common/benchLog.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit.h"

namespace {

constexpr uint64_t kTickMs = 250;

struct BenchState {
  std::FILE* file = nullptr;
  bool opened = false;
  std::string screen = "start";
  bool screenShown = false;  // its first frame has been presented
  uint64_t frames = 0, dropped = 0;
  uint64_t lastPresentUs = 0, lastTickMs = 0;
};

BenchState& B() {
  static BenchState state;
  return state;
}

uint64_t EpochUs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

std::FILE* LogFile() {
  BenchState& b = B();
  if (!b.opened) {
    b.opened = true;
    const char* path = std::getenv("GLYPHOR_BENCH_LOG");
    if (path && path[0]) b.file = std::fopen(path, "a");
  }
  return b.file;
}

void WriteTick(uint64_t nowMs) {
  BenchState& b = B();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const uint64_t cpuUs = uint64_t(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
                         uint64_t(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  std::fprintf(b.file, "tick %llu %s %llu %llu %llu %ld\n", static_cast<unsigned long long>(nowMs),
               b.screen.c_str(), static_cast<unsigned long long>(b.frames),
               static_cast<unsigned long long>(b.dropped), static_cast<unsigned long long>(cpuUs),
               usage.ru_maxrss);
  std::fflush(b.file);
}

}  // namespace

bool BenchLogEnabled() { return LogFile() != nullptr; }

void BenchMarkScreen(const char* screen) {
  BenchState& b = B();
  if (!LogFile() || b.screen == screen) return;
  b.screen = screen;
  b.screenShown = false;
}

void BenchFramePresented(uint32_t intervalMs) {
  BenchState& b = B();
  if (!LogFile()) return;
  const uint64_t nowUs = EpochUs();
  const uint64_t nowMs = nowUs / 1000;
  ++b.frames;
  // A gap of more than one and a half intervals lost the frames in between.
  if (intervalMs > 0 && b.lastPresentUs != 0) {
    const uint64_t interval = uint64_t(intervalMs) * 1000;
    const uint64_t gap = nowUs - b.lastPresentUs;
    if (gap * 2 > interval * 3) b.dropped += (gap + interval / 2) / interval - 1;
  }
  b.lastPresentUs = nowUs;
  if (!b.screenShown) {
    b.screenShown = true;
    std::fprintf(b.file, "first %llu %s\n", static_cast<unsigned long long>(nowMs), b.screen.c_str());
    WriteTick(nowMs);
    b.lastTickMs = nowMs;
  } else if (nowMs - b.lastTickMs >= kTickMs) {
    WriteTick(nowMs);
    b.lastTickMs = nowMs;
  }
}
