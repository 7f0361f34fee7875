// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/fileAside.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "util/util.h"

// Reads small files whole and moves damaged ones out of the way. KeepDamagedFile calls
// SetFileAside, which renames the file to the name FreeAsideName finds; an empty string handed
// back along that chain means the file was not moved.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

SmallFileRead ReadSmallFile(const std::string& path, std::streamoff mostBytes, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return SmallFileRead::Missing;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // tellg gives -1 when the size cannot be told.
  if (size < 0) return SmallFileRead::Unreadable;
  if (size > mostBytes) return SmallFileRead::TooLarge;
  text.assign(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  // Cuts the text to what was really read, should the file have shrunk since its size was taken.
  text.resize(static_cast<size_t>(in.gcount()));
  return SmallFileRead::Read;
}

std::string FreeAsideName(const std::string& path) {
  constexpr int kMostCopies = 999;
  for (int n = 1; n <= kMostCopies; ++n) {
    const std::string name = path + ".damaged" + (n == 1 ? "" : "." + std::to_string(n));
    struct stat info;
    // lstat does not follow links, so even a link to nothing counts as taken; so does a name whose
    // check fails for another reason than ENOENT.
    if (lstat(name.c_str(), &info) != 0 && errno == ENOENT) return name;
  }
  return std::string();
}

std::string SetFileAside(const std::string& path) {
  const std::string aside = FreeAsideName(path);
  // rename replaces an existing file of the new name, which is why a free one is looked for first.
  if (aside.empty() || std::rename(path.c_str(), aside.c_str()) != 0) return std::string();
  return aside;
}

std::string KeepDamagedFile(const std::string& path, const std::string& why, const std::string& what,
                            const char* source, int line) {
  const std::string aside = SetFileAside(path);
  const std::string message =
      aside.empty() ? BaseName(path) + " damaged (" + why +
                          ") and it cannot be set aside: it is left as it is and not written over"
                    : BaseName(path) + " damaged, " + what + " (" + why + "); kept as " + BaseName(aside);
  ErrorReporter::Report(message.c_str(), source, line);
  return aside;
}
