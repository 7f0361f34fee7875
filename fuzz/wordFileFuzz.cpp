// SPDX-License-Identifier: GPL-3.0-or-later
// The word file reader of the other languages on any bytes, for the language
// the bytes themselves name, then searches in what it accepted: what it
// accepts deals only letters that have a value, to a total of 111.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/wordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string code = size >= 7 ? std::string(reinterpret_cast<const char*>(data) + 5, 2) : "fr";
  WordFile words;
  std::string error;
  if (!words.LoadFromMemory(code, data, size, error)) {
    if (error.empty()) {
      std::fprintf(stderr, "refused without a reason\n");
      std::abort();
    }
    return 0;
  }
  int total = 0;
  for (const WordFile::Letter& letter : words.Letters()) {
    if ((letter.weight > 0) != (letter.value > 0)) std::abort();
    total += letter.weight;
  }
  if (total != WordFile::kWeightTotal) std::abort();
  // Rows built from the file's last bytes reach the words it holds.
  char row[10] = "casaxsol";
  const int letters = static_cast<int>(words.Letters().size());
  for (size_t i = 0; i < 9 && i < size; ++i) row[i] = static_cast<char>('a' + data[size - 1 - i] % letters);
  int length = 9, start = 0;
  words.FindLongestWord(row, length, start);
  for (int n = 3; n <= 9; ++n) words.Contains(row, n);
  return 0;
}
