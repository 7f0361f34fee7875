// SPDX-License-Identifier: GPL-3.0-or-later
#include "logoVideo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "letterTiles.h"
#include "text.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCubes = 7;
const int kWordLetters[kCubes] = {'g' - 'a', 'l' - 'a', 'y' - 'a', 'p' - 'a',
                                  'h' - 'a', 'o' - 'a', 'r' - 'a'};
const int kWordColours[kCubes] = {0, 1, 2, 3, 4, 5, 0};

// Camera at the origin looking down -z; the row of cubes rests at depth kRestZ.
constexpr float kFocal = 560.0f;
constexpr float kCentreX = kLogoSize * 0.5f;
constexpr float kCentreY = 226.0f;
constexpr float kRestZ = -13.0f;
constexpr float kSpacing = 1.22f;
constexpr float kCaptionY = 326.0f;
// Pixels at each edge that stay pure white: two JPEG blocks, so no block at
// the edge carries any of the picture.
constexpr int kWhiteBorder = 16;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Normalised(Vec3 a) { return a * (1.0f / std::sqrt(Dot(a, a))); }

// Rotation about x, then about y.
Vec3 Rotate(Vec3 v, float ax, float ay) {
  const float cx = std::cos(ax), sx = std::sin(ax);
  Vec3 r{v.x, v.y * cx - v.z * sx, v.y * sx + v.z * cx};
  const float cy = std::cos(ay), sy = std::sin(ay);
  return {r.x * cy + r.z * sy, r.y, -r.x * sy + r.z * cy};
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }
float SmoothStep(float a, float b, float t) {
  const float x = Clamp01((t - a) / (b - a));
  return x * x * (3 - 2 * x);
}
float EaseOutCubic(float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }
float EaseOutBack(float p) {
  const float c = 1.4f;
  const float q = p - 1;
  return 1 + (c + 1) * q * q * q + c * q * q;
}

// Where cube i is and how it is turned at time t (seconds).
struct CubePose {
  Vec3 centre;
  float angleX = 0, angleY = 0;
  float opacity = 0;
};

CubePose PoseAt(int i, float t) {
  const float start = 0.10f + 0.11f * i;
  const float p = Clamp01((t - start) / 1.0f);
  const Vec3 rest{(i - (kCubes - 1) * 0.5f) * kSpacing, 0.0f, kRestZ};
  const Vec3 from{rest.x * 1.6f, 5.0f, kRestZ - 14.0f};
  const float e = EaseOutCubic(p);
  CubePose pose;
  pose.centre = from + (rest - from) * e;
  pose.centre.y += 0.05f * std::sin(2.2f * t + 0.7f * i) * SmoothStep(1.0f, 1.6f, t - start);
  pose.angleX = (1 - EaseOutBack(p)) * -1.5f * kPi;
  pose.angleY = (1 - e) * (i % 2 ? 0.6f : -0.6f);
  pose.opacity = SmoothStep(0.0f, 0.12f, p);
  return pose;
}

FloatImage ToFloatImage(const gen::Canvas& c) {
  FloatImage image;
  image.size = c.Width();
  image.rgb.resize(static_cast<std::size_t>(image.size) * image.size * 3);
  for (int y = 0; y < image.size; ++y)
    for (int x = 0; x < image.size; ++x) {
      const gen::Color p = c.Get(x, y);
      float* d = &image.rgb[(static_cast<std::size_t>(y) * image.size + x) * 3];
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
    }
  return image;
}

FloatImage Halved(const FloatImage& src) {
  FloatImage half;
  half.size = src.size / 2;
  half.rgb.resize(static_cast<std::size_t>(half.size) * half.size * 3);
  for (int y = 0; y < half.size; ++y)
    for (int x = 0; x < half.size; ++x)
      for (int k = 0; k < 3; ++k)
        half.rgb[(static_cast<std::size_t>(y) * half.size + x) * 3 + k] =
            0.25f * (src.At(2 * x, 2 * y)[k] + src.At(2 * x + 1, 2 * y)[k] + src.At(2 * x, 2 * y + 1)[k] +
                     src.At(2 * x + 1, 2 * y + 1)[k]);
  return half;
}

