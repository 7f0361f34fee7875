/*
 * Keeps one wave sound for the whole program, loaded on request and lent out as a plain pointer,
 * while the banner methods do nothing.
 */
#include "hAnimation.h"

#include <memory>

#include "kit.h"
#include "util.h"

namespace {
std::unique_ptr<KitSound> waveSample;
}

HAnimation::HAnimation() = default;
HAnimation::~HAnimation() = default;
bool HAnimation::Init(const uint8_t*, const uint8_t*) { return true; }
void HAnimation::Reset() {}
void HAnimation::Update() {}
void HAnimation::Draw(float) {}

bool LoadWaveSound(bool soundPresent) {
  if (!soundPresent || waveSample) return true;
  auto sample = std::make_unique<KitSound>();
  if (!sample->LoadSample(MakeFilePath("content\\sound\\Wave.ogg"), 100, false, 1)) {
    ErrorReporter::Report("unable to load resource", ".\\src\\hAnimation", __LINE__);
    return false;
  }
  // Stored only after a successful load, so a failed one leaves WaveSound null and the next call
  // tries again.
  waveSample = std::move(sample);
  return true;
}

KitSound* WaveSound() { return waveSample.get(); }
void FreeWaveSound() { waveSample.reset(); }
void BuildCubeList() {}
