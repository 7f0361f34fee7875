// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture of the menus, help, HUD and backdrops, drawn at its final
// pixel size so text stays crisp at each screen width.
#pragma once

#include <string>

#include "levelPalette.h"
#include "theme.h"

class PoCatalog;

namespace pictures {

// The language the pictures' words are drawn in: its code and catalogue
// (nullptr and "en" for English, the words as written here).
void UseLanguage(const std::string& code, const PoCatalog* catalogue);
const std::string& PictureLanguage();
// The words in that language; the English ones where it has no translation.
std::string Tr(const std::string& english, const std::string& context = "");
// Draws the picture named like its file without extension ("Screen", "HelpS",
// "Level3", "640-16A"). False when the name is not one of ours.
bool DrawPicture(const std::string& name, const Frame& f, gen::Canvas& out);

// Menu front end (menuPictures.cpp).
gen::Canvas DrawWindow(const Frame& f);
gen::Canvas DrawScoreCel(const Frame& f);
gen::Canvas DrawSheet(const Frame& f);
gen::Canvas DrawAbout(const Frame& f);
gen::Canvas DrawHelp(const Frame& f, int page);
gen::Canvas DrawArrow(const Frame& f);
gen::Canvas DrawPointer(const Frame& f);
gen::Canvas DrawLoad(const Frame& f);
// name without the S/A suffix; false when it is not a button.
bool DrawButton(const std::string& name, bool active, const Frame& f, gen::Canvas& out);

// Full-screen backdrops and HUD pictures (screens.cpp).
gen::Canvas DrawScreen(const Frame& f);
// The level's backdrop, tinted by its colour in the given palette.
gen::Canvas DrawLevel(const Frame& f, int level, gen::Palette palette);
gen::Canvas DrawMove(const Frame& f);
gen::Canvas DrawRotate(const Frame& f);

}  // namespace pictures
