// SPDX-License-Identifier: GPL-3.0-or-later
// The real kit on a private Xvfb display: what the game draws persists in the
// frame between presents, pictures land where and how they are asked to, and
// input reaches the game even when it comes and goes between two frames.
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/paths.h"
#include "kit.h"
#include "os/services.h"
#include "scratchFolder.h"
#include "sdl/sdlKit.h"
#include "xvfbDisplay.h"

// Last: the X headers define names such as None and Bool.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new XvfbDisplay);

using Rgba = std::array<int, 4>;
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

constexpr int kWidth = 640, kHeight = 480;

// A pixel of the game frame, (x, y) in game pixels from the top-left.
Rgba FramePixel(int x, int y) {
  unsigned char p[4] = {};
  glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2], 255};
}

bool Near(const Rgba& a, const Rgba& b, int tolerance = 3) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  }
  return true;
}

std::string Show(const Rgba& c) {
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d,%d)", c[0], c[1], c[2]);
  return text;
}

#define EXPECT_PIXEL(x, y, colour) \
  EXPECT_TRUE(Near(FramePixel(x, y), colour)) << "at " << (x) << "," << (y) << ": " << Show(FramePixel(x, y))

// size x size pixels in four quadrants: red, green on top; blue, white below.
std::vector<uint8_t> Quadrants(int size) {
  std::vector<uint8_t> rgba(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba& c = y < size / 2 ? (x < size / 2 ? kRed : kGreen) : (x < size / 2 ? kBlue : kWhite);
      for (int i = 0; i < 4; ++i) rgba[(size_t(y) * size + x) * 4 + i] = uint8_t(c[i]);
    }
  }
  return rgba;
}

std::vector<uint8_t> Solid(int w, int h, Rgba c) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(c[i % 4]);
  return rgba;
}

// A 2 x 2 uncompressed 32-bit TGA of one colour and alpha.
std::string WriteTga(const std::string& name, Rgba c) {
  const std::string path = "/tmp/glyphor-kit-" + std::to_string(getpid()) + "-" + name + ".tga";
  std::ofstream out(path, std::ios::binary);
  const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 0x28};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  for (int i = 0; i < 4; ++i) {
    const unsigned char bgra[4] = {uint8_t(c[2]), uint8_t(c[1]), uint8_t(c[0]), uint8_t(c[3])};
    out.write(reinterpret_cast<const char*>(bgra), 4);
  }
  return path;
}

void PushEvent(SDL_Event event) {
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) event.key.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&event);
}

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  PushEvent(e);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  PushEvent(e);
}

class WindowTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.OpenWindow(kWidth, kHeight, 32, GetParam(), "Glyphor v.1.0"));
    SetFrameRate(1000);
    SetColor(1, 1, 1, 1);
    SetClearColor(0, 0, 0, 1);
    ClearScreen();
    PresentFrame();
  }
  void TearDown() override { window_.CloseWindow(); }
  KitWindow window_;
};

INSTANTIATE_TEST_SUITE_P(Mode, WindowTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "Windowed" : "FullScreen"; });

// The menus and the play screen redraw only what changed.
TEST_P(WindowTest, PartialRedrawKeepsTheRestOfThePreviousFrame) {
  KGraphic picture;
  const std::vector<uint8_t> pixels = Quadrants(64);
  ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), 64, 64, false));
  picture.DrawOpaque(0, 0, 64, 64, 100, 50);
  PresentFrame();

  FillRect(300, 300, 310, 310, 0, 1, 0, 1);
  PresentFrame();
  PresentFrame();  // a frame that draws nothing at all

  EXPECT_PIXEL(100, 50, kRed);
  EXPECT_PIXEL(163, 50, kGreen);
  EXPECT_PIXEL(100, 113, kBlue);
  EXPECT_PIXEL(163, 113, kWhite);
  EXPECT_PIXEL(99, 50, kBlack);
  EXPECT_PIXEL(100, 114, kBlack);
  EXPECT_PIXEL(305, 305, kGreen);
  EXPECT_PIXEL(310, 305, kBlack);
}

