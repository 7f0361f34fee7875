// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the command line, then start-up, main loop and shutdown,
// repeated while the options screen asks for a restart in a new display mode.
#include <cstdio>
#include <cstring>

#include "app/app.h"

#ifndef GLYPHOR_VERSION
#define GLYPHOR_VERSION "unknown"
#endif

namespace {

const char* const kUsage =
    "Usage: glyphor [--help | --version]\n"
    "A word puzzle game of falling letter cubes: turn them and spell words.\n"
    "\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Without options the game starts in its window. An installed game keeps its\n"
    "settings and scores in $XDG_CONFIG_HOME/glyphor (~/.config/glyphor), the game\n"
    "to resume in $XDG_DATA_HOME/glyphor and its log in $XDG_STATE_HOME/glyphor;\n"
    "see glyphor(6).\n";

bool Is(const char* argument, const char* option) { return std::strcmp(argument, option) == 0; }

// 0 after printing what was asked for (1 if it could not be printed), 2 for a
// command line the game does not know; -1 to start the game.
int AnswerOptions(int argc, char** argv) {
  if (argc <= 1) return -1;
  const char* option = argv[1];
  const bool help = Is(option, "--help") || Is(option, "-h"), version = Is(option, "--version");
  if (!help && !version) {
    std::fprintf(stderr, "glyphor: unknown option '%s'\n%s", option, kUsage);
    return 2;
  }
  if (argc > 2) {
    std::fprintf(stderr, "glyphor: unexpected argument '%s'\n%s", argv[2], kUsage);
    return 2;
  }
  if (help)
    std::fputs(kUsage, stdout);
  else
    std::printf("glyphor %s\n", GLYPHOR_VERSION);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Options are answered before anything starts: no window, no files.
  const int answered = AnswerOptions(argc, argv);
  if (answered >= 0) return answered;
  SetUpMemory();
  return WinMain();
}
