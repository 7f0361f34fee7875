// SPDX-License-Identifier: GPL-3.0-or-later
// The board drawn by the real kit on a private Xvfb display (Mesa's software
// renderer): a frame of a board built by landing cubes matches the stored
// picture at each screen size, found words blink in inverted colours and fade
// out translucently, and the letter textures load or fail as they should.
//
// GLYPHOR_UPDATE_GOLDEN=1 rewrites the stored pictures in tests/board/golden
// from this run instead of comparing; look at them before committing.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "board/grid.h"
#include "common/paths.h"
#include "dictionaryWriter.h"
#include "kit.h"
#include "kit/xvfbDisplay.h"
#include "scratchFolder.h"
#include "util/util.h"

#include <GL/gl.h>

namespace {

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new XvfbDisplay);

constexpr float kFrame = 1.0f / 60.0f;

std::string BuildDir() {
  const char* dir = std::getenv("GLYPHOR_BUILD_DIR");
  return dir ? dir : ".";
}
std::string GoldenDir() { return std::string(GLYPHOR_SOURCE_DIR) + "/tests/board/golden"; }

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // top row first
  std::array<int, 3> At(int x, int y) const {
    const size_t i = (size_t(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// The game frame as it stands, top row first.
Picture ReadFrame(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  std::vector<uint8_t> bottomFirst(size_t(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
  p.rgb.resize(bottomFirst.size());
  const size_t row = size_t(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomFirst[size_t(height - 1 - y) * row], row, &p.rgb[size_t(y) * row]);
  return p;
}

bool WritePng(const Picture& p, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = p.width;
  image.height = p.height;
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, p.rgb.data(), 0, nullptr) != 0;
}

bool ReadPng(const std::string& path, Picture& p) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  p.width = image.width;
  p.height = image.height;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr) != 0;
}

// Compares a frame with the stored picture of that name (or stores it, see above).
void ExpectLikeStored(const Picture& frame, const std::string& name) {
  if (std::getenv("GLYPHOR_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(GoldenDir());
    ASSERT_TRUE(WritePng(frame, GoldenDir() + "/" + name));
    GTEST_SKIP() << "wrote " << GoldenDir() << "/" << name;
  }
  Picture expected;
  ASSERT_TRUE(ReadPng(GoldenDir() + "/" + name, expected)) << "no stored picture " << name;
  ASSERT_EQ(expected.width, frame.width);
  ASSERT_EQ(expected.height, frame.height);

  // Rasterisers may differ by a shade here and there; a misplaced or
  // wrongly turned cube changes thousands of pixels.
  int differing = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const auto a = frame.At(x, y), b = expected.At(x, y);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > 24) {
          ++differing;
          break;
        }
      }
    }
  }
  const int allowed = frame.width * frame.height / 500;
  if (differing > allowed) {
    const std::string out = BuildDir() + "/tests/actual-" + name;
    WritePng(frame, out);
    FAIL() << differing << " pixels differ from " << name << " (at most " << allowed
           << " may); this run's frame is " << out;
  }
}

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) e.key.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
  DispatchOneMessage();
}

struct Resolution {
  int width, height;
};
void PrintTo(const Resolution& r, std::ostream* os) { *os << r.width << "x" << r.height; }

class BoardDrawTest : public ::testing::Test {
 protected:
  void Open(Resolution r) {
    SetExecutableFolder(BuildDir());
    graphicsWidth = r.width;
    size_ = r;
    ASSERT_TRUE(window_.OpenWindow(r.width, r.height, 32, true, "Glyphor board test"));
    SetFrameRate(1000);
    grid_ = std::make_unique<Grid>(nullptr);
    ASSERT_TRUE(grid_->LoadResources(r.width, r.height, false));
  }
  void TearDown() override {
    PushKey(SDL_SCANCODE_DOWN, false);
    grid_.reset();
    window_.CloseWindow();
  }

  // Words the board may find from here on (a small list keeps the test in charge).
  void UseWords(const std::vector<std::string>& words) {
    const std::vector<uint8_t> file = dictionarywriter::BuildDictionaryFile(words);
    ASSERT_TRUE(grid_->GetDictionary().LoadFromMemory(file.data(), file.size()));
  }