// The summary keeps a picture of the board read back from the game frame.
TEST_P(WindowTest, ARectangleOfTheGameFrameReadsBackTopRowFirst) {
  FillRect(0, 0, kWidth, kHeight, 0, 0, 0, 1);
  FillRect(100, 50, 110, 55, 1, 0, 0, 1);
  FillRect(100, 55, 110, 60, 0, 0, 1, 1);
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(ReadGamePixels(100, 50, 110, 60, rgba));
  ASSERT_EQ(rgba.size(), 10u * 10u * 4u);
  EXPECT_EQ(rgba[0], 255) << "top row red";
  EXPECT_EQ(rgba[2], 0);
  EXPECT_EQ(rgba[9 * 40 + 2], 255) << "bottom row blue";
  EXPECT_EQ(rgba[9 * 40 + 0], 0);
  EXPECT_FALSE(ReadGamePixels(10, 10, 10, 20, rgba)) << "an empty rectangle";
}

// The wheel's notches count for the frame after they came, then no more.
TEST_P(WindowTest, WheelNotchesCountForOneFrame) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = -2;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.wheel.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
  e.wheel.y = 1;
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_PushEvent(&e);
  PresentFrame();
  EXPECT_EQ(WheelSteps(), -3) << "a flipped wheel counts the other way";
  PresentFrame();
  EXPECT_EQ(WheelSteps(), 0);
}

// A pixel as the X server shows the window, (x, y) in game pixels. In full
// screen the picture fills the 1024 x 768 display (1.6 times the game's size).
Rgba WindowPixel(int x, int y, bool windowed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) || info.subsystem != SDL_SYSWM_X11)
    return {-1, -1, -1, -1};
  const int wx = windowed ? x : x * 8 / 5 + 1, wy = windowed ? y : y * 8 / 5 + 1;
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, wx, wy, 1, 1, AllPlanes, ZPixmap);
  if (!image) return {-1, -1, -1, -1};
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), 255};
}

// What the player sees is the whole game frame, also when a frame redrew
// only a part of it.
TEST_P(WindowTest, TheWindowShowsTheWholeFrameAfterPartialRedraws) {
  FillRect(0, 0, 320, 240, 1, 0, 0, 1);
  FillRect(320, 240, 640, 480, 0, 0, 1, 1);
  PresentFrame();
  FillRect(600, 0, 640, 40, 0, 1, 0, 1);
  PresentFrame();
  PresentFrame();  // nothing drawn
  const bool windowed = GetParam();
  const struct {
    int x, y;
    Rgba colour;
  } cases[] = {{10, 10, kRed},    {316, 236, kRed},   {324, 244, kBlue}, {630, 470, kBlue},
               {620, 20, kGreen}, {500, 100, kBlack}, {100, 400, kBlack}};
  for (const auto& c : cases) {
    const Rgba seen = WindowPixel(c.x, c.y, windowed);
    EXPECT_TRUE(Near(seen, c.colour)) << "at " << c.x << "," << c.y << ": " << Show(seen);
  }
}

TEST_P(WindowTest, PointerMovesAndReadsInGamePixels) {
  MovePointer(100, 50);
  for (int i = 0; i < 5; ++i) PresentFrame();
  EXPECT_EQ(PointerX(), 100);
  EXPECT_EQ(PointerY(), 50);
}

TEST_P(WindowTest, FlipsTurnsAndScalesAboutTheTargetCentre) {
  KGraphic picture;
  const std::vector<uint8_t> pixels = Quadrants(64);
  ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), 64, 64, false));
  struct Case {
    const char* name;
    bool flipH, flipV;
    float angle, scale;
    Rgba topLeft;     // colour of the target's top-left quadrant
    Rgba nearCorner;  // two pixels in from the target's top-left corner
  } cases[] = {
      {"plain", false, false, 0, 1, kRed, kRed},
      {"flipH", true, false, 0, 1, kGreen, kGreen},
      {"flipV", false, true, 0, 1, kBlue, kBlue},
      {"half turn", false, false, 180, 1, kWhite, kWhite},
      {"quarter turn clockwise", false, false, 90, 1, kBlue, kBlue},
      {"half size", false, false, 0, 0.5f, kRed, kBlack},
  };
  for (const Case& c : cases) {
    FillRect(0, 0, kWidth, kHeight, 0, 0, 0, 1);
    picture.DrawTransformed(0, 0, 64, 64, 200, 100, c.angle, c.scale, c.flipH, c.flipV);
    PresentFrame();
    EXPECT_TRUE(Near(FramePixel(200 + 24, 100 + 24), c.topLeft)) << c.name;
    EXPECT_TRUE(Near(FramePixel(200 + 2, 100 + 2), c.nearCorner)) << c.name;
  }
}

