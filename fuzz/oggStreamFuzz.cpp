// SPDX-License-Identifier: GPL-3.0-or-later
// A tune: decoded in pieces as the feeder does, looping, with the rewinds the
// game makes when it starts the tune again. A stream that failed must stay
// closed: nothing may decode it a second time.
#include <cstdlib>

#include "oggInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ogginput::Memory memory{data, size};
  audio::Stream stream;
  if (!ogginput::Open(memory, stream.file)) return 0;
  stream.fileOpen = true;
  if (!audio::PrepareStream(stream)) return 0;
  audio::Pcm piece;
  // Enough pieces for a short file to wrap round a few times, but bounded.
  for (int i = 0; i < 48; ++i) {
    if (i == 5 || i == 20) audio::RewindStream(stream);  // the game starts the tune again
    piece.clear();
    if (audio::DecodeStream(stream, 4096 - 8, /*loop=*/i < 40, piece)) continue;
    if (!stream.failed) {
      if (!audio::RewindStream(stream) && !stream.failed)
        std::abort();  // a rewind may fail only by failing the stream
      continue;
    }
    if (stream.fileOpen || audio::RewindStream(stream) || audio::DecodeStream(stream, 100, true, piece))
      std::abort();  // a failed stream was opened or decoded again
    break;
  }
  return 0;
}
