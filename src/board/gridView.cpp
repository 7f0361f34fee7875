// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the board: the letter atlas cut into one texture per tile, and the
// lit, textured cubes of the well, the falling cube and the preview in 3D.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "board/gridView.h"

#include "board/grid.h"
#include "formats/tga.h"
#include "kit.h"
#include "util/util.h"

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif
#ifndef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif
#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif
#ifndef GL_BGR_EXT
#define GL_BGR_EXT 0x80E0
#endif

namespace {

// Errors name the board as "grid" in the log.
const char* kSource = ".\\src\\grid";

constexpr int kNormalTextureSize = 64;
constexpr int kAtlasColumns = 28;

// Where each screen height puts the well: centre height and row pitch.
constexpr float kCentreHeight[3] = {144.9375f, 144.9375f, 143.6875f};
constexpr float kRowPitch[3] = {32.234f, 32.242f, 32.2656f};
constexpr float kWellDepth = -14.9453f;
constexpr float kLitColour = 1.9f;

struct LetterSet {
  int height;
  int normalTile;
  int largeFolder, largeTile, largeTexture;
};
constexpr LetterSet kLetterSets[3] = {
    {480, 40, 800, 50, 64},
    {600, 50, 1024, 64, 128},
    {768, 64, 1024, 64, 128},
};

// One face of the unit cube: its normal, and its corners in drawing order,
// each with texture coordinates as multiples of the letter extent. Row 0 of a
// tile is at t = 0, so the letter stands upright on the face shown unturned.
struct FaceCorner {
  float x, y, z, s, t;
};
struct CubeFaceShape {
  int face;
  float nx, ny, nz;
  FaceCorner corners[4];
};
constexpr float h = 0.5f;
constexpr CubeFaceShape kFaceShapes[6] = {
    {0, 0, 0, 1, {{-h, -h, h, 0, 1}, {h, -h, h, 1, 1}, {h, h, h, 1, 0}, {-h, h, h, 0, 0}}},
    {1, 0, 0, -1, {{-h, -h, -h, 1, 1}, {-h, h, -h, 1, 0}, {h, h, -h, 0, 0}, {h, -h, -h, 0, 1}}},
    {4, 0, 1, 0, {{-h, h, -h, 0, 0}, {-h, h, h, 0, 1}, {h, h, h, 1, 1}, {h, h, -h, 1, 0}}},
    {5, 0, -1, 0, {{-h, -h, -h, 0, 1}, {h, -h, -h, 1, 1}, {h, -h, h, 1, 0}, {-h, -h, h, 0, 0}}},
    {3, 1, 0, 0, {{h, -h, -h, 1, 1}, {h, h, -h, 1, 0}, {h, h, h, 0, 0}, {h, -h, h, 0, 1}}},
    {2, -1, 0, 0, {{-h, -h, -h, 0, 1}, {-h, -h, h, 1, 1}, {-h, h, h, 1, 0}, {-h, h, -h, 0, 0}}},
};

// Tile i of the atlas (columns tiles across) into the top-left corner of a
// texture-sized buffer.
void CopyTile(const TgaImage& atlas, int tile, int tileSize, int textureSize, uint8_t* buffer,
              int columns = kAtlasColumns) {
  const size_t atlasRow = size_t(columns) * tileSize * 3;
  const size_t left = size_t(tile % columns) * tileSize * 3;
  const size_t top = size_t(tile / columns) * tileSize;
  for (int row = 0; row < tileSize; ++row) {
    std::memcpy(buffer + size_t(row) * textureSize * 3, atlas.pixels.get() + (top + row) * atlasRow + left,
                size_t(tileSize) * 3);
  }
}

void UploadTexture(unsigned int name, const uint8_t* buffer, int textureSize, float anisotropy) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of an odd size are not padded
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, textureSize, textureSize, 0, GL_BGR_EXT, GL_UNSIGNED_BYTE, buffer);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (anisotropy != 0.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Whether textures may have any size (OpenGL 2.0 or the extension).
bool HasAnySizeTextures() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (version && version[0] >= '2' && version[0] <= '9') return true;
  return extensions && std::strstr(extensions, "GL_ARB_texture_non_power_of_two");
}