TEST_P(WindowTest, TintAndBlendModes) {
  KGraphic white, clear, gray;
  const std::vector<uint8_t> whitePixels = Solid(8, 8, kWhite), clearPixels = Solid(8, 8, {255, 0, 0, 0}),
                             grayPixels = Solid(8, 8, {64, 64, 64, 255});
  ASSERT_TRUE(white.CreateFromPixels(whitePixels.data(), 8, 8, false));
  ASSERT_TRUE(clear.CreateFromPixels(clearPixels.data(), 8, 8, false));
  ASSERT_TRUE(gray.CreateFromPixels(grayPixels.data(), 8, 8, false));
  FillRect(0, 0, kWidth, kHeight, 0.5f, 0.5f, 0.5f, 1);

  SetColor(1, 0, 0, 1);  // tint
  white.DrawBlended(0, 0, 8, 8, 10, 10);
  SetColor(1, 1, 1, 0.5f);  // half transparent over mid gray
  white.DrawBlended(0, 0, 8, 8, 30, 10);
  SetColor(1, 1, 1, 1);
  clear.DrawBlended(0, 0, 8, 8, 50, 10);  // fully transparent
  clear.DrawOpaque(0, 0, 8, 8, 70, 10);   // alpha ignored
  gray.SetBlendMode(KitBlendMode::Additive);
  gray.DrawBlended(0, 0, 8, 8, 90, 10);
  PresentFrame();

  const Rgba mid{128, 128, 128, 255};
  EXPECT_PIXEL(12, 12, kRed);
  EXPECT_PIXEL(32, 12, (Rgba{191, 191, 191, 255}));
  EXPECT_PIXEL(52, 12, mid);
  EXPECT_PIXEL(72, 12, kRed);
  EXPECT_PIXEL(92, 12, (Rgba{192, 192, 192, 255}));
}

// The board and the banners draw lit cubes with depth testing into the frame.
TEST_P(WindowTest, ThreeDimensionalDrawingUsesTheFramesDepthBuffer) {
  Enter3D(true, true);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  auto quad = [](float z, float r, float g) {
    glColor3f(r, g, 0);
    glBegin(GL_QUADS);
    glVertex3f(100, 100, z);
    glVertex3f(200, 100, z);
    glVertex3f(200, 200, z);
    glVertex3f(100, 200, z);
    glEnd();
  };
  quad(50, 1, 0);   // near
  quad(-50, 0, 1);  // far, drawn later, hidden
  Leave3D();
  PresentFrame();
  // y points up in 3D: window pixels 100..200 from the bottom.
  EXPECT_PIXEL(150, kHeight - 150, kRed);
  EXPECT_PIXEL(150, kHeight - 250, kBlack);
}

TEST_P(WindowTest, KeyOrButtonTappedBetweenFramesReadsDownForOneFrame) {
  const struct {
    SDL_Scancode code;
    int key;
  } keys[] = {{SDL_SCANCODE_A, kKeyA},
              {SDL_SCANCODE_P, kKeyP},
              {SDL_SCANCODE_0, kKey0},
              {SDL_SCANCODE_9, kKey0 + 9},
              {SDL_SCANCODE_F12, kKeyF1 + 11},
              {SDL_SCANCODE_KP_0, kKeyPad0},
              {SDL_SCANCODE_KP_ENTER, kKeyPadEnter},
              {SDL_SCANCODE_GRAVE, kKeyBackquote},
              {SDL_SCANCODE_RCTRL, kKeyRightCtrl},
              {SDL_SCANCODE_SPACE, kKeySpace}};
  for (const auto& k : keys) {
    PushKey(k.code, true);
    PushKey(k.code, false);
    PresentFrame();
    EXPECT_TRUE(IsKeyDown(k.key)) << "tap of key " << k.key << " was lost";
    PresentFrame();
    EXPECT_FALSE(IsKeyDown(k.key)) << "key " << k.key << " stuck";
  }

  PushKey(SDL_SCANCODE_LEFT, true);
  for (int i = 0; i < 3; ++i) {
    PresentFrame();
    EXPECT_TRUE(IsKeyDown(kKeyLeft)) << "held key, frame " << i;
  }
  PushKey(SDL_SCANCODE_LEFT, false);
  PresentFrame();
  EXPECT_FALSE(IsKeyDown(kKeyLeft));

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  PushEvent(e);
  e.type = SDL_MOUSEBUTTONUP;
  PushEvent(e);
  PresentFrame();
  EXPECT_TRUE(IsLeftButtonDown());
  EXPECT_FALSE(IsRightButtonDown());
  PresentFrame();
  EXPECT_FALSE(IsLeftButtonDown());
}

