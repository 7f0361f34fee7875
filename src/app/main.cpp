// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: start-up, main loop and shutdown, repeated while the options
// screen asks for a restart in a new display mode.
#include "app/app.h"

int main() {
  SetUpMemory();
  return WinMain();
}
