// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of spinning letter cubes: every 4.5 s a wave spins the cubes one after
// the other, and all of them bob gently all the time.
#include "play/hAnimation.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "board/grid.h"
#include "kit.h"
#include "util/util.h"

namespace {

const char* kSource = ".\\src\\hAnimation";

constexpr float kWaveIntervalMs = 4500.0f;
constexpr float kTriggerDelayMs = 100.0f;
constexpr float kSpacing = 1.2f;
// A row of more cubes than this is drawn closer together, as wide as this many.
constexpr uint32_t kWidestRow = 6;
constexpr float kRowOffset = 0.65f;
constexpr float kDegreesPerSpeed = 25.0f;
constexpr float kFullSpin = 720.0f;

std::unique_ptr<KitSound> waveSample;
// One clock for all banners: only one is updated in a frame.
uint32_t lastUpdateTime = 0;
GLuint cubeList = 0;

uint32_t WordLength(const uint8_t* word) {
  uint32_t n = 0;
  if (word) {
    while (word[n] != kBannerWordEnd) ++n;
  }
  return n;
}

// Cube i of a word of n cubes: the word is centred on offsetX.
float CubeX(uint32_t i, uint32_t n, float spacing, float offsetX) {
  float x = (float(i) - float(n / 2)) * spacing + offsetX;  // NOLINT(bugprone-integer-division): whole cubes
  if (n % 2 == 0) x += spacing / 2.0f;
  return x;
}

bool Drawable(const BannerCube& cube) { return cube.tile >= 0 && cube.tile < kTileCount + kExtraTileCount; }

bool AtRest(const BannerCube& cube) { return cube.angle <= 0.0f || cube.angle >= kFullSpin; }

// The cube placed and turned by the model-view matrix lies within the box of
// its eight projected corners (a convex solid). A degenerate view counts the
// whole screen.
GridView::ScreenRect CubeBox() {
  GridView::ScreenRect r;
  if (!GridView::ProjectedBox(0.5, r)) r = GridView::ScreenRect{0, 0, 1 << 20, 1 << 20};
  return r;
}

}  // namespace

HAnimation::HAnimation() = default;
HAnimation::~HAnimation() = default;

bool HAnimation::Init(const uint8_t* firstWord, const uint8_t* secondWord, float scaleX, float scaleY) {
  const auto tiles = [](const uint8_t* word) {
    return word ? std::vector<int32_t>(word, word + WordLength(word)) : std::vector<int32_t>();
  };
  return Init(tiles(firstWord), tiles(secondWord), scaleX, scaleY);
}

bool HAnimation::Init(const std::vector<int32_t>& firstWord, const std::vector<int32_t>& secondWord,
                      float scaleX, float scaleY) {
  const auto u = static_cast<uint32_t>(firstWord.size());
  const auto v = static_cast<uint32_t>(secondWord.size());
  firstWordLength = u;
  count = u + v;
  cubes.reset(new (std::nothrow) BannerCube[count]());
  if (!cubes) {
    count = firstWordLength = 0;
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }
  // The cubes' spacing in a row of n: a longer row keeps the widest one's width.
  const auto spacing = [scaleX](uint32_t n) {
    const float closer = n > kWidestRow ? float(kWidestRow - 1) / float(n - 1) : 1.0f;
    return kSpacing * closer / scaleX;
  };
  for (uint32_t i = 0; i < u; ++i) {
    BannerCube& cube = cubes[i];
    cube.tile = firstWord[i];
    cube.x = CubeX(i, u, spacing(u), offsetX);
    if (v > 0) cube.y = (offsetY + kRowOffset) / scaleY;
  }
  for (uint32_t j = 0; j < v; ++j) {
    BannerCube& cube = cubes[u + j];
    cube.tile = secondWord[j];
    cube.x = CubeX(j, v, spacing(v), offsetX);
    cube.y = (offsetY - kRowOffset) / scaleY;
  }
  return true;
}

void HAnimation::Reset() {
  for (uint32_t i = 0; i < count; ++i) {
    cubes[i].angle = 0.0f;
    cubes[i].speed = 0.0f;
    cubes[i].phase = 0;
  }
  sinceTrigger = 0.0f;
  sinceWave = 0.0f;
}

void HAnimation::Spin(float dt) {
  sinceWave += dt;
  if (count > 0 && sinceWave > kWaveIntervalMs && AtRest(cubes[0])) {
    Reset();
    cubes[0].phase = 1;
    sinceWave = 0.0f;
    if (waveSound && waveSample) waveSample->PlaySample();
  }

  const float s = dt * 0.001f;
  sinceTrigger += dt;
  for (uint32_t i = 0; i < count; ++i) {
    BannerCube& cube = cubes[i];
    if (cube.phase == 1) {
      cube.speed += s;
      cube.angle += cube.speed * kDegreesPerSpeed;
      if (cube.angle >= 360.0f) cube.phase = 2;
      if (i + 1 < count && sinceTrigger > kTriggerDelayMs && cubes[i + 1].phase == 0) {
        cubes[i + 1].phase = 1;
        sinceTrigger = 0.0f;
      }
    } else if (cube.phase == 2) {
      if (cube.speed - s > 0.0f) {
        cube.speed -= s;
        cube.angle += cube.speed * kDegreesPerSpeed;
      } else if (cube.angle > kFullSpin - 0.5f) {
        cube.angle = kFullSpin;
      } else {
        // Out of speed short of two turns: ease into place.
        cube.angle += (kFullSpin - cube.angle) * 0.04f;
      }
      if (cube.angle >= kFullSpin) {
        cube.phase = 0;
        cube.angle = 0.0f;
      }
    }
  }
}

