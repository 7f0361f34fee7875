// The board: a well of 10 rows by 9 columns of letter cubes, the falling cube
// and the spinning preview cube above it, word finding and scoring, and the
// saved-game image of all of it.
//
// Board units: 32 per cell, x to the right, y downwards, row 0 at the top;
// cell index = row * 9 + column. A cube in cell (row, column) has its centre
// at (column * 32 + 16, row * 32 + 16).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "formats/dictionary.h"
#include "formats/scoreTable.h"
#include "util/controls.h"

class Speaker;
class KitFrameCopy;

// ---------------------------------------------------------------------------
// Orientation maths.

struct Quaternion {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
};

// Sixteen floats in the column order OpenGL takes: m[column * 4 + row].
struct Matrix4 {
  float m[16];
  float At(int row, int column) const { return m[column * 4 + row]; }
};

enum class TurnKind : int32_t { TurnLeft = 0, TurnRight = 1, TurnDown = 2, TurnUp = 3 };

// q (x) p, the Hamilton product with q on the left: applying turn q to p.
Quaternion Multiply(const Quaternion& q, const Quaternion& p);
// The quarter turn about the screen's Y (left/right) or X (down/up) axis.
Quaternion TurnQuaternion(TurnKind kind);
Matrix4 RotationMatrix(const Quaternion& q);
Matrix4 IdentityMatrix();
// Spherical interpolation along the shorter arc; the result is not normalised.
Quaternion Slerp(Quaternion a, const Quaternion& b, float t);
// The face that looks at the viewer for a cube turned by this matrix.
int FrontFaceOf(const Matrix4& orientation);

// ---------------------------------------------------------------------------
// Cubes and cells.

constexpr int kRows = 10;
constexpr int kColumns = 9;
constexpr int kCellCount = kRows * kColumns;
constexpr int kCellSize = 32;
constexpr int kTileCount = 168;  // 28 tiles per colour, 6 colours
constexpr int kTilesPerColour = 28;
constexpr int kColourCount = 6;
constexpr int kMaxFoundWords = 16;
constexpr int kMaxWordLength = 32;  // longest word a saved game may hold

struct CubeFace {
  float letterAngle = 0.0f;  // degrees, in-plane turn of the letter when drawn
  uint8_t tile = 0;          // letter (0 = 'a') + 28 * colour
  uint8_t colour = 0;        // 0..5
};

struct LetterCube {
  int32_t frontFace = 0;
  float x = 0.0f;
  float y = 0.0f;
  Matrix4 orientation = IdentityMatrix();
  CubeFace faces[6];

  // Six distinct weighted random letters; face i gets colour min(i, colourIndex).
  void ChooseLetters(int colourIndex);
  // Works out frontFace from orientation, stores and returns it.
  int UpdateFrontFace();
  // Sets letterAngle of the faces that q and each quarter turn from q bring
  // to the front, so the letter reads upright there. orientation is untouched.
  void AlignLetters(const Quaternion& q);
  // The letter ('a'..'z') of the front face as last worked out.
  char FrontLetter() const { return static_cast<char>('a' + faces[frontFace].tile % kTilesPerColour); }
};

struct Cell {
  LetterCube cube;
  uint8_t empty = 1;
  uint8_t marked = 0;   // part of a found word, waiting to be removed
  uint8_t falling = 0;  // dropping into this cell after a removal
  uint32_t restY = 0;   // where the dropping cube comes to rest
};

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

// ---------------------------------------------------------------------------
// The board.

class Grid {
 public:
  // owner speaks found words; it may be null (tests), then nothing is spoken.
  explicit Grid(Speaker* owner);
  ~Grid();  // releases the letter textures
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // Letters come from one generator shared by every board; the play screen
  // seeds it when a game begins so each game deals a different sequence.
  static void SeedRandom(uint32_t seed);
  static uint32_t NextRandom();

  Dictionary& GetDictionary() { return dictionary; }

  // The player's bindings (the play screen's settings); null reads the
  // original keys and pad directions.
  const Controls* controls = nullptr;
  bool DropInputHeld() const;
  bool LeftInputHeld() const;
  bool RightInputHeld() const;

  void Reset();
  void StartLevel(int level);
  bool SpawnCube();

  void Update(float dt);
  bool TryTurn(TurnKind kind);
  bool TryMove(MoveDirection direction);
  bool IsCellFree(int dRow, int dCol) const;
  void RestartFallTimer();

  bool ScanWords(int column, int row, int directions);
  bool Collapse(bool scan);
  void ClearFoundWords() {
    foundWords.clear();
    gameWords.clear();
  }

  // Drawing: the letter textures and the 3D well (gridDraw.cpp). The board
  // is drawn with the normal letter set; the banners use the large one.
  bool LoadResources(int width, int height, bool largeLetters);
  const char* AtlasName() const;
  void SetUpView();
  void Draw();
  // The landed cubes change seldom, so the board keeps a copy of its area as
  // last drawn without the falling and preview cubes. Before Draw the play
  // screen offers the area (screen pixels) it would restore from the level
  // picture: true means the next Draw puts it back from the copy instead;
  // false that the play screen restores it and Draw draws every cube again.
  // From the copy Draw puts back only what changed: where the falling and
  // preview cubes were and will be, and what WellDamaged names.
  bool KeepWell(int x1, int y1, int x2, int y2);
  // Something else was drawn over the well since the last Draw (screen pixels).
  void WellDamaged(int x1, int y1, int x2, int y2);
  // Frees the copy of the well while the board is not shown.
  void ReleaseWell();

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

