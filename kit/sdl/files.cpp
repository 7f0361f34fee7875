// SPDX-License-Identifier: GPL-3.0-or-later
// The executable's folder and opening web pages in the desktop's browser.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <string>
#include <thread>

#include <SDL.h>

#include "common/paths.h"
#include "kit.h"

extern char** environ;

void InitExecutableFolder() {
  char buffer[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) {
    std::string exe(buffer, size_t(n));
    const size_t slash = exe.find_last_of('/');
    SetExecutableFolder(slash == std::string::npos ? "." : exe.substr(0, slash));
    return;
  }
  if (char* base = SDL_GetBasePath()) {
    SetExecutableFolder(base);
    SDL_free(base);
  }
}

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Only web addresses: no other scheme, nothing a browser or opener could read
// as a second argument or an option, and something after the scheme.
bool IsWebAddress(const std::string& url) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "http://"))
    schemeLength = 7;
  else if (StartsWithNoCase(url, "https://"))
    schemeLength = 8;
  else
    return false;
  if (url.size() <= schemeLength || url.size() > 2048) return false;
  for (char c : url) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return url[schemeLength] != '/';
}

// Runs the desktop's opener and reaps it, so no zombie is left behind.
void RunOpener(std::string url) {
  char program[] = "xdg-open";
  char* argv[] = {program, url.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "kit: cannot start xdg-open\n");
    return;
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

bool OpenDocument(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  std::thread(RunOpener, url).detach();
  return true;
}