std::vector<KitMessage>& Messages() {
  static std::vector<KitMessage> messages;
  return messages;
}
bool RecordAndGoOn(KitMessage m) {
  Messages().push_back(m);
  return true;
}
bool RecordAndHandle(KitMessage m) {
  Messages().push_back(m);
  return false;
}
bool Saw(KitMessage m) {
  for (KitMessage seen : Messages()) {
    if (seen == m) return true;
  }
  return false;
}

TEST_P(WindowTest, WindowMessagesReachTheHookFirst) {
  window_.SetMessageHook(RecordAndGoOn);
  const struct {
    std::vector<SDL_WindowEventID> events;
    KitMessage expected;
  } cases[] = {
      {{SDL_WINDOWEVENT_MOVED}, KitMessage::Moved},
      {{SDL_WINDOWEVENT_SHOWN}, KitMessage::Shown},
      {{SDL_WINDOWEVENT_HIDDEN}, KitMessage::Hidden},
      {{SDL_WINDOWEVENT_RESTORED}, KitMessage::Restored},
      {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED}, KitMessage::Restored},
  };
  for (const auto& c : cases) {
    Messages().clear();
    for (SDL_WindowEventID id : c.events) PushWindowEvent(id);
    PresentFrame();
    EXPECT_TRUE(Saw(c.expected)) << "window event " << int(c.events.back());
  }
  Messages().clear();
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);  // a plain repaint is no restore
  PresentFrame();
  EXPECT_FALSE(Saw(KitMessage::Restored));

  window_.SetMessageHook(RecordAndHandle);  // the hook keeps the window open
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PresentFrame();
  EXPECT_FALSE(IsQuitRequested());
  window_.SetMessageHook(RecordAndGoOn);
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  PresentFrame();
  EXPECT_TRUE(IsQuitRequested());
  window_.SetMessageHook(nullptr);
}

// The game's loop runs at 60 frames a second and must leave the processor
// alone in between.
TEST_P(WindowTest, PresentingKeepsTheFrameRateBySleeping) {
  SetFrameRate(50);  // 20 ms
  PresentFrame();
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 15; ++i) PresentFrame();
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  getrusage(RUSAGE_SELF, &after);
  auto ms = [](const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
  };
  EXPECT_GE(wallMs, 15 * 20 - 1);
  EXPECT_LT(ms(after) - ms(before), wallMs * 0.5) << "the wait spins instead of sleeping";
}