// A tile sits in the top-left corner of a square texture whose other texels
// are black; a face samples it up to a little short of the tile's far edges,
// where linear filtering blends in a touch of that black. A texture one texel
// larger than the tile holds every texel a face can sample; its extent is
// scaled so the face samples the same texels at the same places.
struct TextureFit {
  int size;
  float extent;
  float powerOfTwoExtent;
};
TextureFit FitTexture(int tile, int powerOfTwoSize, bool anySize) {
  const float extent = 0.997f - float(powerOfTwoSize - tile) / float(powerOfTwoSize);
  const int size = anySize ? std::min(tile + 1, powerOfTwoSize) : powerOfTwoSize;
  return {size, extent * float(powerOfTwoSize) / float(size), extent};
}

// Reads an atlas and checks that it holds six rows of 28 tiles of tileSize.
bool ReadAtlas(const std::string& path, int tileSize, TgaImage& atlas) {
  return LoadTga(path.c_str(), &atlas) && IsLetterAtlas(atlas, tileSize);
}

// The largest anisotropy the driver offers, or 0 when it has none or when it
// is a software renderer, where anisotropic sampling stalls frames for seconds.
float ChooseAnisotropy() {
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!extensions || !std::strstr(extensions, "GL_EXT_texture_filter_anisotropic")) return 0.0f;
  if (IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) return 0.0f;
  GLfloat most = 0.0f;
  glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
  return most;
}

// Whether a face of a cube placed at t (eye space) and turned by m looks
// towards the eye. OpenGL culls the others anyway; leaving them out before
// their texture is bound halves the state changes of a frame. Faces seen
// edge-on stay in, so nothing OpenGL would draw is ever left out.
bool FacesTheEye(const float* m, const CubeFaceShape& face, float tx, float ty, float tz) {
  const float nx = m[0] * face.nx + m[4] * face.ny + m[8] * face.nz;
  const float ny = m[1] * face.nx + m[5] * face.ny + m[9] * face.nz;
  const float nz = m[2] * face.nx + m[6] * face.ny + m[10] * face.nz;
  // The face's centre is half a unit along its normal from the cube's centre.
  const float towardsFace = nx * (tx + 0.5f * nx) + ny * (ty + 0.5f * ny) + nz * (tz + 0.5f * nz);
  return towardsFace < 0.01f;
}

// Whether two cells would be drawn alike: the same cube, in the same place,
// turned the same way, with the same letters, marked or not.
bool LookAlike(const Cell& a, const Cell& b) {
  if (a.empty != b.empty) return false;
  if (a.empty) return true;
  const LetterCube& p = a.cube;
  const LetterCube& q = b.cube;
  if (a.marked != b.marked || p.x != q.x || p.y != q.y) return false;
  for (int i = 0; i < 16; ++i)
    if (p.orientation.m[i] != q.orientation.m[i]) return false;
  for (int i = 0; i < 6; ++i)
    if (p.faces[i].tile != q.faces[i].tile || p.faces[i].letterAngle != q.faces[i].letterAngle) return false;
  return true;
}

}  // namespace

GridView::GridView(const Grid& grid) : grid_(grid) {}

GridView::~GridView() { ReleaseTextures(); }

void GridView::ReleaseTextures() {
  // The copy of the well shows the old letters.
  if (wellCopy_) wellCopy_->Release();
  wellDrawnOnce_ = false;
  // Without a large set both arrays hold the same names.
  const bool separateLarge = std::memcmp(letterTextures, largeLetterTextures, sizeof letterTextures) != 0;
  if (letterTextures[0]) glDeleteTextures(kTileCount, letterTextures);
  if (separateLarge && largeLetterTextures[0]) glDeleteTextures(kTileCount, largeLetterTextures);
  if (extraLetterTextures[0]) glDeleteTextures(kExtraTileCount, extraLetterTextures);
  std::memset(letterTextures, 0, sizeof letterTextures);
  std::memset(largeLetterTextures, 0, sizeof largeLetterTextures);
  std::memset(extraLetterTextures, 0, sizeof extraLetterTextures);
}

