// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the two Ogg targets: the input opened as an Ogg Vorbis file from
// memory (seekable, like a file on disk), and a mutator that repairs page
// checksums after each mutation. Without the repair almost every mutation
// lands in a page the reader skips as damaged and the decoder never sees it.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "audioMixer.h"
#include "oggFixture.h"

namespace ogginput {

struct Memory {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
};

inline size_t Read(void* target, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  if (size == 0) return 0;
  size_t n = (m->size - m->pos) / size;
  if (n > count) n = count;
  std::memcpy(target, m->data + m->pos, n * size);
  m->pos += n * size;
  return n;
}

inline int Seek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos)
                                          : static_cast<ogg_int64_t>(m->size);
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(m->size)) return -1;
  m->pos = static_cast<size_t>(to);
  return 0;
}

inline long Tell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->pos); }

// Opens file over memory, which must outlive it; true when vorbisfile accepted it.
inline bool Open(Memory& memory, OggVorbis_File& file) {
  const ov_callbacks callbacks = {Read, Seek, nullptr, Tell};
  return ov_open_callbacks(&memory, &file, nullptr, 0, callbacks) == 0;
}

}  // namespace ogginput

#ifdef GLYPHOR_LIBFUZZER
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  std::vector<uint8_t> bytes(data, data + size);
  audiotest::RepairOggPageChecksums(bytes);
  std::memcpy(data, bytes.data(), size);
  return size;
}
#endif