  // --- Fields (their meaning is shared with the play screen and drawing).
  Speaker* owner;
  unsigned int letterTextures[kTileCount] = {};
  unsigned int largeLetterTextures[kTileCount] = {};
  Dictionary dictionary;
  std::deque<std::string> foundWords;  // oldest first, at most 16
  // Every word of this game in the order found, with the points it added (a
  // word beyond the four longest of one landing adds none). Not saved: a
  // resumed game lists the words found since it was resumed.
  std::vector<GameWord> gameWords;
  int32_t width = 0, height = 0;
  float scaleX = 1.0f, scaleY = 1.0f;
  float letterExtent = 0.0f, largeLetterExtent = 0.0f;
  // The banners' normals are as long as the large letters' extent in a
  // texture of a power-of-two size, which their lighting was made with.
  float largeLetterNormalLength = 1.0f;
  int32_t resolutionIndex = 0;
  float anisotropy = 0.0f;
  // Set before LoadResources: the letters of the colour-blind-safe palette.
  bool safeColours = false;
  // Found words are outlined steadily instead of blinking.
  bool steadyMarks = false;

  PieceState pieceState = PieceState::Idle;
  int32_t reserved = 0;
  float moveTargetX = 0.0f;  // while Turning: the turn's progress
  float moveTargetY = 0.0f;
  Quaternion turnFrom, turnTo, turnShown;
  Quaternion previewFrom, previewTo, previewShown;
  float previewProgress = 1.0f;
  uint8_t previewAxis = 0;
  MoveDirection moveDirection = MoveDirection::NoMove;
  float moveVelocity = 0.0f;
  Cell cells[kCellCount];
  LetterCube currentCube, nextCube;
  int32_t currentFront = 0, nextFront = 0;
  int32_t colourIndex = 0;
  uint32_t score = 0;
  uint8_t levelComplete = 0;
  char scanLetters[16] = {};
  uint8_t gameOver = 0;
  uint8_t firstCube = 1;
  uint8_t blinkOn = 0, fading = 0;
  float fadeAlpha = 1.0f;
  uint8_t cascadeFound = 0;
  float moveSpeed = 975.0f, entrySpeed = 500.0f, fallInterval = 1500.0f;
  uint32_t fallClockNow = 0, fallClockStart = 0;
  uint32_t flashClockNow = 0, flashClockStart = 0;
  uint8_t cubeSpawned = 0;
  uint8_t slamEvent = 0, dropEvent = 0, previewEvent = 0;
  int32_t wordsFoundEvent = 0;

  // Game pixels, rows from the top, [x1, x2) x [y1, y2).
  struct ScreenRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  // The screen pixels the box [-a, a] on each axis around the origin of the
  // current model-view matrix covers, as projected now, with two pixels to
  // spare for rasterisation. False when the projection is degenerate (no GL
  // context, a box at the eye): the caller then counts a whole area.
  static bool ProjectedBox(double a, ScreenRect& r);

 private:
  void StepPreview(float dt, Quaternion& shown);
  void StepTurn(float dt);
  void StepMove(float dt);
  void StepFlashing(float dt);
  void StepSettling(float dt);
  void LockDown();
  void Gravity();
  bool IsWordFound(const char* letters, int length) const;
  void PlaceCube(const LetterCube& cube);
  void DrawCube(const LetterCube& cube, bool marked);
  void DrawOutline(const LetterCube& cube, float tx, float ty);
  float cubeColour_[2] = {-1.0f, -1.0f};  // lit level and alpha last given while drawing
  void ReleaseTextures();

  bool WellLooksAsDrawn() const;
  void RememberWell();
  ScreenRect CubeScreenRect(const LetterCube& cube);
  void AddWellDamage(const ScreenRect& r);
  static constexpr int kMostWellDamage = 6;
  ScreenRect wellDamage_[kMostWellDamage];  // to put back from the copy at the next Draw
  int wellDamageCount_ = 0;
  std::unique_ptr<KitFrameCopy> wellCopy_;
  Cell wellDrawn_[kCellCount];  // the landed cubes as the copy shows them
  uint8_t wellBlinkOn_ = 0, wellFading_ = 0;
  float wellFadeAlpha_ = 1.0f;
  uint32_t wellFrame_ = 0;  // the frame of the last Draw
  bool wellDrawnOnce_ = false;
  ScreenRect wellArea_;
  bool captureWell_ = false, reuseWell_ = false;
  const Controls& Bound() const;
};


// Letter weights and their running totals (total 111).
extern const int kLetterWeights[26];
extern const int kLetterRunningTotals[26];
// Letter scores of found words.
extern const int kLetterScores[26];

struct LevelParameters {
  float moveSpeed, entrySpeed, fallInterval;
};
// Index 0 is level 1.
extern const LevelParameters kLevelParameters[6];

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
bool IsResumableSaveData(const uint8_t* data, size_t size);

// The same on a file. Writing goes to a temporary file beside it that is then
// renamed over the old one, so an interrupted save never leaves half a file.
bool WriteSaveFile(const std::string& path, int32_t level, bool rotateMode, const Grid& grid);
bool ReadSaveFile(const std::string& path, int32_t& level, bool& rotateMode, Grid& grid);
bool HasResumableSave(const std::string& path);
