// SPDX-License-Identifier: GPL-3.0-or-later
// The daily results on any text. What the reader accepts comes back the same
// through the writer, and games recorded into it still make a file the reader
// accepts: a record that loads but cannot be saved and read again would lose
// the player's results.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/daily.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DailyResults daily;
  if (!daily.Parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string text = daily.Text();
  DailyResults again;
  std::string why;
  if (!again.Parse(text, &why) || again.Text() != text) {
    std::fprintf(stderr, "the record's own text is refused or changes: %s\n", why.c_str());
    std::abort();
  }
  const UtcDate last = again.Results().empty() ? UtcDate{2026, 12, 17} : again.Results().back().date;
  // Dates a clock can give only: another would be logged, once per input.
  for (const UtcDate& date : {last, AddDays(last, -1), AddDays(last, 1), UtcDate{2000, 1, 1}})
    if (IsValidDate(date)) again.Record(date, 4000000000u, 5, "Quartz");
  again.Streak(AddDays(last, 1));
  again.LastResults(30);
  if (!daily.Parse(again.Text(), &why)) {
    std::fprintf(stderr, "a record with more games is refused: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
