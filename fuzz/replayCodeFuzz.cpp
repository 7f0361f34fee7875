// SPDX-License-Identifier: GPL-3.0-or-later
// The replay code reader on any text. What it takes unpacks within the
// largest replay, and the bytes it gives come back the same through a code of
// their own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/replay.h"
#include "formats/replayCode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> bytes;
  std::string why;
  if (!DecodeReplayCode(text, bytes, &why)) {
    if (why.empty()) {
      std::fprintf(stderr, "refused without a reason\n");
      std::abort();
    }
    return 0;
  }
  if (bytes.size() > kMostReplayBytes) {
    std::fprintf(stderr, "unpacked past the largest replay\n");
    std::abort();
  }
  std::vector<uint8_t> again;
  if (!DecodeReplayCode(EncodeReplayCode(bytes), again, &why) || again != bytes) {
    std::fprintf(stderr, "the bytes do not come back through their own code: %s\n", why.c_str());
    std::abort();
  }
  Replay replay;
  DecodeReplay(bytes.data(), bytes.size(), replay, &why);
  return 0;
}