void HAnimation::Update() {
  const uint32_t now = Milliseconds();
  if (lastUpdateTime == 0) lastUpdateTime = now;
  const float dt = static_cast<float>(now - lastUpdateTime);
  lastUpdateTime = now;

  if (spinning)
    Spin(dt);
  else
    Reset();

  bobTime += dt * 0.001f;
  for (uint32_t i = 0; i < count; ++i) cubes[i].bob = std::sin(0.4f * float(i) + 6.0f * bobTime) * 0.2f;
}

void HAnimation::Draw(float z, Grid* board) {
  if (!board) return;
  GridView& view = board->view;
  Enter3D(false, true);
  view.SetUpView();
  glMatrixMode(GL_MODELVIEW);
  glShadeModel(GL_SMOOTH);
  auto place = [&](const BannerCube& cube) {
    glLoadIdentity();
    glTranslatef(view.scaleX * cube.x, view.scaleY * cube.y + cube.bob, z);
    glRotatef(cube.angle, 1.0f, 0.0f, 0.0f);
  };
  // The depth is cleared only where the cubes go, and a still layer under
  // the banner puts back, next frame, only the box of each cube.
  GridView::ScreenRect all{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (uint32_t i = 0; i < count; ++i) {
    if (!Drawable(cubes[i])) continue;
    place(cubes[i]);
    const GridView::ScreenRect box = CubeBox();
    NoteDrawnRect(box.x1, box.y1, box.x2, box.y2);
    all = GridView::ScreenRect{std::min(all.x1, box.x1), std::min(all.y1, box.y1), std::max(all.x2, box.x2),
                               std::max(all.y2, box.y2)};
  }
  ClearDepthIn(all.x1, all.y1, all.x2, all.y2);
  for (uint32_t i = 0; i < count; ++i) {
    const BannerCube& cube = cubes[i];
    if (!Drawable(cube)) continue;
    // A language's own letters have no large pictures: their board ones serve.
    glBindTexture(GL_TEXTURE_2D, cube.tile < kTileCount ? view.largeLetterTextures[cube.tile]
                                                        : view.extraLetterTextures[cube.tile - kTileCount]);
    place(cube);
    glCallList(cubeList);
  }
  glShadeModel(GL_FLAT);
  glMatrixMode(GL_PROJECTION);
  Leave3D();
}

void ResetBannerClock() { lastUpdateTime = 0; }

bool LoadWaveSound(bool soundPresent) {
  if (!soundPresent || waveSample) return true;
  auto sample = std::unique_ptr<KitSound>(new (std::nothrow) KitSound());
  if (!sample || !sample->LoadSample(MakeFilePath("content\\sound\\Wave.ogg"), 100, false, 1)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, "content/sound/Wave.ogg");
    return false;
  }
  waveSample = std::move(sample);
  return true;
}

KitSound* WaveSound() { return waveSample.get(); }
void FreeWaveSound() { waveSample.reset(); }

void BuildCubeList(const Grid* board) {
  const float e = board ? board->view.largeLetterExtent : 1.0f;
  const float n = board ? board->view.largeLetterNormalLength : 1.0f;
  // A fresh name in every context: a display-mode restart brings a new one.
  cubeList = glGenLists(1);
  if (!cubeList) return;
  struct Corner {
    float s, t, x, y, z;
  };
  struct Face {
    float nx, ny, nz;
    Corner corners[4];
  };
  constexpr float h = 0.5f;
  // Texture coordinates as multiples of the extent; normals have their own length.
  const Face faces[6] = {
      {0, 0, 1, {{0, 1, -h, -h, h}, {1, 1, h, -h, h}, {1, 0, h, h, h}, {0, 0, -h, h, h}}},
      {0, 0, -1, {{0, 0, -h, -h, -h}, {0, 1, -h, h, -h}, {1, 1, h, h, -h}, {1, 0, h, -h, -h}}},
      {0, 1, 0, {{0, 0, -h, h, -h}, {0, 1, -h, h, h}, {1, 1, h, h, h}, {1, 0, h, h, -h}}},
      {0, -1, 0, {{0, 1, -h, -h, -h}, {1, 1, h, -h, -h}, {1, 0, h, -h, h}, {0, 0, -h, -h, h}}},
      {1, 0, 0, {{1, 1, h, -h, -h}, {1, 0, h, h, -h}, {0, 0, h, h, h}, {0, 1, h, -h, h}}},
      {-1, 0, 0, {{0, 1, -h, -h, -h}, {1, 1, -h, -h, h}, {1, 0, -h, h, h}, {0, 0, -h, h, -h}}},
  };
  glNewList(cubeList, GL_COMPILE);
  glBegin(GL_QUADS);
  for (const Face& face : faces) {
    glNormal3f(face.nx * n, face.ny * n, face.nz * n);
    for (const Corner& c : face.corners) {
      glTexCoord2f(c.s * e, c.t * e);
      glVertex3f(c.x, c.y, c.z);
    }
  }
  glEnd();
  glEndList();
}
