// SPDX-License-Identifier: GPL-3.0-or-later
// The intro video's frame decoding against the built logo.avi: a frame has to
// be ready well inside one frame time (40 ms at 25 frames a second).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "benchFolder.h"
#include "intro/aviReader.h"

namespace {

void BM_DecodeIntroFrame(benchmark::State& state) {
  AviReader reader;
  std::string error;
  if (!reader.Load(BenchBuildFolder() + "/content/graphics/logo.avi", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(reader.Width()) * reader.Height() * 4);
  int frame = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.DecodeFrame(frame, rgba.data()));
    frame = (frame + 1) % reader.FrameCount();
  }
}
BENCHMARK(BM_DecodeIntroFrame)->Unit(benchmark::kMillisecond);

}  // namespace
