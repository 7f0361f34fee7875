// SPDX-License-Identifier: GPL-3.0-or-later
// The score table on any bytes. What the reader accepts must come back the
// same through the writer, and a game recorded into it and a new entry must
// still make a table the reader accepts: a table that loads but cannot be
// saved and read again would lose the player's scores.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formats/scoreTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScoreTable table;
  if (!table.Parse(std::string(reinterpret_cast<const char*>(data), size))) return 0;
  const std::string text = table.Text();
  ScoreTable again;
  std::string why;
  if (!again.Parse(text, &why) || again.Text() != text) {
    std::fprintf(stderr, "the table's own text is refused or changes: %s\n", why.c_str());
    std::abort();
  }
  // The second form keeps whole names and won games through its own round trip.
  const std::string rich = table.RichText();
  ScoreTable richAgain;
  if (!richAgain.Parse(rich, &why) || richAgain.RichText() != rich || richAgain.Text() != text) {
    std::fprintf(stderr, "the table's second form is refused or changes: %s\n", why.c_str());
    std::abort();
  }
  again.Record({4000000000u, 6, true, 4000000000u, {{"quartz", 4000000000u}, {"abcdefghi", 1}, {"xx", 5}}});
  again.Insert({"zz", 4000000000u, 6, "2026-12-31", "quartz"});
  if (!table.Parse(again.Text(), &why)) {
    std::fprintf(stderr, "a table with one more game is refused: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}