void SampleBilinear(const FloatImage& image, float u, float v, float out[3]) {
  const float fx = Clamp01(u) * (image.size - 1), fy = Clamp01(v) * (image.size - 1);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, image.size - 1), y1 = std::min(y0 + 1, image.size - 1);
  const float tx = fx - x0, ty = fy - y0;
  for (int k = 0; k < 3; ++k) {
    const float top = image.At(x0, y0)[k] * (1 - tx) + image.At(x1, y0)[k] * tx;
    const float bottom = image.At(x0, y1)[k] * (1 - tx) + image.At(x1, y1)[k] * tx;
    out[k] = top * (1 - ty) + bottom * ty;
  }
}

Vec3 Project(Vec3 p) { return {kCentreX + kFocal * p.x / -p.z, kCentreY - kFocal * p.y / -p.z, p.z}; }

// One visible face: its corner, edge vectors (u across, v down the letter)
// and normal in camera space.
struct Face {
  Vec3 origin, edgeU, edgeV, normal;
};

// The six faces of a unit cube, each with the letter upright when the face
// is turned to the front by a spin about x (as the banners spin).
std::array<Face, 6> CubeFaces(const CubePose& pose) {
  struct Local {
    Vec3 topLeft, right, down;
  };
  const Local local[6] = {
      {{-0.5f, 0.5f, 0.5f}, {1, 0, 0}, {0, -1, 0}},   // front
      {{-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 0, -1}},  // bottom
      {{-0.5f, -0.5f, -0.5f}, {1, 0, 0}, {0, 1, 0}},  // back
      {{-0.5f, 0.5f, -0.5f}, {1, 0, 0}, {0, 0, 1}},   // top
      {{0.5f, 0.5f, 0.5f}, {0, 0, -1}, {0, -1, 0}},   // right
      {{-0.5f, 0.5f, -0.5f}, {0, 0, 1}, {0, -1, 0}},  // left
  };
  std::array<Face, 6> faces;
  for (int f = 0; f < 6; ++f) {
    const Vec3 u = Rotate(local[f].right, pose.angleX, pose.angleY);
    const Vec3 v = Rotate(local[f].down, pose.angleX, pose.angleY);
    faces[f].origin = pose.centre + Rotate(local[f].topLeft, pose.angleX, pose.angleY);
    faces[f].edgeU = u;
    faces[f].edgeV = v;
    // down x right points out of the cube for every face above.
    faces[f].normal = {v.y * u.z - v.z * u.y, v.z * u.x - v.x * u.z, v.x * u.y - v.y * u.x};
  }
  return faces;
}

// Face coordinates of the camera ray through screen point (sx, sy).
bool FaceCoordinates(const Face& face, float sx, float sy, float& u, float& v) {
  const Vec3 dir{(sx - kCentreX) / kFocal, -(sy - kCentreY) / kFocal, -1.0f};
  const float denom = Dot(face.normal, dir);
  if (std::fabs(denom) < 1e-6f) return false;
  const Vec3 hit = dir * (Dot(face.normal, face.origin) / denom);
  const Vec3 rel = hit - face.origin;
  u = Dot(rel, face.edgeU);
  v = Dot(rel, face.edgeV);
  return true;
}

struct FrameBuffer {
  std::vector<float> rgb;
  float* At(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * kLogoSize + x) * 3]; }
};

// Light from the upper left, in front of the cubes.
const Vec3 kLight = Normalised({-0.45f, 0.6f, 0.75f});

