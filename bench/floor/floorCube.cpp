// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the performance suite: about the least a program can do with
// SDL2 and OpenGL at 60 frames per second. One lit, textured cube turns in
// the middle of the window; every frame is cleared, drawn whole and swapped,
// and the loop sleeps until the next frame is due, as the game's does.
//
// Usage: glyphor_floor <width> <height> <window|full> <seconds>
// Prints: floor <share of one core> <dropped frames> <frames> <peak memory, kB>
#include <SDL.h>
#include <SDL_opengl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// User plus system time, summed over all threads of the process, so a renderer that works on
// threads of its own is counted too. Only the difference between two calls is used.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// Squares are 8 texels wide: at (8, 0) the sum 1 + 0 is odd and gives the dark colour, at (8, 8)
// it is 2 and gives the light one. Needs a current GL context.
GLuint MakeCheckerTexture() {
  constexpr int kSize = 64;
  static unsigned char pixels[kSize * kSize * 4];
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      unsigned char* p = pixels + (y * kSize + x) * 4;
      const bool light = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = light ? 240 : 40;
      p[1] = light ? 200 : 60;
      p[2] = light ? 60 : 160;
      p[3] = 255;
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Only level 0 is uploaded. The default minifying filter wants mipmaps, and without them the
  // texture would count as incomplete and not be applied.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  return texture;
}

// Two units wide and centred on the origin, so the caller's matrix places and turns it. The corner
// order matters: back-face culling is on, and a face wound the other way would vanish.
void DrawCube() {
  // Each face: its normal, then four corners counter-clockwise seen from outside.
  static const float kFaces[6][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
  static const float kCorners[6][4][3] = {
      {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
      {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},
      {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}};
  static const float kTex[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  glBegin(GL_QUADS);
  for (int f = 0; f < 6; ++f) {
    glNormal3fv(kFaces[f]);
    for (int c = 0; c < 4; ++c) {
      glTexCoord2fv(kTex[c]);
      glVertex3fv(kCorners[f][c]);
    }
  }
  glEnd();
}

void SetUpScene(int width, int height) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // At near distance 1 the half-height 0.41 gives a vertical view of about 45 degrees; width
  // follows the aspect, so the cube keeps its shape.
  const double aspect = double(width) / height, nearZ = 1.0, top = 0.41 * nearZ;
  glFrustum(-top * aspect, top * aspect, -top, top, nearZ, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const float position[4] = {2, 3, 4, 0};
  // The fourth component 0 makes this a direction, not a place. GL transforms it by the modelview
  // matrix of this moment, still the identity, so the light stays put while the cube turns.
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glEnable(GL_TEXTURE_2D);
  glClearColor(0.1f, 0.1f, 0.2f, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <width> <height> <window|full> <seconds>\n", argv[0]);
    return 2;
  }
  int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  const bool full = std::strcmp(argv[3], "full") == 0;
  const double seconds = std::atof(argv[4]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  // These attributes count only if set before the window is created.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  SDL_DisplayMode desktop;
  // The desktop's size replaces the one asked for; if it can't be read, a plain window of the
  // given size opens instead.
  if (full && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    x = y = 0;
    width = desktop.w;
    height = desktop.h;
  }
  SDL_Window* window = SDL_CreateWindow("glyphor floor", x, y, width, height, flags);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  // Swaps don't wait for the display's refresh, so the loop below sets the pace alone.
  SDL_GL_SetSwapInterval(0);
  SDL_GL_GetDrawableSize(window, &width, &height);
  SetUpScene(width, height);
  const GLuint texture = MakeCheckerTexture();

  // The first second is left out: the window maps and the caches warm.
  const auto interval = std::chrono::microseconds(1000000 / 60);
  const auto start = Clock::now();
  auto due = start;
  auto measureFrom = start + std::chrono::seconds(1);
  const auto end = measureFrom + std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
  bool measuring = false;
  double cpuAtStart = 0;
  long frames = 0, dropped = 0;
  auto lastPresent = start;
  for (bool quit = false; !quit;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0, 0, -6);
    // The angle comes from elapsed time, 50 degrees a second, so late frames don't slow the
    // turning.
    glRotatef(float(t * 50), 0.3f, 1, 0.2f);
    glBindTexture(GL_TEXTURE_2D, texture);
    DrawCube();
    SDL_GL_SwapWindow(window);
    const auto now = Clock::now();
    if (measuring) {
      ++frames;
      const auto gap = now - lastPresent;
      // A gap counts as late beyond one and a half intervals, then is rounded to whole intervals:
      // 50 ms is three, so two frames were dropped.
      if (gap * 2 > interval * 3) dropped += (gap + interval / 2) / interval - 1;
    }
    lastPresent = now;
    // Wall and CPU time both start at this present, which isn't counted itself but begins the
    // first gap.
    if (!measuring && now >= measureFrom) {
      measuring = true;
      measureFrom = now;
      cpuAtStart = CpuSeconds();
    }
    if (now >= end) break;
    // Sleep, then spin the last moment a sleep could overshoot.
    due = std::max(due + interval, now - interval);
    if (due - now > std::chrono::microseconds(400))
      std::this_thread::sleep_for(due - now - std::chrono::microseconds(400));
    // This spinning is part of the CPU share reported.
    while (Clock::now() < due) {
    }
  }
  const double wall = std::chrono::duration<double>(Clock::now() - measureFrom).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("floor %.3f %ld %ld %ld\n", (CpuSeconds() - cpuAtStart) / wall, dropped, frames,
              usage.ru_maxrss);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