  // Frames of fixed length until done() holds; false when it never does.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000, float dt = kFrame) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      grid_->Update(dt);
      DispatchOneMessage();
    }
    return done();
  }
  bool Idle() const { return grid_->pieceState == PieceState::Idle; }
  int Column() const { return static_cast<int>(grid_->currentCube.x) / kCellSize; }

  // The player's moves for the falling cube: turns, then sideways to column.
  void Steer(const std::vector<TurnKind>& turns, int column) {
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    for (TurnKind turn : turns) {
      ASSERT_TRUE(grid_->TryTurn(turn));
      // Drawing turns the letters of the faces this turn can bring to the
      // front upright, as the game's every frame does; once per turn is enough.
      grid_->Draw();
      ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }
    while (Column() != column) {
      ASSERT_TRUE(grid_->TryMove(Column() < column ? MoveDirection::Right : MoveDirection::Left))
          << "blocked on the way to column " << column;
      ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }
  }

  // Steers the cube, then holds Down until it lands; waits for the next cube.
  void Land(const std::vector<TurnKind>& turns, int column) {
    Steer(turns, column);
    PushKey(SDL_SCANCODE_DOWN, true);
    ASSERT_TRUE(StepUntil([&] {
      if (Idle()) grid_->TryMove(MoveDirection::Down);
      return grid_->pieceState == PieceState::AwaitingCube || grid_->pieceState == PieceState::Flashing;
    }));
    PushKey(SDL_SCANCODE_DOWN, false);
  }

  bool StepUntilState(const std::function<bool()>& done) {
    for (int i = 0; i < 100000; ++i) {
      if (done()) return true;
      grid_->Update(kFrame);
      DispatchOneMessage();
    }
    return false;
  }
  void WaitForNextCube() {
    ASSERT_TRUE(StepUntilState([&] { return grid_->pieceState == PieceState::Entering; }));
  }

  // Thirty landed cubes, a falling cube turned twice and moved, the preview mid-spin.
  void BuildBusyBoard() {
    UseWords({"zzzzzzzzz"});  // no word can form: no flashing on the kit clock
    Grid::SeedRandom(7);
    grid_->StartLevel(3);
    ASSERT_TRUE(grid_->SpawnCube());
    const int columns[9] = {4, 0, 8, 2, 6, 1, 7, 3, 5};
    const TurnKind kinds[4] = {TurnKind::TurnRight, TurnKind::TurnDown, TurnKind::TurnLeft, TurnKind::TurnUp};
    for (int k = 0; k < 30; ++k) {
      std::vector<TurnKind> turns;
      for (int t = 0; t < k % 3; ++t) turns.push_back(kinds[(k + t) % 4]);
      Land(turns, columns[k % 9]);
      if (HasFatalFailure()) return;
      WaitForNextCube();
    }
    Steer({TurnKind::TurnDown, TurnKind::TurnRight}, 6);
    ASSERT_TRUE(grid_->TryMove(MoveDirection::Down));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    for (int i = 0; i < 5; ++i) grid_->Update(kFrame);  // the preview is between two quarter turns

    int landed = 0;
    for (const Cell& cell : grid_->cells) landed += !cell.empty;
    ASSERT_EQ(landed, 30);
  }

  Picture DrawFrame(float r, float g, float b) {
    Reset2D();
    SetClearColor(r, g, b, 1.0f);
    ClearScreen();
    grid_->Draw();
    Reset2D();
    return ReadFrame(size_.width, size_.height);
  }

  Resolution size_{};
  KitWindow window_{true};
  std::unique_ptr<Grid> grid_;
};

// ---------------------------------------------------------------------------
// Golden frames.

class BoardGoldenTest : public BoardDrawTest, public ::testing::WithParamInterface<Resolution> {};

INSTANTIATE_TEST_SUITE_P(Screen, BoardGoldenTest,
                         ::testing::Values(Resolution{640, 480}, Resolution{800, 600}, Resolution{1024, 768}),
                         [](const auto& test) { return std::to_string(test.param.width); });

TEST_P(BoardGoldenTest, BoardFrameMatchesTheStoredPicture) {
  Open(GetParam());
  BuildBusyBoard();
  if (HasFatalFailure()) return;
  ExpectLikeStored(DrawFrame(0.12f, 0.12f, 0.18f), "board-" + std::to_string(size_.width) + ".png");
}

