// SPDX-License-Identifier: GPL-3.0-or-later
// The content build's slowest sound: the two-minute level tune, rendered, and
// rendered and encoded as the build writes it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "oggWriter.h"
#include "tunes.h"

namespace {

void BM_RenderLevelTune(benchmark::State& state) {
  for (auto _ : state) {
    sound::Sound tune = sound::MakeLevelTune();
    benchmark::DoNotOptimize(tune.left.data());
  }
}
BENCHMARK(BM_RenderLevelTune)->Unit(benchmark::kSecond)->Iterations(1);

void BM_RenderAndEncodeLevelTune(benchmark::State& state) {
  const std::string path = (std::filesystem::temp_directory_path() / "glyphor-bench-level.ogg").string();
  for (auto _ : state) {
    if (!sound::WriteOgg(path, sound::MakeLevelTune(), 0.4f, 1)) state.SkipWithError("cannot write the tune");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_RenderAndEncodeLevelTune)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
