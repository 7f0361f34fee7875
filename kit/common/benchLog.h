// SPDX-License-Identifier: GPL-3.0-or-later
// The performance suite's view into a running game (scripts/perf.sh). Off
// unless GLYPHOR_BENCH_LOG names a file; then every presented frame is
// counted and, a few times a second, one line goes to that file.
#pragma once

#include <cstdint>

// Called once per presented frame with the pacing interval in milliseconds
// (0 when unpaced).
void BenchFramePresented(uint32_t intervalMs);
