// SPDX-License-Identifier: GPL-3.0-or-later
// Whoever can say found words aloud; the App does, tests record.
#pragma once

#include <string>

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void SpeakText(const std::string& text) = 0;
};
