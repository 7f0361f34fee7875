// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions loader on any bytes, then lookups in what it accepted.
#include <cstdint>
#include <string>

#include "formats/definitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Definitions definitions;
  if (!definitions.LoadFromMemory(data, size)) return 0;
  for (const char* word : {"aaa", "boa", "boas", "zzzzzzzzz", ""}) definitions.Find(word);
  return 0;
}
