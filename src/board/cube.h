// SPDX-License-Identifier: GPL-3.0-or-later
// Letter cubes and the cells of the well: the orientation maths that turns a
// cube, which face looks at the viewer, and the board's sizes.
//
// Board units: 32 per cell, x to the right, y downwards, row 0 at the top;
// cell index = row * 9 + column. A cube in cell (row, column) has its centre
// at (column * 32 + 16, row * 32 + 16).
#pragma once

#include <cstdint>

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
// Another language may add up to three letters after z (indexes 26..28).
// The atlas has no room for them: their tiles follow its 168, three per
// colour, and their pictures come from the language's own strip.
constexpr int kLatinLetters = 26;
constexpr int kMostExtraLetters = 3;
constexpr int kMostLetters = kLatinLetters + kMostExtraLetters;
constexpr int kExtraTileCount = kMostExtraLetters * kColourCount;
constexpr int kMaxFoundWords = 16;
constexpr int kMaxWordLength = 32;  // longest word a saved game may hold

struct CubeFace {
  float letterAngle = 0.0f;  // degrees, in-plane turn of the letter when drawn
  uint8_t tile = 0;          // see TileOf
  uint8_t colour = 0;        // 0..5
};

// The tile of a letter (0 = 'a') in a colour: letter + 28 * colour for a..z,
// 168 + 3 * colour + (letter - 26) for a language's own letters.
constexpr int TileOf(int letter, int colour) {
  return letter < kLatinLetters ? letter + kTilesPerColour * colour
                                : kTileCount + kMostExtraLetters * colour + letter - kLatinLetters;
}
constexpr int LetterOfTile(int tile) {
  return tile < kTileCount ? tile % kTilesPerColour : kLatinLetters + (tile - kTileCount) % kMostExtraLetters;
}

// The letters cubes are dealt from and what each scores: English's tables or
// a language's word file. A letter of weight 0 is never dealt.
struct LetterTable {
  int count = kLatinLetters;
  int weights[kMostLetters] = {};
  int values[kMostLetters] = {};
  int total = 0;  // of the weights
};
const LetterTable& EnglishLetterTable();

struct LetterCube {
  int32_t frontFace = 0;
  float x = 0.0f;
  float y = 0.0f;
  Matrix4 orientation = IdentityMatrix();
  CubeFace faces[6];

  // Six distinct weighted random letters; face i gets colour min(i, colourIndex).
  void ChooseLetters(int colourIndex, const LetterTable& letters = EnglishLetterTable());
  // Works out frontFace from orientation, stores and returns it.
  int UpdateFrontFace();
  // Sets letterAngle of the faces that q and each quarter turn from q bring
  // to the front, so the letter reads upright there. orientation is untouched.
  void AlignLetters(const Quaternion& q);
  // The letter ('a'..'z', or '{' '|' '}' after z) of the front face as last worked out.
  char FrontLetter() const { return static_cast<char>('a' + LetterOfTile(faces[frontFace].tile)); }
};

struct Cell {
  LetterCube cube;
  uint8_t empty = 1;
  uint8_t marked = 0;   // part of a found word, waiting to be removed
  uint8_t falling = 0;  // dropping into this cell after a removal
  uint32_t restY = 0;   // where the dropping cube comes to rest
};