// The letters after z come from the language's strip beside the atlas: a
// column per letter, a row per colour, tiles as large as the atlas's.
bool GridView::LoadExtraLetters(int tileSize, int textureSize, uint8_t* buffer) {
  const int extras = grid_.Letters().count - kLatinLetters;
  if (extras <= 0) return true;
  const std::string path = GraphicsPath(std::string(AtlasName()) + "-" + grid_.Language(), "tga");
  TgaImage strip;
  if (!LoadTga(path.c_str(), &strip) || !IsLetterStrip(strip, tileSize, extras)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, path);
    return false;
  }
  glGenTextures(kExtraTileCount, extraLetterTextures);
  for (int colour = 0; colour < kColourCount; ++colour) {
    for (int k = 0; k < extras; ++k) {
      CopyTile(strip, colour * extras + k, tileSize, textureSize, buffer, extras);
      UploadTexture(extraLetterTextures[TileOf(kLatinLetters + k, colour) - kTileCount], buffer, textureSize,
                    anisotropy);
    }
  }
  return true;
}

unsigned int GridView::TextureOf(int tile) const {
  if (tile < kTileCount) return letterTextures[tile];
  if (tile < kTileCount + kExtraTileCount && extraLetterTextures[tile - kTileCount])
    return extraLetterTextures[tile - kTileCount];
  return letterTextures[0];
}

const char* GridView::AtlasName() const { return safeColours ? "LettersSafe" : "Letters"; }

bool GridView::LoadResources(int screenWidth, int screenHeight, bool largeLetters) {
  anisotropy = ChooseAnisotropy();
  width = screenWidth;
  height = screenHeight;
  scaleX = screenWidth * 0.0015625f;
  scaleY = screenHeight * 0.0020833334f;

  const LetterSet* set = nullptr;
  for (int i = 0; i < 3; ++i) {
    if (kLetterSets[i].height == screenHeight) {
      set = &kLetterSets[i];
      resolutionIndex = i;
    }
  }
  if (!set) {
    ErrorReporter::Report("resolution not supported", kSource, __LINE__);
    return false;
  }
  ReleaseTextures();

  const bool anySize = HasAnySizeTextures();
  const TextureFit large = FitTexture(set->largeTile, set->largeTexture, anySize);
  const TextureFit normal = FitTexture(set->normalTile, kNormalTextureSize, anySize);
  const int largestSize = std::max(largeLetters ? large.size : 0, normal.size);
  const size_t bufferBytes = size_t(largestSize) * largestSize * 3;
  // Zeroed, so the unused texels beside a tile are the same every run.
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[bufferBytes]());

  TgaImage largeAtlas;
  if (largeLetters) {
    TgaImage& atlas = largeAtlas;
    const std::string path = MakeFilePath("\\content\\graphics\\" + std::to_string(set->largeFolder) + "\\" +
                                          AtlasName() + ".tga");
    if (!ReadAtlas(path, set->largeTile, atlas)) {
      ErrorReporter::Report("unable to load resource", kSource, __LINE__, path);
      return false;
    }
    if (!buffer) {
      ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
      return false;
    }
    glGenTextures(kTileCount, largeLetterTextures);
    for (int i = 0; i < kTileCount; ++i) {
      CopyTile(atlas, i, set->largeTile, large.size, buffer.get());
      UploadTexture(largeLetterTextures[i], buffer.get(), large.size, anisotropy);
      DispatchOneMessage();
    }
    largeLetterExtent = large.extent;
    largeLetterNormalLength = large.powerOfTwoExtent;
  }
  if (!buffer) {
    ErrorReporter::Report("unable to allocate memory", kSource, __LINE__);
    return false;
  }

  const int tileSize = set->normalTile;
  // At 1024 x 768 both sets come from the same atlas: it is read once.
  const bool sameAtlas = largeLetters && set->largeFolder == graphicsWidth && set->largeTile == tileSize;
  TgaImage normalAtlas;
  if (!sameAtlas && !ReadAtlas(GraphicsPath(AtlasName(), "tga"), tileSize, normalAtlas)) {
    ErrorReporter::Report("unable to load resource", kSource, __LINE__, GraphicsPath(AtlasName(), "tga"));
    return false;
  }
  const TgaImage& atlas = sameAtlas ? largeAtlas : normalAtlas;
  // The large set's buffer may be wider: clear what its tiles left behind.
  std::memset(buffer.get(), 0, bufferBytes);
  glGenTextures(kTileCount, letterTextures);
  for (int i = 0; i < kTileCount; ++i) {
    CopyTile(atlas, i, tileSize, normal.size, buffer.get());
    if (!largeLetters) largeLetterTextures[i] = letterTextures[i];
    UploadTexture(letterTextures[i], buffer.get(), normal.size, anisotropy);
    DispatchOneMessage();
  }
  if (!LoadExtraLetters(tileSize, normal.size, buffer.get())) return false;
  letterExtent = normal.extent;
  if (!largeLetters) {
    largeLetterExtent = letterExtent;
    largeLetterNormalLength = normal.powerOfTwoExtent;
  }
  return true;
}

