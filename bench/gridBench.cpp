// SPDX-License-Identifier: GPL-3.0-or-later
// The board against the real dictionary: reading every line of a full well,
// and one frame of play.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "benchFolder.h"
#include "board/grid.h"
#include "fake/kitFake.h"

namespace {

std::unique_ptr<Grid> BoardWithRealDictionary() {
  fakekit::Reset();
  fakekit::SetExecutableFolder(BenchBuildFolder());
  auto grid = std::make_unique<Grid>(nullptr);
  if (!grid->GetDictionary().Load()) return nullptr;
  Grid::SeedRandom(2024);
  grid->StartLevel(1);
  return grid;
}

// Fills rows from firstRow down with cubes; letter 'q' everywhere when
// noWords, else weighted random letters as the game deals them.
void Fill(Grid& grid, int firstRow, bool noWords) {
  for (int r = firstRow; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      Cell& cell = grid.CellAt(r, c);
      cell.cube.ChooseLetters(0);
      if (noWords) cell.cube.faces[0].tile = 'q' - 'a';
      cell.cube.x = c * 32.0f + 16.0f;
      cell.cube.y = r * 32.0f + 16.0f;
      cell.empty = 0;
    }
  }
}

// All four lines through every one of the 90 cells: runs of nine and ten
// letters, each asked up to 35 times. Arg 1: no run holds a word.
void BM_ScanWordsFullBoard(benchmark::State& state) {
  auto grid = BoardWithRealDictionary();
  if (!grid) {
    state.SkipWithError("content/data/dictionary.bin not found; build content_dictionary first");
    return;
  }
  Fill(*grid, 0, state.range(0) == 1);
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) benchmark::DoNotOptimize(grid->ScanWords(c, r, 7));
  }
  state.counters["cells"] = benchmark::Counter(90.0 * static_cast<double>(state.iterations()),
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["words"] = static_cast<double>(grid->foundWords.size());
}
BENCHMARK(BM_ScanWordsFullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of play: half a well, the falling cube turning over and over, the
// preview spinning above.
void BM_UpdateFrame(benchmark::State& state) {
  auto grid = BoardWithRealDictionary();
  if (!grid) {
    state.SkipWithError("content/data/dictionary.bin not found");
    return;
  }
  Fill(*grid, 5, false);
  grid->SpawnCube();
  while (grid->pieceState != PieceState::Idle) grid->Update(0.016f);
  for (auto _ : state) {
    if (grid->pieceState == PieceState::Idle) grid->TryTurn(TurnKind::TurnDown);
    grid->Update(0.016f);
  }
}
BENCHMARK(BM_UpdateFrame);

}  // namespace
