// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the kit: where the executable's folder is kept.
#pragma once

#include <string>

// Both kit implementations call this from InitExecutableFolder; the test
// double lets tests point it at a scratch folder. It also settles, once,
// where the files the game writes go (see MakeUserFilePath in kit.h).
void SetExecutableFolder(const std::string& folder);

// Where an installed game's content is, relative to its executable's folder:
// from the install folders the build was configured with (GNUInstallDirs'
// BINDIR and DATADIR), "../share/glyphor" by default.
extern const char* const kContentFromExecutable;
