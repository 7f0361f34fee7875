// SPDX-License-Identifier: GPL-3.0-or-later
// Internal to the kit: where the executable's folder is kept.
#pragma once

#include <string>

// Both kit implementations call this from InitExecutableFolder; the test
// double lets tests point it at a scratch folder.
void SetExecutableFolder(const std::string& folder);
