// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the summary of every word found with its meaning and
// the final well, the name for the top ten, and the score table with the
// statistics of all games. The sheets share the menus' backdrop, fonts,
// buttons and sounds through the Menu that holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/definitions.h"
#include "formats/scoreTable.h"
#include "kit.h"
#include "util/inputEdges.h"

class Menu;

// What the summary shows of the game that just ended, handed over by the
// play screen: the game as counted and the well as it stood (rgba, top row
// first; empty when the frame could not be read).
struct GameSummary {
  GameResult game;
  std::vector<uint8_t> wellPixels;
  int wellWidth = 0, wellHeight = 0;
};

class EndSheets {
 public:
  explicit EndSheets(Menu& menu);
  EndSheets(const EndSheets&) = delete;
  EndSheets& operator=(const EndSheets&) = delete;

  void OpenSummary(GameSummary summary);
  // One frame of each sheet; each returns the next state.
  int Summary();
  int NameEntry();
  int Scores();
  void FreePictures();

  // The last game's summary can be opened again from the score table.
  bool HasSummary() const { return hasSummary_; }
  // What the name entry holds now, and the first word the summary shows.
  const std::string& EnteredName() const { return name_; }
  int SummaryFirstWord() const { return summaryFirst_; }

 private:
  bool LoadSheetPictures();
  void DrawSheet();
  void ShowSummary();
  void DrawLengthChart(const ScoreStatistics& s, int left, int top, int right, int bottom);
  void DrawTitle(const std::string& title, int plateMiddle);
  void DrawSummaryWords(int top, int bottom);
  std::vector<std::string> SenseLines(const KitFont& text, const std::string& word, int width) const;
  bool DoneClicked();
  bool StepPressed(int key);
  bool ChoosePressed();
  void TypeName();
  char TypedCharacter(int key) const;
  bool TextButton(const std::string& label, int centre, int y, bool lit);
  int LeaveSummary();
  int CloseSheets();
  bool EndInputReleased();

  Menu& menu_;
  Definitions definitions_;
  GameSummary summary_;
  std::unique_ptr<KGraphic> sheetPicture_, wellPicture_;
  bool definitionsLoaded_ = false;
  ReleaseGate gate_;               // the input that opened a sheet is let go
  std::vector<KeyRepeat> repeat_;  // each key steps at once, then repeats
  PressEdge choose_;               // Return, the keypad's Enter or the pad's choose
  int fullBackgroundFrames_ = 0;   // the sheet is still in the frames behind
  int summaryFirst_ = 0;           // the first word shown
  int summaryLast_ = 0;            // the first word of the last page
  int place_ = -1;                 // in the top ten of the game just summed up, or -1
  bool hasSummary_ = false;        // a game ended in this run: its summary can be opened again
  bool reopened_ = false;          // the summary was opened from the score table
  bool reopenLit_ = false;         // the score table's keys are on "the last game's words"
  std::string name_;
  int nameCursor_ = 0;
  int highlightedPlace_ = -1;  // the entry just made, lit on the score table
  ScoreTable scoresShown_;     // read once each time the table opens
  bool scoresLoaded_ = false;
  bool sheetDoneHover_ = false;
};
