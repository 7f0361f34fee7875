// SPDX-License-Identifier: GPL-3.0-or-later
// The contents the atomic-writer tests write: every generation's bytes are
// different throughout and carry the generation in their first eight bytes,
// so a file read back is either one whole generation or recognisably not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string GenerationContent(uint64_t generation, size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) {
    const uint32_t v = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(generation) * 40503u;
    bytes[i] = static_cast<char>(v >> 24);
  }
  for (size_t i = 0; i < 8 && i < size; ++i) bytes[i] = static_cast<char>(generation >> (8 * i));
  return bytes;
}

// The generation a file holds whole, or false when it holds none whole.
inline bool WholeGeneration(const std::string& bytes, size_t size, uint64_t& generation) {
  if (size < 8 || bytes.size() != size) return false;
  generation = 0;
  for (size_t i = 0; i < 8; ++i) generation |= uint64_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return bytes == GenerationContent(generation, size);
}
