// SPDX-License-Identifier: GPL-3.0-or-later
// The board: a well of 10 rows by 9 columns of letter cubes, the falling cube
// and the spinning preview cube above it, word finding and scoring, and the
// saved-game image of all of it. Its view draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "board/cube.h"
#include "board/gridView.h"
#include "board/heldInputs.h"
#include "formats/dictionary.h"
#include "formats/scoreTable.h"
#include "formats/wordFile.h"

class Speaker;

enum class PieceState : int32_t {
  Idle = 0,
  Turning = 1,
  Moving = 2,
  Entering = 3,
  Flashing = 4,
  Settling = 5,
  AwaitingCube = 6,
};

enum class MoveDirection : int32_t { Left = 0, Right = 1, Down = 2, NoMove = 4 };

// The pace of a level: how fast the falling cube moves and enters, and how
// long it waits between falls (milliseconds). Each landing quickens it a little.
struct LevelParameters {
  float moveSpeed, entrySpeed, fallInterval;
};
// Index 0 is level 1.
extern const LevelParameters kLevelParameters[6];

// A millisecond clock of the board's time: when it was started and last read.
struct BoardClock {
  uint32_t now = 0, start = 0;
  void Restart(uint32_t ms) { now = start = ms; }
};

// The falling cube's move under way.
struct PieceMove {
  float targetX = 0.0f;  // while Turning: the turn's progress
  float targetY = 0.0f;
  MoveDirection direction = MoveDirection::NoMove;
  float velocity = 0.0f;
};

// The falling cube's quarter turn: from eases towards to frame by frame;
// shown is the orientation last shown.
struct CubeTurn {
  Quaternion from, to, shown;
};

// The preview cube spins on its own, a quarter turn about X, then one about Y.
struct PreviewTurn {
  Quaternion from, to, shown;
  float progress = 1.0f;
  uint8_t axis = 0;  // 1 while turning about X
};

// Found words blink, then fade out before their cubes go.
struct WordFlash {
  BoardClock clock;
  uint8_t blinkOn = 0;  // drawn inverted at this moment
  uint8_t fading = 0;
  float fadeAlpha = 1.0f;
};

// What happened in the last frame, for the play screen's sounds. Update
// clears all but cubeSpawned, which the play screen clears once it has seen it.
struct BoardEvents {
  uint8_t cubeSpawned = 0;
  uint8_t slam = 0;     // landed with the drop held, pushed into a wall, or words gone
  uint8_t drop = 0;     // the cube fell a row by itself
  uint8_t preview = 0;  // a new cube came in after the preview's turn
  int32_t wordsFound = 0;
};

// ---------------------------------------------------------------------------
// The board.

class Grid {
 public:
  // owner speaks found words; it may be null (tests), then nothing is spoken.
  explicit Grid(Speaker* owner);
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // Letters come from one generator shared by every board; the play screen
  // seeds it when a game begins so each game deals a different sequence.
  static void SeedRandom(uint32_t seed);
  static uint32_t NextRandom();

  Dictionary& GetDictionary() { return dictionary; }

  // The language the next LoadResources plays in ("en", "fr", ...). Its
  // words and letters come from its word file; a file that is missing or
  // damaged is reported and the board plays in English.
  void SetLanguage(const std::string& code) { wantedLanguage_ = code; }
  // The language played: its words, the letters dealt and their values.
  const std::string& Language() const { return language_; }
  const LetterTable& Letters() const { return letters_; }
  // Plays in the language of this word file from now on (tests, tools).
  void UseWordFile(WordFile words);
  // Plays in English from now on, with the word list already loaded.
  void UseEnglish();
  // Plays in the language of another board (a scratch board reading a save).
  void UseLanguageOf(const Grid& other);

  void Reset();
  void StartLevel(int level);
  bool SpawnCube();

  // Advances the board by dt seconds of its own time. The board never reads
  // the wall clock: the same steps give the same game on any machine.
  void Update(float dt);
  // The board's time: milliseconds of Update so far.
  uint32_t Now() const { return clockMs; }
  bool TryTurn(TurnKind kind);
  bool TryMove(MoveDirection direction);
  bool IsCellFree(int dRow, int dCol) const;
  void RestartFallTimer();
  // The falling cube is in play: entering, idle, moving or turning, not landed.
  bool PieceInPlay() const;

