// SPDX-License-Identifier: GPL-3.0-or-later
// Kit-internal helpers for the OpenGL and GLX names a driver reports.
#pragma once

// Whether a space-separated extension list holds the whole word.
bool HasExtensionWord(const char* list, const char* word);