void GridView::SetUpView() {
  glDisable(GL_TEXTURE_RECTANGLE_ARB);
  glDisable(GL_BLEND);
  glDisable(GL_COLOR_MATERIAL);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_CULL_FACE);
  glEnable(GL_COLOR_MATERIAL);
  glColor4f(kLitColour, kLitColour, kLitColour, 1.0f);
  glDisable(GL_COLOR_MATERIAL);
  glViewport(0, 0, static_cast<GLsizei>(scaleX * 640.0f), static_cast<GLsizei>(scaleY * 480.0f));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, double(width) / double(height), 0.1, 100.0);
  glEnable(GL_LIGHTING);
  // Given while the model-view matrix is the identity: the light sits in eye space.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const GLfloat diffuse[4] = {3.0f, 3.0f, 3.0f, 1.0f};
  const GLfloat position[4] = {-20.0f, 30.0f, 30.0f, 1.0f};
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glPopMatrix();
  glEnable(GL_LIGHT1);
}

// The model-view matrix of a cube in the well.
void GridView::PlaceCube(const LetterCube& cube) {
  const float tx = (cube.x - 144.0f) * 0.03125f;
  const float ty = (kCentreHeight[resolutionIndex] - cube.y) / kRowPitch[resolutionIndex];
  glLoadIdentity();
  glTranslatef(tx, ty, kWellDepth);
  glMultMatrixf(cube.orientation.m);
}

// The screen pixels a cube can cover: the corners of a box around it, wide
// enough for faces turned in their own plane, projected as the cube will be.
GridView::ScreenRect GridView::CubeScreenRect(const LetterCube& cube) {
  PlaceCube(cube);
  ScreenRect r;
  // A little over h times the square root of 2; a degenerate view counts as
  // the whole well, which is always safe.
  return ProjectedBox(h * 1.4143, r) ? r : wellArea_;
}

