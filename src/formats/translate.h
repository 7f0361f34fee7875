// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the game draws, in the player's language: English texts are the
// keys of content/data/<code>.po, read once at start. A text the catalogue
// lacks (or a missing or damaged catalogue) stays English.
//
// Texts are asked for by their English literal, so that tests/app's check
// finds every one in po/glyphor.pot: Tr("Level"), TrIn("play", "Quit") when
// one English word needs two translations, and TrMark("Drop") for a text
// kept in a table and translated where it is drawn.
#pragma once

#include <initializer_list>
#include <string>

// Reads the catalogue of language code ("en" clears it). A missing or
// unreadable catalogue is noted once in errorLog.txt; damaged entries too.
void LoadTranslations(const std::string& code);
// The same from text held in memory (tests); "" clears it.
void UseTranslations(const std::string& poText);

// The translation of english, or english itself. The pointer stays valid
// until the next load.
const char* Tr(const char* english);
const char* TrIn(const char* context, const char* english);
constexpr const char* TrMark(const char* english) { return english; }

// The translation of a sentence with "%s" places, filled in order
// (Fill(Tr("Level %s"), {"3"})): whole sentences, so that each language can
// put the parts where its grammar wants them.
std::string Fill(const std::string& pattern, std::initializer_list<std::string> parts);
