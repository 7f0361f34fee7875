#include <cstring>

#include "kit.h"

bool IsSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const char* kSoftware[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "GDI Generic"};
  for (const char* name : kSoftware) {
    if (std::strstr(renderer, name)) return true;
  }
  return false;
}
