// SPDX-License-Identifier: GPL-3.0-or-later
// Still layers: a composed rectangle kept in a frame copy, and the rectangles
// drawn over it frame by frame, so that only those are put back.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "sdl/sdlKit.h"

namespace {

struct Rect {
  int x1, y1, x2, y2;
};

// Beyond this many rectangles in one frame, each new one joins the noted
// rectangle whose bounds it grows least (the glyphs of a line of text end up
// in one rectangle, not in a box around the whole screen).
constexpr size_t kMaxNoted = 48;

long long Area(const Rect& r) { return static_cast<long long>(r.x2 - r.x1) * (r.y2 - r.y1); }

Rect Union(const Rect& a, const Rect& b) {
  return Rect{std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Two rectangles are put back as their bounding box where that copies no more
// pixels than the two apart (the turning cubes of a row overlap).
void MergeOverlapping(std::vector<Rect>& rects) {
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t j = i + 1; j < rects.size(); ++j) {
      const Rect both = Union(rects[i], rects[j]);
      if (Area(both) > Area(rects[i]) + Area(rects[j])) continue;
      rects[i] = both;
      rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
      j = i;  // the grown one meets the rest again
    }
  }
}

}  // namespace

struct KitStillLayer::Impl {
  // Colour only: 2D draws never test depth, and 3D over the layer clears it.
  KitFrameCopy copy{false};
  Rect area{0, 0, 0, 0};
  bool kept = false;
  uint32_t frame = 0;  // PresentedFrames() of the frame being noted
  std::vector<Rect> drawn;
  std::vector<int> corners;  // of the rectangles put back, kept to spare allocations
  void StartNoting();
};

namespace {

// The one layer noting the draws of this frame.
KitStillLayer::Impl*& Noting() {
  static KitStillLayer::Impl* layer = nullptr;
  return layer;
}

}  // namespace

void KitStillLayer::Impl::StartNoting() {
  drawn.clear();
  frame = PresentedFrames();
  Noting() = this;
}

void sdlkit::NoteDrawn(float x1, float y1, float x2, float y2) {
  KitStillLayer::Impl* layer = Noting();
  if (!layer || layer->frame != PresentedFrames()) return;
  // Whole pixels, one more on each side for filtering at the edges.
  Rect r{int(std::floor(x1)) - 1, int(std::floor(y1)) - 1, int(std::ceil(x2)) + 1, int(std::ceil(y2)) + 1};
  const Rect& a = layer->area;
  r = Rect{std::max(r.x1, a.x1), std::max(r.y1, a.y1), std::min(r.x2, a.x2), std::min(r.y2, a.y2)};
  if (r.x1 >= r.x2 || r.y1 >= r.y2) return;
  std::vector<Rect>& drawn = layer->drawn;
  if (drawn.size() < kMaxNoted) {
    drawn.push_back(r);
    return;
  }
  Rect* best = &drawn.front();
  long long bestGrowth = -1;
  for (Rect& d : drawn) {
    const long long growth = Area(Union(d, r)) - Area(d);
    if (bestGrowth < 0 || growth < bestGrowth) {
      best = &d;
      bestGrowth = growth;
    }
  }
  *best = Union(*best, r);
}

void NoteDrawnRect(int x1, int y1, int x2, int y2) {
  sdlkit::NoteDrawn(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                    static_cast<float>(y2));
}

KitStillLayer::KitStillLayer() : impl_(std::make_unique<Impl>()) {}

KitStillLayer::~KitStillLayer() {
  if (Noting() == impl_.get()) Noting() = nullptr;
}

bool KitStillLayer::PutBack(int x1, int y1, int x2, int y2) {
  Impl& l = *impl_;
  // Only the frame noted last may be in the game frame now: one present
  // since, and nothing noted by another layer in between.
  const bool current = l.kept && Noting() == &l && PresentedFrames() == l.frame + 1 &&
                       l.copy.Covers(x1, y1, x2, y2);
  if (!current) {
    Forget();
    return false;
  }
  MergeOverlapping(l.drawn);
  l.corners.clear();
  for (const Rect& r : l.drawn) l.corners.insert(l.corners.end(), {r.x1, r.y1, r.x2, r.y2});
  l.copy.RestoreAll(l.corners.data(), l.drawn.size());
  l.StartNoting();
  return true;
}

void KitStillLayer::Keep(int x1, int y1, int x2, int y2) {
  Impl& l = *impl_;
  l.kept = l.copy.Capture(x1, y1, x2, y2);
  if (!l.kept) return;
  l.area = Rect{x1, y1, x2, y2};
  l.StartNoting();
}

void KitStillLayer::Repair(int x1, int y1, int x2, int y2) const {
  if (impl_->kept) impl_->copy.Restore(x1, y1, x2, y2);
}

void KitStillLayer::Forget() {
  Impl& l = *impl_;
  l.kept = false;
  l.drawn.clear();
  if (Noting() == &l) Noting() = nullptr;
}

void KitStillLayer::Release() {
  Forget();
  impl_->copy.Release();
}
