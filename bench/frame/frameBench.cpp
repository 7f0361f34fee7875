// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a full play frame on the real kit under a virtual display
// (Mesa's software renderer), drawn by the play screen itself: its HUD (the
// regions restored from the level picture, mode picture, score, level and 16
// found words), a well of 60 cubes with the falling and preview cubes, and a
// banner. Starts its own Xvfb unless GLYPHOR_BENCH_DISPLAY names one.
//
//   frame   draw everything and wait for the renderer (glFinish); no frame is
//           presented, so the board draws every cube each time, as in a frame
//           in which the landed cubes changed
//   present the same plus presenting it (copy to the window, swap, events);
//           the board puts back its unchanged well from its copy, all of it,
//           since the banner covered it
//   paced   presents at the game's 60 frames per second for 3 s and reports
//           the process's CPU time per wall-clock second (cpu = 1 is one core),
//           without a banner (a game in play) and with one
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../../tests/kit/privateXvfb.h"
#include "../benchFolder.h"
#include "board/grid.h"
#include "common/paths.h"
#include "kit.h"
#include "play/game.h"
#include "play/hAnimation.h"
#include "util/util.h"

namespace {

const uint8_t kPaused[] = {15, 28, 76, 102, 116, 143, kBannerWordEnd};

// One screen size with everything a play frame draws, through the play
// screen's own drawing: its HUD restores and text, the board, a banner.
struct PlayScene {
  int width, height;
  KitWindow window{true};
  std::unique_ptr<Game> game;
  HAnimation banner;
  std::string error;

  PlayScene(int w, int h) : width(w), height(h) {
    SetExecutableFolder(BenchBuildFolder());
    graphicsWidth = w;
    if (!window.OpenWindow(w, h, 32, true, "Glyphor frame bench")) {
      error = "no window";
      return;
    }
    SetFrameRate(0);
    // No App and no Menu here: the play screen gets what its Init would set.
    game = std::make_unique<Game>(nullptr, nullptr, nullptr);
    game->screen.scaleX = w * 0.0015625f;
    game->screen.scaleY = h * 0.0020833334f;
    game->screen.width = uint32_t(w);
    game->screen.height = uint32_t(h);
    game->fonts.numbers = GetNumbersFont(h == 600 ? 1 : h == 768 ? 2 : 0);
    game->fonts.alpha = GetAlphaFont(w);
    game->grid = std::make_unique<Grid>(nullptr);
    if (!game->grid->LoadResources(w, h, false) || !game->StartLevel(4)) {
      error = "play resources missing: build the content target";
      return;
    }
    BuildCubeList(game->grid.get());
    banner.Init(kPaused, nullptr, game->screen.scaleX, game->screen.scaleY);
    FillWell();
    game->counter.shown = 123456.0f;
    const char* words[8] = {"cube", "letter", "word", "glyph", "spin", "wave", "level", "score"};
    for (int i = 0; i < kMaxFoundWords; ++i) game->grid->foundWords.push_back(words[i % 8]);
  }

  // 60 cubes in the bottom rows, turned this way and that; the falling cube
  // two rows down and half-way through a turn, the preview above the well.
  void FillWell() {
    Grid& grid = *game->grid;
    const TurnKind turns[4] = {TurnKind::TurnLeft, TurnKind::TurnRight, TurnKind::TurnDown, TurnKind::TurnUp};
    int placed = 0;
    for (int i = kCellCount - 1; i >= 0 && placed < 60; --i, ++placed) {
      Cell& cell = grid.cells[i];
      cell.cube.ChooseLetters(3);
      cell.cube.x = (i % kColumns) * 32.0f + 16.0f;
      cell.cube.y = (i / kColumns) * 32.0f + 16.0f;
      const Quaternion q = Multiply(TurnQuaternion(turns[i % 4]), TurnQuaternion(turns[(i / 4) % 4]));
      cell.cube.orientation = RotationMatrix(q);
      cell.cube.AlignLetters(q);
      cell.empty = 0;
    }
    // The cube the level start brought in slides in and drops two rows.
    auto untilIdle = [&grid] {
      for (int i = 0; i < 600 && grid.pieceState != PieceState::Idle; ++i) grid.Update(1.0f / 60.0f);
    };
    untilIdle();
    for (int row = 0; row < 2; ++row) {
      grid.TryMove(MoveDirection::Down);
      untilIdle();
    }
    grid.TryTurn(TurnKind::TurnDown);
    grid.Update(0.1f);
  }

