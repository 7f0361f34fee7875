// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a game: the summary of every word found with its meaning and
// the final well, the name for the top ten, and the Scores place with the
// score table, the statistics of all games, the daily results and the
// recorded games to watch. The sheets share the menus' backdrop, fonts,
// buttons and sounds through the Menu that holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/daily.h"
#include "formats/definitions.h"
#include "formats/replay.h"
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
  bool TextButton(const std::string& label, int centre, int y, bool lit, bool compact = false);
  int LeaveSummary();
  int CloseSheets();
  bool EndInputReleased();

  // The Scores place (scoresSheet.cpp): the top ten with the statistics, and
  // the daily results, as two pages; the recorded games can be watched.
  enum class Page { TopTen, Daily };
  void LoadScoresPlace();
  Page PageNames();
  int TopTenPage();
  void DailyPage();
  bool DrawSheetNotice(int left, int top, int right);
  void ShowSheetNotice(const std::string& text);
  void ScoresHints(bool onChoice);
  std::vector<int> Choices() const;
  void StepChoice(int step);
  int ScoresChoice(int choice);
  int WatchRecording(const std::string& path);
  int Watch(Replay replay);
  int WatchPastedCode();
  void ForgetScoresPlace();
  Page PageKeys();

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
  std::string name_;
  int nameCursor_ = 0;
  int highlightedPlace_ = -1;  // the entry just made, lit on the score table
  ScoreTable scoresShown_;     // read once each time the table opens
  bool scoresLoaded_ = false;
  bool sheetDoneHover_ = false;
  // What the Scores place read as it opened: the recording of each top-ten
  // row (empty: none), the last game's, and the daily results.
  bool recordingsLoaded_ = false;
  std::vector<std::string> rowRecordings_;
  Replay lastReplay_;
  bool hasLastReplay_ = false;
  DailyResults daily_;
  Page page_ = Page::TopTen;
  int choice_ = -1;          // what the keys lit on the top ten: a row, or a button below; -1 none
  std::string sheetNotice_;  // why a watch did not begin, for a few seconds
  uint32_t sheetNoticeAt_ = 0;
  PressEdge tab_, paste_, leftShoulder_, rightShoulder_;
};