bool GridView::ProjectedBox(double a, ScreenRect& r) {
  // Without a GL context the queries leave these as they are: zeros make the
  // projection degenerate, which the caller handles.
  GLdouble model[16] = {}, projection[16] = {};
  GLint viewport[4] = {};
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (int corner = 0; corner < 8; ++corner) {
    GLdouble x = 0, y = 0, z = 0;
    if (!gluProject(corner & 1 ? a : -a, corner & 2 ? a : -a, corner & 4 ? a : -a, model, projection,
                    viewport, &x, &y, &z))
      return false;
    left = std::min(left, x);
    right = std::max(right, x);
    bottom = std::min(bottom, y);
    top = std::max(top, y);
  }
  constexpr double kFar = 1e6;
  if (!(left > -kFar && right < kFar && bottom > -kFar && top < kFar)) return false;
  // Framebuffer rows count from the bottom.
  const int screenHeight = viewport[1] + viewport[3];
  r.x1 = static_cast<int>(std::floor(left)) - 2;
  r.x2 = static_cast<int>(std::ceil(right)) + 2;
  r.y1 = screenHeight - static_cast<int>(std::ceil(top)) - 2;
  r.y2 = screenHeight - static_cast<int>(std::floor(bottom)) + 2;
  return true;
}

void GridView::AddWellDamage(const ScreenRect& r) {
  if (r.x1 >= r.x2 || r.y1 >= r.y2) return;
  if (wellDamageCount_ < kMostWellDamage) {
    wellDamage_[wellDamageCount_++] = r;
    return;
  }
  // Out of room: the last one grows to hold this one too.
  ScreenRect& last = wellDamage_[kMostWellDamage - 1];
  last = {std::min(last.x1, r.x1), std::min(last.y1, r.y1), std::max(last.x2, r.x2), std::max(last.y2, r.y2)};
}

void GridView::WellDamaged(int x1, int y1, int x2, int y2) { AddWellDamage({x1, y1, x2, y2}); }

void GridView::ReleaseWell() {
  if (wellCopy_) wellCopy_->Release();
}

// A steady bright frame round the faces of a cube turned towards the eye: a
// found word shown without blinking. Drawn a hair outside the faces so the
// depth test keeps it in front of them.
void GridView::DrawOutline(const LetterCube& cube, float tx, float ty) {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glLineWidth(std::max(2.0f, 3.0f * scaleY));
  glColor4f(1.0f, 0.92f, 0.25f, 1.0f);
  cubeColour_[0] = cubeColour_[1] = -1.0f;  // the cube colour must be given again
  constexpr float kOut = 1.02f;
  for (const CubeFaceShape& shape : kFaceShapes) {
    if (!FacesTheEye(cube.orientation.m, shape, tx, ty, kWellDepth)) continue;
    glBegin(GL_LINE_LOOP);
    for (const FaceCorner& c : shape.corners) glVertex3f(c.x * kOut, c.y * kOut, c.z * kOut);
    glEnd();
  }
  glLineWidth(1.0f);
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
}

void GridView::DrawCube(const LetterCube& cube, bool marked) {
  const WordFlash& flash = grid_.flash;
  const bool outlined = marked && steadyMarks && !flash.fading;
  const bool inverted = marked && flash.blinkOn && !flash.fading && !steadyMarks;
  if (inverted) {
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_COPY_INVERTED);
  }
  const float tx = (cube.x - 144.0f) * 0.03125f;
  const float ty = (kCentreHeight[resolutionIndex] - cube.y) / kRowPitch[resolutionIndex];
  PlaceCube(cube);
  // Colour material stays on for the whole well (Draw turns it off at the
  // end), and the colour is given only when it changes: each change
  // recomputes the lighting of everything drawn after it.
  const float alpha = marked && flash.fading ? flash.fadeAlpha : 1.0f;
  const float lit = marked && flash.fading ? 1.0f : kLitColour;
  if (marked && flash.fading) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (lit != cubeColour_[0] || alpha != cubeColour_[1]) {
    glColor4f(lit, lit, lit, alpha);
    cubeColour_[0] = lit;
    cubeColour_[1] = alpha;
  }
  const float e = letterExtent;
  for (const CubeFaceShape& shape : kFaceShapes) {
    if (!FacesTheEye(cube.orientation.m, shape, tx, ty, kWellDepth)) continue;
    const CubeFace& face = cube.faces[shape.face];
    glBindTexture(GL_TEXTURE_2D, TextureOf(face.tile));
    glPushMatrix();
    glRotatef(face.letterAngle, shape.nx, shape.ny, shape.nz);
    glBegin(GL_QUADS);
    glNormal3f(shape.nx, shape.ny, shape.nz);
    for (const FaceCorner& c : shape.corners) {
      glTexCoord2f(c.s * e, c.t * e);
      glVertex3f(c.x, c.y, c.z);
    }
    glEnd();
    glPopMatrix();
  }
  if (outlined) DrawOutline(cube, tx, ty);
  glDisable(GL_BLEND);
  glDisable(GL_COLOR_LOGIC_OP);
}