void DrawFace(FrameBuffer& frame, const Face& face, const FloatImage& texture, float opacity, float shine) {
  Vec3 corners[4] = {face.origin, face.origin + face.edgeU, face.origin + face.edgeU + face.edgeV,
                     face.origin + face.edgeV};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec3& c : corners) {
    const Vec3 s = Project(c);
    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
    y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
  }
  const int left = std::max(0, static_cast<int>(std::floor(x0))),
            right = std::min(kLogoSize - 1, static_cast<int>(x1));
  const int top = std::max(0, static_cast<int>(std::floor(y0))),
            bottom = std::min(kLogoSize - 1, static_cast<int>(y1));
  const float light = 0.38f + 0.72f * std::max(0.0f, Dot(face.normal, kLight));
  constexpr int kSub = 4;  // 4 x 4 samples per pixel smooth the edges
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      int inside = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          float u, v;
          if (FaceCoordinates(face, x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub, u, v) && u >= 0 &&
              u <= 1 && v >= 0 && v <= 1)
            ++inside;
        }
      if (!inside) continue;
      float u = 0.5f, v = 0.5f, texel[3];
      FaceCoordinates(face, x + 0.5f, y + 0.5f, u, v);
      SampleBilinear(texture, u, v, texel);
      // A bright band that sweeps across the row once the cubes have settled.
      const float band = shine > 0 ? std::exp(-std::pow((x + 0.45f * y - shine) / 26.0f, 2.0f)) * 0.45f
                                   : 0.0f;
      const float alpha = opacity * inside / float(kSub * kSub);
      float* d = frame.At(x, y);
      for (int k = 0; k < 3; ++k) d[k] = d[k] * (1 - alpha) + (texel[k] * light + band) * alpha;
    }
  }
}

// Coverage of the caption, centred under the row of cubes.
std::vector<float> RenderCaption(const std::string& text) {
  const gen::Font font("DejaVuSans-Bold.ttf");
  gen::Canvas canvas(kLogoSize, kLogoSize);
  gen::TextStyle style;
  gen::DrawTextCentered(canvas, font, text, 21.0f, kCentreX, kCaptionY, style);
  std::vector<float> coverage(static_cast<std::size_t>(kLogoSize) * kLogoSize);
  for (int y = 0; y < kLogoSize; ++y)
    for (int x = 0; x < kLogoSize; ++x)
      coverage[static_cast<std::size_t>(y) * kLogoSize + x] = canvas.Get(x, y).a;
  return coverage;
}

}  // namespace

LogoRenderer::LogoRenderer() {
  // The game shows the video inside a white screen: a pale studio backdrop,
  // a faint cool grey behind the cubes that turns pure white well before the
  // picture's edges.
  background.resize(static_cast<std::size_t>(kLogoSize) * kLogoSize * 3);
  for (int y = 0; y < kLogoSize; ++y)
    for (int x = 0; x < kLogoSize; ++x) {
      const float dx = (x - kCentreX) / 250.0f, dy = (y - kCentreY - 20.0f) / 190.0f;
      const float fall = Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      const float shade = fall * fall * (3 - 2 * fall);
      float* d = &background[(static_cast<std::size_t>(y) * kLogoSize + x) * 3];
      d[0] = 1.0f - 0.075f * shade;
      d[1] = 1.0f - 0.06f * shade;
      d[2] = 1.0f - 0.035f * shade;
    }
  for (int i = 0; i < kCubes; ++i) {
    std::vector<FloatImage> levels;
    levels.push_back(ToFloatImage(DrawLetterTile(128, kWordLetters[i] + kTilesPerRow * kWordColours[i])));
    while (levels.back().size > 32) levels.push_back(Halved(levels.back()));
    faces.push_back(std::move(levels));
  }
  caption = RenderCaption("a   w o r d   p u z z l e   g a m e");
}

