// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue reader on any text: every text it lists must be found again,
// and whatever it found must be a non-empty translation.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/poCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PoCatalog po = PoCatalog::Parse(std::string(reinterpret_cast<const char*>(data), size));
  size_t translated = 0;
  for (const auto& key : po.Keys()) {
    const std::string* found = po.Find(key.second, key.first);
    if (found == nullptr) continue;
    if (found->empty()) std::abort();  // an empty translation would blank a text
    ++translated;
  }
  if (translated != po.Size() || po.BrokenEntries() < 0) std::abort();
  return 0;
}