// The same board in the colour-blind-safe palette: other colours, each with
// its mark in a corner of every face.
TEST_F(BoardDrawTest, SafePaletteBoardMatchesTheStoredPicture) {
  Open({800, 600});
  grid_->view.safeColours = true;
  ASSERT_TRUE(grid_->LoadResources(800, 600, false));
  BuildBusyBoard();
  if (HasFatalFailure()) return;
  ExpectLikeStored(DrawFrame(0.12f, 0.12f, 0.18f), "board-safe-800.png");
}

// ---------------------------------------------------------------------------
// Blinking and fading words.

// Three cubes land side by side in the bottom row; their front letters are
// made a word, so the third landing finds it.
class FoundWordDrawTest : public BoardDrawTest {
 protected:
  void SetUp() override {
    Open(size_.width ? size_ : Resolution{640, 480});
    if (HasFatalFailure()) return;
    UseWords({"zzzzzzzzz"});
    Grid::SeedRandom(11);
    grid_->StartLevel(1);
    ASSERT_TRUE(grid_->SpawnCube());
    std::string word;
    for (int column = 0; column < 3; ++column) {
      word += grid_->currentCube.FrontLetter();
      if (column == 2) UseWords({word});
      Land({}, column);
      if (HasFatalFailure()) return;
      if (column < 2) WaitForNextCube();
    }
    ASSERT_EQ(grid_->pieceState, PieceState::Flashing);
    ASSERT_EQ(grid_->foundWords.back(), word);
  }

  bool WaitForBlink(bool on) {
    return StepUntilState([&] { return !grid_->flash.fading && (grid_->flash.blinkOn != 0) == on; });
  }
};

TEST_F(FoundWordDrawTest, MarkedCubesBlinkInInvertedColours) {
  ASSERT_TRUE(WaitForBlink(false));
  const Picture normal = DrawFrame(0, 0, 0);
  ASSERT_TRUE(WaitForBlink(true));
  const Picture inverted = DrawFrame(0, 0, 0);

  // In the lower half only the three marked cubes are drawn (the falling cube
  // waits while words flash); inversion turns each of their pixels into its
  // complement.
  int cubePixels = 0;
  for (int y = 240; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const auto a = normal.At(x, y), b = inverted.At(x, y);
      if (a == b) continue;
      ++cubePixels;
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(a[c] + b[c], 255, 2) << "at " << x << "," << y;
    }
  }
  EXPECT_GT(cubePixels, 3 * 500) << "three marked cubes cover far more pixels";
}

// With less motion the found word does not blink: its cubes keep their
// colours inside a steady bright outline, the same in every frame.
TEST_F(FoundWordDrawTest, WithLessMotionMarkedCubesAreOutlinedSteadily) {
  ASSERT_TRUE(WaitForBlink(false));
  const Picture plain = DrawFrame(0, 0, 0);
  grid_->view.steadyMarks = true;
  const Picture blinkOff = DrawFrame(0, 0, 0);
  ASSERT_TRUE(WaitForBlink(true));
  const Picture blinkOn = DrawFrame(0, 0, 0);
  // The lower half holds only the three marked cubes (the preview above may turn).
  int outline = 0;
  for (int y = 240; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(blinkOn.At(x, y), blinkOff.At(x, y))
          << "nothing changes with the blink, at " << x << "," << y;
      const auto a = plain.At(x, y), b = blinkOn.At(x, y);
      if (a == b) continue;
      ++outline;
      EXPECT_GT(b[0] + b[1], 400) << "the outline is bright, at " << x << "," << y;
    }
  }
  EXPECT_GT(outline, 3 * 60) << "each of the three cubes is outlined";
  // The preview above turns on the kit clock: only the word's half is stored.
  Picture word;
  word.width = 640;
  word.height = 240;
  word.rgb.assign(blinkOn.rgb.begin() + 240 * 640 * 3, blinkOn.rgb.end());
  ExpectLikeStored(word, "found-steady-640.png");
}

