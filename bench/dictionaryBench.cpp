// SPDX-License-Identifier: GPL-3.0-or-later
// Word search against the real dictionary: the runs a landed cube gives.
#include <benchmark/benchmark.h>

#include <string>

#include "benchFolder.h"
#include "fake/kitFake.h"
#include "formats/dictionary.h"

namespace {

const Dictionary* RealDictionary() {
  static Dictionary dictionary;
  static const bool loaded = [] {
    fakekit::SetExecutableFolder(BenchBuildFolder());
    return dictionary.Load();
  }();
  return loaded ? &dictionary : nullptr;
}

// A ten-letter column; rows[0] holds a long word, the others short or none.
const char* const kRows[] = {
    "xquestionz",  // nine letters at 1
    "qzcatxqzjv",  // three letters: every longer candidate is tried first
    "qzxjvkqzxj",  // nothing: all 35 candidates fail
};

void BM_FindLongestWord(benchmark::State& state) {
  const Dictionary* dictionary = RealDictionary();
  if (!dictionary) {
    state.SkipWithError("content/data/dictionary.bin not found; build content_dictionary first");
    return;
  }
  const char* row = kRows[state.range(0)];
  for (auto _ : state) {
    int length = 10;
    int start = 0;
    benchmark::DoNotOptimize(dictionary->FindLongestWord(row, length, start));
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_FindLongestWord)->Arg(0)->Arg(1)->Arg(2);

void BM_Contains(benchmark::State& state) {
  const Dictionary* dictionary = RealDictionary();
  if (!dictionary) {
    state.SkipWithError("content/data/dictionary.bin not found");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(dictionary->Contains("question", 8));
}
BENCHMARK(BM_Contains);

}  // namespace
