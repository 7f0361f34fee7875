// SPDX-License-Identifier: GPL-3.0-or-later
// The words the play screen's banners spell on letter cubes, in the play
// language: PAUSED, LEVEL, GAME OVER and YOU WON, each as cube tiles (see
// TileOf in board/cube.h) of letters the language's cubes have.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/language.h"

using BannerTiles = std::vector<int32_t>;

struct BannerWords {
  BannerTiles paused;
  BannerTiles level;  // spelt out one more letter at each level
  // What stands for each of level's letters after the first until it is
  // shown: a blank cube (letter 27 of the atlas).
  BannerTiles levelHidden;
  BannerTiles game, over;
  BannerTiles you, won;
};

// The most cubes a banner row holds: a row of seven stands closer together
// to keep the width of six, and more would crowd.
constexpr size_t kMostBannerCubes = 7;

// The language's banners from its catalogue (context "banner"): English's
// own colours for English, and English's words for any word the language's
// cubes cannot spell.
BannerWords BannerWordsOf(const LanguageInfo& language);

// A word in capitals (UTF-8) as tiles of the language's cubes, cube i in
// colour (i + colourShift) % 6. An accented letter the cubes lack is shown
// by its plain letter (É as E); empty when a letter has no cube at all or
// the word is empty or longer than a row.
BannerTiles SpellOnCubes(const std::string& word, const LanguageInfo& language, int colourShift);

// How many letters of a LEVEL word of this length are shown at a level, the
// first one always: one more at each level, the whole word from level 5 on.
int LevelLettersShown(uint32_t level, size_t letters);
