// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "kit.h"

#ifndef GLYPHOR_CONTENT_FROM_EXECUTABLE
#define GLYPHOR_CONTENT_FROM_EXECUTABLE "../share/glyphor"
#endif
const char* const kContentFromExecutable = GLYPHOR_CONTENT_FROM_EXECUTABLE;

namespace {

// Where the executable and its content are, found once at start-up.
struct Places {
  std::string executable = ".";
  std::string content = "./content";
  bool userFolders = false;  // the files the game writes go to the user's folders
};

Places& Where() {
  static Places places;
  return places;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "content\data\config.ini" -> "content/data/config.ini": one leading
// separator dropped, this system's separator throughout.
std::string Relative(const std::string& name) {
  std::string relative = name;
  if (!relative.empty() && (relative[0] == '/' || relative[0] == '\\' || relative[0] == ':'))
    relative.erase(0, 1);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return relative;
}

std::string BaseName(const std::string& relative) {
  const size_t slash = relative.find_last_of('/');
  return slash == std::string::npos ? relative : relative.substr(slash + 1);
}

// A folder named by the environment is used only when it is absolute and
// plain: no "." or ".." steps and no control characters, so it cannot lead
// the files somewhere unexpected (a relative one is invalid by the desktop's
// base-folder rules anyway).
bool IsPlainAbsolutePath(const char* path) {
  if (!path || path[0] != '/') return false;
  const std::string text = path;
  if (text.size() > 1024) return false;
  for (char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  }
  size_t start = 1;
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    const std::string step = text.substr(start, end - start);
    if (step == ".." || step == ".") return false;
    start = end + 1;
  }
  return true;
}

// $HOME, as the desktop's base-folder rules have it; without it there is no
// home folder.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return IsPlainAbsolutePath(home) ? home : "";
}

// $XDG_CONFIG_HOME, $XDG_DATA_HOME or $XDG_STATE_HOME, or their usual places
// in the home folder; empty when there is no usable home.
std::string BaseFolder(UserFolder folder) {
  const char* variable = "XDG_CONFIG_HOME";
  const char* usual = "/.config";
  if (folder == UserFolder::Data) {
    variable = "XDG_DATA_HOME";
    usual = "/.local/share";
  } else if (folder == UserFolder::State) {
    variable = "XDG_STATE_HOME";
    usual = "/.local/state";
  }
  const char* chosen = std::getenv(variable);
  if (IsPlainAbsolutePath(chosen)) return chosen;
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + usual;
}

// False with errno set by the mkdir that failed.
bool MakeFolder(const std::string& path, mode_t mode) {
  if (IsFolder(path) || mkdir(path.c_str(), mode) == 0) return true;
  const int error = errno;
  if (IsFolder(path)) return true;  // made by another copy meanwhile
  errno = error;
  return false;
}

// Makes every missing folder along an absolute path: the base folders private
// to the user, as the desktop's base-folder rules ask, the game's own one
// readable like any program's settings folder.
bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (!MakeFolder(path.substr(0, slash), 0700)) return false;
  }
  return MakeFolder(path, 0755);
}