// The game frame, top row first.
std::vector<uint8_t> ReadGameFrame() {
  std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// Frame after frame of a menu: a starfield, a see-through panel over it kept
// as a still layer, a top strip and a pointer square put back from the bare
// starfield (both reach into the panel), an arrow that sways, a button that
// lights up now and then, text-like strokes, and once the whole starfield
// drawn again. Drawn once putting back only what was drawn over the panel,
// once composing the panel afresh every frame: each frame must match to the
// last bit.
TEST_P(WindowTest, AStillLayerPutBackLooksAsIfComposedAgain) {
  std::vector<uint8_t> stars(size_t(kWidth) * kHeight * 4), panel(300 * 200 * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &stars[(size_t(y) * kWidth + x) * 4];
      p[0] = uint8_t(x * 3 + y), p[1] = uint8_t(y * 5), p[2] = uint8_t(x ^ y), p[3] = 255;
    }
  for (int i = 0; i < 300 * 200; ++i) {
    uint8_t* p = &panel[size_t(i) * 4];
    p[0] = 40, p[1] = 60, p[2] = uint8_t(i % 200), p[3] = uint8_t(100 + i % 120);
  }
  const std::vector<uint8_t> arrowPixels = Quadrants(16);
  KGraphic starfield, panelPicture, arrow;
  ASSERT_TRUE(starfield.CreateFromPixels(stars.data(), kWidth, kHeight, true));
  ASSERT_TRUE(panelPicture.CreateFromPixels(panel.data(), 300, 200, true));
  ASSERT_TRUE(arrow.CreateFromPixels(arrowPixels.data(), 16, 16, true));
  const int px = 100, py = 120, px2 = 400, py2 = 320;

  auto run = [&](bool putBack, int& putBackFrames) {
    std::vector<std::vector<uint8_t>> frames;
    KitStillLayer layer;
    putBackFrames = 0;
    starfield.DrawOpaque(0, 0, kWidth, kHeight, 0, 0);
    for (int frame = 0; frame < 40; ++frame) {
      Reset2D();
      if (frame == 25) {  // the whole starfield again, as after the window moved
        starfield.DrawOpaque(0, 0, kWidth, kHeight, 0, 0);
        layer.Forget();
      }
      const int older = (frame + 38) % 40;  // the pointer two frames ago
      const int ox = 80 + older * 6, oy = 100 + older * 4;
      starfield.DrawOpaque(0, 0, kWidth, 125, 0, 0);  // the top strip
      starfield.DrawOpaque(float(ox), float(oy), float(ox + 16), float(oy + 16), float(ox), float(oy));
      if (putBack && layer.PutBack(px, py, px2, py2)) {
        ++putBackFrames;
        layer.Repair(0, 0, kWidth, 125);
        layer.Repair(ox, oy, ox + 16, oy + 16);
      } else {
        layer.Forget();
        starfield.DrawOpaque(px, py, px2, py2, px, py);
        panelPicture.DrawBlended(0, 0, 300, 200, px, py);
        layer.Keep(px, py, px2, py2);
      }
      const float sway = 3.0f * std::sin(frame * 0.7f);
      arrow.DrawBlended(0, 0, 16, 16, 150.5f + sway, 150);
      arrow.DrawTransformed(0, 0, 16, 16, 250, 200 + frame % 3, float(frame * 10), 1.5f);
      if (frame % 7 < 3) FillRect(200, 240, 260, 256, 1, 1, 0, 0.5f);  // the lit button
      DrawLine(120, 300, 120 + frame * 4, 300, 1, 1, 1, 1);
      const int x = 80 + frame * 6, y = 100 + frame * 4;
      FillRect(x, y, x + 16, y + 16, 1, 0.5f, 0, 1);  // the pointer
      frames.push_back(ReadGameFrame());
      PresentFrame();
    }
    return frames;
  };
  int kept = 0, unused = 0;
  const auto cheap = run(true, kept);
  const auto afresh = run(false, unused);
  ASSERT_EQ(cheap.size(), afresh.size());
  for (size_t i = 0; i < cheap.size(); ++i)
    ASSERT_TRUE(cheap[i] == afresh[i]) << "frame " << i << " differs when put back";
  EXPECT_GE(kept, 35) << "the layer was put back in most frames";
}

// The whole window as the X server shows it, one 0xRRGGBB word per pixel.
std::vector<uint32_t> WindowImage() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  // The X server's size: SDL's changes as soon as a new size is asked for.
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {};
  const int w = attributes.width, h = attributes.height;
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, w, h, AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(uint32_t(XGetPixel(image, x, y) & 0xffffff));
  XDestroyImage(image);
  return pixels;
}

// Frames that change a little each time: a picture that moves over what an
// earlier frame drew, a rectangle, and frames that change nothing.
void DrawChangingFrames() {
  KGraphic picture;
  const std::vector<uint8_t> pixels = Quadrants(64);
  ASSERT_TRUE(picture.CreateFromPixels(pixels.data(), 64, 64, true));
  FillRect(0, 0, 800, 480, 0.2f, 0.3f, 0.4f, 1);
  PresentFrame();
  for (int i = 0; i < 6; ++i) {
    FillRect(100 + 7 * (i - 1), 50, 164 + 7 * (i - 1), 114, 0.2f, 0.3f, 0.4f, 1);
    picture.DrawOpaque(0, 0, 64, 64, float(100 + 7 * i), 50);
    if (i % 2) FillRect(700 - 30 * i, 400, 703 - 30 * i, 479, 1, 1, 0, 1);
    PresentFrame();
    PresentFrame();  // nothing drawn
  }
  picture.DrawOpaque(0, 0, 64, 64, 0, 0);
  picture.DrawOpaque(0, 0, 64, 64, 736, 416);
  PresentFrame();
}

