// SPDX-License-Identifier: GPL-3.0-or-later
// A sound effect: the whole file decoded at once, as KitSound::LoadSample does.
#include "oggInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ogginput::Memory memory{data, size};
  OggVorbis_File file;
  if (!ogginput::Open(memory, file)) return 0;
  audio::Pcm pcm;
  audio::DecodeSample(file, pcm);
  ov_clear(&file);
  return 0;
}
