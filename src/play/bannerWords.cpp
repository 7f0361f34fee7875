// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/bannerWords.h"

#include <algorithm>
#include <cstring>

#include "board/cube.h"
#include "formats/translate.h"

namespace {

// English's banners with the colours they always had.
const BannerTiles kEnglishPaused = {15, 28, 76, 102, 116, 143};
const BannerTiles kEnglishLevel = {11, 32, 77, 88, 123};
const BannerTiles kEnglishLevelHidden = {55, 83, 55, 27};
const BannerTiles kEnglishGame = {6, 56, 96, 116};
const BannerTiles kEnglishOver = {42, 133, 144, 73};
const BannerTiles kEnglishYou = {24, 42, 76};
const BannerTiles kEnglishWon = {106, 126, 153};

// The plain letter of an accented lowercase Latin-1 letter (its second UTF-8
// byte after 0xC3), 0 for none.
char PlainLetter(unsigned char second) {
  static const char kPlain[32] = {'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e',
                                  'e', 'i', 'i', 'i', 'i', 0,   'n', 'o', 'o', 'o', 'o',
                                  'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y'};
  return second >= 0xa0 && second <= 0xbf ? kPlain[second - 0xa0] : 0;
}

// The letter index (0 = a) of the character at text[i], moving i past it; -1
// when the language has no cube for it.
int LetterAt(const std::string& text, size_t& i, const LanguageInfo& language) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) {
    ++i;
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    return -1;
  }
  if (c != 0xc3 || i + 1 >= text.size()) return -1;
  unsigned char second = static_cast<unsigned char>(text[i + 1]);
  i += 2;
  if (second >= 0x80 && second <= 0x9e && second != 0x97) second = static_cast<unsigned char>(second + 0x20);
  const std::string lower = {static_cast<char>(c), static_cast<char>(second)};
  for (size_t k = 0; k < language.extras.size(); ++k)
    if (language.extras[k] == lower) return kLatinLetters + static_cast<int>(k);
  const char plain = PlainLetter(second);
  return plain ? plain - 'a' : -1;
}

// Blank cubes for the letters of level after its first, each in its letter's colour.
BannerTiles HiddenLetters(const BannerTiles& level) {
  constexpr int kBlankLetter = 27;
  BannerTiles hidden;
  for (size_t i = 1; i < level.size(); ++i) {
    const int tile = level[i];
    const int colour = tile < kTileCount ? tile / kTilesPerColour : (tile - kTileCount) / kMostExtraLetters;
    hidden.push_back(kBlankLetter + kTilesPerColour * colour);
  }
  return hidden;
}

// The word spelt on the language's cubes, or English's tiles when it cannot be.
BannerTiles Spelt(const char* word, const LanguageInfo& language, int colourShift,
                  const BannerTiles& english) {
  BannerTiles tiles = SpellOnCubes(word, language, colourShift);
  return tiles.empty() ? english : tiles;
}

}  // namespace

BannerTiles SpellOnCubes(const std::string& word, const LanguageInfo& language, int colourShift) {
  BannerTiles tiles;
  for (size_t i = 0; i < word.size();) {
    const int letter = LetterAt(word, i, language);
    if (letter < 0 || letter >= language.LetterCount() || letter >= kMostLetters) return {};
    const int colour = (static_cast<int>(tiles.size()) + colourShift) % kColourCount;
    tiles.push_back(TileOf(letter, colour));
  }
  if (tiles.size() > kMostBannerCubes) return {};
  return tiles;
}

BannerWords BannerWordsOf(const LanguageInfo& language) {
  BannerWords words{kEnglishPaused, kEnglishLevel, kEnglishLevelHidden, kEnglishGame,
                    kEnglishOver,   kEnglishYou,   kEnglishWon};
  if (std::strcmp(language.code, "en") == 0) return words;
  // The catalogue's words; the second row of two starts in another colour.
  words.paused = Spelt(TrIn("banner", "PAUSED"), language, 0, kEnglishPaused);
  words.level = Spelt(TrIn("banner", "LEVEL"), language, 0, kEnglishLevel);
  if (words.level != kEnglishLevel) words.levelHidden = HiddenLetters(words.level);
  words.game = Spelt(TrIn("banner", "GAME"), language, 0, kEnglishGame);
  words.over = Spelt(TrIn("banner", "OVER"), language, 3, kEnglishOver);
  words.you = Spelt(TrIn("banner", "YOU"), language, 0, kEnglishYou);
  words.won = Spelt(TrIn("banner", "WON"), language, 3, kEnglishWon);
  return words;
}

int LevelLettersShown(uint32_t level, size_t letters) {
  if (letters == 0) return 0;
  const int hidden = static_cast<int>(letters) - 1;
  const int steps = static_cast<int>(std::max(1u, level)) - 1;
  return 1 + std::min(hidden, (steps * hidden + 3) / 4);
}
