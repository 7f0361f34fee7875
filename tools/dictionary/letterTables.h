// SPDX-License-Identifier: GPL-3.0-or-later
// A language's cube and score tables from the letters of its word list.
//
// The English tables of the board follow the letter shares of the English
// list: a face weight is about 111 x share^0.7 (the flattening lifts the rare
// letters so a cube holds a consonant or two worth playing; every letter gets
// at least 1), and a letter's value is 1 + 9 x the share of letters more
// common than it, rounded: E is 1, the rarest letters 10. The other languages
// get theirs the same way, the exponent tuned so that their wells make words
// about as often as the English one.
#pragma once

#include <string>
#include <vector>

namespace lettertables {

constexpr int kWeightTotal = 111;
constexpr double kEnglishExponent = 0.7;

// The board's English tables, a..z (a test holds them equal to the board's).
constexpr int kEnglishWeights[26] = {8, 3, 4, 5, 10, 2, 3, 3, 7, 1, 3, 6, 4,
                                     5, 7, 4, 1, 7,  9, 6, 4, 2, 2, 1, 3, 1};
constexpr int kEnglishValues[26] = {4, 8, 7, 7,  1, 9, 8, 8, 3, 10, 9,  5, 8,
                                    5, 5, 8, 10, 4, 2, 5, 7, 9, 9,  10, 8, 10};

// Share of each letter (index = byte - 'a') among all letters of the words;
// `letterCount` entries.
std::vector<double> LetterShares(const std::vector<std::string>& words, int letterCount);

// Integer face weights totalling kWeightTotal: share^exponent scaled, rounded
// by largest remainder, at least 1 for every letter with a share, 0 for the rest.
std::vector<int> FaceWeights(const std::vector<double>& shares, double exponent);

// Letter values 1..10 (0 for a letter with no share); the shares need not
// add up to 1.
std::vector<int> LetterValues(const std::vector<double>& shares);

}  // namespace lettertables
