// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/renderer.h"

#include <cstring>

#include "kit.h"

// Looks for a known name anywhere in the driver's string, case-sensitively; null gives false.
bool IsSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const char* kSoftware[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "GDI Generic"};
  for (const char* name : kSoftware) {
    if (std::strstr(renderer, name)) return true;
  }
  return false;
}

bool HasExtensionWord(const char* list, const char* word) {
  const size_t n = std::strlen(word);
  for (const char* p = list; p && (p = std::strstr(p, word)) != nullptr; p += n) {
    // A hit needs a space or an end of the list on both sides: "EXT_a" inside "EXT_a_b" is passed
    // over.
    const bool starts = p == list || p[-1] == ' ';
    if (starts && (p[n] == ' ' || p[n] == '\0')) return true;
  }
  return false;
}