  // A play frame as the play screen draws it, then a banner over it.
  void DrawHud() {
    Reset2D();
    game->RestoreHud();
  }
  void DrawText() {
    Reset2D();
    SetColor(1, 1, 1, 1);
    game->DrawScore();
    game->DrawLevelNumber();
    game->DrawFoundWords();
  }
  void DrawFrame(bool withBanner = true) {
    DrawHud();
    game->grid->Draw();
    DrawText();
    if (withBanner) {
      banner.Update();
      banner.Draw(-12.0f, game->grid.get());
      // Drawn over the well: the next frame puts the whole well back.
      game->grid->view.WellDamaged(0, 0, width, height);
    }
    Reset2D();
  }

  ~PlayScene() {
    game.reset();
    FreeFonts();
    window.CloseWindow();
  }
};

std::unique_ptr<PlayScene> OpenScene(benchmark::State& state) {
  auto scene = std::make_unique<PlayScene>(int(state.range(0)), int(state.range(1)));
  if (!scene->error.empty()) state.SkipWithError(scene->error.c_str());
  return scene;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// CPU time of the whole process (the renderer's threads too) per frame, in ms.
void CountProcessCpu(benchmark::State& state, double cpuStart) {
  state.counters["process_cpu_ms"] =
      benchmark::Counter((CpuSeconds() - cpuStart) * 1000.0 / double(state.iterations()));
}

void BM_PlayFrame(benchmark::State& state) {
  auto scene = OpenScene(state);
  if (!scene->error.empty()) return;
  const double cpuStart = CpuSeconds();
  for (auto _ : state) {
    scene->DrawFrame();
    glFinish();
  }
  CountProcessCpu(state, cpuStart);
}

// One part of the frame alone: 0 HUD picture, 1 board, 2 text, 3 banner.
void BM_FramePart(benchmark::State& state) {
  auto scene = OpenScene(state);
  if (!scene->error.empty()) return;
  const int part = int(state.range(2));
  const double cpuStart = CpuSeconds();
  for (auto _ : state) {
    switch (part) {
      case 0: scene->DrawHud(); break;
      case 1: scene->game->grid->Draw(); break;
      case 2: scene->DrawText(); break;
      case 3: scene->banner.Draw(-12.0f, scene->game->grid.get()); break;
    }
    glFinish();
  }
  CountProcessCpu(state, cpuStart);
}
BENCHMARK(BM_FramePart)
    ->ArgsProduct({{1024}, {768}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

void BM_PlayFramePresented(benchmark::State& state) {
  auto scene = OpenScene(state);
  if (!scene->error.empty()) return;
  const double cpuStart = CpuSeconds();
  for (auto _ : state) {
    scene->DrawFrame();
    PresentFrame();
  }
  CountProcessCpu(state, cpuStart);
}

// Presenting alone: a frame that drew nothing.
void BM_PresentOnly(benchmark::State& state) {
  auto scene = OpenScene(state);
  if (!scene->error.empty()) return;
  const double cpuStart = CpuSeconds();
  for (auto _ : state) PresentFrame();
  CountProcessCpu(state, cpuStart);
}

void BM_PacedPlay(benchmark::State& state) {
  auto scene = OpenScene(state);
  if (!scene->error.empty()) return;
  SetFrameRate(60);
  const bool withBanner = state.range(2) != 0;
  double cpu = 0.0, wall = 0.0;
  for (auto _ : state) {
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 180; ++frame) {
      scene->DrawFrame(withBanner);
      PresentFrame();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cpu += CpuSeconds() - cpuStart;
  }
  state.counters["cpu"] = cpu / wall;
  state.counters["fps"] = 180.0 * double(state.iterations()) / wall;
}

#define SCREENS ->Args({640, 480})->Args({800, 600})->Args({1024, 768})
BENCHMARK(BM_PlayFrame) SCREENS->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlayFramePresented) SCREENS->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PresentOnly) SCREENS->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Paced frames as a game in play draws them (banner 0: the well alone), and
// with a banner over the well each frame (banner 1).
BENCHMARK(BM_PacedPlay)
    ->ArgsProduct({{640}, {480}, {0, 1}})
    ->ArgsProduct({{800}, {600}, {0, 1}})
    ->ArgsProduct({{1024}, {768}, {0, 1}})
    ->ArgNames({"", "", "banner"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // GLYPHOR_BENCH_DISPLAY measures on a display of your own instead.
  PrivateXvfb xvfb;
  if (const char* display = std::getenv("GLYPHOR_BENCH_DISPLAY")) {
    setenv("DISPLAY", display, 1);
  } else if (!xvfb.Start()) {
    std::fprintf(stderr, "frame bench: no virtual display (is Xvfb installed?)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