// A full screen larger than the game scales and shows only what changed;
// the player must see exactly what scaling the whole frame shows. The game
// picture of 800 x 480 has black borders above and below on this display.
TEST(ScaledFullScreen, ShowsWhatScalingTheWholeFrameShows) {
  std::vector<uint32_t> images[2];
  for (int whole = 0; whole < 2; ++whole) {
    if (whole)
      setenv("GLYPHOR_PRESENT", "swap", 1);
    else
      unsetenv("GLYPHOR_PRESENT");
    KitWindow window;
    ASSERT_TRUE(window.OpenWindow(800, 480, 32, false, "Glyphor v.1.0"));
    ASSERT_EQ(sdlkit::Win().scaledChanges, !whole) << "the way of presenting under test";
    SetFrameRate(1000);
    DrawChangingFrames();
    images[whole] = WindowImage();
    window.CloseWindow();
  }
  unsetenv("GLYPHOR_PRESENT");
  ASSERT_EQ(images[0].size(), size_t(1024 * 768));
  ASSERT_EQ(images[0].size(), images[1].size());
  int differing = 0, firstAt = -1;
  for (size_t i = 0; i < images[0].size(); ++i) {
    if (images[0][i] == images[1][i]) continue;
    if (!differing++) firstAt = int(i);
  }
  EXPECT_EQ(differing, 0) << "first at " << firstAt % 1024 << "," << firstAt / 1024;
  EXPECT_EQ(images[0][0], 0u) << "the border is black";
  EXPECT_NE(images[0][1024 * 384 + 512], 0u) << "the picture is there";
}

// Presents frames until the window has the size asked for (the X server
// tells the window its new size a little later). At the screen's top-left,
// so that the whole window can be read back.
bool ResizeTo(int w, int h) {
  SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 0, 0);
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), w, h);
  for (int i = 0; i < 200; ++i) {
    PresentFrame();
    if (WindowImage().size() == size_t(w) * h) {
      PresentFrame();
      return true;
    }
    SDL_Delay(5);
  }
  return false;
}

// A window the player resizes keeps what the game drew, shows it scaled with
// black bars where the shape differs, and reads the pointer in game pixels.
TEST(ResizedWindow, KeepsTheFrameScalesItAndMapsThePointer) {
  KitWindow window;
  ASSERT_TRUE(window.OpenWindow(kWidth, kHeight, 32, true, "Glyphor v.1.0"));
  SetFrameRate(1000);
  FillRect(0, 0, 320, 240, 1, 0, 0, 1);
  FillRect(320, 240, 640, 480, 0, 0, 1, 1);
  PresentFrame();
  const struct {
    int w, h;
    int boxX, boxY, boxW;  // the picture in the window
  } sizes[] = {
      {960, 720, 0, 0, 960}, {960, 540, 120, 0, 720}, {660, 760, 0, 132, 660}, {640, 480, 0, 0, 640}};
  int frame = 0;
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    ASSERT_TRUE(ResizeTo(size.w, size.h));
    // Only a part is drawn after the resize: the rest must still be there.
    const float g = float(++frame % 2);
    FillRect(600, 0, 640, 40, 0, 1, g, 1);
    PresentFrame();
    PresentFrame();
    const std::vector<uint32_t> image = WindowImage();
    ASSERT_EQ(image.size(), size_t(size.w) * size.h);
    auto at = [&](int gx, int gy) {
      const int wx = size.boxX + gx * size.boxW / kWidth, wy = size.boxY + gy * size.boxW / kWidth;
      const uint32_t p = image[size_t(wy) * size.w + wx];
      return Rgba{int(p >> 16), int((p >> 8) & 255), int(p & 255), 255};
    };
    EXPECT_TRUE(Near(at(10, 10), kRed)) << Show(at(10, 10));
    EXPECT_TRUE(Near(at(630, 470), kBlue)) << Show(at(630, 470));
    EXPECT_TRUE(Near(at(620, 20), g ? Rgba{0, 255, 255, 255} : kGreen)) << Show(at(620, 20));
    EXPECT_TRUE(Near(at(500, 100), kBlack));
    if (size.boxX > 0) {
      EXPECT_EQ(image[size_t(size.h / 2) * size.w + size.boxX / 2], 0u) << "a bar on the side";
    }
    if (size.boxY > 0) {
      EXPECT_EQ(image[size_t(size.boxY / 2) * size.w + size.w / 2], 0u) << "a bar above";
    }

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.motion.x = size.boxX + 200 * size.boxW / kWidth;
    e.motion.y = size.boxY + 100 * size.boxW / kWidth;
    PushEvent(e);
    PresentFrame();
    EXPECT_NEAR(PointerX(), 200, 1);
    EXPECT_NEAR(PointerY(), 100, 1);
  }
  KitWindowPlace place;
  ASSERT_TRUE(window.WindowedPlace(place));
  EXPECT_EQ(place.width, 640);
  EXPECT_EQ(place.height, 480);
  window.CloseWindow();
}