TEST_F(FoundWordDrawTest, FadingCubesLetTheBackgroundThroughAndAreNeverInverted) {
  ASSERT_TRUE(StepUntilState([&] { return grid_->flash.fading != 0; }));
  ASSERT_TRUE(StepUntil([&] { return grid_->flash.fadeAlpha < 0.7f; }, 60));
  ASSERT_EQ(grid_->pieceState, PieceState::Flashing);
  const Picture overBlack = DrawFrame(0, 0, 0);
  const Picture overBlue = DrawFrame(0, 0, 1);

  // An opaque cube, or an inverted one (the logic operation bypasses
  // blending), would look the same over both backgrounds.
  int cubePixels = 0, translucent = 0;
  for (int y = 240; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const auto a = overBlack.At(x, y), b = overBlue.At(x, y);
      if (b == std::array<int, 3>{0, 0, 255}) continue;  // background
      ++cubePixels;
      if (b[2] >= a[2] + 60) ++translucent;
    }
  }
  EXPECT_GT(cubePixels, 3 * 500);
  EXPECT_GT(translucent, cubePixels * 9 / 10);
}

// ---------------------------------------------------------------------------
// The well put back from its copy.

// Frame after frame of play (a word found, blinking, fading, cubes turning,
// moving and landing, the preview spinning, a pointer over the well, now and
// then the whole background drawn over it, a frame of another screen and a
// new level picture after it), each frame is drawn the way the
// play screen draws it, with the board putting back its unchanged well from
// its copy, and then again from scratch: the two must match to the last bit.
class WellCopyTest : public FoundWordDrawTest, public ::testing::WithParamInterface<Resolution> {
 protected:
  void SetUp() override {}
  int Landed() const {
    int n = 0;
    for (const Cell& cell : grid_->cells) n += !cell.empty;
    return n;
  }
};

INSTANTIATE_TEST_SUITE_P(Screen, WellCopyTest, ::testing::Values(Resolution{640, 480}, Resolution{1024, 768}),
                         [](const auto& test) { return std::to_string(test.param.width); });

