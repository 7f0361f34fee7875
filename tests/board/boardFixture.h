// SPDX-License-Identifier: GPL-3.0-or-later
// A board on the fake kit with a tiny word list, a recording voice and helpers
// to put lettered cubes into the well and run frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/cubeShowing.h"
#include "board/grid.h"
#include "board/speaker.h"
#include "dictionaryWriter.h"
#include "fake/kitFake.h"
#include "kit.h"
#include "languageWords.h"

struct RecordingSpeaker : Speaker {
  std::vector<std::string> spoken;
  void SpeakText(const std::string& text) override { spoken.push_back(text); }
};

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fakekit::Reset();
    fakekit::SetClock(10000);
    Grid::SeedRandom(1234);
    grid = std::make_unique<Grid>(&speaker);
    grid->StartLevel(1);
  }

  void UseWords(const std::vector<std::string>& words) {
    const std::vector<uint8_t> file = dictionarywriter::BuildDictionaryFile(words);
    ASSERT_TRUE(grid->GetDictionary().LoadFromMemory(file.data(), file.size()));
  }

  // The board plays in a small sample of another language from now on.
  void UseLanguage(const std::string& code, const std::vector<std::string>& words) {
    const std::vector<uint8_t> file = languagewords::SampleFile(code, words);
    WordFile loaded;
    std::string error;
    ASSERT_TRUE(loaded.LoadFromMemory(code, file.data(), file.size(), error)) << error;
    grid->UseWordFile(std::move(loaded));
  }

  void Place(int row, int column, char letter, int colour = 0) {
    Cell& cell = grid->CellAt(row, column);
    cell.cube = CubeShowing(letter, colour);
    cell.cube.x = column * 32.0f + 16.0f;
    cell.cube.y = row * 32.0f + 16.0f;
    cell.empty = 0;
  }

  // Letters from (row, column) onwards, one cell per (dRow, dCol) step.
  void PlaceLine(int row, int column, int dRow, int dCol, const char* letters, int colour = 0) {
    for (int k = 0; letters[k]; ++k) Place(row + k * dRow, column + k * dCol, letters[k], colour);
  }

  // The falling cube resting idle in (row, column), ready to lock down.
  void PutFallingCube(int row, int column, char letter = 'q', int colour = 0) {
    grid->currentCube = CubeShowing(letter, colour);
    grid->currentCube.x = column * 32.0f + 16.0f;
    grid->currentCube.y = row * 32.0f + 16.0f;
    grid->turn.from = grid->turn.to = grid->turn.shown = Quaternion{};
    grid->pieceState = PieceState::Idle;
    grid->RestartFallTimer();
  }

  // Runs frames of frameMs of board time until done() holds; false when it
  // never did.
  bool StepUntil(int maxFrames, const std::function<bool()>& done, uint32_t frameMs = 16) {
    for (int i = 0; i < maxFrames; ++i) {
      grid->Update(frameMs / 1000.0f);
      if (done()) return true;
    }
    return false;
  }

  int MarkedCount() const {
    int n = 0;
    for (const Cell& cell : grid->cells) n += cell.marked;
    return n;
  }

  RecordingSpeaker speaker;
  std::unique_ptr<Grid> grid;
};