// A window opens where it was left, unless that place is off every screen.
TEST(ResizedWindow, OpensAtItsRememberedPlace) {
  const struct {
    KitWindowPlace asked, expected;
  } cases[] = {{{30, 40, 700, 500}, {30, 40, 700, 500}},
               {{5000, 40, 700, 500}, {(1024 - 640) / 2, (768 - 480) / 2, 640, 480}},
               {{30, 40, 100, 80}, {(1024 - 640) / 2, (768 - 480) / 2, 640, 480}}};
  for (const auto& c : cases) {
    KitWindow window;
    window.SetWindowedPlace(c.asked);
    ASSERT_TRUE(window.OpenWindow(kWidth, kHeight, 32, true, "Glyphor v.1.0"));
    PresentFrame();
    KitWindowPlace place;
    ASSERT_TRUE(window.WindowedPlace(place));
    EXPECT_EQ(place.x, c.expected.x) << c.asked.x;
    EXPECT_EQ(place.y, c.expected.y) << c.asked.x;
    EXPECT_EQ(place.width, c.expected.width) << c.asked.x;
    EXPECT_EQ(place.height, c.expected.height) << c.asked.x;
    window.CloseWindow();
  }
}

// Alt+Enter reaches the game as a request, not as a Return press; the window
// goes full screen and back to its place with the picture kept.
TEST(ResizedWindow, AltEnterAsksAndFullScreenComesBackToThePlace) {
  KitWindow window;
  window.SetWindowedPlace({50, 60, 800, 600});
  ASSERT_TRUE(window.OpenWindow(kWidth, kHeight, 32, true, "Glyphor v.1.0"));
  SetFrameRate(1000);
  FillRect(0, 0, 640, 480, 1, 0, 0, 1);
  PresentFrame();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  e.key.keysym.mod = KMOD_LALT;
  PushEvent(e);
  PresentFrame();
  EXPECT_FALSE(IsKeyDown(kKeyReturn));
  EXPECT_TRUE(TakeFullScreenToggle());
  EXPECT_FALSE(TakeFullScreenToggle()) << "once per press";

  ASSERT_TRUE(window.SetFullScreen(true));
  for (int i = 0; i < 100 && WindowImage().size() != size_t(1024) * 768; ++i) PresentFrame();
  PresentFrame();
  std::vector<uint32_t> image = WindowImage();
  ASSERT_EQ(image.size(), size_t(1024) * 768);
  EXPECT_EQ(image[size_t(384) * 1024 + 512], 0xff0000u) << "the picture stays";
  ASSERT_TRUE(window.SetFullScreen(false));
  for (int i = 0; i < 100 && WindowImage().size() != size_t(800) * 600; ++i) PresentFrame();
  PresentFrame();
  KitWindowPlace place;
  ASSERT_TRUE(window.WindowedPlace(place));
  EXPECT_EQ(place.x, 50);
  EXPECT_EQ(place.y, 60);
  EXPECT_EQ(place.width, 800);
  EXPECT_EQ(place.height, 600);
  image = WindowImage();
  ASSERT_EQ(image.size(), size_t(800) * 600);
  EXPECT_EQ(image[size_t(300) * 800 + 400], 0xff0000u);
  window.CloseWindow();
}

// The current window's _NET_WM_ICON: width, height, then one 0xAARRGGBB
// word per pixel; empty when it has none.
std::vector<unsigned long> WindowIcon() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  Display* display = info.info.x11.display;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> words;
  if (XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), 0, 4096,
                         False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit items over as longs, sign-extended.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) words.push_back(values[i] & 0xffffffffu);
  }
  if (data) XFree(data);
  return words;
}

