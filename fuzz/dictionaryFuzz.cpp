// SPDX-License-Identifier: GPL-3.0-or-later
// The word list loader on any bytes, then searches in what it accepted.
#include <cstdint>
#include <cstring>

#include "formats/dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dictionary dictionary;
  if (!dictionary.LoadFromMemory(data, size)) return 0;
  // Rows built from the file's own first bytes reach the buckets it fills.
  char row[10] = "catsxdogs";
  for (size_t i = 0; i < 9 && i < size; ++i) row[i] = static_cast<char>('a' + data[size - 1 - i] % 26);
  int length = 0, start = 0;
  dictionary.FindLongestWord(row, length, start);
  dictionary.FindLongestWord("aaaaaaaaa", length, start);
  dictionary.FindLongestWord("zzzzzzzzz", length, start);
  for (int n = 3; n <= 9; ++n) dictionary.Contains(row, n);
  return 0;
}
