// SPDX-License-Identifier: GPL-3.0-or-later
// The program the system-call kill test runs under strace: replaces <path>
// with generation <n> of <size> bytes through AtomicFile, <chunk> bytes per
// Write, so that the write is several system calls.
#include <cstdio>
#include <cstdlib>

#include "atomicFileContent.h"
#include "common/atomicFile.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: atomic_file_writer <path> <generation> <size> <chunk>\n");
    return 2;
  }
  const size_t size = std::strtoul(argv[3], nullptr, 10);
  const size_t chunk = std::strtoul(argv[4], nullptr, 10);
  const std::string bytes = GenerationContent(std::strtoull(argv[2], nullptr, 10), size);
  AtomicFile file;
  bool ok = file.Open(argv[1]);
  for (size_t at = 0; ok && at < size && chunk > 0; at += chunk)
    ok = file.Write(bytes.data() + at, at + chunk < size ? chunk : size - at);
  if (ok && file.Commit()) return 0;
  std::fprintf(stderr, "atomic_file_writer: %s\n", file.Error().c_str());
  return 1;
}