int kitReports = 0;
void CountReport(const char*, const char*, int) { ++kitReports; }

// The window carries the game's icon from content/graphics/icon.png, read by
// the kit's own picture loader (by its bytes: a TGA here); without the file
// it opens all the same and nothing is reported.
TEST(WindowIcon, ComesFromTheContentFolderAndMayBeMissing) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.path + "/content/graphics");
  const std::string icon = folder.path + "/content/graphics/icon.png";
  std::filesystem::rename(WriteTga("icon", {255, 0, 0, 255}), icon);
  SetExecutableFolder(folder.path);
  kitReports = 0;
  SetKitErrorReporter(CountReport);
  KitWindow window;
  ASSERT_TRUE(window.OpenWindow(kWidth, kHeight, 32, true, "Glyphor v.1.0"));
  EXPECT_EQ(WindowIcon(), (std::vector<unsigned long>{2, 2, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000}));
  window.CloseWindow();

  std::filesystem::remove(icon);
  ASSERT_TRUE(window.OpenWindow(kWidth, kHeight, 32, true, "Glyphor v.1.0"));
  EXPECT_TRUE(WindowIcon().empty());
  window.CloseWindow();
  EXPECT_EQ(kitReports, 0);
  SetKitErrorReporter(nullptr);
  SetExecutableFolder(".");
}

// A replay code copied in the game can be pasted back while the window is
// open; once it is closed the clipboard is out of reach and says so.
TEST(Clipboard, TextGoesThereAndComesBackWhileTheWindowIsOpen) {
  KitWindow window;
  ASSERT_TRUE(window.OpenWindow(kWidth, kHeight, 32, true, "Glyphor v.1.0"));
  const std::string code = "Glyphor daily 2026-12-17: 1,234 points\nGLY1:eJxzd_d0cQ0J8Q-Pj4-Pdw";
  EXPECT_TRUE(SetClipboardText(code));
  EXPECT_EQ(GetClipboardText(), code);
  window.CloseWindow();
  EXPECT_FALSE(SetClipboardText("later"));
  EXPECT_EQ(GetClipboardText(), "");
}

// Start-up asks for the desktop and video memory before any window exists;
// a changed display mode closes the window and opens a new one.
TEST(WindowLifecycle, ServicesAndReopeningTheWindow) {
  int w = 0, h = 0, depth = 0;
  ASSERT_TRUE(GetDesktopMode(w, h, depth));
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  EXPECT_EQ(depth, 32);
  EXPECT_GT(MeasureVideoMemoryMB(), 0);

  const std::string opaquePath = WriteTga("opaque", {0, 0, 255, 0});
  KGraphic early, keepsAlpha;  // loaded before any window exists
  ASSERT_TRUE(early.LoadImageFile(opaquePath, false, false));
  ASSERT_TRUE(keepsAlpha.LoadImageFile(opaquePath, false, true));
  EXPECT_EQ(early.Width(), 2);

  KitWindow window;
  EXPECT_FALSE(window.HasAcceleration());
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(window.OpenWindow(kWidth, kHeight, 32, true, "Glyphor v.1.0")) << "pass " << pass;
    EXPECT_TRUE(window.HasAcceleration()) << "a software renderer counts";
    EXPECT_FALSE(IsQuitRequested()) << "a new window starts afresh";
    FillRect(0, 0, kWidth, kHeight, 0, 0, 0, 1);
    early.DrawBlended(0, 0, 2, 2, 10, 10);
    keepsAlpha.DrawBlended(0, 0, 2, 2, 20, 10);
    PresentFrame();
    EXPECT_PIXEL(10, 10, kBlue) << "pass " << pass;
    EXPECT_PIXEL(20, 10, kBlack) << "pass " << pass;
    window.RequestQuit();
    EXPECT_TRUE(IsQuitRequested());
    window.CloseWindow();
    window.CloseWindow();
    // Without a window everything is quietly nothing.
    early.DrawOpaque(0, 0, 2, 2, 0, 0);
    PresentFrame();
    EXPECT_FALSE(window.HasAcceleration());
  }
  std::remove(opaquePath.c_str());
}

}  // namespace