TEST_P(WellCopyTest, AWellPutBackFromItsCopyLooksAsIfDrawnAgain) {
  size_ = GetParam();
  FoundWordDrawTest::SetUp();  // at the size of this run
  if (HasFatalFailure()) return;
  const int w = size_.width, h = size_.height;
  // A background with detail everywhere stands in for the level picture.
  std::vector<uint8_t> pixels(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &pixels[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(x * 3 + y), p[1] = uint8_t(y * 5), p[2] = uint8_t(x ^ y), p[3] = 255;
    }
  KGraphic level1, level2;
  ASSERT_TRUE(level1.CreateFromPixels(pixels.data(), w, h, false));
  for (uint8_t& v : pixels) v = uint8_t(255 - v);
  ASSERT_TRUE(level2.CreateFromPixels(pixels.data(), w, h, false));
  KGraphic* background = &level1;
  const int area[4] = {w * 135 / 640, 0, w * 505 / 640, h * 464 / 480};
  auto restoreArea = [&] {
    background->DrawOpaque(float(area[0]), float(area[1]), float(area[2]), float(area[3]), float(area[0]),
                           float(area[1]));
  };
  int pointerX = 0, pointerY = 0;
  auto drawPointer = [&] { FillRect(pointerX, pointerY, pointerX + 20, pointerY + 20, 1, 0.5f, 0, 1); };

  const TurnKind kinds[4] = {TurnKind::TurnRight, TurnKind::TurnDown, TurnKind::TurnLeft, TurnKind::TurnUp};
  int kept = 0, frames = 0, landings = 0;
  // At least 200 frames (a frame of another screen comes at 150), then on
  // until three cubes have landed.
  for (int frame = 0; (frame < 200 || (landings < 3 && frame < 900)) && !grid_->gameOver; ++frame, ++frames) {
    const int landedBefore = Landed();
    // Down held half the time drops cubes the whole way, as a player does.
    if (frame % 60 == 0 || frame % 60 == 30) PushKey(SDL_SCANCODE_DOWN, frame % 60 == 30);
    if (Idle()) {
      switch ((frame / 9) % 6) {
        case 0: grid_->TryTurn(kinds[(frame / 54) % 4]); break;
        case 1: grid_->TryMove(frame % 2 ? MoveDirection::Left : MoveDirection::Right); break;
        default: grid_->TryMove(MoveDirection::Down); break;
      }
    }
    grid_->Update(kFrame);
    landings += Landed() > landedBefore;
    pointerX = area[0] + (frame * 7) % (area[2] - area[0]);
    pointerY = (frame * 13) % h;

    // As the play screen draws: the well's area, then the board, then the
    // pointer, telling the board of everything drawn over the well.
    Reset2D();
    if (frame % 97 == 50) {  // a frame that begins with the whole background
      background->DrawOpaque(0, 0, float(w), float(h), 0, 0);
      grid_->view.WellDamaged(0, 0, w, h);
    }
    if (frame == 150) {  // a frame of another screen, then the next level's picture
      PresentFrame();
      background = &level2;
    }
    if (grid_->view.KeepWell(area[0], area[1], area[2], area[3])) {
      ++kept;
    } else {
      restoreArea();
    }
    grid_->Draw();
    Reset2D();
    drawPointer();
    const Picture kept_frame = ReadFrame(w, h);

    // The same frame drawn from scratch.
    Reset2D();
    restoreArea();
    grid_->Draw();
    Reset2D();
    drawPointer();
    grid_->view.WellDamaged(pointerX, pointerY, pointerX + 20, pointerY + 20);
    const Picture whole = ReadFrame(w, h);
    ASSERT_TRUE(kept_frame.rgb == whole.rgb) << "frame " << frame << " differs when put back from the copy";
    PresentFrame();
    DispatchOneMessage();
  }
  EXPECT_GE(landings, 3) << "cubes landed while the well was kept";
  EXPECT_GT(kept, frames / 2) << "most frames put the well back from its copy";
}

// ---------------------------------------------------------------------------
// Letter textures.

// Each tile sits in a texture one texel larger than itself (black beyond the
// tile), and a face samples the very texels, at the very places, that it
// sampled when the tile sat in a texture of a power-of-two size: the extents
// below are the power-of-two ones, scaled.
TEST_F(BoardDrawTest, LetterSetsAndExtentsPerScreenHeight) {
  struct Case {
    Resolution size;
    bool large;
    int index;
    float extent, largeExtent;  // in a texture of a power-of-two size (64 or 128)
    int potSize, largePotSize;
    int textureSize, largeTextureSize;
  } cases[] = {
      {{640, 480}, false, 0, 0.622f, 0.622f, 64, 64, 41, 41},
      {{800, 600}, false, 1, 0.77825f, 0.77825f, 64, 64, 51, 51},
      {{1024, 768}, false, 2, 0.997f, 0.997f, 64, 64, 64, 64},
      {{640, 480}, true, 0, 0.622f, 0.77825f, 64, 64, 41, 51},
      {{800, 600}, true, 1, 0.77825f, 0.497f, 64, 128, 51, 65},
      {{1024, 768}, true, 2, 0.997f, 0.497f, 64, 128, 64, 65},
  };
  Open({640, 480});
  auto textureWidth = [](unsigned int name) {
    GLint size = 0;
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size);
    return size;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.height) + (c.large ? " large" : " normal"));
    graphicsWidth = c.size.width;
    Grid grid(nullptr);
    ASSERT_TRUE(grid.LoadResources(c.size.width, c.size.height, c.large));
    EXPECT_EQ(grid.view.resolutionIndex, c.index);
    EXPECT_EQ(textureWidth(grid.view.letterTextures[5]), c.textureSize);
    EXPECT_EQ(textureWidth(grid.view.largeLetterTextures[5]), c.largeTextureSize);
    EXPECT_NEAR(grid.view.letterExtent * c.textureSize, c.extent * c.potSize, 1e-4);
    EXPECT_NEAR(grid.view.largeLetterExtent * c.largeTextureSize, c.largeExtent * c.largePotSize, 1e-4);
    // The banners' lighting keeps the normals it was made with.
    EXPECT_NEAR(grid.view.largeLetterNormalLength, c.largeExtent, 1e-5);
    EXPECT_NE(grid.view.letterTextures[0], 0u);
    EXPECT_TRUE(glIsTexture(grid.view.letterTextures[167]));
    // Without the large set the banners share the board's textures.
    const bool shared = std::equal(std::begin(grid.view.letterTextures), std::end(grid.view.letterTextures),
                                   std::begin(grid.view.largeLetterTextures));
    EXPECT_EQ(shared, !c.large);
    // Mesa's software renderer would stall on anisotropic sampling.
    EXPECT_EQ(grid.view.anisotropy, 0.0f);
  }
}

}  // namespace