void GridView::Draw() {
  Enter3D(true, true);
  SetUpView();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_COLOR_MATERIAL);
  cubeColour_[0] = cubeColour_[1] = -1.0f;
  const bool falling = grid_.PieceInPlay();
  const ScreenRect fallingRect = falling ? CubeScreenRect(grid_.currentCube) : ScreenRect();
  const ScreenRect previewRect = CubeScreenRect(grid_.nextCube);
  if (reuseWell_) {
    // The copy holds the level picture with the landed cubes, colour and
    // depth. Putting it back where the moving cubes were erases them; where
    // they go next it brings back the depth (cleared by Enter3D), so they are
    // hidden behind landed cubes exactly as when the whole well is drawn.
    AddWellDamage(fallingRect);
    AddWellDamage(previewRect);
    for (int i = 0; i < wellDamageCount_; ++i) {
      const ScreenRect& r = wellDamage_[i];
      wellCopy_->Restore(r.x1, r.y1, r.x2, r.y2);
    }
  } else {
    const Cell* cells = grid_.cells;
    for (int i = kCellCount - 1; i >= 0; --i) {
      if (!cells[i].empty) DrawCube(cells[i].cube, cells[i].marked != 0);
    }
    // While words fade or cubes drop into gaps the well changes every frame,
    // and a copy would be out of date before it was used.
    const bool changing = grid_.flash.fading || grid_.pieceState == PieceState::Settling;
    if (captureWell_ && !changing &&
        wellCopy_->Capture(wellArea_.x1, wellArea_.y1, wellArea_.x2, wellArea_.y2))
      RememberWell();
  }
  wellDamageCount_ = 0;
  if (falling) {
    DrawCube(grid_.currentCube, false);
    AddWellDamage(fallingRect);
  }
  DrawCube(grid_.nextCube, false);
  AddWellDamage(previewRect);
  glDisable(GL_COLOR_MATERIAL);
  Leave3D();
  wellFrame_ = PresentedFrames();
  wellDrawnOnce_ = true;
  reuseWell_ = captureWell_ = false;
}

bool GridView::KeepWell(int x1, int y1, int x2, int y2) {
  if (!wellCopy_) wellCopy_ = std::make_unique<KitFrameCopy>();
  wellArea_ = {x1, y1, x2, y2};
  captureWell_ = true;
  // Only a copy taken for this area while this screen was being played: a
  // frame of any other screen in between (a level intro with its new level
  // picture, a pause) makes the board draw its well afresh.
  reuseWell_ = wellDrawnOnce_ && wellFrame_ + 1 == PresentedFrames() && wellCopy_->Covers(x1, y1, x2, y2) &&
               WellLooksAsDrawn();
  return reuseWell_;
}

bool GridView::WellLooksAsDrawn() const {
  const WordFlash& flash = grid_.flash;
  if (flash.blinkOn != wellBlinkOn_ || flash.fading != wellFading_ || flash.fadeAlpha != wellFadeAlpha_)
    return false;
  for (int i = 0; i < kCellCount; ++i)
    if (!LookAlike(grid_.cells[i], wellDrawn_[i])) return false;
  return true;
}

void GridView::RememberWell() {
  std::copy(std::begin(grid_.cells), std::end(grid_.cells), std::begin(wellDrawn_));
  wellBlinkOn_ = grid_.flash.blinkOn;
  wellFading_ = grid_.flash.fading;
  wellFadeAlpha_ = grid_.flash.fadeAlpha;
}