  bool ScanWords(int column, int row, int directions);
  bool Collapse(bool scan);
  void ClearFoundWords() {
    foundWords.clear();
    gameWords.clear();
  }

  // The word list and the view's letter textures.
  bool LoadResources(int width, int height, bool largeLetters);
  // Shows the board through its view.
  void Draw();

  // The board block of the saved game, appended to out.
  void WriteState(std::vector<uint8_t>& out) const;
  // Reads the board block at data[offset..size). The whole block is checked
  // before anything is stored: on false the board is exactly as it was and
  // error (when given) says why. On true offset is just past the block.
  bool ReadState(const uint8_t* data, size_t size, size_t& offset, std::string* error = nullptr);

  Cell& CellAt(int row, int column) { return cells[row * kColumns + column]; }
  const Cell& CellAt(int row, int column) const { return cells[row * kColumns + column]; }

  // Line directions of ScanWords.
  static constexpr int kRowBit = 1;
  static constexpr int kColumnBit = 2;
  static constexpr int kDiagonalBit = 4;

  // --- Fields (their meaning is shared with the play screen and the view).
  std::deque<std::string> foundWords;  // oldest first, at most 16
  // Every word of this game in the order found, with the points it added (a
  // word beyond the four longest of one landing adds none). Not saved: a
  // resumed game lists the words found since it was resumed.
  std::vector<GameWord> gameWords;
  GridView view{*this};
  HeldInputs inputs;

  PieceState pieceState = PieceState::Idle;
  int32_t reserved = 0;  // in a save: the seconds played so far (0 in saves from before the count)
  PieceMove move;
  CubeTurn turn;
  PreviewTurn previewTurn;
  Cell cells[kCellCount];
  LetterCube currentCube, nextCube;
  int32_t currentFront = 0, nextFront = 0;
  int32_t colourIndex = 0;
  uint32_t score = 0;
  uint8_t levelComplete = 0;
  char scanLetters[16] = {};
  uint8_t gameOver = 0;
  uint8_t firstCube = 1;
  WordFlash flash;
  uint8_t cascadeFound = 0;
  LevelParameters pace = kLevelParameters[0];
  bool quiet = false;  // found words are not spoken (a recording played again unseen)
  BoardClock fallClock;
  BoardEvents events;

 private:
  void StepPreview(float dt, Quaternion& shown);
  void StepTurn(float dt);
  void StepMove(float dt);
  void StepFlashing(float dt);
  void StepSettling(float dt);
  void LockDown();
  void Gravity();
  bool IsWordFound(const char* letters, int length) const;
  bool FindLongestWord(const char* row, int& length, int& start) const;
  bool LoadWords();

  Speaker* owner;
  Dictionary dictionary;
  WordFile words_;  // another language's; empty for English
  std::string wantedLanguage_ = "en", language_ = "en";
  LetterTable letters_ = EnglishLetterTable();
  uint32_t clockMs = 0;
  double clockFraction = 0.0;  // of a millisecond, carried to the next Update
};

// Letter weights and their running totals (total 111).
extern const int kLetterWeights[26];
extern const int kLetterRunningTotals[26];
// Letter scores of found words.
extern const int kLetterScores[26];

// ---------------------------------------------------------------------------
// The saved game: a header (int32 marker 0, int32 level, uint8 control mode,
// 1 = Rotate) followed by the board block. Size of a file without words.
constexpr size_t kSaveHeaderSize = 9;
constexpr size_t kSaveSizeWithoutWords = 12312;

std::vector<uint8_t> BuildSaveData(int32_t level, bool rotateMode, const Grid& grid);
// Resumes from bytes: checks everything first; on success the board is reset,
// given a fresh cube and then the stored state. On failure nothing changes.
bool ReadSaveData(const uint8_t* data, size_t size, int32_t& level, bool& rotateMode, Grid& grid,
                  std::string* error = nullptr);
// letterCount: the letters of the board's language; a save holding a letter
// beyond them is another language's and is refused.
bool IsResumableSaveData(const uint8_t* data, size_t size, int letterCount = kLatinLetters);

// The same on a file. Written with WriteFileAtomically: an interrupted save
// leaves the old file whole, never half a file; a failure is logged with why.
bool WriteSaveFile(const std::string& path, int32_t level, bool rotateMode, const Grid& grid);
bool ReadSaveFile(const std::string& path, int32_t& level, bool& rotateMode, Grid& grid);
bool HasResumableSave(const std::string& path, int letterCount = kLatinLetters);
