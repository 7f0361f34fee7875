// SPDX-License-Identifier: GPL-3.0-or-later
// Where a damaged file of the player's is kept instead of being overwritten.
#pragma once

#include <string>

// The first free name for a damaged copy: "<path>.damaged", then ".damaged.2",
// ".damaged.3" and so on, so that no earlier copy is ever replaced; empty
// when all of them are taken.
std::string FreeAsideName(const std::string& path);
// Renames the file to FreeAsideName(path); the new name, or empty when it
// could not be moved.
std::string SetFileAside(const std::string& path);
