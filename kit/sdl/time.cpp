// SPDX-License-Identifier: GPL-3.0-or-later
// The kit clocks: milliseconds since the program started, on a steady clock
// (the wall clock may jump when the user changes the time), and the wall
// clock's seconds, which only tell the date.
#include <chrono>
#include <thread>

#include "common/paths.h"
#include "kit.h"

uint32_t Milliseconds() {
  static const auto start = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SleepMilliseconds(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

uint64_t UnixSeconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  return seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
}
