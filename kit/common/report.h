// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's own failures (found while the game runs, not answers to a call)
// go to the reporter the game installed with SetKitErrorReporter.
#pragma once

// Passes the failure on; dropped when no reporter is installed. Game thread only.
void ReportKitError(const char* message, const char* sourcePath, int line);
