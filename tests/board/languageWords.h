// SPDX-License-Identifier: GPL-3.0-or-later
// Small word files of the other languages for the tests, made by the content
// tools' own writer: Spanish deals no K or W and a frequent Ñ; German deals
// every letter, its Ä, Ö and Ü among them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "languageFile.h"

namespace languagewords {

inline std::vector<languagefile::LetterEntry> SampleLetters(const std::string& code) {
  std::vector<languagefile::LetterEntry> letters;
  for (int i = 0; i < 26; ++i) letters.push_back({0, 0, std::string(1, static_cast<char>('A' + i))});
  if (code == "es") {
    for (int i = 0; i < 26; ++i)
      if (i != 'k' - 'a' && i != 'w' - 'a')
        letters[static_cast<size_t>(i)] = {4, 1 + i % 10, letters[i].capital};
    letters.push_back({15, 8, "\xc3\x91"});  // 24 x 4 + 15 = 111
  } else if (code == "de") {
    for (int i = 0; i < 26; ++i) letters[static_cast<size_t>(i)] = {3, 1 + i % 10, letters[i].capital};
    for (const char* capital : {"\xc3\x84", "\xc3\x96", "\xc3\x9c"}) letters.push_back({11, 6, capital});
  } else {  // French and the others: a..z, 26 x 4 + 7 on e
    for (int i = 0; i < 26; ++i)
      letters[static_cast<size_t>(i)] = {i == 4 ? 11 : 4, 1 + i % 10, letters[i].capital};
  }
  return letters;
}

// Words are written as the board reads them: 'a' + letter, '{' for Ñ or Ä,
// '|' for Ö, '}' for Ü.
inline std::vector<uint8_t> SampleFile(const std::string& code, const std::vector<std::string>& words) {
  return languagefile::BuildLanguageFile(code, SampleLetters(code), words);
}

}  // namespace languagewords
