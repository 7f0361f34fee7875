// SPDX-License-Identifier: GPL-3.0-or-later
// The board drawn: the letter textures cut from the atlas, the lit, textured
// cubes of the well, the falling cube and the preview in 3D, and the copy of
// the well that spares redrawing the landed cubes every frame.
#pragma once

#include <cstdint>
#include <memory>

#include "board/cube.h"

class Grid;
class KitFrameCopy;

class GridView {
 public:
  // Draws this board; the board owns its view and outlives it.
  explicit GridView(const Grid& grid);
  ~GridView();  // releases the letter textures
  GridView(const GridView&) = delete;
  GridView& operator=(const GridView&) = delete;

  // The letter textures for this screen size. The board is drawn with the
  // normal letter set; the banners use the large one, which without
  // largeLetters is the normal set again.
  bool LoadResources(int width, int height, bool largeLetters);
  const char* AtlasName() const;
  // The projection and light of the well, shared with the banners.
  void SetUpView();
  // The well, the falling cube and the preview. Grid::Draw readies the
  // falling cube's letters and calls this.
  void Draw();

  // The landed cubes change seldom, so the view keeps a copy of the board's
  // area as last drawn without the falling and preview cubes. Before Draw the
  // play screen offers the area (screen pixels) it would restore from the
  // level picture: true means the next Draw puts it back from the copy
  // instead; false that the play screen restores it and Draw draws every
  // cube again. From the copy Draw puts back only what changed: where the
  // falling and preview cubes were and will be, and what WellDamaged names.
  bool KeepWell(int x1, int y1, int x2, int y2);
  // Something else was drawn over the well since the last Draw (screen pixels).
  void WellDamaged(int x1, int y1, int x2, int y2);
  // Frees the copy of the well while the board is not shown.
  void ReleaseWell();

  // Game pixels, rows from the top, [x1, x2) x [y1, y2).
  struct ScreenRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  };
  // The screen pixels the box [-a, a] on each axis around the origin of the
  // current model-view matrix covers, as projected now, with two pixels to
  // spare for rasterisation. False when the projection is degenerate (no GL
  // context, a box at the eye): the caller then counts a whole area.
  static bool ProjectedBox(double a, ScreenRect& r);

  unsigned int letterTextures[kTileCount] = {};
  unsigned int largeLetterTextures[kTileCount] = {};
  // The letters after z of another language, by tile - kTileCount; 0 when
  // the language has no such letter.
  unsigned int extraLetterTextures[kExtraTileCount] = {};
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

 private:
  void ReleaseTextures();
  bool LoadExtraLetters(int tileSize, int textureSize, uint8_t* buffer);
  unsigned int TextureOf(int tile) const;
  void PlaceCube(const LetterCube& cube);
  void DrawCube(const LetterCube& cube, bool marked);
  void DrawOutline(const LetterCube& cube, float tx, float ty);

  bool WellLooksAsDrawn() const;
  void RememberWell();
  ScreenRect CubeScreenRect(const LetterCube& cube);
  void AddWellDamage(const ScreenRect& r);

  const Grid& grid_;
  float cubeColour_[2] = {-1.0f, -1.0f};  // lit level and alpha last given while drawing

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
};
