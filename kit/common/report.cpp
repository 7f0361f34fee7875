// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/report.h"

#include "kit.h"

namespace {
// Null until SetKitErrorReporter is called; handing it null again goes back to dropping failures.
KitErrorReporter installedReporter = nullptr;
}

void SetKitErrorReporter(KitErrorReporter reporter) { installedReporter = reporter; }

void ReportKitError(const char* message, const char* sourcePath, int line) {
  if (installedReporter) installedReporter(message, sourcePath, line);
}
