// SPDX-License-Identifier: GPL-3.0-or-later
// The replay reader on any bytes, as they are and with their last four bytes
// replaced by the checksum of the rest, so that changed inputs get past the
// checksum to the fields behind it. What the reader accepts is a replay the
// game could have written: it passes the writer's own check and encodes to
// exactly the bytes it came from, so no two files mean the same game (a
// first-format file, rewritten in the current format, reads back the same).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/replay.h"
#include "kit.h"

namespace {

void Check(const uint8_t* data, size_t size) {
  Replay replay;
  std::string why;
  if (!DecodeReplay(data, size, replay, &why)) {
    if (why.empty()) {
      std::fprintf(stderr, "refused without a reason\n");
      std::abort();
    }
    return;
  }
  if (!CheckReplay(replay, &why)) {
    std::fprintf(stderr, "an accepted replay fails the check: %s\n", why.c_str());
    std::abort();
  }
  const std::vector<uint8_t> again = EncodeReplay(replay);
  // A file of the first format reads as played in English and is written
  // in the current one, which must read back to the same bytes.
  if (size >= 6 && data[4] == 1 && data[5] == 0) {
    Replay back;
    if (!DecodeReplay(again.data(), again.size(), back, &why) || EncodeReplay(back) != again) {
      std::fprintf(stderr, "a first-format replay does not survive its rewrite\n");
      std::abort();
    }
    return;
  }
  if (again.size() != size || !std::equal(again.begin(), again.end(), data)) {
    std::fprintf(stderr, "an accepted replay encodes to other bytes\n");
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(data, size);
  if (size < 4 || size > kMostReplayBytes) return 0;
  std::vector<uint8_t> sealed(data, data + size);
  const uint32_t crc = Crc32(sealed.data(), size - 4);
  for (int i = 0; i < 4; ++i)
    sealed[size - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
  Check(sealed.data(), sealed.size());
  return 0;
}