std::vector<std::uint8_t> LogoRenderer::Frame(int index) const {
  const float t = static_cast<float>(index) / kLogoFramesPerSecond;
  FrameBuffer frame{background};

  // A warm haze rises behind the row once the cubes have settled.
  const float glow = SmoothStep(1.2f, 2.1f, t) * (0.9f + 0.1f * std::sin(3.0f * t));
  if (glow > 0) {
    for (int y = 0; y < kLogoSize; ++y)
      for (int x = 0; x < kLogoSize; ++x) {
        const float dx = (x - kCentreX) / 220.0f, dy = (y - kCentreY) / 105.0f;
        const float g = 0.3f * glow * std::exp(-(dx * dx + dy * dy));
        float* d = frame.At(x, y);
        const float warm[3] = {1.0f, 0.86f, 0.55f};
        for (int k = 0; k < 3; ++k) d[k] = d[k] * (1 - g) + warm[k] * g;
      }
  }

  // Each cube casts a soft shadow on the floor below the row, darker as it comes near.
  for (int i = 0; i < kCubes; ++i) {
    const CubePose pose = PoseAt(i, t);
    if (pose.opacity <= 0) continue;
    const Vec3 floor = Project({pose.centre.x, -0.85f, pose.centre.z});
    const float unit = kFocal / -pose.centre.z;
    const float near = Clamp01(1.0f - (pose.centre.y - 0.0f) / 5.0f);
    const float rx = 0.62f * unit, ry = 0.13f * unit;
    const int x0 = std::max(0, static_cast<int>(floor.x - 2 * rx)),
              x1 = std::min(kLogoSize - 1, static_cast<int>(floor.x + 2 * rx));
    const int y0 = std::max(0, static_cast<int>(floor.y - 2 * ry)),
              y1 = std::min(kLogoSize - 1, static_cast<int>(floor.y + 2 * ry));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float ex = (x + 0.5f - floor.x) / rx, ey = (y + 0.5f - floor.y) / ry;
        const float dark = 0.22f * pose.opacity * near * std::exp(-1.6f * (ex * ex + ey * ey));
        float* d = frame.At(x, y);
        for (int k = 0; k < 3; ++k) d[k] *= 1 - dark;
      }
  }

  // Far cubes first so nearer ones cover them.
  std::vector<std::pair<float, int>> order;
  for (int i = 0; i < kCubes; ++i) order.push_back({PoseAt(i, t).centre.z, i});
  std::sort(order.begin(), order.end());
  const float shine = t > 1.8f ? -150.0f + (t - 1.8f) * 900.0f : -1.0f;
  for (const auto& entry : order) {
    const int i = entry.second;
    const CubePose pose = PoseAt(i, t);
    if (pose.opacity <= 0) continue;
    const float pixelsPerUnit = kFocal / -pose.centre.z;
    std::size_t level = 0;
    while (level + 1 < faces[i].size() && faces[i][level + 1].size >= pixelsPerUnit) ++level;
    for (const Face& face : CubeFaces(pose)) {
      if (Dot(face.normal, face.origin) >= 0) continue;  // turned away from the camera
      DrawFace(frame, face, faces[i][level], pose.opacity, shine);
    }
  }

  // The caption fades in under the row, with a thin rule growing above it.
  const float captionAlpha = SmoothStep(2.0f, 2.6f, t);
  const float rule = SmoothStep(1.7f, 2.4f, t) * 170.0f;
  for (int y = 0; y < kLogoSize; ++y)
    for (int x = 0; x < kLogoSize; ++x) {
      float a = caption[static_cast<std::size_t>(y) * kLogoSize + x] * captionAlpha;
      if (y == static_cast<int>(kCaptionY) - 26 && std::fabs(x - kCentreX) < rule)
        a = std::max(a, 0.55f * (1 - std::fabs(x - kCentreX) / 170.0f));
      if (a <= 0) continue;
      float* d = frame.At(x, y);
      const float ink[3] = {0.10f, 0.14f, 0.30f};
      for (int k = 0; k < 3; ++k) d[k] = d[k] * (1 - a) + ink[k] * a;
    }

  // Whatever comes near the edges fades into the white around the video, so
  // the frame has no visible border on the game's white screen.
  for (int y = 0; y < kLogoSize; ++y)
    for (int x = 0; x < kLogoSize; ++x) {
      const int edge = std::min(std::min(x, y), std::min(kLogoSize - 1 - x, kLogoSize - 1 - y));
      const float keep =
          SmoothStep(static_cast<float>(kWhiteBorder), static_cast<float>(kWhiteBorder + 40), edge);
      if (keep >= 1) continue;
      float* d = frame.At(x, y);
      for (int k = 0; k < 3; ++k) d[k] = 1.0f - (1.0f - d[k]) * keep;
    }

  std::vector<std::uint8_t> bytes(frame.rgb.size());
  for (std::size_t k = 0; k < bytes.size(); ++k)
    bytes[k] = static_cast<std::uint8_t>(std::lround(Clamp01(frame.rgb[k]) * 255.0f));
  return bytes;
}
