// Rows of spinning letter cubes (titles and banners). For now a stand-in that
// keeps the calls of the main loop in place; the banner animation replaces
// this file's body.
#pragma once

#include <cstdint>

class KitSound;

class HAnimation {
 public:
  bool Init(const uint8_t* firstWord, const uint8_t* secondWord);
  void Reset();
  void Update();
  void Draw(float z);

  bool waveSound = true;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
};

bool LoadWaveSound(bool soundPresent);
KitSound* WaveSound();
void FreeWaveSound();
void BuildCubeList();
