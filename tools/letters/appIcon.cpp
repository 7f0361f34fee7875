// SPDX-License-Identifier: GPL-3.0-or-later
#include "appIcon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "letterTiles.h"

namespace {

// The name's first cube in the first level's colour: G in front, then the
// next letters of the name on top and on the right.
constexpr int kFrontTile = 'g' - 'a';
constexpr int kTopTile = 'l' - 'a';
constexpr int kRightTile = 'y' - 'a';
// Below this size a turned cube's letter no longer reads.
constexpr int kSmallestTurnedCube = 48;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Normalised(Vec3 a) { return a * (1.0f / std::sqrt(Dot(a, a))); }

// Tipped towards the viewer about x (the top shows), then turned about y
// (the right face shows).
constexpr float kTip = 0.42f;
constexpr float kTurn = -0.62f;
Vec3 Turned(Vec3 v) {
  const float cx = std::cos(kTip), sx = std::sin(kTip);
  const Vec3 r{v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
  const float cy = std::cos(kTurn), sy = std::sin(kTurn);
  return {r.x * cy + r.z * sy, r.y, -r.x * sy + r.z * cy};
}

// Light from the upper left, in front of the cube.
const Vec3 kLight = Normalised({-0.45f, 0.6f, 0.75f});

// A face of the unit cube: its top-left corner and the directions across and
// down its letter, all turned; the normal points out of the cube.
struct Face {
  Vec3 origin, across, down, normal;
  int tile;
};

std::array<Face, 3> VisibleFaces() {
  const Face local[3] = {
      {{-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, kFrontTile},
      {{-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, kTopTile},
      {{0.5f, 0.5f, 0.5f}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, kRightTile},
  };
  std::array<Face, 3> faces;
  for (int f = 0; f < 3; ++f)
    faces[f] = {Turned(local[f].origin), Turned(local[f].across), Turned(local[f].down),
                Turned(local[f].normal), local[f].tile};
  return faces;
}

// Straight-on view: screen x = centre + scale * x, screen y = centre - scale * y.
struct View {
  float scale = 1, centreX = 0, centreY = 0;
  gen::Point Project(Vec3 p) const { return {centreX + scale * p.x, centreY - scale * p.y}; }
};

// Fits the cube's outline into the picture, leaving room below for its shadow.
View FitView(int size) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 p = Turned({corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f});
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  View view;
  view.scale = 0.88f * size / std::max(x1 - x0, y1 - y0);
  view.centreX = size * 0.5f - view.scale * (x0 + x1) * 0.5f;
  view.centreY = size * 0.46f + view.scale * (y0 + y1) * 0.5f;
  return view;
}

// The face's letter coordinates (0..1 across and down) of a screen point.
bool FaceCoordinates(const View& view, const Face& face, float sx, float sy, float& u, float& v) {
  const gen::Point o = view.Project(face.origin);
  const float ax = view.scale * face.across.x, ay = -view.scale * face.across.y;
  const float dx = view.scale * face.down.x, dy = -view.scale * face.down.y;
  const float det = ax * dy - ay * dx;
  if (std::fabs(det) < 1e-6f) return false;
  const float px = sx - o.x, py = sy - o.y;
  u = (px * dy - py * dx) / det;
  v = (ax * py - ay * px) / det;
  return u >= 0 && u <= 1 && v >= 0 && v <= 1;
}

gen::Color Sample(const gen::Canvas& tile, float u, float v) {
  const float fx = u * (tile.Width() - 1), fy = v * (tile.Height() - 1);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, tile.Width() - 1), y1 = std::min(y0 + 1, tile.Height() - 1);
  const float tx = fx - x0, ty = fy - y0;
  return gen::Mix(gen::Mix(tile.Get(x0, y0), tile.Get(x1, y0), tx),
                  gen::Mix(tile.Get(x0, y1), tile.Get(x1, y1), tx), ty);
}

gen::Color Lit(gen::Color c, float light) {
  return gen::Rgba(std::min(1.0f, c.r * light), std::min(1.0f, c.g * light), std::min(1.0f, c.b * light),
                   c.a);
}

// The outline of the turned cube on screen, for its shadow.
gen::Shape Silhouette(const View& view, const std::array<Face, 3>& faces) {
  auto quad = [&view](const Face& f) {
    return gen::PolygonShape({view.Project(f.origin), view.Project(f.origin + f.across),
                              view.Project(f.origin + f.across + f.down), view.Project(f.origin + f.down)});
  };
  return gen::Union(gen::Union(quad(faces[0]), quad(faces[1])), quad(faces[2]));
}

gen::Canvas DrawTurnedCube(int size) {
  const View view = FitView(size);
  const std::array<Face, 3> faces = VisibleFaces();
  gen::Canvas icon(size, size);
  const float s = static_cast<float>(size);
  icon.DropShadow(Silhouette(view, faces), 0, s * 0.035f, s * 0.045f, gen::Rgba(0, 0, 0, 0.4f));

  constexpr int kSub = 4;  // 4 x 4 samples per pixel smooth the edges
  for (const Face& face : faces) {
    const gen::Canvas tile = DrawLetterTile(std::max(64, size), face.tile);
    const float light = 0.38f + 0.72f * std::max(0.0f, Dot(face.normal, kLight));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        int inside = 0;
        float u = 0, v = 0;
        for (int sy = 0; sy < kSub; ++sy)
          for (int sx = 0; sx < kSub; ++sx)
            if (FaceCoordinates(view, face, x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub, u, v)) ++inside;
        if (!inside) continue;
        FaceCoordinates(view, face, x + 0.5f, y + 0.5f, u, v);
        const gen::Color texel = Sample(tile, std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
        icon.Put(x, y, Lit(texel, light), inside / float(kSub * kSub));
      }
  }
  return icon;
}

// One face straight on, a pixel in from the edges.
gen::Canvas DrawFlatFace(int size) {
  gen::Canvas icon(size, size);
  const int margin = size >= 22 ? 2 : 1;
  icon.Draw(DrawLetterTile(size - 2 * margin, kFrontTile), margin, margin);
  return icon;
}

}  // namespace

gen::Canvas DrawAppIcon(int size) {
  return size >= kSmallestTurnedCube ? DrawTurnedCube(size) : DrawFlatFace(size);
}