// The first time a file the content ships (config.ini) is asked for in the
// user's folder, it starts as a copy of the shipped one, written whole with
// WriteFileAtomically so that a half copy never stands in for it (a leftover
// config.ini.tmp goes at start-up).
void CopyShippedFile(const std::string& shipped, const std::string& target) {
  if (access(target.c_str(), F_OK) == 0) return;
  const int in = open(shipped.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return;
  std::string bytes;
  char buffer[8192];
  ssize_t n = 0;
  while ((n = read(in, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(n));
  close(in);
  if (n == 0) WriteFileAtomically(target, bytes.data(), bytes.size(), nullptr, 0644);
}

// A folder the game can make files in: a read-only disk or a folder of
// another user's says no.
bool IsWritableFolder(const std::string& path) { return IsFolder(path) && access(path.c_str(), W_OK) == 0; }

// The run's own folder, for the files that have no user's folder to go to:
// private, made at the first need, emptied and removed when the program
// ends, so nothing outlives the run and nothing lands under the prefix.
struct RunFolder {
  std::string path;
  bool tried = false;
};

RunFolder& Run() {
  static RunFolder run;
  return run;
}

void RemoveRunFolder() {
  const std::string& path = Run().path;
  if (path.empty()) return;
  if (DIR* dir = opendir(path.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        unlink((path + "/" + entry->d_name).c_str());
    }
    closedir(dir);
  }
  rmdir(path.c_str());
}

// Said once a run, on standard error: the error log itself has nowhere to
// last either.
std::string RunFolderPath(const std::string& why) {
  RunFolder& run = Run();
  if (!run.tried) {
    run.tried = true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temporary = std::getenv("TMPDIR");
    std::string parent = "/tmp";
    if (IsPlainAbsolutePath(runtime) && IsWritableFolder(runtime))
      parent = runtime;
    else if (IsPlainAbsolutePath(temporary) && IsWritableFolder(temporary))
      parent = temporary;
    std::string pattern = parent + "/glyphor-XXXXXX";
    if (mkdtemp(pattern.data())) {
      run.path = pattern;
      std::atexit(RemoveRunFolder);
    }
    std::fprintf(stderr, "glyphor: %s: settings, saved games and scores are not kept after this run\n",
                 why.c_str());
  }
  return run.path;
}

// The user's own folder of this kind, "<base>/glyphor", made when missing;
// the run's folder when there is no base folder or it cannot be made.
std::string UserFolderPath(UserFolder folder) {
  const std::string base = BaseFolder(folder);
  if (base.empty()) return RunFolderPath("no home folder (HOME is not set to an absolute path)");
  std::string own = base + "/glyphor";
  if (MakeFolders(own)) return own;
  const std::string reason = std::strerror(errno);
  return RunFolderPath("cannot make the folder " + own + " (" + reason + ")");
}

}  // namespace

void SetExecutableFolder(const std::string& folder) {
  Places& where = Where();
  where.executable = folder.empty() ? std::string(".") : folder;
  while (where.executable.size() > 1 && where.executable.back() == '/') where.executable.pop_back();
  // A build folder (or a copy of one) holds content/ beside the executable;
  // an installed game keeps it where the configured install folders put it,
  // <prefix>/share/glyphor beside <prefix>/bin by default.
  where.content = where.executable + "/content";
  const std::string installed =
      std::filesystem::path(where.executable + "/" + kContentFromExecutable).lexically_normal().string();
  if (!IsFolder(where.content) && IsFolder(installed)) {
    where.content = installed;
    where.userFolders = true;  // the system's files, even in a prefix the user owns
    return;
  }
  // A build folder keeps its files beside its content, unless they cannot be
  // written there: a read-only copy, or a copy installed in /opt by another user.
  const std::string data = where.content + "/data";
  where.userFolders = !IsWritableFolder(where.executable) || (IsFolder(data) && !IsWritableFolder(data));
}

const std::string& ExecutableFolder() { return Where().executable; }

std::string MakeFilePath(const std::string& name) {
  const std::string relative = Relative(name);
  if (relative == "content") return Where().content;
  if (relative.compare(0, 8, "content/") == 0) return Where().content + relative.substr(7);
  return Where().executable + "/" + relative;
}

std::string MakeUserFilePath(UserFolder folder, const std::string& name) {
  if (!Where().userFolders) return MakeFilePath(name);
  const std::string own = UserFolderPath(folder);
  // Not even a temporary folder: a place nothing can be made in, so that
  // reads find nothing and writes fail rather than land under the prefix.
  if (own.empty()) return "/dev/null/" + BaseName(Relative(name));
  std::string path = own + "/" + BaseName(Relative(name));
  CopyShippedFile(MakeFilePath(name), path);
  return path;
}
