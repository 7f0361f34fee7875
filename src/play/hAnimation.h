// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of spinning letter cubes (titles and banners): one or two words of
// cubes showing the large letter tiles, spinning in waves and bobbing. Init
// places them with the play screen's layout scale; Draw uses the board's
// letter textures and view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Grid;
class KitSound;

struct BannerCube {
  int32_t tile = 0;  // letter + 28 * colour
  float x = 0.0f;    // position before scaling
  float y = 0.0f;
  float angle = 0.0f;  // degrees about the X axis
  float speed = 0.0f;  // each update adds 25 * speed degrees
  int32_t phase = 0;   // 0 at rest, 1 accelerating, 2 slowing down
  float bob = 0.0f;    // vertical bob offset
};

class HAnimation {
 public:
  HAnimation();
  ~HAnimation();
  HAnimation(const HAnimation&) = delete;
  HAnimation& operator=(const HAnimation&) = delete;

  bool Init(const uint8_t* firstWord, const uint8_t* secondWord, float scaleX, float scaleY);
  // The same with words of any tiles, a language's own letters too (the
  // byte words end at 168, the first of those).
  bool Init(const std::vector<int32_t>& firstWord, const std::vector<int32_t>& secondWord, float scaleX,
            float scaleY);
  void Reset();
  void Update();
  // Nothing is drawn without a board.
  void Draw(float z, Grid* board);

  std::unique_ptr<BannerCube[]> cubes;
  uint32_t count = 0;
  uint32_t firstWordLength = 0;
  bool waveSound = true;
  bool spinning = true;       // false (reduced motion): no waves, the cubes only bob
  float sinceTrigger = 0.0f;  // ms
  float bobTime = 0.0f;       // seconds
  float sinceWave = 0.0f;     // ms
  float offsetX = 0.0f;
  float offsetY = 0.0f;

 private:
  // The wave: starts one every few seconds and turns the cubes in turn.
  void Spin(float dt);
};

constexpr uint8_t kBannerWordEnd = 168;

// Forgets the time of the last banner update, so the next update sees no
// elapsed time, as the first one of a run does (tests).
void ResetBannerClock();

// The shared wave sample: loaded once, kept for the whole run.
bool LoadWaveSound(bool soundPresent);
KitSound* WaveSound();
void FreeWaveSound();
// Compiles the unit cube of the banners for the board's large letters.
void BuildCubeList(const Grid* board);
